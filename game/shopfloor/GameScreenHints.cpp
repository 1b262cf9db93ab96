// The game screen's hint box and tutorial arrow: shown on request for a while, counted down by
// the screen's update.
#include "game/shopfloor/GameScreen.h"

#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "game/app/GameResources.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/HintBox.h"
#include "game/toolkit/ImageObjectCell.h"
#include "game/toolkit/ImageObjectSingle.h"

namespace Kite {

namespace {

// Puts up a hint dialog and a tutorial arrow, one of each at a time, and takes them down when
// their timers run out. ShowHint and ShowTutorialArrow build the object, keep it in the screen and
// set its timer's period. UpdateHint and UpdateTutorialArrow tick those timers, so they must be
// called repeatedly for either to expire, and they return whether their object is still up.
const Color kHintTextColor(69, 75, 165, 255);
constexpr int kShortestHintMs = 300;
constexpr int kArrowTimeMs = 4000;
const char* const kTutorialArrowId = "ID_IMAGE_TUTORIAL_ARROW";

} // namespace

void GameScreen::ShowHint(int x, int y, std::string text, int timeMs, bool modal)
{
    CloseDialog(mHintBox);
    auto* box = new DU3Dialog(HINT_DIALOG_ID, this, modal);
    DU3DialogTemplate empty;
    box->BuildFromTemplate(mHintTemplate != nullptr ? *mHintTemplate : empty);
    // A template without a text still shows the hint.
    if (box->GetTextCount() == 0)
        box->AddText(new UText());
    UText& element = *box->GetText(0);
    Font* font = FONT_DIALOG12;
    // Measured before the text is moved into the element, since the string can't be relied on
    // afterwards.
    const Rect place = HintTextRect(text, font);
    element.mText = std::move(text);
    element.mFont = font;
    element.mColor = kHintTextColor;
    element.mX = place.mX;
    element.mY = place.mY;
    element.mWidth = place.mWidth;
    element.mHeight = place.mHeight;
    // The text's offset becomes a margin on both sides: an offset of 10 and a width of 100 make a
    // box 120 wide.
    box->Resize(x, y, place.mWidth + 2 * place.mX, place.mHeight + 2 * place.mY);
    mHintBox = DialogHandle(box);
    box->Show();
    // A request of 100 ms runs for 300, and so does a negative one, which the unsigned cast would
    // otherwise turn into a huge period.
    mHintTimer.SetPeriod(
        static_cast<uint32_t>(timeMs > kShortestHintMs ? timeMs : kShortestHintMs));
}

bool GameScreen::UpdateHint()
{
    if (!mHintBox)
        return false;
    if (mHintTimer.Tick())
        CloseDialog(mHintBox);
    return static_cast<bool>(mHintBox);
}

void GameScreen::ShowTutorialArrow(int x, int y, int direction)
{
    const auto named = mNamedObjects.find(kTutorialArrowId);
    // Without a usable picture, an arrow already showing stays, its timer unchanged.
    if (named == mNamedObjects.end())
        return;
    auto* single = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(named->second.get());
    Image* picture = single != nullptr ? single->GetFrameImage(0, 0) : nullptr;
    if (picture == nullptr)
        return;
    std::unique_ptr<Dulcetta3HelperLib::ImageObject> arrow;
    if (picture->mRows > 1 || picture->mColumns > 1) {
        auto cells = std::make_unique<Dulcetta3HelperLib::ImageObjectCell>();
        cells->AddImage(picture, nullptr);
        arrow = std::move(cells);
    } else {
        auto image = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        image->AddImage(picture);
        arrow = std::move(image);
    }
    // Direction 3, for example, gives a rotation of 135.
    arrow->mRotation = direction * 45;
    arrow->SetPosition(x, y, true);
    // Every frame, over and over.
    arrow->SetLoopRange(-1, -1);
    arrow->mLoopRangeActive = true;
    arrow->Play(false);
    // Deletes any earlier arrow.
    mTutorialArrow = std::move(arrow);
    mArrowTimer.SetPeriod(kArrowTimeMs);
}

bool GameScreen::UpdateTutorialArrow()
{
    if (mTutorialArrow == nullptr)
        return false;
    if (mArrowTimer.Tick()) {
        // Draw skips a null arrow, so this also takes it off the screen.
        mTutorialArrow.reset();
        return false;
    }
    mTutorialArrow->Update(mViewRect);
    return true;
}

} // namespace Kite
