// The main menu's layout file, its layers as widgets, the switch between layers with the
// buttons' wipes, and the title panels' cross-fade.
#include "game/screens/MainMenu.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "framework/widgets/ListWidget.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/toolkit/DU3Edit.h"
#include "game/toolkit/ScrollbarWidgetDU3.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cfloat>
#include <cstring>

namespace Kite {

namespace {

// These ids have to match the "id" attributes in the layout file, because the special behaviour of
// the players, bonus, mini-game and extras layers is chosen by number and not by name.
constexpr int kPlayersLayer = 3;
constexpr int kBonusLayer = 5;
constexpr int kMiniGamesLayer = 7;
constexpr int kExtrasLayer = 8;
constexpr int kScrollbarWidth = 10;
constexpr float kSwitchOutSeconds = 1.4f;
// Seconds between the starts of two neighbouring buttons when a layer wipes in: the button at
// index 3 starts after 0.6 seconds.
constexpr float kWipeStagger = 0.2f;
constexpr float kWipeInTail = 1.0f;
constexpr int kTitleBaselineDrop = 20;
const Color kMenuGreen(206, 248, 164, 255);
const Color kWhite(255, 255, 255, 255);
const Color kShadow(0, 0, 0, 255);

// The image manager's picture of a layout id; null for an empty or unknown id.
Image* LayoutImage(const std::string& id)
{
    return id.empty() ? nullptr : ImageManager::Instance()->GetImage(id);
}

// Fills a record for a layer button or for the player panel's button. An attribute that is absent
// leaves the field as it was. The action is kept as text here; its code is worked out in
// ReadLayout once the layers are known.
void ReadButton(const tinyxml2::XMLElement* element, MMButton& button)
{
    XmlReadIntIfPresent(element, "xpos", button.x);
    XmlReadIntIfPresent(element, "ypos", button.y);
    XmlReadIntIfPresent(element, "width", button.width);
    XmlReadIntIfPresent(element, "height", button.height);
    XmlReadTextIfPresent(element, "text", button.text);
    XmlReadTextIfPresent(element, "action", button.action);
    XmlReadTextIfPresent(element, "font", button.font);
    XmlReadTextIfPresent(element, "overImage", button.overImage);
    XmlReadTextIfPresent(element, "mainImage", button.mainImage);
    XmlReadTextIfPresent(element, "offImage", button.offImage);
}

std::shared_ptr<MMList> ReadList(const tinyxml2::XMLElement* element)
{
    auto list = std::make_shared<MMList>();
    XmlReadIntIfPresent(element, "id", list->id);
    XmlReadIntIfPresent(element, "xpos", list->x);
    XmlReadIntIfPresent(element, "ypos", list->y);
    XmlReadIntIfPresent(element, "width", list->width);
    XmlReadIntIfPresent(element, "height", list->height);
    XmlReadIntIfPresent(element, "scrollbarWidth", list->scrollbarWidth);
    XmlReadTextIfPresent(element, "font", list->font);
    // The position and size of the background are read only when a background is named; without
    // one those fields keep their defaults.
    if (const char* background = element->Attribute("background")) {
        list->background = background;
        XmlReadIntIfPresent(element, "bx", list->bx);
        XmlReadIntIfPresent(element, "by", list->by);
        XmlReadIntIfPresent(element, "bwidth", list->bwidth);
        XmlReadIntIfPresent(element, "bheight", list->bheight);
    }
    XmlReadTextIfPresent(element, "buttonUp", list->buttonUp);
    XmlReadTextIfPresent(element, "buttonDown", list->buttonDown);
    XmlReadTextIfPresent(element, "thumb", list->thumb);
    XmlReadTextIfPresent(element, "rect", list->rect);
    XmlReadIntIfPresent(element, "fontRed", list->textRed);
    XmlReadIntIfPresent(element, "fontGreen", list->textGreen);
    XmlReadIntIfPresent(element, "fontBlue", list->textBlue);
    XmlReadIntIfPresent(element, "hFontRed", list->hiliteRed);
    XmlReadIntIfPresent(element, "hFontGreen", list->hiliteGreen);
    XmlReadIntIfPresent(element, "hFontBlue", list->hiliteBlue);
    return list;
}

// A picture that is not named or not found leaves the button's present one in place. The hover
// picture also serves as the pressed one, so a layout needs no separate entry for it.
void SetButtonImages(DU3Button& button, const MMButton& record)
{
    if (Image* main = LayoutImage(record.mainImage))
        button.mButtonImage = main;
    if (Image* over = LayoutImage(record.overImage)) {
        button.mOverImage = over;
        button.mDownImage = over;
    }
    if (Image* off = LayoutImage(record.offImage))
        button.mDisabledImage = off;
}

void SetButtonLook(DU3Button& button, const MMButton& record)
{
    button.Resize(record.x, record.y, record.width, record.height);
    // An unknown font name leaves the button with the font it already has.
    if (Font* font = GetFontByName(record.font))
        button.SetFont(font);
    button.SetColor(1, kWhite);
    button.SetColor(0, kMenuGreen);
    button.mShowHandCursorOnHover = true;
}

} // namespace

// --- Reading ---

bool MainMenu::LoadLayout(const std::string& path)
{
    // The document lives only for this call, so whatever ReadLayout keeps must be copied out of
    // it. When the file fails to load or has no root element, the existing layers are left
    // untouched.
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path) || document.FirstChildElement() == nullptr)
        return false;
    ReadLayout(document);
    return true;
}

