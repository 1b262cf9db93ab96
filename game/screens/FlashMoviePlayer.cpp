/*
 * Plays a movie through the platform's movie back end, in a window laid over the game's own. The
 * constructor does the whole start-up in a fixed order: control, window and listener, movie bytes,
 * variables, and last the pause of the game's drawing. After that the owner pumps the window, and
 * the notifications arrive in OnNotify, which raises the finished and quit flags or passes sound
 * requests on. A missing control, window or movie is not reported as an error; the later steps
 * check for it and do nothing. Close ends the window and the pause, while the shared control stays
 * loaded until ReleaseFlashControl.
 */
#include "game/screens/FlashMoviePlayer.h"

#include "framework/app/KiteAppBase.h"
#include "framework/formats/PakInterface.h"
#include "framework/graphics/display/DisplayInterface.h"
#include "framework/util/StringUtils.h"
#include "game/app/SoundCommand.h"
#include "game/toolkit/TextUtils.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <cstdio>
#include <utility>

namespace Kite {

Platform::MovieControl gFlashControl = 0;

namespace {

// The movies are made for the game's picture size.
constexpr int kMovieWidth = 800;
constexpr int kMovieHeight = 600;
constexpr int kReadyStateComplete = 4;

Platform::MovieBackend& Backend()
{
    return Platform::GetMovieBackend();
}

// The integer part of 100 x a volume of 0.0 to 1.0.
std::string VolumeText(double volume)
{
    // The negated test also catches a NaN volume, for which every comparison is false, and turns
    // it into 0.
    if (!(volume > 0.0))
        volume = 0.0;
    if (volume > 1.0)
        volume = 1.0;
    // The cast drops the fraction: 0.5 gives "50" and 0.999 gives "99".
    return FormatString("%d", static_cast<int>(100.0 * volume));
}

} // namespace

Platform::MovieControl LoadFlashControl()
{
    return Backend().LoadControl();
}

void ReleaseFlashControl()
{
    if (gFlashControl != 0)
        Backend().ReleaseControl(gFlashControl);
    // With the handle at 0 a second call does nothing, and the next player loads a control afresh.
    gFlashControl = 0;
}

FlashMoviePlayer::FlashMoviePlayer(std::string moviePath, std::string variablesFile)
{
    // Nothing between BeginPopup and EndPopup returns early, so the two stay paired even when no
    // control or window could be made.
    if (gApplication != nullptr)
        gApplication->BeginPopup();
    if (gFlashControl == 0)
        gFlashControl = LoadFlashControl();
    mControl = gFlashControl;
    mVariablesFile = std::move(variablesFile);
    if (mControl != 0) {
        const Platform::WindowHandle parent =
            gApplication != nullptr ? gApplication->mMainWindow : 0;
        mWindow = Backend().CreateMovieWindow(mControl, parent, kMovieWidth, kMovieHeight);
    }
    if (mWindow != 0) {
        // The listener keeps this object's bare address, so the player must not move while the
        // window lives; copying is deleted, and the destructor closes the window.
        Backend().SetListener(mWindow, &FlashMoviePlayer::OnNotify, this);
        Backend().SetBackgroundColor(mWindow, 0);
        ShowAndPlace();
    }
    if (gApplication != nullptr)
        gApplication->EndPopup();
    // The result can be ignored, because the calls below check mLoaded themselves.
    PlayMovie(moviePath);
    LoadVariables();
    // After the file's variables, so that the game's volumes win over same-named entries.
    if (gApplication != nullptr) {
        SetVariable("soundvol", VolumeText(gApplication->GetSfxVolume()));
        SetVariable("musicvol", VolumeText(gApplication->GetMusicVolume()));
    }
    // OnNotify makes the same call when the movie reports itself complete, but a report that comes
    // before mLoaded is set suspends nothing; this call covers that case.
    SuspendDrawing();
}

FlashMoviePlayer::~FlashMoviePlayer()
{
    Close();
}

void FlashMoviePlayer::ShowAndPlace()
{
    if (mWindow == 0)
        return;
    Backend().ShowOnTop(mWindow);
    if (gApplication == nullptr || gApplication->mWindowed)
        return;
    if (DisplayInterface* display = gApplication->GetDisplayInterface()) {
        const Rect area = display->GetPresentationRect();
        // PlaceAt takes the far edges, not a size: an area at 100, 0 of 800 x 600 is passed as
        // 100, 0, 900, 600.
        Backend().PlaceAt(mWindow, area.mX, area.mY, area.mX + area.mWidth, area.mY + area.mHeight);
    }
    Backend().MakeTopmost(mWindow);
}

void FlashMoviePlayer::SuspendDrawing()
{
    if (!mLoaded || mWindow == 0 || gApplication == nullptr || !Backend().ShowsOwnPicture())
        return;
    gApplication->mDrawingSuspended = true;
    // Remembers that the pause came from this player, so that Close lifts no other one.
    mDrawingSuspended = true;
}

bool FlashMoviePlayer::PlayMovie(const std::string& path)
{
    if (mControl == 0 || mWindow == 0)
        return mLoaded;
    PakFile* file = PakOpen(path.c_str(), "rb");
    if (file == nullptr)
        return mLoaded;
    // Stays -1 when the seek fails, which the size check below rejects together with an empty
    // file.
    long size = -1;
    if (PakSeek(file, 0, SEEK_END) == 0)
        size = PakTell(file);
    mMovieData.clear();
    mMovieData.shrink_to_fit();
    if (size < 1 || size > kMaxMovieBytes) {
        Platform::DebugOutput(FormatString("The movie \"%s\" has an unusable size (%ld bytes)\n",
                                           path.c_str(), size));
    } else if (PakSeek(file, 0, SEEK_SET) == 0) {
        mMovieData.resize(static_cast<size_t>(size));
        // The size limit of 67,108,864 bytes also keeps both casts to int within range.
        const int read = PakRead(mMovieData.data(), 1, static_cast<int>(size), file);
        if (read != static_cast<int>(size)) {
            Platform::DebugOutput(
                FormatString("The movie \"%s\" could not be read whole\n", path.c_str()));
            // A partly read movie is dropped whole; the empty buffer then keeps PutMovie from
            // being called.
            mMovieData.clear();
            mMovieData.shrink_to_fit();
        }
    }
    if (!mMovieData.empty() && Backend().PutMovie(mWindow, mMovieData.data(), mMovieData.size()))
        mLoaded = true;
    PakClose(file);
    return mLoaded;
}

void FlashMoviePlayer::LoadVariables()
{
    // PlayMovie has to come first: without a loaded movie the variables are not even read.
    if (mWindow == 0 || !mLoaded || mVariablesFile.empty())
        return;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, mVariablesFile))
        return;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* entry = root->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        const char* name = entry->Attribute("id");
        const char* value = entry->Attribute("value");
        if (name == nullptr || value == nullptr)
            continue;
        const std::wstring wideName = Utf8ToWString(name);
        const std::wstring wideValue = Utf8ToWString(value);
        // When either conversion comes back empty, as for an empty value, the narrow text is
        // passed on as it stands.
        if (!wideName.empty() && !wideValue.empty())
            Backend().SetVariableWide(mWindow, wideName, wideValue);
        else
            Backend().SetVariable(mWindow, name, value);
    }
}

