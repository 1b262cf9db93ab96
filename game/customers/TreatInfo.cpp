/*
 * Fills an item's special offsets from XML and looks them up by key; loading only parses the file
 * and passes the document on.
 */
#include "game/customers/TreatInfo.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

namespace Kite {

void TreatInfo::LoadSpecialOffsets(std::string path)
{
    tinyxml2::XMLDocument document;
    if (XmlLoadDocument(&document, path))
        ReadSpecialOffsets(document);
}

bool TreatInfo::ReadSpecialOffsets(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    if (root == nullptr)
        return false;
    // Cleared only once a root is found: a document without one keeps the old offsets, while a
    // root without children empties the map and still counts as success.
    specialOffsets.clear();
    const tinyxml2::XMLElement* list = root->FirstChildElement();
    if (list == nullptr)
        return true;
    for (const tinyxml2::XMLElement* offset = list->FirstChildElement(); offset != nullptr;
         offset = offset->NextSiblingElement()) {
        const char* offsetName = offset->Attribute("name");
        if (offsetName == nullptr || *offsetName == '\0')
            continue;
        // A named offset without an "id" lands under key 0, where GetSpecialOffset(0, ...) finds
        // it.
        specialOffsets[XmlReadInt(offset, "id", 0)] = {XmlReadInt(offset, "ox", 0),
                                                       XmlReadInt(offset, "oy", 0)};
    }
    return true;
}

bool TreatInfo::GetSpecialOffset(int key, int* x, int* y) const
{
    const auto found = specialOffsets.find(key);
    if (found == specialOffsets.end())
        return false;
    *x = found->second.first;
    *y = found->second.second;
    return true;
}

} // namespace Kite
