// The map's buttons: built from the widget template's button of the same index, and taken
// off the screen through the removal queue, since one of them may be reporting its release.
#include "game/screens/MapScreen.h"

#include "framework/graphics/Color.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/GameResources.h"
#include "game/app/LevelManager.h"
#include "game/app/ScreenFlow.h"
#include "game/dialogs/DU3Button.h"
#include "game/dialogs/DU3DialogTemplate.h"

namespace Kite {

namespace {

const Color kLabelGreen(206, 248, 164, 255);
const Color kLabelWhite(255, 255, 255, 255);

// A button picture by its path, cut into the template's rows; null when it cannot be had.
MemoryImage* LoadButtonPicture(const std::string& path, int rows)
{
    MemoryImage* picture = LoadTemplateImage(path);
    if (picture != nullptr)
        picture->mRows = rows;
    return picture;
}

} // namespace

// The shared pointers are copied into the queue before the list is cleared, so each button stays
// alive until FlushRemovalQueue, even when the call comes from that button's own handler. The
// empty list then lets ShowMapButtons build a new set.
void MapScreen::RemoveButtons()
{
    mRemovalQueue.insert(mRemovalQueue.end(), mButtons.begin(), mButtons.end());
    mButtons.clear();
}

void MapScreen::FlushRemovalQueue()
{
    // A queued widget may have left the screen by another way, so it is removed only if the screen
    // still has it. The queue's references are dropped last, after the raw pointers have been
    // used.
    for (const std::shared_ptr<Widget>& widget : mRemovalQueue) {
        if (HasWidget(widget.get()))
            RemoveWidget(widget.get());
    }
    mRemovalQueue.clear();
}

void MapScreen::ShowMapButtons()
{
    // A repeated call adds nothing while buttons are present. The progress variants below have no
    // such check, so calling them twice without RemoveButtons adds a second set.
    if (!mButtons.empty())
        return;
    AddButton(kMenuButton);
    const ScreenFlow* flow = ScreenFlow::Instance();
    if (!flow->IsItANewGame && !flow->IsLocationComplete)
        AddButton(kContinueButton);
}

void MapScreen::ShowProgressButtons()
{
    AddButton(kBackButton);
    AddButton(kPlayButton);
}

void MapScreen::ShowPackProgressButtons()
{
    AddButton(kMenuButton);
    AddButton(kPlayButton);
}

void MapScreen::ShowLevelButtons()
{
    if (LevelManager::Instance()->mGameMode == kGameModeExpPack)
        ShowPackProgressButtons();
    else
        ShowProgressButtons();
}

void MapScreen::AddButton(int id)
{
    if (mWidgetTemplate == nullptr)
        return;
    const std::vector<DU3ButtonTemplate>& templates = mWidgetTemplate->GetButtonTemplates();
    if (id < 0 || id >= static_cast<int>(templates.size()))
        return;
    // The id is both the button's identity and its index in the template. The screen is handed
    // only a raw pointer, so mButtons or the removal queue must hold the button for as long as it
    // is on the screen.
    auto button = std::make_shared<DU3Button>(id, this);
    AddWidget(button.get());
    mButtons.push_back(button);
    ApplyButtonTemplate(*button, templates[static_cast<size_t>(id)]);
}

void MapScreen::ApplyButtonTemplate(DU3Button& button, const DU3ButtonTemplate& source) const
{
    button.Resize(source.x, source.y, source.width, source.height);
    button.mLabel = source.text;
    // An unknown font name leaves the button with the font it already has.
    if (Font* font = GetFontByName(source.font))
        button.SetFont(font);
    // Continue never shows a label shadow.
    if (source.shadow && button.mId != kContinueButton) {
        button.mLabelShadow = true;
        button.mShadowColor = Color(source.sRed, source.sGreen, source.sBlue, 255);
    }
    button.mFrameRate = source.frameRate;
    button.mButtonImage = LoadButtonPicture(source.overImage, source.rows);
    // One picture is loaded and shared by the hover and pressed states, while the template's
    // overImage goes to mButtonImage.
    MemoryImage* pressed = LoadButtonPicture(source.pressedImage, source.rows);
    button.mOverImage = pressed;
    button.mDownImage = pressed;
    button.mShowHandCursorOnHover = true;
    button.SetColor(0, kLabelGreen);
    button.SetColor(1, kLabelWhite);
}

} // namespace Kite
