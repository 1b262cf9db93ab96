// Feeds arbitrary bytes as a music file over the recording sound fakes: the aliases it
// declares play, pause, fade and stop without a fault, and a file name that leaves the data
// root never reaches the sound or music layer.
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/GameSoundManager.h"
#include "tests/support/RecordingSound.h"

#include <tinyxml2.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "music.xml");
    TestSupport::RecordingSoundManager sounds;
    TestSupport::RecordingMusicInterface music;
    Kite::GameSoundManager manager;
    manager.SetAudio(&sounds, &music);
    manager.SetChannelSweep([](const std::vector<Kite::SoundInstance*>&) {});
    manager.LoadMusicXml(path);

    // The aliases the file names, played and stopped in turn.
    tinyxml2::XMLDocument document;
    document.Parse(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> aliases;
    if (const tinyxml2::XMLElement* root = document.FirstChildElement()) {
        for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e != nullptr;
             e = e->NextSiblingElement()) {
            if (const char* alias = e->Attribute("alias"))
                aliases.push_back(alias);
            if (aliases.size() >= 16)
                break;
        }
    }
    for (const std::string& alias : aliases) {
        for (const Kite::SoundCue& cue : manager.GetVariants(alias))
            music.mFiles.insert(cue.file);
        manager.ExecuteCommand("PLAY," + alias);
        manager.ExecuteCommand("PLAY," + alias + ",ITER");
        manager.ExecuteCommand("PAUSE," + alias);
        manager.ExecuteCommand("FADEOUT," + alias);
    }
    manager.ExecuteCommand("FADEOUTALL,STOPSONG");
    music.FinishFades();
    manager.ExecuteCommand("STOPALL");
    for (const std::string& name : sounds.mLoadRequests)
        if (!Kite::StaysInDataRoot(name))
            __builtin_trap();
    for (const auto& request : music.mLoadRequests)
        if (!Kite::StaysInDataRoot(request.second))
            __builtin_trap();
    manager.ReleaseAll();
    return 0;
}
