// The special upgrade's button on the game screen: its turning highlights, its hover and press,
// the information about it on a level's first day, and the last level's Zozu-o-matic, which
// stands in the button's place.
#include "game/shopfloor/GameScreen.h"

#include "framework/app/KiteAppBase.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/ImageManager.h"
#include "game/app/LevelManager.h"
#include "game/app/TextManager.h"
#include "game/customers/HandCursor.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/ZozuOMatic.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/LayeredDrawList.h"

#include <array>
#include <cstdint>
#include <string>

namespace Kite {

namespace {

using Dulcetta3HelperLib::ImageObject;

const char* const kButtonId = "ID_IMAGE_SPECIAL_UP";
const char* const kHighlight1Id = "ID_IMAGE_SPECIAL_UP_HL1";
const char* const kHighlight2Id = "ID_IMAGE_SPECIAL_UP_HL2";
const char* const kTitleTextId = "ID_TEXT__EQUIPMENT_SPECIAL_";
const char* const kDescriptionTextId = "ID_TEXT__EQUIPMENT_SPECIAL_DESC_";

constexpr uint8_t kHighlight1Alpha = 120;
constexpr uint8_t kHighlight2Alpha = 60;
// The highlights turn every 10 updates: the first back by 5 degrees, the second on by 2.
constexpr int kHighlightPeriod = 10;
constexpr int kHighlight1Turn = -5;
constexpr int kHighlight2Turn = 2;
constexpr float kPressScale = 0.9f;
constexpr uint32_t kPressStepMs = 75;
constexpr float kUpdateSeconds = 0.01f;
constexpr int kHandCursor = 1;
constexpr int kPressedHandCursor = 12;

ImageObject* Named(GameScreen& screen, const char* id)
{
    const auto found = screen.mNamedObjects.find(id);
    return found != screen.mNamedObjects.end() ? found->second.get() : nullptr;
}

// Placed centred on `target` without changing its drawn rectangle; halves rounded toward zero.
void CentreInPlace(ImageObject& object, ImageObject& target)
{
    const int x = static_cast<int>(target.mX) + target.GetWidth() / 2 - object.GetWidth() / 2;
    const int y = static_cast<int>(target.mY) + target.GetHeight() / 2 - object.GetHeight() / 2;
    object.SetPosition(x, y, false);
}

Image* PictureOf(const char* id)
{
    return ImageManager::Instance()->GetImage(id);
}

// The button reacts while no effect runs and none has run today, outside the tutorial, and
// only while its images are held.
bool ButtonReacts(const GameScreen& screen)
{
    return screen.mSpecialUpState == GameScreen::kSpecialUpIdle && !screen.mSpecialUpUsed &&
           !screen.mTutorial && screen.mSpecialUpImages.size() == 3;
}

} // namespace

void GameScreen::CollectSpecialUpImages()
{
    mSpecialUpImages.clear();
    ImageObject* button = Named(*this, kButtonId);
    ImageObject* first = Named(*this, kHighlight1Id);
    ImageObject* second = Named(*this, kHighlight2Id);
    if (button == nullptr || first == nullptr || second == nullptr)
        return;
    button->mDraggable = false;
    button->SetClickable(true);
    first->SetAlpha(kHighlight1Alpha);
    second->SetAlpha(kHighlight2Alpha);
    CentreInPlace(*first, *button);
    CentreInPlace(*second, *button);
    mSpecialUpImages = {button, first, second};
    mHighlightTimer.mPeriod = kHighlightPeriod;
    mHighlightTimer.mCounter = 0;
}

void GameScreen::TurnSpecialUpHighlights()
{
    if (mSpecialUpImages.size() != 3 || !mHighlightTimer.Tick())
        return;
    mSpecialUpImages[2]->mRotation += kHighlight2Turn;
    mSpecialUpImages[1]->mRotation += kHighlight1Turn;
}

void GameScreen::HoverSpecialUpgrade(int x, int y)
{
    if (!ButtonReacts(*this))
        return;
    if (mSpecialUpImages[0]->HitTestPixel(x, y, 0, -1))
        Kite::ShowHandCursor();
}

void GameScreen::PressSpecialUpgrade(int x, int y)
{
    if (!ButtonReacts(*this))
        return;
    ImageObject* button = mSpecialUpImages[0];
    // A single left click, as the floor's objects take it.
    if (!button->OnMouseDown(x, y, 1))
        return;
    if (gApplication != nullptr && gApplication->mCursorKind == kHandCursor) {
        gApplication->mCursorKind = kPressedHandCursor;
        gApplication->UpdateCursor();
    }
    button->StartPulse(kPressScale, kPressStepMs, 1);
    StartSpecialUpgrade(LevelManager::Instance()->GetCurrentLevelId());
}

void GameScreen::UpdateUpgradeInfo()
{
    if (!mUpgradeInfoPending)
        return;
    mUpgradeInfoDelay -= kUpdateSeconds;
    if (mUpgradeInfoDelay > 0.0f)
        return;
    mUpgradeInfoPending = false;
    ShowInfoDialog(false);
    DU3Dialog* dialog = mInfoDialog.Get();
    // One already shown stays as it is: showing it again would close it.
    if (dialog == nullptr || !IsUnshown(dialog))
        return;
    TextManager* texts = TextManager::Instance();
    if (dialog->GetTextCount() > 0)
        dialog->GetText(0)->mText = texts->GetText(kTitleTextId + mSceneFolder);
    if (dialog->GetTextCount() > 1)
        dialog->GetText(1)->mText = texts->GetText(kDescriptionTextId + mSceneFolder);
    auto* button = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(Named(*this, kButtonId));
    if (button != nullptr)
        dialog->SetImage(0, button->GetFrameImage(0, 0));
    dialog->Show();
}

void GameScreen::CreateZozuOMatic()
{
    auto robot = std::make_shared<ZozuOMatic>();
    robot->SetSmallLampImage(PictureOf("SMALL_LAMP"));
    robot->SetBigLampImage(PictureOf("BIG_LAMP"));
    robot->SetAntennaLampImage(PictureOf("ANTENNA_LAMP"));
    if (Image* picture = PictureOf("ZOZU_O_MATIC"))
        robot->AddImage(picture);
    robot->SetRayImage(PictureOf("RAY"));
    if (ImageObject* button = Named(*this, kButtonId))
        robot->SetPosition(static_cast<int>(button->mX), static_cast<int>(button->mY), true);
    robot->LinkEquipment();
    mDrawList.Add(robot.get(), Dulcetta3HelperLib::LayeredDrawList::kAutoLayer);
    mZozuOMatic = std::move(robot);
}

} // namespace Kite
