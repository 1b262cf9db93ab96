#pragma once

#include <string>

namespace Kite {

// One level entry of the index file or of an expansion pack's file.
struct LevelTemplate
{
    LevelTemplate(int id, const std::string& name, const std::string& path,
                  const std::string& musicID)
        : id(id), name(name), path(path), musicID(musicID)
    {
    }

    // Unique within its list.
    int id;
    // Also the key of the level in the pack tables.
    std::string name;
    // The level file.
    std::string path;
    std::string musicID;
    // The rest come from expansion packs only, but for fullInformation.
    // A music description file loaded with the pack level.
    std::string audio;
    // Display title and description.
    std::string fullName;
    std::string fullInformation;
    // The pack's text file, complete with its file name.
    std::string texts;
    // The pack's map-screen design file and image list.
    std::string design;
    std::string images;
    // The comics page lists shown before and after the pack.
    std::string intro;
    std::string outro;
    // The pack's customers file.
    std::string customers;
};

} // namespace Kite
