#pragma once

namespace Kite {

// One play of a loaded sound effect, living in one of the sound manager's channel slots. The
// manager owns it: callers either keep it and stop or release it, or play it with auto-release
// and forget it.
class SoundInstance
{
public:
    virtual ~SoundInstance() = default;

    // Stops the play and marks the instance released; the manager deletes it later.
    virtual void Release() = 0;
    virtual void SetBaseVolume(double factor) = 0;
    virtual void SetBasePan(int pan) = 0;
    // Shifts the pitch by `semitones` equal-tempered steps from the sample's own rate.
    virtual void AdjustPitch(double semitones) = 0;
    virtual void SetVolume(double factor) = 0;
    virtual void SetPan(int pan) = 0;
    virtual bool Play(bool looping, bool autoRelease) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() = 0;
    virtual bool IsReleased() = 0;
    // The volume factor last given to SetVolume.
    virtual double GetVolume() = 0;
};

} // namespace Kite