// Works in two passes: first the elements are read into records, then action words are turned into
// codes. Values missing from the file keep what the menu already holds.
void MainMenu::ReadLayout(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return;
    XmlReadTextIfPresent(root, "flexyButtonText", mEmptySlotText);
    // Only a whole number within the int range is taken: "8 chars" or "1e39" keep the length.
    const char* written = root->Attribute("maxNameLength");
    if (written != nullptr && IsWholeInt(written) && LeadingIntFits(written))
        mMaxNameLength = ReadLeadingInt(written);
    else if (written != nullptr)
        XmlReport(root, FormatString("<%s> \"maxNameLength\" is \"%s\", not a number: names keep "
                                     "at most %d characters",
                                     root->Name(), written, mMaxNameLength));
    XmlReadTextIfPresent(root, "font", mMenuFontName);
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Any child element that is not the player panel becomes a layer, whatever its name, and
        // that element name is what "MENU=" words refer to.
        if (std::strcmp(child->Name(), "PlayerPanel") == 0)
            ReadPlayerPanel(child);
        else
            ReadLayer(child);
    }
    // "MENU=" may name a layer further down the file.
    for (const auto& [id, layer] : mLayers) {
        for (const std::shared_ptr<MMButton>& button : layer->buttons)
            button->code = GetActionCode(button->action);
    }
    // The panel's button belongs to no layer, so the loop above does not reach it and its code is
    // resolved here.
    mPanel->button.code = GetActionCode(mPanel->button.action);
}

void MainMenu::ReadPlayerPanel(const tinyxml2::XMLElement* element)
{
    PlayerPanel& panel = *mPanel;
    XmlReadIntIfPresent(element, "xpos", panel.x);
    XmlReadIntIfPresent(element, "ypos", panel.y);
    XmlReadIntIfPresent(element, "width", panel.width);
    XmlReadIntIfPresent(element, "height", panel.height);
    XmlReadTextIfPresent(element, "image", panel.image);
    XmlReadTextIfPresent(element, "text", panel.text);
    if (const tinyxml2::XMLElement* button = element->FirstChildElement("Button")) {
        ReadButton(button, panel.button);
        // The present frame rate is passed in as the fallback, so a missing attribute changes
        // nothing.
        panel.button.frameRate = XmlReadFloat(button, "frameRate", panel.button.frameRate);
    }
}

