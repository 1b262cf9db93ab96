#pragma once

#include <string>

namespace Kite {

// Songs by id: loaded, played, paused, stopped and faded over successive updates under one
// overall music volume. This base class does nothing; it is the music of an application that
// runs without sound.
class MusicInterface
{
public:
    virtual ~MusicInterface();

    virtual bool LoadMusic(int songId, const std::string& fileName);
    // `offset` -1 means none.
    virtual void PlayMusic(int songId, int offset, bool noLoop);
    virtual void StopMusic(int songId);
    virtual void PauseMusic(int songId);
    virtual void ResumeMusic(int songId);
    virtual void StopAllMusic();
    virtual void UnloadMusic(int songId);
    virtual void UnloadAllMusic();
    virtual void PauseAllMusic();
    virtual void ResumeAllMusic();
    virtual void FadeIn(int songId, int offset, double speed, bool noLoop);
    virtual void FadeOut(int songId, bool stopAtEnd, double speed);
    virtual void FadeOutAll(bool stopAtEnd, double speed);
    virtual void SetSongVolume(int songId, double volume);
    virtual void SetSongMaxVolume(int songId, double volume);
    virtual bool IsPlaying(int songId);
    virtual void SetVolume(double volume);
    virtual void SetMusicAmplify(int songId, double amplify);
    // Called once per update tick; advances the fades.
    virtual void Update();
    virtual bool IsFading(int songId);
    virtual bool IsFadingIn(int songId);
    virtual bool IsFadingOut(int songId);
};

} // namespace Kite