void FlashMoviePlayer::SetVariable(const std::string& name, const std::string& value)
{
    if (mWindow != 0 && mLoaded)
        Backend().SetVariable(mWindow, name, value);
}

void FlashMoviePlayer::SetPlayState(int state)
{
    SetVariable("play_state", FormatString("%d", state));
}

void FlashMoviePlayer::OnNotify(Platform::MovieWindow window, void* player,
                                const Platform::MovieNotification& notification)
{
    (void)window;
    auto* self = static_cast<FlashMoviePlayer*>(player);
    if (self == nullptr)
        return;
    if (notification.mKind == Platform::MovieNotification::kReadyState) {
        if (notification.mReadyState == kReadyStateComplete) {
            self->SuspendDrawing();
            self->ShowAndPlace();
        }
        return;
    }
    // A sound name is appended after a comma: SOUND_FADE with "wind" reaches SoundCommand as
    // "FADEOUT,wind". An empty argument sends nothing.
    const std::string& command = notification.mCommand;
    const std::string& argument = notification.mArgument;
    if (command == "FINISH_STATUS") {
        if (argument == "TRUE")
            self->mFinished = true;
    } else if (command == "dulcetta") {
        if (argument == "kaput")
            self->mQuitRequested = true;
    } else if (!argument.empty()) {
        // The sound names are the movie's own; the sound commands only play and stop them.
        if (command == "SOUND_PLAY")
            SoundCommand("PLAY," + argument);
        else if (command == "SOUND_STOP")
            SoundCommand("STOP," + argument);
        else if (command == "SOUND_FADE")
            SoundCommand("FADEOUT," + argument);
    }
}

void FlashMoviePlayer::PumpNotifications()
{
    if (mWindow != 0)
        Backend().Pump(mWindow);
}

void FlashMoviePlayer::Repaint()
{
    if (mWindow != 0)
        Backend().Repaint(mWindow);
}

// May run twice, once by the owner and again from the destructor: by then mWindow is 0, so the
// window is not destroyed again. The finished and quit flags are left as they are and can still be
// read afterwards.
void FlashMoviePlayer::Close()
{
    if (mDrawingSuspended && gApplication != nullptr)
        gApplication->mDrawingSuspended = false;
    mDrawingSuspended = false;
    if (mWindow != 0) {
        Backend().DestroyMovieWindow(mWindow);
        mWindow = 0;
        if (gApplication != nullptr)
            Backend().BringMainWindowToFront(gApplication->mMainWindow, !gApplication->mWindowed);
    }
    mMovieData.clear();
    mMovieData.shrink_to_fit();
    mLoaded = false;
    // Only this player's copy of the handle is dropped; the control itself is shared. PlayMovie
    // does nothing from here on.
    mControl = 0;
}

} // namespace Kite
