#pragma once

#include "game/screenbase/Screen.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Kite {

class DU3Button;
class DU3DialogTemplate;
class Graphics;
class MemoryImage;

// The comic strip that opens or closes an expansion-pack story: full-screen pages, each a
// dialog template whose images form the page and whose buttons turn it. A click anywhere turns
// the page forward; consecutive pages cross-fade; after the last page the story flow goes on.
//
// The page list, its templates and their images load on the screen manager's worker, before
// the screen is attached; everything else runs on the main thread.
class ExpPackComicsScreen : public Screen
{
public:
    ExpPackComicsScreen();
    ~ExpPackComicsScreen() override;

    // Shows page 0 when there are pages.
    void OnAttachedToManager(WidgetManager* manager) override;
    // Takes every page button off the screen.
    void OnDetachedFromManager(WidgetManager* manager) override;
    // Starts the fade-out the loading asked for, runs the cross-fade and takes the buttons of
    // the page left off the screen.
    void Update() override;
    void Draw(Graphics* g) override;
    // A click anywhere but on a button turns the page.
    void MouseDown(int x, int y, int clickCode) override;
    // Loads the page list of the current pack; its answer is not needed, the screen simply
    // has no pages when nothing loads.
    void LoadResources(const std::string& screenName, const std::string& areaName) override;
    // The pages live until the screen is destroyed.
    void UnloadResources() override {}

    virtual void SetPageAddresses(const std::vector<std::string>& addresses);
    // One template per address, in order (one that does not load stays, empty), then the
    // images of each: mPageImages[i] belongs to mPages[i].
    virtual void BuildPages();
    virtual int GetPageCount() const;
    // Null for an index outside the pages.
    virtual std::shared_ptr<DU3DialogTemplate> GetPage(int index) const;
    // Replaces the buttons on show by the page's, reporting to this screen.
    virtual void ShowPage(DU3DialogTemplate* page);
    virtual void AddPageButtons();
    // The buttons on show leave the screen at the next update (or at detachment): one of them
    // may be reporting its release right now.
    virtual void RemovePageButtons();
    virtual void ClearPageImages();
    // Every image of the list at the origin.
    virtual void DrawPageImages(Graphics* g, const std::vector<MemoryImage*>& images);
    // After the last page (or without pages) the screen is left.
    virtual void NextPage();
    virtual void PreviousPage();
    // Nothing for an index outside the pages.
    virtual void GoToPage(int index);
    virtual void StartPageFade();
    // One step of the story flow by the current game mode, then its screen.
    virtual void LeaveComics();
    // Reads a page list: the "templateAddress" of every "ComicsPage" child of the root that
    // stays inside the data root, in order; then builds the pages. False when the file does
    // not load.
    virtual bool LoadPageList(const std::string& path);
    // The current pack's intro (a new game, by the player's stored flag) or outro. Without a
    // current player, or without an outro (then the screen fades out to the main menu at its
    // first update), false.
    virtual bool LoadPackComics();

    // Page buttons: 0 next, 1 back, 2 skip the rest, 4 back to the first page.
    void OnButtonReleased(int id) override;

    // The cross-fade's alpha of the page fading in, 0 to 255.
    int FadeAlpha() const;

    std::vector<std::shared_ptr<DU3Button>> mPageButtons;
    std::vector<std::shared_ptr<DU3DialogTemplate>> mPages;
    std::vector<std::shared_ptr<DU3Button>> mButtonsToRemove;
    std::vector<std::vector<MemoryImage*>> mPageImages; // owned by the image manager
    std::vector<std::string> mPageAddresses;
    int mCurrentPage = 0;
    int mPreviousPage = 0;
    bool mFading = false;
    float mFadeProgress = 0.0f;
    float mFadeEnd = 1.0f;
    // Set by the loading (on the worker) when there is no outro; the first update starts the
    // fade-out to the main menu on the main thread.
    std::atomic<bool> mFadeOutRequested{false};

private:
    void DrawPage(Graphics* g, int index);
    void RemoveButtonsFromScreen(std::vector<std::shared_ptr<DU3Button>>& buttons);
};

} // namespace Kite
