#pragma once

#include "game/app/HSDB.h"
#include "game/dialogs/DU3Dialog.h"

#include <string>

namespace Kite {

class Font;

// The high-score tables, ten rows a page. Buttons 0 to 3 choose the table, 4 the online and
// 5 the local source, 6 to 8 the period (day, week, month), 9 the next and 10 the previous
// page; each stands at the position of its id, since the pressed look and the visibility
// switches address buttons by position. Texts 0 to 9 are the rows. The chosen table, period
// and source keep the pressed look. The send dialog (id 1005) is only its template.
class HighScoreDialog : public DU3Dialog
{
public:
    static constexpr int kTablesId = 1004;
    static constexpr int kSendId = 1005;
    static constexpr int kRowsPerPage = 10;
    // What the button maps answer for a value that has no button.
    static constexpr int kNoButton = 14;

    HighScoreDialog(int id, DialogOwner* owner);
    ~HighScoreDialog() override;

    void BuildFromTemplate(DU3DialogTemplate& dialogTemplate) override;
    void OnButtonReleased(int id) override;

    // Kept for dialogs built on this one; answers false and does nothing else.
    virtual bool IsBusy();
    // Each does nothing when the value is the one shown; otherwise the old value's button
    // loses its pressed look, the entries are reloaded and page 0 shown.
    virtual void SelectTable(int table);
    virtual void SelectPeriod(int period);
    // Also shows the period buttons exactly for the online source.
    virtual void SelectSource(int source);
    // Reloads and shows page 0, with the next-page button only when there are entries.
    virtual void Refresh();
    // Reloads, then shows page `page`, clamped to the pages there are; a page below 0 or
    // beyond the page count leaves the rows as they are.
    virtual void ShowPage(int page);
    // The entries of the table, period and source; values out of range keep the old ones.
    virtual void LoadEntries();
    // "<rank>. <name>" and the score, with dots between them to fill `width` in `font`.
    virtual std::string FormatRow(int rank, const HighScoreData& entry, Font* font, int width);
    virtual int TableButton(int table);
    virtual int PeriodButton(int period);
    virtual int SourceButton(int source);
    virtual void MarkTableButton(int table, bool on);
    virtual void MarkPeriodButton(int period, bool on);
    virtual void MarkSourceButton(int source, bool on);

    int mTable = 0;
    int mPeriod = 2;
    int mSource = 0;
    HighScoreTable mEntries;
    int mPage = 0;
    int mPageCount = 0;

private:
    // The button at that position, or null.
    DU3Button* ButtonAt(int index);
    void SetButtonVisible(int index, bool visible);
    void MarkButton(int index, bool on);
    void UpdatePageCount();
    // Sets the field to the value with the pressed look moved by `mark`, reloads and shows
    // page 0; false when the value is the field's already.
    bool Select(int& field, int value, void (HighScoreDialog::*mark)(int, bool));
};

} // namespace Kite
