/*
 * Reads the static pictures listed in a screen's XML file into plain records. ReadBackImages loads
 * the document, finds the list under the root and turns its child elements, whatever their tag,
 * into records in file order. The small readers above it replace absent attributes by defaults and
 * copy the text, so the records outlive the document.
 */
#include "game/app/BackImageDesc.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <cstring>
#include <string>
#include <tinyxml2.h>
#include <utility>

namespace Kite {

namespace {

// The image-list flag an "attribute" word stands for; 0 for any other text.
int ReadImageAttribute(const char* word)
{
    // An absent attribute arrives as null, which strcmp must not get. The whole word has to match,
    // case included, so a value naming two options yields 0.
    if (word == nullptr)
        return 0;
    if (std::strcmp(word, "A4R4G4B4") == 0)
        return 4;
    if (std::strcmp(word, "A8R8G8B8") == 0)
        return 8;
    if (std::strcmp(word, "64By64Subdivisions") == 0)
        return 2;
    if (std::strcmp(word, "MinimizeNumSubdivisions") == 0)
        return 1;
    return 0;
}

// Rows and columns count only above 1.
int ReadCells(const tinyxml2::XMLElement* entry, const char* name)
{
    const int cells = XmlReadInt(entry, name, 1);
    return cells > 1 ? cells : 1;
}

std::string ReadText(const tinyxml2::XMLElement* entry, const char* name)
{
    const char* value = entry->Attribute(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

bool ReadBackImages(const std::string& fileName, bool withAttribute,
                    std::vector<BackImageDesc>& list)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, fileName))
        return false;
    const tinyxml2::XMLElement* root = document.RootElement();
    const tinyxml2::XMLElement* images =
        root != nullptr ? root->FirstChildElement("BackImages") : nullptr;
    // Nothing to read is no list: the screens that ask for one rely on it.
    if (images == nullptr)
        return false;
    for (const tinyxml2::XMLElement* entry = images->FirstChildElement(); entry != nullptr;
         entry = entry->NextSiblingElement()) {
        // An empty id or path names nothing, as an absent one.
        std::string id = ReadText(entry, "id");
        std::string path = ReadText(entry, "path");
        // Records appended before this point stay in the list, so after false it may hold the
        // first part of the file's pictures.
        if (id.empty() && path.empty())
            return false;
        // The constructor takes add_to_scene before scale, the reverse of the fields' order;
        // swapped arguments would still compile, as bool and float convert to each other.
        list.emplace_back(
            std::move(id), std::move(path), ReadText(entry, "xml"),
            ClampCoordinate(XmlReadInt(entry, "x", 0)), ClampCoordinate(XmlReadInt(entry, "y", 0)),
            ReadCells(entry, "rows"), ReadCells(entry, "cols"), XmlReadInt(entry, "layer", 0),
            XmlReadInt(entry, "add_to_scene", 0) > 0, XmlReadFloat(entry, "scale", 1.0f),
            withAttribute ? ReadImageAttribute(entry->Attribute("attribute")) : 0);
    }
    // A list without children also ends here: true with nothing added.
    return true;
}

BackImageDesc::BackImageDesc(std::string id, std::string path, std::string xml, int x, int y,
                             int rows, int cols, int layer, bool add_to_scene, float scale,
                             int attribute)
    : id(std::move(id)), path(std::move(path)), xml(std::move(xml)), x(x), y(y), rows(rows),
      cols(cols), layer(layer), scale(scale), add_to_scene(add_to_scene), attribute(attribute)
{
}

} // namespace Kite
