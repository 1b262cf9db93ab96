#pragma once

#include "framework/sound/MusicInterface.h"
#include "framework/sound/SoundManager.h"
#include "platform/window/WindowService.h"

#include <memory>

namespace Kite {

// The sound objects the application creates from its two sound settings.
//
// The effects manager gets the main window, or none when sound is disabled (it then stays
// silent); `useFMod` makes it decode MP3 effects with FMOD.
std::unique_ptr<SoundManager> CreateSoundManagerFor(Platform::WindowHandle mainWindow,
                                                    bool soundDisabled, bool useFMod);

// The music interface: the do-nothing base when sound is disabled, the FMOD one when
// `useFMod` is set (the "cached" folder it writes its decoded copies into is created first),
// otherwise the BASS one for `window`. The caller owns the result.
MusicInterface* CreateMusicInterfaceFor(Platform::WindowHandle window, bool soundDisabled,
                                        bool useFMod);

} // namespace Kite
