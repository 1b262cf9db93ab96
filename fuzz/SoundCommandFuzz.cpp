// Feeds arbitrary bytes as sound command strings, one a line, into the game sound manager
// over the recording fakes with the aliases of a fixed music file: every command is parsed
// and run without a fault, and every record left holds an alias that was declared.
#include "fuzz/FuzzInputFile.h"
#include "game/app/GameSoundManager.h"
#include "tests/support/RecordingSound.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

const char kMusicFile[] = R"(<Audio>
  <music alias="MUSIC_A"><file loop="true">music/a</file></music>
  <music alias="MUSIC_B"><file>music/b.ogg</file><file loop="true">music/c</file></music>
  <sound alias="SOUND_A"><file>sounds/a</file></sound>
  <sound alias="SOUND_B"><file loop="true">sounds/b</file><file>sounds/c</file></sound>
</Audio>)";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 16))
        return 0;
    static const std::string music = FuzzSupport::WriteInput(
        reinterpret_cast<const uint8_t*>(kMusicFile), sizeof(kMusicFile) - 1, "music.xml");
    TestSupport::RecordingSoundManager sounds;
    TestSupport::RecordingMusicInterface songs;
    songs.mFiles = {"music/a.ogg", "music/b.ogg", "music/c"};
    Kite::GameSoundManager manager;
    manager.SetAudio(&sounds, &songs);
    manager.SetChannelSweep([](const std::vector<Kite::SoundInstance*>&) {});
    if (!manager.LoadMusicXml(music))
        __builtin_trap();

    const std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        manager.ExecuteCommand(text.substr(start, end - start));
        // Some instances finish and some songs reach the end of their fade between commands.
        if (!sounds.mInstances.empty() && (end - start) % 2 == 1)
            sounds.mInstances.back()->mPlaying = false;
        songs.FinishFades();
        start = end + 1;
    }
    for (const Kite::SoundCue& record : manager.GetActiveRecords())
        if (manager.GetVariants(record.alias).empty())
            __builtin_trap();
    manager.ReleaseAll();
    return 0;
}