// A layer without an id is layer -1 and a button without a size is 0 wide and high: the
// file is read as it stands.
void MainMenu::ReadLayer(const tinyxml2::XMLElement* element)
{
    auto layer = std::make_shared<MMLayer>();
    XmlReadIntIfPresent(element, "id", layer->id);
    layer->elementName = element->Name();
    XmlReadTextIfPresent(element, "name", layer->name);
    XmlReadIntIfPresent(element, "xpos", layer->titleX);
    XmlReadIntIfPresent(element, "ypos", layer->titleY);
    XmlReadTextIfPresent(element, "image", layer->titleImage);
    XmlReadIntIfPresent(element, "xposb", layer->backX);
    XmlReadIntIfPresent(element, "yposb", layer->backY);
    XmlReadIntIfPresent(element, "widthb", layer->backWidth);
    XmlReadIntIfPresent(element, "heightb", layer->backHeight);
    XmlReadTextIfPresent(element, "imageb", layer->backImage);
    // Buttons from several groups end up in one list, in file order. That order later decides when
    // each button wipes in and from which side.
    for (const tinyxml2::XMLElement* group = element->FirstChildElement("Buttons");
         group != nullptr; group = group->NextSiblingElement("Buttons")) {
        for (const tinyxml2::XMLElement* item = group->FirstChildElement("Button"); item != nullptr;
             item = item->NextSiblingElement("Button")) {
            auto button = std::make_shared<MMButton>();
            ReadButton(item, *button);
            button->flexy = XmlAttributeIsTrue(item, "flexyButton");
            layer->buttons.push_back(std::move(button));
        }
    }
    // The first layer of an id stays; a later one of the same id is read and dropped.
    mLayers.emplace(layer->id, layer);
    // The map shares ownership of this same layer object, so lists added after the insertion are
    // still seen through the map.
    for (const tinyxml2::XMLElement* group = element->FirstChildElement("Lists"); group != nullptr;
         group = group->NextSiblingElement("Lists")) {
        for (const tinyxml2::XMLElement* item = group->FirstChildElement("List"); item != nullptr;
             item = item->NextSiblingElement("List"))
            layer->lists.push_back(ReadList(item));
    }
}

void MainMenu::ClearLayers()
{
    // This drops the records only. Widgets already built from them are held in vectors of their
    // own and go when RemoveLayerWidgets runs.
    mLayers.clear();
}

// --- Building a layer ---

bool MainMenu::GetOpenMenuPage(int& page) const
{
    page = mCurrentLayer;
    return true;
}

void MainMenu::LoadMenuDesign(const std::string& path)
{
    // The result is not passed on; after a failed load the menu goes on with the layers it had.
    LoadLayout(path);
}

void MainMenu::ShowMenuPage(int page)
{
    // An unknown page falls back to layer 0. If that is missing too, ShowLayer returns without
    // changing anything.
    ShowLayer(HasMenu(page) ? page : 0);
}

