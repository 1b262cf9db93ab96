/*
 * Shows the trophies on their shelves and opens a won one as a page of an album. LoadResources
 * builds the objects from the background's entries; attaching adds the back button, the
 * first-visit dialog and the notices for new trophies. A press starts a chain of states, stepped
 * by Update: the trophy flies, the page is composed, the album opens, and another press closes it.
 * mOpenTrophy is -1 outside this chain and blocks hovering and new picks within it. While notices
 * remain, presses and the chain both wait.
 */
#include "game/screens/TrophyRoomScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Rect.h"
#include "framework/graphics/display/DDImage.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/widgets/WidgetManager.h"
#include "game/app/GameResources.h"
#include "game/app/ImageManager.h"
#include "game/app/ImageObjectCompound.h"
#include "game/app/Player.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ScreenManager.h"
#include "game/app/SoundCommand.h"
#include "game/app/TextManager.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/InfoDialog.h"
#include "game/dialogs/UText.h"
#include "game/screenbase/LeaveAfterFailedLoad.h"
#include "game/screenbase/TrophyNumber.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/ImageObjectStatic.h"
#include "game/toolkit/LayeredDrawList.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

namespace Kite {

using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::ImageObjectCompound;
using Dulcetta3HelperLib::ImageObjectSingle;
using Dulcetta3HelperLib::ImageObjectStatic;
using Dulcetta3HelperLib::LayeredDrawList;
using Dulcetta3HelperLib::SplinePoint;

namespace {

constexpr const char* kShelfPrefix = "ID_TROPHY";
constexpr const char* kAlbumPrefix = "ID_TROPHY_ALB";
constexpr const char* kAlbumId = "ID_ALBUM_BIG";
constexpr const char* kBackButtonImageId = "ID_IMAGE_BUTTON_BACK";
constexpr const char* kBackButtonOverId = "ID_IMAGE_BUTTON_BACK_HL";
constexpr const char* kNoticeImageId = "ID_NOTIFY_NEW_TROPHY";
constexpr const char* kMenuTemplateFile = "Resources/Dialogs/MG_CC_MenuDialog.xml";
constexpr const char* kOptionsTemplateFile = "Resources/Dialogs/OptionsDialog.xml";
constexpr std::array<const char*, 3> kHeroinePoses = {"ID_TAMSEL_1", "ID_TAMSEL_2", "ID_TAMSEL_3"};

// The menu's buttons that the room answers itself.
constexpr int kMenuLeaveButton = 0;
constexpr int kMenuResumeButton = 4;
constexpr int kFadeStyle = 6;

// Won trophies get a white outline of four rings; the others a tinted grey copy.
const Color kOutlineColor(255, 255, 255, 255);
constexpr int kOutlineThickness = 4;
const Color kGrayTint(160, 251, 255, 150);

// The closed album lies at (415, 470), a third of its size and turned by 155 degrees; opening
// turns it to 720 degrees and grows it to full size over 50 steps.
constexpr int kAlbumRestX = 415;
constexpr int kAlbumRestY = 470;
constexpr float kAlbumRestAngle = 155.0f;
constexpr float kAlbumOpenAngle = 720.0f;
// Fifty steps of 11.3 degrees make 565, the way from 155 to 720.
constexpr float kAlbumAngleStep = 11.3f;
constexpr int kAlbumSteps = 50;
constexpr float kAlbumRestScale = 0.3f;
// Added in full at the last step, it brings the resting scale of 0.3 to 1.0.
constexpr float kAlbumGrowth = 0.7f;
constexpr int kAlbumPathSamples = 100;
constexpr uint32_t kAlbumStepMs = 20;

// A trophy flies to (455, 485) through a point 100 pixels above the middle of its way, in 11
// hops of 4 updates.
constexpr int kFlightEndX = 455;
constexpr int kFlightEndY = 485;
constexpr int kFlightRise = 100;
constexpr int kFlightPathSamples = 200;
constexpr int kFlightHops = 10;
constexpr uint32_t kFlightHopMs = 40;

// The name label: 10 pixels right of and 20 above the pointer, kept 10 pixels inside the
// screen's right edge, fading in and out by 5 an update.
constexpr int kLabelOffsetX = 10;
constexpr int kLabelOffsetY = -20;
constexpr int kLabelMargin = 10;
constexpr int kLabelFadeStep = 5;

// The description's column on the album page.
constexpr int kDescriptionX = 438;
constexpr int kDescriptionY = 76;
constexpr int kDescriptionWidth = 200;

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

std::string TrophyTextId(const char* format, int number)
{
    char id[64];
    std::snprintf(id, sizeof id, format, number);
    return id;
}

int Truncated(float value)
{
    return static_cast<int>(value);
}

// May be null, so callers check the result before they use it.
Player* CurrentPlayer()
{
    return PlayerManager::Instance()->GetCurrentPlayer();
}

// A failed save is only logged and the room carries on.
void SavePlayers(const char* what)
{
    if (!PlayerManager::Instance()->Save())
        Platform::DebugOutput(std::string("TrophyRoomScreen: the save file could not be written "
                                          "after ") +
                              what + "\n");
}

std::shared_ptr<DU3DialogTemplate> LoadLockedTemplate(const char* file)
{
    // The mutex is recursive, so a thread that already holds the manager's critical section can
    // call this as well.
    std::lock_guard<std::recursive_mutex> lock(ScreenManager::Instance()->CriticalSection());
    auto dialogTemplate = std::make_shared<DU3DialogTemplate>();
    dialogTemplate->Load(file);
    return dialogTemplate;
}

} // namespace

TrophyRoomScreen::TrophyRoomScreen() = default;

TrophyRoomScreen::~TrophyRoomScreen()
{
    // Teardown goes from users to owned things: the button leaves the widget tree and the notices
    // leave the draw list before they are destroyed, because both hold plain pointers to them.
    mTrophyPopup.reset();
    if (mBackButton != nullptr)
        RemoveWidget(mBackButton.get());
    mBackButton.reset();
    for (const auto& notice : mNotices)
        mDrawList.Remove(notice.get());
    mNotices.clear();
    // Only a dialog that was built but not shown is deleted here; for any other the handle is
    // merely reset.
    if (IsUnshown(mFirstTimeDialog.Get()))
        delete mFirstTimeDialog.Get();
    mFirstTimeDialog.Reset();
    mFirstTimeTemplate.reset();
}

// --- Loading, on the screen manager's worker ---

void TrophyRoomScreen::RecordImageLists()
{
    LoadBackImageIds(mBackgroundPath);
}

void TrophyRoomScreen::LoadResources(const std::string& screenName, const std::string& areaName)
{
    (void)screenName;
    (void)areaName;
    // Each early return leaves mRoomLoaded false, which makes Update leave the room at its next
    // step.
    if (!SyncEquipmentWithPlayer())
        return;
    if (!LoadBackImages(this, mBackgroundPath)) {
        Platform::DebugOutput("TrophyRoomScreen: no background in " + mBackgroundPath + "\n");
        return;
    }
    Player* player = CurrentPlayer();
    // Without a player the list is empty: every shelf trophy turns grey and no album picture is
    // built.
    const std::vector<int> won = player != nullptr ? player->GetTrophies() : std::vector<int>();
    BuildObjects(won);

    if (Image* album = NamedPicture(kAlbumId)) {
        mTrophyPopup = std::make_unique<ImageObjectStatic>();
        mTrophyPopup->Reset(album->mWidth, album->mHeight);
        // The page is composed in the canvas's own pixels, which are what the room draws: a
        // whole opaque page would otherwise take its parts on a display surface of its own.
        mTrophyPopup->mCanvas->mDrawToBits = true;
        ResetAlbumFlight();
        // NamedPicture has just found this id, so the lookup cannot insert an empty entry.
        const ImageObject& big = *mNamedObjects[kAlbumId];
        mAlbumPath.Clear();
        // The path runs from the resting place to the centre of the big album in the background:
        // an album at x 100 that is 600 wide ends the path at x 400.
        mAlbumPath.AddPoint(kAlbumRestX, kAlbumRestY);
        mAlbumPath.AddPoint(Truncated(big.mX) + album->mWidth / 2,
                            Truncated(big.mY) + album->mHeight / 2);
        mAlbumPath.Build(kAlbumPathSamples);
    }

    mMenuTemplate = LoadLockedTemplate(kMenuTemplateFile);
    mOptionsTemplate = LoadLockedTemplate(kOptionsTemplateFile);
    mFirstTimeTemplate = LoadLockedTemplate(kFirstTimeTemplateFile);

    mDrawList.UpdateAll(mViewRect);
    // Set last, so it stands only for a room whose objects, page and templates have all been gone
    // through.
    mRoomLoaded = true;
}

void TrophyRoomScreen::BuildObjects(const std::vector<int>& won)
{
    // The draw list is emptied first, because it holds plain pointers to the objects that the next
    // lines destroy.
    mDrawList.Clear();
    mNamedObjects.clear();
    mRepeatedObjects.clear();
    mShelfTrophies.clear();
    mAlbumTrophies.clear();
    mShelfEntries.clear();
    mAlbumEntries.clear();
    auto isWon = [&won](int number) {
        return std::find(won.begin(), won.end(), number) != won.end();
    };
    ImageManager* images = ImageManager::Instance();
    for (const BackImageDesc& entry : mBackImages) {
        // The album test must come first: the album prefix begins with the shelf prefix, so an
        // album entry would otherwise pass as a shelf trophy.
        const bool album = StartsWith(entry.id, kAlbumPrefix);
        const bool shelf = !album && StartsWith(entry.id, kShelfPrefix);
        const int number = album || shelf ? TrophyNumberOf(entry.id) : 0;
        // Only won trophies have an album picture.
        if (album && !isWon(number))
            continue;
        std::shared_ptr<MemoryImage> image = images->LoadSharedImage(entry.path, entry.id);
        if (image == nullptr)
            continue;
        image->mTextureFlags |= entry.attribute;
        auto object = std::make_unique<ImageObjectSingle>();
        object->AddImage(image.get());
        object->SetPosition(entry.x, entry.y, true);
        // An album picture flies through fractional places; the others stand on whole pixels,
        // where the sub-pixel drawing would show the same at many times the cost.
        object->mSubPixel = album;
        // The object was given only a plain pointer to the image. Holding the shared pointer here
        // keeps that image alive.
        mHeldImages.push_back(std::move(image));
        ImageObjectSingle* made = object.get();
        // The first object with an id can be found by name. Later ones with the same id are kept
        // in a second list, which owns them while the draw list uses them.
        if (mNamedObjects.count(entry.id) == 0)
            mNamedObjects.emplace(entry.id, std::move(object));
        else
            mRepeatedObjects.push_back(std::move(object));

        if (album) {
            // The trophy maps only point to objects owned by the two containers above. If a number
            // comes twice, emplace keeps the first.
            mAlbumTrophies.emplace(number, made);
            mAlbumEntries.emplace(number, entry);
        } else if (shelf) {
            if (isWon(number)) {
                made->CreateOutlineImage(kOutlineColor.mRed, kOutlineColor.mGreen,
                                         kOutlineColor.mBlue, kOutlineColor.mAlpha,
                                         kOutlineThickness);
            } else {
                made->CreateGrayImage(kGrayTint.mRed, kGrayTint.mGreen, kGrayTint.mBlue,
                                      kGrayTint.mAlpha, 0, 0);
                // The mode is also the mark of a trophy not won: MouseMove and MouseButtonDown
                // pass over every shelf object that has it.
                made->mHighlightMode = ImageObject::HIGHLIGHT_GRAY;
            }
            mShelfTrophies.emplace(number, made);
            mShelfEntries.emplace(number, entry);
        }
        // An entry kept out of the scene is still built and can be found by its id, for instance
        // as a part of the album page.
        if (entry.add_to_scene)
            mDrawList.Add(made, static_cast<uint16_t>(entry.layer));
    }
    DrawEveryLayer();
}

// The room has no floor layout to give its draw list bands: one band a layer in use, up to the
// overlay, so that every layer of the background is drawn, in order.
void TrophyRoomScreen::DrawEveryLayer()
{
    // Objects on layers 0, 2 and 5 give six bands, 0 to 5, and an empty list gives one. The
    // overlay is left out because Draw paints it separately, after the album page.
    int highest = 0;
    for (const auto& entry : mDrawList.GetEntries())
        if (entry.mLayer < LayeredDrawList::kOverlayLayer)
            highest = std::max(highest, static_cast<int>(entry.mLayer));
    std::deque<Dulcetta3HelperLib::LayerBand> bands;
    for (int layer = 0; layer <= highest; ++layer)
        bands.push_back(Dulcetta3HelperLib::LayerBand{layer, 0});
    mDrawList.SetBands(std::move(bands));
}

void TrophyRoomScreen::ResetAlbumFlight()
{
    if (!mTrophyPopup)
        return;
    // The parts are composed again from a cleared canvas, so nothing of an earlier page stays.
    mTrophyPopup->Clear();
    mTrophyPopup->AddPart(NamedPicture(kAlbumId), 0, 0, 1.0f);
    mTrophyPopup->SetPosition(kAlbumRestX, kAlbumRestY, true);
    mAlbumAngle = kAlbumRestAngle;
    mAlbumTransform.Reset();
    mAlbumTransform.Scale(kAlbumRestScale, kAlbumRestScale);
    mAlbumTransform.RotateDegrees(kAlbumRestAngle);
}

// Gives the first frame of a single-image object, or null when the name is unknown or belongs to
// another kind of object. The object keeps the picture, so the pointer must not outlive it.
Image* TrophyRoomScreen::NamedPicture(const std::string& id) const
{
    const auto found = mNamedObjects.find(id);
    if (found == mNamedObjects.end())
        return nullptr;
    const auto* single = dynamic_cast<const ImageObjectSingle*>(found->second.get());
    return single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
}

// --- Attachment ---

void TrophyRoomScreen::OnAttachedToManager(WidgetManager* manager)
{
    Scene::OnAttachedToManager(manager);
    // The button is made at the first attachment and kept when the screen is detached, so a later
    // attachment adds the same one again.
    if (mBackButton == nullptr)
        CreateBackButton();
    AddWidget(mBackButton.get());

    if (Player* player = CurrentPlayer()) {
        if (player->trophyRoomFirstTime) {
            ShowInfoDialog(true);
            // Cleared and saved at once, so the dialog does not come back on the next visit.
            player->trophyRoomFirstTime = false;
            SavePlayers("the first visit");
        }
        ShowNewTrophyNotices(*player);
    }
    // The back button was added after the scene's own widgets, so a dialog that is showing is
    // raised above it.
    DU3Dialog* dialog = mFirstTimeDialog.Get();
    if (dialog != nullptr && manager != nullptr && manager->HasWidget(dialog))
        manager->BringToFront(dialog);
}

void TrophyRoomScreen::CreateBackButton()
{
    mBackButton = std::make_unique<DU3Button>(kBackButtonId, this);
    const auto found = mNamedObjects.find(kBackButtonImageId);
    if (found == mNamedObjects.end())
        return;
    ImageObject& object = *found->second;
    mBackButton->mButtonImage = NamedPicture(kBackButtonImageId);
    if (Image* over = NamedPicture(kBackButtonOverId))
        mBackButton->mOverImage = over;
    // The button takes its place and size from the background's own object, so moving that entry
    // moves the button too.
    mBackButton->Resize(Truncated(object.mX), Truncated(object.mY), object.GetWidth(),
                        object.GetHeight());
    mBackButton->ShowHandCursor(true);
}

void TrophyRoomScreen::ShowNewTrophyNotices(Player& player)
{
    for (const int number : player.GetNonShownTrophies()) {
        // A new trophy that has no object on the shelf gets no notice, yet it is cleared with the
        // others below.
        const auto shelf = mShelfTrophies.find(number);
        if (shelf == mShelfTrophies.end())
            continue;
        auto notice = std::make_shared<ImageObjectCompound>();
        notice->LoadFromXml(mNoticePath);
        const MemoryImage* image = ImageManager::Instance()->FindImage(kNoticeImageId);
        if (image == nullptr)
            continue;
        int cellWidth = image->mWidth;
        int cellHeight = image->mHeight;
        // For a sheet the size of one cell counts: 400 by 200 pixels in 4 columns and 2 rows give
        // 100 by 100. The lower limit of 1 avoids a division by zero when only one of the counts
        // is set.
        if (image->mColumns > 1 || image->mRows > 1) {
            cellWidth /= std::max(image->mColumns, 1);
            cellHeight /= std::max(image->mRows, 1);
        }
        // BuildObjects fills the entry map together with the trophy map, so a number found in one
        // is also in the other.
        const BackImageDesc& entry = mShelfEntries[number];
        ImageObjectSingle& object = *shelf->second;
        // This centres the notice on the trophy. With the trophy at x 200 and 60 wide and a cell
        // 100 wide, the notice starts at 180, and both centres lie at 230.
        notice->SetPosition(entry.x - cellWidth / 2 + object.GetWidth() / 2,
                            entry.y - cellHeight / 2 + object.GetHeight() / 2, true);
        // The draw list keeps a plain pointer and mNotices is the owner, so a notice has to leave
        // the list before mNotices lets it go.
        mDrawList.Add(notice.get(), LayeredDrawList::kOverlayLayer);
        mNotices.push_back(std::move(notice));
    }
    player.ClearNonShownTrophies();
    SavePlayers("the new trophies were shown");
}

void TrophyRoomScreen::OnDetachedFromManager(WidgetManager* manager)
{
    Scene::OnDetachedFromManager(manager);
    if (mBackButton != nullptr)
        RemoveWidget(mBackButton.get());
    DU3Dialog* dialog = mFirstTimeDialog.Get();
    // The dialog may have been closed already, so it is removed only while the manager still has
    // it.
    if (dialog != nullptr && manager != nullptr && manager->HasWidget(dialog))
        manager->RemoveWidget(dialog);
}

void TrophyRoomScreen::ShowInfoDialog(bool show)
{
    // A handle that is already set means that the dialog exists, so a second call makes no other.
    if (mFirstTimeDialog || mFirstTimeTemplate == nullptr)
        return;
    auto* dialog = new InfoDialog(INFO_DIALOG_ID, this);
    dialog->BuildFromTemplate(*mFirstTimeTemplate);
    TextManager* texts = TextManager::Instance();
    // Text 0 is the header and text 1 the body. A template with fewer texts simply goes without
    // them.
    if (dialog->GetTextCount() > 0 && dialog->GetText(0) != nullptr)
        dialog->GetText(0)->mText = texts->GetText("ID_TEXT__TROPHYROOM_FIRSTTIME_HEADER");
    if (dialog->GetTextCount() > 1 && dialog->GetText(1) != nullptr)
        dialog->GetText(1)->mText = texts->GetText("ID_TEXT__TROPHYROOM_FIRSTTIME_TEXT");
    mFirstTimeDialog = DialogHandle(dialog);
    if (show)
        dialog->Show();
}

void TrophyRoomScreen::CloseInfoDialog()
{
    CloseDialog(mFirstTimeDialog);
}

// --- Input ---

void TrophyRoomScreen::MouseMove(int x, int y)
{
    // From the press until the album has closed again, the hover state stays frozen and the
    // scene's own mouse handling is skipped too.
    if (mOpenTrophy != -1)
        return;
    Scene::MouseMove(x, y);
    mHoveredTrophy = -1;
    mLabelX = 0;
    mLabelY = 0;
    // The loop does not stop at a hit, so the outline of a trophy that the pointer has just left
    // is switched off. Where two overlap, both are outlined and the one with the later place in
    // the map gets the label.
    for (const auto& [number, object] : mShelfTrophies) {
        if (object->mHighlightMode == ImageObject::HIGHLIGHT_GRAY)
            continue;
        if (!object->HitTestPixel(x, y, 0, -1)) {
            object->mOutlineAlways = false;
            continue;
        }
        object->mOutlineAlways = true;
        if (number != mHoveredTrophy) {
            mHoveredTrophy = number;
            mLabelAlpha = 0;
        }
        mLabelX = x + kLabelOffsetX;
        mLabelY = y + kLabelOffsetY;
    }
}

void TrophyRoomScreen::MouseButtonDown(int x, int y, int button, int clickCount)
{
    (void)button;
    (void)clickCount;
    // While notices remain, presses are ignored; Update clears the list when the last one has
    // ended.
    if (!mNotices.empty())
        return;
    // With the page open a press anywhere closes it. mAlbumStep still stands at 50 from the
    // opening, and the closing counts down from there.
    if (mAnimationState == STATE_ALBUM_OPEN) {
        mAlbumAngle = kAlbumOpenAngle;
        mAnimationState = STATE_ALBUM_CLOSING;
        SoundCommand("PLAY,SOUND_TROPHY_ALBUM");
        return;
    }
    // This catches the states in between, when the trophy is flying or the album is moving, so a
    // second trophy cannot be started.
    if (mOpenTrophy != -1)
        return;
    for (const auto& [number, shelf] : mShelfTrophies) {
        if (shelf->mHighlightMode == ImageObject::HIGHLIGHT_GRAY)
            continue;
        // A trophy without an album picture has nothing to fly: it is passed over.
        const auto album = mAlbumTrophies.find(number);
        if (album == mAlbumTrophies.end())
            continue;
        // The first trophy hit in the map's order is opened, and the search ends there.
        if (shelf->HitTestPixel(x, y, 0, -1)) {
            OpenTrophy(number, *shelf, *album->second);
            return;
        }
    }
}

void TrophyRoomScreen::OpenTrophy(int number, ImageObjectSingle& shelf, ImageObjectSingle& album)
{
    shelf.mOutlineAlways = false;
    // The shelf trophy is hidden while its album picture stands in for it. StepAnimation shows it
    // again once the album has closed.
    shelf.mVisible = false;
    mOpenTrophy = number;
    mAnimationState = STATE_TROPHY_FLYING;
    SoundCommand("PLAY,SOUND_FLY_TROPHY");

    const int sx = Truncated(shelf.mX);
    const int sy = Truncated(shelf.mY);
    // The album picture starts with its centre on the shelf trophy's centre. A trophy at x 100, 60
    // wide, with a picture 100 wide gives a start of 80, an end of 405 and a middle point of 242.
    const int x0 = sx + shelf.GetWidth() / 2 - album.GetWidth() / 2;
    const int y0 = sy + shelf.GetHeight() / 2 - album.GetHeight() / 2;
    const int x2 = kFlightEndX - album.GetWidth() / 2;
    const int y2 = kFlightEndY - album.GetHeight() / 2;
    const int x1 = x0 + (x2 - x0) / 2;
    // The middle point lies 100 pixels above the height at which the flight starts.
    const int y1 = y0 - kFlightRise;
    mTrophyPath.Clear();
    mTrophyPath.AddPoint(x0, y0);
    mTrophyPath.AddPoint(x1, y1);
    mTrophyPath.AddPoint(x2, y2);
    mTrophyPath.Build(kFlightPathSamples);
    mFlightPoints.clear();
    // Both ends are included, so ten hops give eleven points, at 0, 0.1 and so on up to 1.0.
    // StepAnimation takes them off the front one by one.
    for (int hop = 0; hop <= kFlightHops; ++hop)
        mFlightPoints.push_back(
            mTrophyPath.GetPoint(static_cast<float>(hop) / static_cast<float>(kFlightHops)));

    album.SetPosition(sx, sy, true);
    // On the overlay the flying picture is drawn after the album page and so stays in front of it.
    mDrawList.Add(&album, LayeredDrawList::kOverlayLayer);
    mFlightTimer.SetPeriod(kFlightHopMs);
}

void TrophyRoomScreen::OnButtonReleased(int id)
{
    if (id == kBackButtonId)
        StartFadeOut(kFadeStyle, kScreenNextInFlow, nullptr);
}

void TrophyRoomScreen::OnDialogButton(int dialogId, int buttonId)
{
    if (dialogId == MENU_DIALOG_ID) {
        if (buttonId == kMenuLeaveButton)
            StartFadeOut(kFadeStyle, kScreenNextInFlow, nullptr);
        else if (buttonId == kMenuResumeButton)
            CloseMenuDialog();
    }
    // The base class gets every dialog button, including the menu buttons already answered above.
    Scene::OnDialogButton(dialogId, buttonId);
}

// --- The frame step ---

void TrophyRoomScreen::Update()
{
    // While the quit dialog is up the whole room stands still: neither the scene nor the animation
    // is stepped.
    if (mSharedDialogs[QUIT_DIALOG])
        return;
    UpdateScene(mViewRect);
    // The screen manager may have retired this very screen in its update.
    if (mRetired)
        return;
    // An empty room has no back button to show: the player would be stuck in it.
    if (!mRoomLoaded) {
        LeaveAfterFailedLoad(*this, kFadeStyle, kScreenNextInFlow);
        return;
    }
    const bool active = gApplication == nullptr || gApplication->mActive;
    // Label, notices and album move on only while the application is active; the redraw at the end
    // is asked for either way.
    if (active) {
        if (!mNotices.empty()) {
            bool playing = false;
            // A finished notice leaves the draw list at once but stays in mNotices until none is
            // playing. By then all of them are off the list, so clearing leaves no dangling
            // pointer there.
            for (const auto& notice : mNotices) {
                if (notice->IsRunning())
                    playing = true;
                else if (mDrawList.Contains(notice.get()))
                    mDrawList.Remove(notice.get());
            }
            if (!playing)
                mNotices.clear();
        } else {
            // At 5 an update the label needs 51 updates to go from clear to fully opaque, and the
            // limits keep its alpha within 0 to 255.
            if (mHoveredTrophy != -1)
                mLabelAlpha = std::min(mLabelAlpha + kLabelFadeStep, 255);
            else
                mLabelAlpha = std::max(mLabelAlpha - kLabelFadeStep, 0);
            StepAnimation();
        }
    }
    MarkDirty();
}

// Advances the chain by at most one step per call. The idle and open states do nothing here,
// because a press is what moves them on.
void TrophyRoomScreen::StepAnimation()
{
    switch (mAnimationState) {
    case STATE_TROPHY_FLYING: {
        const auto album = mAlbumTrophies.find(mOpenTrophy);
        if (album == mAlbumTrophies.end())
            return;
        // Tested before the timer, so the flight ends on an update after the one that placed the
        // last point. The picture then leaves the overlay, because the composed page carries its
        // own copy of it.
        if (mFlightPoints.empty()) {
            mDrawList.Remove(album->second);
            mAnimationState = STATE_ALBUM_TO_OPEN;
            CreateTrophyPopup(mOpenTrophy);
        } else if (mFlightTimer.Tick()) {
            const SplinePoint point = mFlightPoints.front();
            mFlightPoints.pop_front();
            album->second->SetPosition(point.mX, point.mY, true);
        }
        return;
    }
    case STATE_ALBUM_TO_OPEN:
        if (mTrophyPopup) {
            // The counters are set up here, and the first opening step is taken at a later update
            // when the timer ticks.
            mAnimationState = STATE_ALBUM_OPENING;
            mAlbumTimer.SetPeriod(kAlbumStepMs);
            mAlbumStep = 0;
        }
        return;
    case STATE_ALBUM_OPENING:
        if (!mAlbumTimer.Tick())
            return;
        ++mAlbumStep;
        mAlbumAngle += kAlbumAngleStep;
        if (mAlbumStep >= kAlbumSteps) {
            mAnimationState = STATE_ALBUM_OPEN;
            // Fifty float additions may miss 720 slightly, so the end angle is set exactly.
            mAlbumAngle = kAlbumOpenAngle;
        }
        PlaceAlbum();
        return;
    case STATE_ALBUM_CLOSING:
        if (!mAlbumTimer.Tick())
            return;
        // Closing takes 51 ticks: fifty bring the step from 50 to 0, and one more makes it
        // negative and ends the movement. Step and angle are then put back to their resting
        // values, so the next opening starts from the same place.
        --mAlbumStep;
        mAlbumAngle -= kAlbumAngleStep;
        if (mAlbumStep < 0) {
            mAlbumStep = 0;
            mAlbumAngle = kAlbumRestAngle;
            mAnimationState = STATE_IDLE;
        }
        PlaceAlbum();
        // The trophy returns to its shelf only after the album has been placed at rest. Setting
        // mOpenTrophy to -1 lets hovering and new picks work again.
        if (mAnimationState == STATE_IDLE) {
            const auto shelf = mShelfTrophies.find(mOpenTrophy);
            if (shelf != mShelfTrophies.end())
                shelf->second->mVisible = true;
            mOpenTrophy = -1;
        }
        return;
    default:
        return;
    }
}

void TrophyRoomScreen::PlaceAlbum()
{
    // Everything follows from the step: at 25 of 50, t is 0.5, the album is halfway along its path
    // and the scale is 0.3 + 0.7 * 0.5 = 0.65.
    const float t = std::clamp(static_cast<float>(mAlbumStep) / kAlbumSteps, 0.0f, 1.0f);
    mAlbumTransform.Reset();
    mAlbumTransform.RotateDegrees(mAlbumAngle);
    if (mTrophyPopup) {
        const Point at = mAlbumPath.GetControlPathPoint(t);
        mTrophyPopup->SetPosition(at.mX, at.mY, true);
    }
    const float scale = kAlbumRestScale + kAlbumGrowth * t;
    // The scale is the same in both directions, so turning first and scaling afterwards gives the
    // same result as the other order in ResetAlbumFlight.
    mAlbumTransform.Scale(scale, scale);
}

// --- The album page ---

bool TrophyRoomScreen::CreateTrophyPopup(int id)
{
    if (mTrophyPopup) {
        ImageObjectStatic& canvas = *mTrophyPopup;
        // The parts of the page shown before are dropped first. Those added below go from back to
        // front: the album, the pose and then the trophy.
        canvas.Clear();
        canvas.AddPartScaled(NamedPicture(kAlbumId), 0, 0, 1.0f);
        mAlbumAngle = kAlbumRestAngle;
        canvas.SetPosition(kAlbumRestX, kAlbumRestY, true);
        mAlbumTransform.Reset();
        mAlbumTransform.Scale(kAlbumRestScale, kAlbumRestScale);
        mAlbumTransform.RotateDegrees(kAlbumRestAngle);

        const auto entry = mAlbumEntries.find(id);
        // The layer of an album entry picks the pose and is not used as a drawing layer on the
        // page: layer 2 takes ID_TAMSEL_2, and a value outside 1 to 3 leaves the pose out.
        if (entry != mAlbumEntries.end() && entry->second.layer >= 1 &&
            entry->second.layer <= static_cast<int>(kHeroinePoses.size())) {
            const char* pose = kHeroinePoses[entry->second.layer - 1];
            const auto object = mNamedObjects.find(pose);
            if (object != mNamedObjects.end())
                canvas.AddPartScaled(NamedPicture(pose), Truncated(object->second->mX),
                                     Truncated(object->second->mY), 1.0f);
        }
        const auto album = mAlbumTrophies.find(id);
        // The picture goes to the place given by its entry, not to where its flight ended.
        if (album != mAlbumTrophies.end() && entry != mAlbumEntries.end())
            canvas.AddPartScaled(album->second->GetFrameImage(0, 0), entry->second.x,
                                 entry->second.y, 1.0f);
        // The description is drawn straight onto the canvas and is not a part, so the parts must
        // be composed first or they would paint over it.
        canvas.Recompose();
        DrawDescription(id);
    }
    SoundCommand("PLAY,SHOW_TROPHY_ALBUM");
    return true;
}

void TrophyRoomScreen::DrawDescription(int id)
{
    // Without a popup, its graphics or the font, the page simply has no text.
    Graphics* g = mTrophyPopup ? mTrophyPopup->mCanvasGraphics.get() : nullptr;
    if (g == nullptr || FONT_DIALOG14 == nullptr)
        return;
    // The number is padded to two digits, so trophy 7 reads ID_TEXT_TROPHY_07_DESCRIPTION.
    const std::string text =
        TextManager::Instance()->GetText(TrophyTextId("ID_TEXT_TROPHY_%02d_DESCRIPTION", id));
    g->SetFont(FONT_DIALOG14);
    g->SetColor(Color(0, 0, 0, 255));
    g->DrawStringWordWrapped(text, kDescriptionX, kDescriptionY, kDescriptionWidth);
    // The canvas tints every part it composes by this colour.
    g->SetColor(Color(255, 255, 255, 255));
}

// --- Drawing ---

void TrophyRoomScreen::Draw(Graphics* g)
{
    // The order of the calls is the order of depth: the room, the album page, the name label, and
    // on top the overlay with the flying trophy and the notices.
    RenderQueuedImages(g);
    mDrawList.DrawLayers(g);
    if (mTrophyPopup && mTrophyPopup->mCanvas) {
        Image* canvas = mTrophyPopup->mCanvas.get();
        g->DrawImageTransformGeneral(canvas, mAlbumTransform,
                                     Rect(0, 0, canvas->mWidth, canvas->mHeight),
                                     static_cast<float>(Truncated(mTrophyPopup->mX)),
                                     static_cast<float>(Truncated(mTrophyPopup->mY)), false);
    }
    // The hovered trophy stays set while the album is in use, so the label also has to check that
    // none is open.
    if (mOpenTrophy == -1 && mHoveredTrophy != -1)
        DrawNameLabel(g);
    mDrawList.DrawOverlay(g);
}

void TrophyRoomScreen::DrawNameLabel(Graphics* g)
{
    Font* font = FONT_DIALOG12;
    if (font == nullptr)
        return;
    const std::string text =
        TextManager::Instance()->GetText(TrophyTextId("ID_TEXT_TROPHY_%02d_NAME", mHoveredTrophy));
    const int width = font->StringWidth(text);
    const int height = font->GetHeight();
    const int screenWidth = mViewRect.mWidth;
    int left = mLabelX;
    // On a screen 800 wide, a text of 120 pixels starting at 700 would reach 820, so it moves to
    // 800 - 120 - 10 = 670.
    if (mLabelX + width > screenWidth)
        left = screenWidth - width - kLabelMargin;
    g->SetColor(Color(255, 255, 255, mLabelAlpha));
    // The box is 4 pixels wider than the text, which starts 2 pixels in and so has an even margin
    // on both sides.
    g->FillRect(left, mLabelY - height + 4, width + 4, height);
    g->SetFont(font);
    g->SetColor(Color(0, 0, 0, mLabelAlpha));
    g->DrawString(text, left + 2, mLabelY);
    // White is put back because the overlay is drawn next with the same graphics object.
    g->SetColor(Color(255, 255, 255, 255));
}

} // namespace Kite
