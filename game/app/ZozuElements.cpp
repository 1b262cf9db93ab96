/*
 * Keeps the ordered part list of a built cake and moves it to and from its XML element. Loading
 * appends parts through the same call that building uses, and writing walks the list in order, so
 * the drawing order survives a save. Lookups by name or from a file end in the same loader, and
 * one table of type words serves both directions.
 */
#include "game/app/ZozuElements.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <algorithm>
#include <tinyxml2.h>

namespace Kite {

namespace {

// The index of a word is the part's type number, for reading and writing alike, so reordering the
// words would change the meaning of saved cakes. The count below must match the table's length.
const char* const kObjectTypeWords[] = {"OBJ_TYPE_ZOZU", "OBJ_TYPE_FROST", "OBJ_TYPE_PATTERN",
                                        "OBJ_TYPE_DECOR", "OBJ_TYPE_TROPHY"};
constexpr int kObjectTypeCount = 5;

// A position read as a coordinate; 0 without the attribute.
int ReadOffset(const tinyxml2::XMLElement* part, const char* name)
{
    int offset = 0;
    XmlGetCoordinate(part, name, &offset);
    return offset;
}

ZozuObjectType ParseObjectType(const char* word)
{
    // A std::string must not be built from a null pointer, so a missing attribute skips the
    // search. It then gives 0, a layer, as an unknown word does.
    if (word != nullptr)
        for (int type = 0; type < kObjectTypeCount; ++type)
            if (std::string(word) == kObjectTypeWords[type])
                return type;
    return 0;
}

} // namespace

void ZozuElements::Add(int type, int id, int ox, int oy, float scale)
{
    elements.push_back(ZozuElement{type, id, ox, oy, scale});
}

ZozuElement ZozuElements::PopBack(int count)
{
    if (elements.empty())
        return ZozuElement{};
    // Copied before the loop, as the removal may destroy it. With three parts and a count of 2,
    // the third is returned and only the first stays; a count of 0 just reads the last part.
    const ZozuElement last = elements.back();
    for (int i = 0; i < count && !elements.empty(); ++i)
        elements.pop_back();
    return last;
}

bool ZozuElements::Load(const tinyxml2::XMLElement* description)
{
    if (description == nullptr)
        return false;
    // The scalar fields start afresh, but the parts already in the list stay. Loading twice into
    // one record therefore gives the parts of both descriptions under the second one's name, time
    // and size.
    name.clear();
    width = 0;
    height = 0;
    if (const char* text = description->Attribute("name"))
        name = text;
    time = XmlReadInt(description, "time", 60);
    XmlGetCoordinate(description, "width", &width);
    XmlGetCoordinate(description, "height", &height);
    for (const tinyxml2::XMLElement* part = description->FirstChildElement(); part != nullptr;
         part = part->NextSiblingElement()) {
        Add(ParseObjectType(part->Attribute("type")), XmlReadInt(part, "id", 0),
            ReadOffset(part, "ox"), ReadOffset(part, "oy"), XmlReadFloat(part, "scale", 1.0f));
    }
    return true;
}

void WriteZozuDescription(tinyxml2::XMLElement* parent, const ZozuElements& cake)
{
    if (parent == nullptr)
        return;
    tinyxml2::XMLElement* description = parent->InsertNewChildElement("ZozuDescription");
    if (!cake.name.empty())
        description->SetAttribute("name", cake.name.c_str());
    // A time of 0 or less is left out, and such a description reads back as 60 seconds.
    if (cake.time > 0)
        description->SetAttribute("time", FormatString("%d", cake.time).c_str());
    if (cake.width > 0)
        description->SetAttribute("width", FormatString("%d", cake.width).c_str());
    if (cake.height > 0)
        description->SetAttribute("height", FormatString("%d", cake.height).c_str());
    for (const ZozuElement& part : cake.elements) {
        tinyxml2::XMLElement* element = description->InsertNewChildElement("Element");
        // The range check guards the table lookup. A part with another type is written without the
        // attribute and so loads as a layer.
        if (part.type >= 0 && part.type < kObjectTypeCount)
            element->SetAttribute("type", kObjectTypeWords[part.type]);
        element->SetAttribute("id", FormatString("%d", part.id).c_str());
        element->SetAttribute("ox", FormatString("%d", part.ox).c_str());
        element->SetAttribute("oy", FormatString("%d", part.oy).c_str());
        // One decimal is kept, so a scale of 1.26 is saved as 1.3 and the reloaded cake no longer
        // compares equal.
        element->SetAttribute("scale", FormatString("%.1f", part.scale).c_str());
    }
}

std::vector<ZozuElementsPtr> ReadZozuDescriptions(const tinyxml2::XMLElement* parent)
{
    std::vector<ZozuElementsPtr> cakes;
    if (parent == nullptr)
        return cakes;
    for (const tinyxml2::XMLElement* description = parent->FirstChildElement("ZozuDescription");
         description != nullptr; description = description->NextSiblingElement()) {
        auto cake = std::make_shared<ZozuElements>();
        cake->Load(description);
        cakes.push_back(std::move(cake));
    }
    return cakes;
}

bool FindZozuDescription(ZozuElements& out, const tinyxml2::XMLElement* parent,
                         const std::string& name)
{
    if (parent == nullptr)
        return false;
    for (const tinyxml2::XMLElement* description = parent->FirstChildElement("ZozuDescription");
         description != nullptr; description = description->NextSiblingElement("ZozuDescription")) {
        const char* own = description->Attribute("name");
        // An empty name takes the first description at once, even one that has no name attribute.
        if (name.empty() || (own != nullptr && name == own))
            return out.Load(description);
    }
    return true;
}

bool LoadZozuDescriptionFile(ZozuElements& out, const std::string& path, const std::string& name)
{
    // The document lives only for this call; the record holds its own copies of the values, so
    // nothing in it points into the parsed file.
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path) || document.RootElement() == nullptr)
        return false;
    return FindZozuDescription(out, document.RootElement(), name);
}

} // namespace Kite