// Replaces the layer on screen at once: old widgets go, the old title and back picture are kept
// for fading out, the new ones are set up for fading in, and the new widgets are built and wiped
// in. BeginLayerSwitch only records a target and starts the way out; this is the step that changes
// mCurrentLayer.
void MainMenu::ShowLayer(int id)
{
    const auto found = mLayers.find(id);
    if (found == mLayers.end())
        return;
    // Holding a shared pointer of its own keeps the record alive for the whole method, whatever
    // the calls below do to the map.
    const std::shared_ptr<MMLayer> layer = found->second;
    // The panel button is taken away on the players layer and put back on other layers, provided
    // there are profiles.
    if (mPanelButton != nullptr) {
        if (id == kPlayersLayer)
            RemoveWidget(mPanelButton.get());
        else if (HasProfiles())
            AddWidget(mPanelButton.get());
    }
    RemoveLayerWidgets();
    mCurrentLayer = id;

    // The outgoing title and back picture must be copied before the member fields are overwritten
    // below; otherwise the new panel would fade out against itself.
    mLeavingPanel = std::make_shared<PanelAppear>();
    mLeavingPanel->state = PanelAppear::kLeaving;
    mLeavingPanel->titleImage = mTitleImage;
    mLeavingPanel->titleX = mTitleX;
    mLeavingPanel->titleY = mTitleY;
    mLeavingPanel->titleText = mTitleText;
    mLeavingPanel->backImage = mBackImage;
    mLeavingPanel->backRect = mBackRect;

    mTitleText = layer->name;
    mTitleX = layer->titleX;
    mTitleY = layer->titleY;
    mBackRect = Rect(layer->backX, layer->backY, layer->backWidth, layer->backHeight);
    mMenuFont = GetFontByName(mMenuFontName);
    mTitleImage = LayoutImage(layer->titleImage);
    mBackImage = LayoutImage(layer->backImage);

    // Built from the fields just updated, so the entering panel shows the same pictures and text
    // that DrawLayerPanel would draw without a fade.
    mEnteringPanel = std::make_shared<PanelAppear>();
    mEnteringPanel->state = PanelAppear::kEntering;
    mEnteringPanel->titleImage = mTitleImage;
    mEnteringPanel->titleX = mTitleX;
    mEnteringPanel->titleY = mTitleY;
    mEnteringPanel->titleText = mTitleText;
    mEnteringPanel->backImage = mBackImage;
    mEnteringPanel->backRect = mBackRect;
    // Before the first layer there is nothing to fade out, so the leaving panel starts as finished
    // and DrawLayerPanel skips it.
    if (mFirstLayer) {
        mFirstLayer = false;
        mLeavingPanel->state = PanelAppear::kFinished;
    }

    for (const std::shared_ptr<MMButton>& button : layer->buttons)
        AddLayerButton(*button, id);
    for (const std::shared_ptr<MMList>& list : layer->lists)
        AddLayerList(*list);
    // Must follow the loop that creates the buttons, since both the delays and the end notice are
    // derived from mLayerButtons.
    StartButtonsWipeIn();
    if (id == kBonusLayer) {
        // Career mode is set before the list is filled, replacing a stand-alone mini-game mode
        // that may have been left behind.
        LevelManager::Instance()->mGameMode = kGameModeCareer;
        FillBonusList();
    }
    RefreshPlayerButtons();
}

// Turns a record into a widget. An ordinary button shows its text from the layout; a flexy one
// stands for a player slot, shows the profile's name and gets a hidden edit field for typing that
// name.
void MainMenu::AddLayerButton(const MMButton& record, int layerId)
{
    auto button = std::make_shared<DU3Button>(record.code, this);
    if (!record.flexy) {
        button->mLabelShadow = true;
        button->mFrameRate = record.frameRate;
        button->SetScreenHoverObserver(this);
        if (HighDetail()) {
            button->SetWipeMode(DU3Button::kWipeIn);
            button->StartWipe(DU3Button::kWipeFromLeft);
        }
        // A leading "!" marks a button whose action word was not understood: "Shop" with a
        // misspelt action appears as "!Shop". An action such as "MENU=" with an unknown layer name
        // is marked in the same way.
        button->mLabel = record.code == kActionNone ? "!" + record.text : record.text;
    } else {
        // Slot n is profile n; the button shortens a long name when it draws it.
        button->mLabel = SlotLabel(record.code - kActionPlayerBase);
        button->mTruncateLabel = true;
    }
    SetButtonLook(*button, record);
    SetButtonImages(*button, record);
    // Remembers the picture used by player slots; with several slots, the last one that has a
    // picture counts.
    if (record.code >= kActionPlayerBase && button->mButtonImage != nullptr)
        mPlayerButtonImage = button->mButtonImage;
    ApplyAvailability(*button, record, layerId);
    // The widget tree is given a plain pointer, while mLayerButtons holds the shared one that
    // keeps the button alive. A button must therefore be removed from the tree before its entry
    // here is dropped.
    AddWidget(button.get());
    mLayerButtons.push_back(button);

    if (record.flexy) {
        // The edit field has the same rectangle and the same code as the slot's button, so it lies
        // exactly over it and can be traced back to the same profile.
        auto edit = std::make_shared<DU3Edit>(record.code, this);
        edit->Resize(record.x, record.y, record.width, record.height);
        edit->mMaxChars = mMaxNameLength;
        edit->mShowHandCursorOnHover = true;
        // An alpha of 0 makes whatever is drawn in these two colours invisible.
        edit->SetColor(0, Color(0, 0, 0, 0));
        edit->SetColor(1, Color(0, 0, 0, 0));
        edit->SetColor(2, kMenuGreen);
        edit->SetColor(3, Color(255, 255, 255, 100));
        if (Font* font = GetFontByName("FONT_ECLATLCG18"))
            edit->SetFont(font);
        // The field starts hidden, so until it is shown the slot looks like an ordinary button.
        edit->SetVisible(false);
        AddWidget(edit.get());
        mNameEdits.push_back(edit);
    }
}

