#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace Kite {

// The kinds of a cake part: 0 a layer, 1 a frosting, 2 one stamp of a piped pattern, 3 a
// decoration, 4 a trophy.
using ZozuObjectType = int;

// One part of a built cake.
struct ZozuElement
{
    ZozuObjectType type = 0;
    int id = 0;
    int ox = 0;
    int oy = 0;
    float scale = 1.0f;

    bool operator==(const ZozuElement& other) const = default;
};

// A cake as built on a cake-building screen: its parts in the order they were added (later
// ones drawn over earlier ones), its name, the seconds allowed to copy it and the size of the
// area it was built in. Its XML form is the "ZozuDescription" element.
class ZozuElements
{
public:
    void Add(int type, int id, int ox, int oy, float scale);
    // A copy of the last part; then `count` parts are removed from the end. An empty list
    // removes nothing and gives a layer 0 at (0, 0), scale 1.
    ZozuElement PopBack(int count);
    std::string GetName() const { return name; }
    std::deque<ZozuElement> GetElements() const { return elements; }
    // Reads one "ZozuDescription" element, appending its parts; false only without one.
    bool Load(const tinyxml2::XMLElement* description);

    bool operator==(const ZozuElements& other) const = default;

    std::deque<ZozuElement> elements;
    std::string name;
    int time = 60;
    int width = 0;
    int height = 0;
};

using ZozuElementsPtr = std::shared_ptr<ZozuElements>;

// Appends one "ZozuDescription" element for the cake to `parent`; nothing without a parent.
void WriteZozuDescription(tinyxml2::XMLElement* parent, const ZozuElements& cake);
// One new record per element from the parent's first "ZozuDescription" child on.
std::vector<ZozuElementsPtr> ReadZozuDescriptions(const tinyxml2::XMLElement* parent);
// Loads the parent's first description (empty name) or the first of that name into `out`;
// false without a parent; true, with `out` unchanged, when none matches.
bool FindZozuDescription(ZozuElements& out, const tinyxml2::XMLElement* parent,
                         const std::string& name);
// FindZozuDescription on the root element of the file at `path`; false when the file does
// not load or has no root element.
bool LoadZozuDescriptionFile(ZozuElements& out, const std::string& path, const std::string& name);

} // namespace Kite
