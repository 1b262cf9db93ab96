/*
 * Leads the player through a pack's comics, page by page, and then moves the screen flow on.
 * Loading picks the intro or outro list and fills mPages and mPageImages in the same order, so one
 * index serves both; this has to precede attachment, which shows the first page. Each page turn
 * swaps the buttons and starts a cross-fade that Update advances and Draw paints. Replaced buttons
 * wait in mButtonsToRemove until the next Update, so a button that turns the page is not destroyed
 * inside its own call.
 */
#include "game/screens/ExpPackComicsScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ExpPackAddressBook.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/SaveSlotRecord.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>

namespace Kite {

namespace {

// Added once per Update, so the fade's length counts in frames: an mFadeEnd of 1 would take about
// 100 of them.
constexpr float kFadeStep = 0.01f;
// The fade-out to the main menu when a pack has no closing comics.
constexpr int kNoOutroFadeStyle = 9;

// The button ids that OnButtonReleased acts on. The value 3 is not among them, and a button with
// that id does nothing.
enum PageButton
{
    kNextButton = 0,
    kBackButton = 1,
    kSkipButton = 2,
    kFirstPageButton = 4,
};

} // namespace

ExpPackComicsScreen::ExpPackComicsScreen() = default;

ExpPackComicsScreen::~ExpPackComicsScreen()
{
    // Buttons can be in either list, those of the page shown or those waiting to go, and both
    // kinds may still be on the screen.
    RemoveButtonsFromScreen(mPageButtons);
    RemoveButtonsFromScreen(mButtonsToRemove);
}

void ExpPackComicsScreen::OnAttachedToManager(WidgetManager* manager)
{
    Screen::OnAttachedToManager(manager);
    if (!mPages.empty())
        ShowPage(mPages[0].get());
}

void ExpPackComicsScreen::OnDetachedFromManager(WidgetManager* manager)
{
    // This only moves the buttons to the waiting list. The next call empties that list at once,
    // since no later Update can be counted on after the detachment.
    RemovePageButtons();
    RemoveButtonsFromScreen(mButtonsToRemove);
    Screen::OnDetachedFromManager(manager);
}

void ExpPackComicsScreen::Update()
{
    Screen::Update();
    if (mRetired)
        return;
    // LoadPackComics raises this flag during loading, and the fade is started from the frame step.
    // The exchange reads and clears it in one operation, so one request starts one fade.
    if (mFadeOutRequested.exchange(false))
        StartFadeOut(kNoOutroFadeStyle, kScreenMainMenu, nullptr);
    if (mFading) {
        if (mFadeProgress >= mFadeEnd)
            mFading = false;
        else
            mFadeProgress += kFadeStep;
    }
    RemoveButtonsFromScreen(mButtonsToRemove);
    MarkDirty();
}

int ExpPackComicsScreen::FadeAlpha() const
{
    // With an end of 1 and a progress of 0.25 the product is 63.75, cut to 63. The clamp catches a
    // last step that carries the progress slightly past the end.
    const int alpha = static_cast<int>(static_cast<double>(mFadeProgress) * 255.0 /
                                       static_cast<double>(mFadeEnd));
    return std::clamp(alpha, 0, 255);
}

void ExpPackComicsScreen::Draw(Graphics* g)
{
    RenderQueuedImages(g);
    if (!mFading) {
        g->SetColor(Color(255, 255, 255, 255));
        DrawPage(g, mCurrentPage);
        return;
    }
    // Pictures take the colour's alpha only while colorizing is on, and it is switched off again
    // so that later drawing is not tinted.
    g->SetColorizeImages(true);
    const int alpha = FadeAlpha();
    g->SetColor(Color(255, 255, 255, alpha));
    DrawPage(g, mCurrentPage);
    // The old page goes over the new one with the rest of the alpha: 63 for the new page leaves
    // 192 for the old. At progress 0 the old page therefore covers the new one fully.
    g->SetColor(Color(255, 255, 255, 255 - alpha));
    DrawPage(g, mPreviousPage);
    g->SetColorizeImages(false);
}

// A screen without pages (no list, no player, no outro) draws only the base's part.
void ExpPackComicsScreen::DrawPage(Graphics* g, int index)
{
    if (index >= 0 && index < static_cast<int>(mPageImages.size()))
        DrawPageImages(g, mPageImages[static_cast<size_t>(index)]);
}

void ExpPackComicsScreen::DrawPageImages(Graphics* g, const std::vector<MemoryImage*>& images)
{
    for (MemoryImage* image : images) {
        if (image != nullptr)
            g->DrawImage(image, 0, 0);
    }
}

void ExpPackComicsScreen::MouseDown(int x, int y, int clickCode)
{
    Screen::MouseDown(x, y, clickCode);
    // A press that reaches the screen acts like the next button, and on the last page it leaves
    // the comics.
    NextPage();
}

void ExpPackComicsScreen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    LoadPackComics();
}

void ExpPackComicsScreen::SetPageAddresses(const std::vector<std::string>& addresses)
{
    mPageAddresses = addresses;
}