std::string MainMenu::SlotLabel(int slot) const
{
    const auto& players = PlayerManager::Instance()->GetPlayers();
    // A negative slot, one past the last profile and a profile without a name all give the
    // empty-slot text. With three profiles, slot 2 is the last that can show a name.
    if (slot >= 0 && slot < static_cast<int>(players.size()) && !players[slot]->name.empty())
        return players[static_cast<size_t>(slot)]->name;
    return mEmptySlotText;
}

// The rules that disable a button (it is still shown).
void MainMenu::ApplyAvailability(DU3Button& button, const MMButton& record, int layerId)
{
    Player* player = PlayerManager::Instance()->GetCurrentPlayer();
    bool off = false;
    // These locks apply on the mini-game layer alone; the same action placed on another layer is
    // not disabled by them. Each game opens once the current player has won it.
    if (layerId == kMiniGamesLayer) {
        if (record.code == kActionOpenServo)
            off = player == nullptr || !player->roruzEVedaWon;
        else if (record.code == kActionOpenCakey)
            off = player == nullptr || !player->vuzevOdadoWon;
        else if (record.code == kActionOpenCopy)
            off = player == nullptr || !player->copyZozuWon;
    }
    if (layerId == kExtrasLayer && record.code == kActionOpenGallery)
        off = player == nullptr || player->GetComics().empty();
    // The continue and load rules hold on every layer, and like the rules above they disable the
    // button when there is no current player.
    if (record.code == kActionContinue)
        off = player == nullptr || !player->HasAutoSave();
    if (record.code == kActionLoadGame)
        off = player == nullptr || player->GetCareerSlotCount() == 0;
    // Buttons are only ever switched off here, never back on. That is enough because the method is
    // called on a button that has just been created.
    if (off)
        button.SetDisabled(true);
}

// A layer without a font to write its lines in has no lists.
void MainMenu::AddLayerList(const MMList& record)
{
    // The fallback font is tried when the record's own is unknown; if both are missing, neither
    // the list nor its scrollbar is built.
    Font* font = GetFontByName(record.font);
    if (font == nullptr)
        font = GetFontByName("FONT_DEFAULT");
    if (font == nullptr)
        return;
    auto list = std::make_shared<ListWidget>(record.id, font, this);
    list->Resize(record.x, record.y, record.width, record.height);
    list->mDrawOutline = false;
    list->SetColor(0, Color(255, 255, 255, 0));
    list->SetColor(2, kMenuGreen);
    list->SetColor(3, kWhite);
    list->SetColor(5, kWhite);
    // The list and its scrollbar are both created hidden and have to be shown by whoever fills
    // them.
    list->SetVisible(false);
    AddWidget(list.get());
    mLayerLists.push_back(list);

    auto bar = std::make_shared<ScrollbarWidgetDU3>(
        record.id, list.get(), LayoutImage(record.buttonUp), LayoutImage(record.buttonDown),
        LayoutImage(record.thumb));
    // The bar sits directly against the list's right edge: a list at x 100 with width 200 puts it
    // at x 300, 10 pixels wide.
    bar->ResizeScrollbar(record.x + record.width, record.y, kScrollbarWidth, record.height);
    bar->SetHideWhenNoScroll(true);
    bar->mShowHandCursorOnHover = true;
    bar->SetVisible(false);
    AddWidget(bar.get());
    mLayerScrollbars.push_back(bar);
    // List and bar refer to each other by plain pointers, so they have to be released together, as
    // RemoveLayerWidgets does.
    list->mScrollbar = bar.get();
}

