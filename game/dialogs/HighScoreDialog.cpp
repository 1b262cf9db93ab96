/*
 * Shows score rows from the HSDB for one combination of table, period and source, held in fields
 * that the selection methods change. A button release becomes a selection or a page step; a
 * changed selection moves the pressed look, reloads the entries and goes to page 0. ShowPage
 * writes the rows: it reloads, recounts the pages, clamps the page and formats the entries. The
 * template build must come first, since buttons and rows are addressed by their position in the
 * dialog's lists.
 */
#include "game/dialogs/HighScoreDialog.h"

#include "framework/graphics/Font.h"
#include "game/app/GameResources.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/UText.h"

namespace Kite {

namespace {

constexpr int kOnlineButton = 4;
constexpr int kLocalButton = 5;
constexpr int kFirstPeriodButton = 6;
constexpr int kNextButton = 9;
constexpr int kPreviousButton = 10;

constexpr int kPeriods = 3;
constexpr int kSources = 2;

bool InRange(int value, int count)
{
    return value >= 0 && value < count;
}

} // namespace

HighScoreDialog::HighScoreDialog(int id, DialogOwner* owner) : DU3Dialog(id, owner, true) {}

HighScoreDialog::~HighScoreDialog() = default;

void HighScoreDialog::BuildFromTemplate(DU3DialogTemplate& dialogTemplate)
{
    DU3Dialog::BuildFromTemplate(dialogTemplate);
    PlayerManager* players = PlayerManager::Instance();
    // Without a current player there is no table to start from, so no entries are loaded and no
    // button is marked.
    if (mId == kSendId || players->GetCurrentPlayer() == nullptr)
        return;
    const int table = players->GetScoreTable(players->GetCurrentPlayer());
    // Table 0 changes nothing on a new dialog, because mTable already holds it; the entries are
    // then loaded by Refresh below.
    if (InRange(table, kHighScoreTableCount))
        SelectTable(table);
    HSDB* database = players->GetHSDB();
    if (database != nullptr)
        database->SubmitAllTables();
    if (database == nullptr || !database->IsOnlineAvailable()) {
        SelectSource(0);
        for (const auto& button : mButtons) {
            if (button != nullptr && button->mId == kOnlineButton) {
                button->SetDisabled(true);
                button->SetVisible(false);
                break;
            }
        }
    }
    Refresh();
    // Select marks a button only on a change, so the starting values get their pressed look here.
    MarkTableButton(mTable, true);
    MarkPeriodButton(mPeriod, true);
    MarkSourceButton(mSource, true);
}

void HighScoreDialog::OnButtonReleased(int id)
{
    if (InRange(id, kHighScoreTableCount)) {
        SelectTable(id);
    } else if (id == kOnlineButton) {
        SelectSource(1);
    } else if (id == kLocalButton) {
        SelectSource(0);
    } else if (id >= kFirstPeriodButton && id < kFirstPeriodButton + kPeriods) {
        // Button ids 6 to 8 become periods 0 to 2.
        SelectPeriod(id - kFirstPeriodButton);
    } else if (id == kNextButton) {
        // The step may leave the range; ShowPage stores the clamped page back in mPage.
        ShowPage(++mPage);
    } else if (id == kPreviousButton) {
        ShowPage(--mPage);
    }
    // The base gets each id, including those already handled above.
    DU3Dialog::OnButtonReleased(id);
}

bool HighScoreDialog::IsBusy()
{
    return false;
}

void HighScoreDialog::SelectTable(int table)
{
    Select(mTable, table, &HighScoreDialog::MarkTableButton);
}

void HighScoreDialog::SelectPeriod(int period)
{
    Select(mPeriod, period, &HighScoreDialog::MarkPeriodButton);
}

void HighScoreDialog::SelectSource(int source)
{
    // An unchanged source leaves the visibility of the period buttons alone.
    if (!Select(mSource, source, &HighScoreDialog::MarkSourceButton))
        return;
    for (int i = 0; i < kPeriods; ++i)
        SetButtonVisible(kFirstPeriodButton + i, mSource == 1);
}

bool HighScoreDialog::Select(int& field, int value, void (HighScoreDialog::*mark)(int, bool))
{
    if (value == field)
        return false;
    (this->*mark)(field, false);
    // The old button is unmarked before this, while the field still holds its value; LoadEntries
    // reads the field, so the new value must be stored before the reload.
    field = value;
    LoadEntries();
    ShowPage(0);
    (this->*mark)(value, true);
    return true;
}

void HighScoreDialog::Refresh()
{
    LoadEntries();
    mPage = 0;
    UpdatePageCount();
    SetButtonVisible(kPreviousButton, false);
    SetButtonVisible(kNextButton, mPageCount > 0);
    ShowPage(0);
    for (int i = 0; i < kPeriods; ++i)
        SetButtonVisible(kFirstPeriodButton + i, false);
}

void HighScoreDialog::ShowPage(int page)
{
    LoadEntries();
    UpdatePageCount();
    SetButtonVisible(kPreviousButton, true);
    SetButtonVisible(kNextButton, true);
    mPage = page;
    // With no entries mPageCount is 0, so page 0 makes mPage -1 here; the next test brings it back
    // to 0, and both paging buttons end up hidden.
    if (page >= mPageCount - 1) {
        mPage = mPageCount - 1;
        SetButtonVisible(kNextButton, false);
    }
    if (mPage <= 0) {
        mPage = 0;
        SetButtonVisible(kPreviousButton, false);
    }
    // This tests the requested page, not the clamped one: with 3 pages, page 3 redraws the last
    // page, while 4 and -1 keep the rows.
    if (page < 0 || page > mPageCount)
        return;
    // Clearing comes first because the last page may fill fewer than ten rows.
    for (int row = 0; row < kRowsPerPage && row < static_cast<int>(mTexts.size()); ++row) {
        if (mTexts[static_cast<size_t>(row)] != nullptr)
            mTexts[static_cast<size_t>(row)]->mText.clear();
    }
    const int count = static_cast<int>(mEntries.size());
    // With 23 entries, page 1 runs i from 10 to 19 and shows ranks 11 to 20; page 2 fills only
    // rows 0 to 2.
    for (int i = mPage * kRowsPerPage; i < count && i < (mPage + 1) * kRowsPerPage; ++i) {
        const size_t row = static_cast<size_t>(i - mPage * kRowsPerPage);
        const HighScoreData* entry = mEntries[static_cast<size_t>(i)].get();
        if (row >= mTexts.size() || mTexts[row] == nullptr || entry == nullptr)
            continue;
        UText& text = *mTexts[row];
        Font* font = text.mFont != nullptr ? text.mFont : FONT_DEFAULT;
        text.mText = FormatRow(i + 1, *entry, font, text.mWidth);
    }
    MarkDirty();
}

void HighScoreDialog::LoadEntries()
{
    if (!InRange(mTable, kHighScoreTableCount) || !InRange(mPeriod, kPeriods) ||
        !InRange(mSource, kSources))
        return;
    // Without a database the old entries stay as well.
    HSDB* database = PlayerManager::Instance()->GetHSDB();
    if (database != nullptr)
        mEntries = database->GetScores(mSource, mTable, mPeriod);
}

std::string HighScoreDialog::FormatRow(int rank, const HighScoreData& entry, Font* font, int width)
{
    const std::string prefix = std::to_string(rank) + ". ";
    const std::string score = std::to_string(entry.scores);
    std::string row = prefix + entry.playerName;
    if (font != nullptr) {
        // For a width of 200, a prefix of 20, a score of 40 and a name of 60, 80 remain, and a dot
        // 4 wide gives 20 dots. The division rounds down; when nothing remains, the score follows
        // the name directly.
        const int space = width - font->StringWidth(prefix) - font->StringWidth(score) -
                          font->StringWidth(entry.playerName);
        const int dot = font->CharWidth('.');
        if (space > 0 && dot > 0)
            row.append(static_cast<size_t>(space / dot), '.');
    }
    return row + score;
}

int HighScoreDialog::TableButton(int table)
{
    return InRange(table, kHighScoreTableCount) ? table : kNoButton;
}

int HighScoreDialog::PeriodButton(int period)
{
    return InRange(period, kPeriods) ? kFirstPeriodButton + period : kNoButton;
}

int HighScoreDialog::SourceButton(int source)
{
    // Sources and buttons run in opposite order: source 0 is button 5, source 1 is button 4.
    switch (source) {
    case 0:
        return kLocalButton;
    case 1:
        return kOnlineButton;
    default:
        return kNoButton;
    }
}

void HighScoreDialog::MarkTableButton(int table, bool on)
{
    MarkButton(TableButton(table), on);
}

void HighScoreDialog::MarkPeriodButton(int period, bool on)
{
    MarkButton(PeriodButton(period), on);
}

void HighScoreDialog::MarkSourceButton(int source, bool on)
{
    MarkButton(SourceButton(source), on);
}

DU3Button* HighScoreDialog::ButtonAt(int index)
{
    // A position past the list, such as kNoButton in a shorter one, gives null, and the callers
    // then do nothing.
    if (index < 0 || index >= static_cast<int>(mButtons.size()))
        return nullptr;
    return mButtons[static_cast<size_t>(index)].get();
}

void HighScoreDialog::SetButtonVisible(int index, bool visible)
{
    if (DU3Button* button = ButtonAt(index))
        button->SetVisible(visible);
}

void HighScoreDialog::MarkButton(int index, bool on)
{
    if (DU3Button* button = ButtonAt(index))
        button->SetSelected(on);
}

void HighScoreDialog::UpdatePageCount()
{
    // Rounds up: 10 entries give 1 page, 23 give (23 + 9) / 10 = 3, and none give 0.
    mPageCount = (static_cast<int>(mEntries.size()) + kRowsPerPage - 1) / kRowsPerPage;
}

} // namespace Kite