void ExpPackComicsScreen::BuildPages()
{
    for (const std::string& address : mPageAddresses) {
        auto page = std::make_shared<DU3DialogTemplate>();
        page->Load(address.c_str());
        mPages.push_back(std::move(page));
    }
    // The picture lists are made anew from every page in mPages, so that mPageImages[i] belongs to
    // mPages[i], which DrawPage and GoToPage depend on.
    ClearPageImages();
    for (const std::shared_ptr<DU3DialogTemplate>& page : mPages) {
        std::vector<MemoryImage*> images;
        page->LoadImages(&images);
        mPageImages.push_back(std::move(images));
    }
}

int ExpPackComicsScreen::GetPageCount() const
{
    return static_cast<int>(mPages.size());
}

std::shared_ptr<DU3DialogTemplate> ExpPackComicsScreen::GetPage(int index) const
{
    if (index < 0 || index >= GetPageCount())
        return nullptr;
    return mPages[static_cast<size_t>(index)];
}

void ExpPackComicsScreen::ShowPage(DU3DialogTemplate* page)
{
    // The old buttons are set aside before BuildButtons fills mPageButtons. A null page leaves the
    // screen without page buttons.
    RemovePageButtons();
    if (page != nullptr)
        page->BuildButtons(&mPageButtons, this);
    AddPageButtons();
}

void ExpPackComicsScreen::AddPageButtons()
{
    for (const std::shared_ptr<DU3Button>& button : mPageButtons)
        AddWidget(button.get());
}

void ExpPackComicsScreen::RemovePageButtons()
{
    // The copy into the waiting list keeps a share of each button, so clearing mPageButtons
    // destroys none of them yet.
    mButtonsToRemove.insert(mButtonsToRemove.end(), mPageButtons.begin(), mPageButtons.end());
    mPageButtons.clear();
}

void ExpPackComicsScreen::RemoveButtonsFromScreen(std::vector<std::shared_ptr<DU3Button>>& buttons)
{
    for (const std::shared_ptr<DU3Button>& button : buttons) {
        // A waiting button may have left the screen already, so it is looked for first. Clearing
        // the list then gives up this list's share.
        if (HasWidget(button.get()))
            RemoveWidget(button.get());
    }
    buttons.clear();
}

void ExpPackComicsScreen::ClearPageImages()
{
    mPageImages.clear();
}

void ExpPackComicsScreen::NextPage()
{
    const int next = mCurrentPage + 1;
    // With three pages, next from index 2 gives 3 and leaves. Without any pages the first press
    // leaves at once.
    if (next >= GetPageCount()) {
        LeaveComics();
        return;
    }
    GoToPage(next);
}

void ExpPackComicsScreen::PreviousPage()
{
    if (mCurrentPage > 0)
        GoToPage(mCurrentPage - 1);
}

void ExpPackComicsScreen::GoToPage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return;
    // Saved before mCurrentPage changes, because Draw fades from this page to the new one.
    mPreviousPage = mCurrentPage;
    mCurrentPage = index;
    ShowPage(mPages[static_cast<size_t>(index)].get());
    StartPageFade();
}

void ExpPackComicsScreen::StartPageFade()
{
    mFading = true;
    mFadeProgress = 0.0f;
}

void ExpPackComicsScreen::LeaveComics()
{
    ScreenManager* screens = ScreenManager::Instance();
    // The flow moves on first, so that the screen requested is the step after the comics.
    screens->AdvanceFlow();
    screens->RequestFlowScreen();
}

bool ExpPackComicsScreen::LoadPageList(const std::string& path)
{
    tinyxml2::XMLDocument document;
    // False means only that the document could not be read. One without usable pages still gives
    // true and adds no pages.
    if (!XmlLoadDocument(&document, path))
        return false;
    std::vector<std::string> addresses;
    if (const tinyxml2::XMLElement* root = document.RootElement()) {
        for (const tinyxml2::XMLElement* page = root->FirstChildElement("ComicsPage"); page;
             page = page->NextSiblingElement("ComicsPage")) {
            const char* address = page->Attribute("templateAddress");
            // A page without an address, or whose address IsDataPath turns down, is left out, and
            // the following pages move up.
            if (address != nullptr && IsDataPath(address, "The comics page"))
                addresses.emplace_back(address);
        }
    }
    SetPageAddresses(addresses);
    BuildPages();
    return true;
}

bool ExpPackComicsScreen::LoadPackComics()
{
    const Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    if (player == nullptr)
        return false;
    LevelManager* levels = LevelManager::Instance();
    const std::string& key = levels->GetCurrentLevelName();
    // This flag chooses the intro when set and the outro otherwise.
    const bool intro = player->flowFlags[kFlowFlagIsItANewGame];
    const ExpPackAddressBook& book = *levels->mPackAddressBook;
    const std::string& list = intro ? book.GetIntro(key) : book.GetOutro(key);
    // A pack without an outro has nothing to show, so the screen asks Update to fade to the main
    // menu.
    if (!intro && list.empty()) {
        mFadeOutRequested = true;
        return false;
    }
    return LoadPageList(list);
}

void ExpPackComicsScreen::OnButtonReleased(int id)
{
    switch (id) {
    case kNextButton:
        NextPage();
        break;
    case kBackButton:
        PreviousPage();
        break;
    case kSkipButton:
        LeaveComics();
        break;
    case kFirstPageButton:
        // Starts over from the first page, with the same fade as any other turn.
        GoToPage(0);
        break;
    default:
        break;
    }
}

} // namespace Kite