// Takes every widget of the layer out of the tree first and clears the vectors afterwards. The
// other way round, the pointers needed for the removal would be gone and the tree could be left
// holding dead widgets.
void MainMenu::RemoveLayerWidgets()
{
    for (const std::shared_ptr<DU3Edit>& edit : mNameEdits)
        RemoveWidget(edit.get());
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons)
        RemoveWidget(button.get());
    for (const std::shared_ptr<ListWidget>& list : mLayerLists)
        RemoveWidget(list.get());
    for (const std::shared_ptr<ScrollbarWidgetDU3>& bar : mLayerScrollbars)
        RemoveWidget(bar.get());
    mNameEdits.clear();
    mLayerButtons.clear();
    mLayerLists.clear();
    mLayerScrollbars.clear();
}

// --- Switching ---

void MainMenu::BeginLayerSwitch(int id)
{
    // Set before anything else so that both detail levels block further clicks in the same way.
    mDelayedSwitch = true;
    mDelayedTarget = id;
    // Lists and scrollbars do not wipe, so they are disabled to stop them reacting while the
    // buttons leave.
    for (const std::shared_ptr<ListWidget>& list : mLayerLists)
        list->SetDisabled(true);
    for (const std::shared_ptr<ScrollbarWidgetDU3>& bar : mLayerScrollbars)
        bar->SetDisabled(true);
    // Without high detail there is no animation to wait for: the delay is zero and mButtonsBusy is
    // not raised.
    if (!HighDetail()) {
        mWipeDelay = 0.0f;
        for (const std::shared_ptr<DU3Button>& button : mLayerButtons)
            button->SetWipeMode(DU3Button::kWipeNoClip);
        return;
    }
    mWipeDelay = kSwitchOutSeconds;
    mButtonsBusy = true;
    for (size_t i = 0; i < mLayerButtons.size(); ++i) {
        DU3Button& button = *mLayerButtons[i];
        // On the way out the buttons start together, unlike the staggered way in.
        button.SetWipeDelay(0.0f);
        button.SetWipeMode(DU3Button::kWipeOut);
        button.RemoveSparkle();
        // Only the new layer's last button reports the end of its wipe.
        button.mNotifyScreenAfterWipe = false;
        // Sides alternate by index: button 0 wipes from the right, button 1 from the left, button
        // 2 from the right again.
        button.StartWipe(i % 2 == 1 ? DU3Button::kWipeFromLeft : DU3Button::kWipeFromRight);
    }
}

void MainMenu::StartButtonsWipeIn()
{
    if (!HighDetail()) {
        mWipeDelay = 0.0f;
        return;
    }
    // With no buttons, none could report the end of its wipe, so the busy flag raised by
    // BeginLayerSwitch is cleared here; otherwise clicks would stay blocked.
    if (mLayerButtons.empty()) {
        mButtonsBusy = false;
        return;
    }
    // Covers the stagger plus a tail for the last wipe. Five buttons give 5 * 0.2 + 1.0 = 2.0
    // seconds, with the last one starting at 0.8.
    mWipeDelay = static_cast<float>(mLayerButtons.size()) * kWipeStagger + kWipeInTail;
    for (size_t i = 0; i < mLayerButtons.size(); ++i) {
        DU3Button& button = *mLayerButtons[i];
        button.SetWipeDelay(static_cast<float>(i) * kWipeStagger);
        button.SetWipeMode(DU3Button::kWipeIn);
        button.StartWipe(i % 2 == 1 ? DU3Button::kWipeFromLeft : DU3Button::kWipeFromRight);
    }
    // The last button has the longest delay, so its end stands for the end of the whole row and it
    // alone is asked to report.
    mLayerButtons.back()->mNotifyScreenAfterWipe = true;
}

