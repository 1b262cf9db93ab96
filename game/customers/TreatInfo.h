#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
} // namespace tinyxml2

namespace Kite {

// One item of a treat catalogue: what a cake layer, frosting, decoration, drink or cookie is
// called, which pictures show it, what it costs and where it sits on what it is put on.
class TreatInfo
{
public:
    // Reads a special-offset file into specialOffsets; a file that cannot be read leaves them
    // as they are.
    void LoadSpecialOffsets(std::string path);
    // The offsets of a parsed special-offset file: the children of the root's first child,
    // each "id" keyed to ("ox", "oy"), a later one replacing an earlier one of the same id;
    // one without a "name" is skipped. False, and the offsets left, without a root.
    bool ReadSpecialOffsets(const tinyxml2::XMLDocument& document);
    // The offsets for `key` into *x and *y; false, with both untouched, when there are none.
    bool GetSpecialOffset(int key, int* x, int* y) const;

    int32_t id = -1; // -1 while no item of the file filled the entry
    std::string name;
    std::string type; // the item's "type", else its name
    std::vector<std::string> imagePaths;
    std::string buttonPath;   // empty without the header's "button"
    std::string buttonHlPath; // empty without the header's "button_hl"
    int32_t price = 0;
    int16_t oy = 0;
    int16_t ox = 0;
    std::map<int, std::pair<int, int>> specialOffsets;
};

} // namespace Kite
