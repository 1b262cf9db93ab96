/*
 * Chooses the concrete sound classes from the application's settings, so that callers hold just
 * the SoundManager and MusicInterface base types.
 */
#include "framework/sound/SoundFactory.h"

#include "framework/sound/BassMusicInterface.h"
#include "framework/sound/DSoundManager.h"
#include "framework/sound/FModMusicInterface.h"
#include "framework/util/PathUtils.h"

namespace Kite {

std::unique_ptr<SoundManager> CreateSoundManagerFor(Platform::WindowHandle mainWindow,
                                                    bool soundDisabled, bool useFMod)
{
    return std::make_unique<DSoundManager>(soundDisabled ? 0 : mainWindow, useFMod);
}

MusicInterface* CreateMusicInterfaceFor(Platform::WindowHandle window, bool soundDisabled,
                                        bool useFMod)
{
    if (soundDisabled)
        return new MusicInterface();
    if (useFMod) {
        // GetAppDataFolder gives an empty string or a path ending in a separator, so the name is
        // appended directly.
        MakeDirectories(GetAppDataFolder() + "cached");
        return new FModMusicInterface();
    }
    return new BassMusicInterface(window);
}

} // namespace Kite