// Ends the wipe of the row: clicks are accepted again, the notice is withdrawn so that it is not
// sent twice, and buttons still in another wipe style are set to idle.
void MainMenu::OnButtonsWiped()
{
    mButtonsBusy = false;
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        button->mNotifyScreenAfterWipe = false;
        if (button->mWipeStyle != DU3Button::kWipeIdle)
            button->StartWipe(DU3Button::kWipeIdle);
    }
    // The buttons may have come to rest under a mouse that has not moved, so the cursor is brought
    // up to date without waiting for a movement.
    UpdateCursorOverButtons();
}

void MainMenu::UpdateCursorOverButtons()
{
    for (const std::shared_ptr<DU3Button>& button : mLayerButtons) {
        // Both edges count as inside: a button at x 100 with width 50 covers 100 to 150. The
        // search stops at the first hit, and if there is none the cursor is left as it is.
        const bool inside = mMouseX >= button->mX && mMouseX <= button->mX + button->mWidth &&
                            mMouseY >= button->mY && mMouseY <= button->mY + button->mHeight;
        if (inside && gApplication != nullptr) {
            gApplication->mCursorKind = 1;
            gApplication->UpdateCursor();
            return;
        }
    }
}

// --- The title and back panels ---

void MainMenu::DrawLayerPanel(Graphics* g)
{
    // Both panels exist once ShowLayer has run. Before that, the plain fields are drawn at full
    // opacity by the last call in this method.
    if (mLeavingPanel && mEnteringPanel) {
        // The leaving panel comes first, so the entering one is drawn over it. Once finished, the
        // leaving panel is skipped, while the entering one goes on being drawn with its own alpha.
        for (const PanelAppear* panel : {mLeavingPanel.get(), mEnteringPanel.get()}) {
            if (panel == mLeavingPanel.get() && panel->IsFinished())
                continue;
            DrawPanel(g, panel->backImage, panel->backRect, panel->titleImage, panel->titleX,
                      panel->titleY, panel->titleText, panel->Alpha());
        }
        return;
    }
    DrawPanel(g, mBackImage, mBackRect, mTitleImage, mTitleX, mTitleY, mTitleText, 255);
}

void MainMenu::DrawPanel(Graphics* g, Image* back, const Rect& backRect, Image* title, int titleX,
                         int titleY, const std::string& text, int alpha)
{
    // With colorizing on, white at the given alpha leaves the pictures' colours alone and changes
    // only their opacity. It is switched off again after the pictures so that later drawing is not
    // affected.
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, alpha));
    // The back picture is stretched to the rectangle from the layout, while the title picture
    // keeps its own size.
    if (back != nullptr)
        g->DrawImage(back, backRect.mX, backRect.mY, backRect.mWidth, backRect.mHeight);
    if (title != nullptr)
        g->DrawImage(title, titleX, titleY);
    g->SetColorizeImages(false);
    Font* font = mMenuFont != nullptr ? mMenuFont : GetFontByName("FONT_DEFAULT");
    if (font == nullptr || text.empty())
        return;
    int x = titleX;
    // Without a title picture the text starts at titleX, and y is moved down by one font height
    // because DrawString places text by its baseline.
    int y = titleY + font->GetHeight();
    if (title != nullptr) {
        // Centres the text on the title picture. A picture at x 100, 300 wide, with text 120 wide
        // gives 100 + 180 / 2 = 190. Text wider than the picture sticks out evenly on both sides.
        x = titleX + (title->GetWidth() - font->StringWidth(text)) / 2;
        // For a picture at y 50, 80 high, and a font 20 high, this gives 50 + 30 + 20 = 100; the
        // added drop moves from the top of the centred line towards its baseline.
        y = titleY + (title->GetHeight() - font->GetHeight()) / 2 + kTitleBaselineDrop;
    }
    g->SetFont(font);
    g->SetColor(Color(kShadow.mRed, kShadow.mGreen, kShadow.mBlue, alpha));
    // The shadow goes first, one pixel right and down, so the green text covers it. Both use the
    // panel's alpha and therefore fade along with the pictures.
    g->DrawString(text, x + 1, y + 1);
    g->SetColor(Color(kMenuGreen.mRed, kMenuGreen.mGreen, kMenuGreen.mBlue, alpha));
    g->DrawString(text, x, y);
}

} // namespace Kite
