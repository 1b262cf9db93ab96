/*
 * Counts the holders of one output device and owns the mixer that feeds it. The first acquire
 * opens the back end selected at that moment, and the last release closes it. SDL pulls blocks
 * through its callback on its own thread, while the null back end is pulled by explicit render
 * calls. The device lock guards the choice of back end and the count, but is not held while
 * mixing.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/log/Log.h"
#include "platform/process/LibraryStartAllocations.h"

#include <SDL.h>

#include <mutex>

namespace Platform {
namespace {

struct DeviceState
{
    std::mutex lock;
    AudioBackend selected = AudioBackend::Sdl;
    // Kept apart from `selected`, so that a new selection made while the device is open does not
    // change which back end the last release closes.
    AudioBackend open = AudioBackend::Unavailable;
    int references = 0;
    SDL_AudioDeviceID sdlDevice = 0;
};

DeviceState& State()
{
    static DeviceState state;
    return state;
}

// Must not take the device lock: ReleaseAudioDevice holds it while SDL waits for this callback to
// return, so both would wait forever.
void SdlCallback(void* /*user*/, Uint8* stream, int length)
{
    // SDL gives the length in bytes; a stereo 16-bit frame takes 4, so 4096 bytes are 1024 frames.
    const size_t frames = static_cast<size_t>(length) / (sizeof(int16_t) * kAudioDeviceChannels);
    GetAudioMixer().Render(reinterpret_cast<int16_t*>(stream), frames);
}

bool OpenSdlDevice(DeviceState& state)
{
    bool started = false;
    {
        const LibraryStartAllocations libraryStart;
        started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!started) {
        DebugOutput(std::string("Audio: no audio system, running silent: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kAudioDeviceRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kAudioDeviceChannels;
    wanted.samples = 1024;
    wanted.callback = SdlCallback;
    SDL_AudioSpec obtained{};
    // No format changes allowed: SDL converts to whatever the hardware wants.
    state.sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (state.sdlDevice == 0) {
        DebugOutput(std::string("Audio: no output device, running silent: ") + SDL_GetError());
        // Balances the SDL_InitSubSystem above, so a failed open leaves nothing to undo and a
        // later acquire can try again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens a device paused; the callback is not called until this line.
    SDL_PauseAudioDevice(state.sdlDevice, 0);
    return true;
}

} // namespace

void SelectAudioBackend(AudioBackend backend)
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.lock);
    state.selected = backend;
}

bool AcquireAudioDevice()
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.lock);
    // An open device is shared as it is; the selection is read again only once the count has
    // dropped to 0.
    if (state.references > 0) {
        ++state.references;
        return true;
    }
    switch (state.selected) {
    case AudioBackend::Sdl:
        if (!OpenSdlDevice(state))
            return false;
        break;
    case AudioBackend::Null:
        break;
    case AudioBackend::Unavailable:
        DebugOutput("Audio: no output device, running silent");
        return false;
    }
    state.open = state.selected;
    state.references = 1;
    return true;
}

void ReleaseAudioDevice()
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.lock);
    // A release without a matching acquire is ignored, which keeps the count from going negative.
    if (state.references <= 0)
        return;
    if (--state.references > 0)
        return;
    if (state.open == AudioBackend::Sdl) {
        // Closing waits for a callback that is running, so no block is mixed afterwards.
        SDL_CloseAudioDevice(state.sdlDevice);
        state.sdlDevice = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    state.open = AudioBackend::Unavailable;
}

bool IsAudioDeviceOpen()
{
    DeviceState& state = State();
    std::lock_guard<std::mutex> lock(state.lock);
    return state.references > 0;
}

AudioMixer& GetAudioMixer()
{
    // Never destroyed: the device's callback thread may still mix while the process exits.
    static AudioMixer* const mixer = new AudioMixer;
    return *mixer;
}

size_t RenderNullAudioDevice(int16_t* out, size_t frames)
{
    {
        // This scope ends before the mixing, so the lock covers the check alone.
        DeviceState& state = State();
        std::lock_guard<std::mutex> lock(state.lock);
        if (state.references <= 0 || state.open != AudioBackend::Null)
            return 0;
    }
    GetAudioMixer().Render(out, frames);
    return frames;
}

} // namespace Platform
