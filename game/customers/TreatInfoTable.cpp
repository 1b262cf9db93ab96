// A treat catalogue file: the root's first child element is the header, naming the number of
// entries and how the pictures' paths are built; each child element of the header is one item.
// Element names are not checked, numbers are read like atoi, and an absent text is empty.
#include "game/customers/TreatInfoTable.h"

#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/ImageManager.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <cstdint>
#include <utility>

namespace Kite {

namespace {

std::string TextAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    const char* value = element.Attribute(name);
    return value != nullptr ? value : "";
}

int IntAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    return XmlReadInt(&element, name, 0);
}

// Offsets are 16-bit: a larger number keeps its low 16 bits (70000 is 4464, -1 stays -1).
int16_t OffsetAttribute(const tinyxml2::XMLElement& element, const char* name)
{
    return static_cast<int16_t>(static_cast<uint16_t>(IntAttribute(element, name)));
}

// The file `name` in the folder of `path`: everything after the last '\' or '/' of the path
// replaced, or the bare name when the path has no separator.
std::string BesidePath(const std::string& path, const std::string& name)
{
    const size_t separator = path.find_last_of("\\/");
    return (separator == std::string::npos ? std::string() : path.substr(0, separator + 1)) + name;
}

// How the header builds the items' picture paths.
struct CatalogueHeader
{
    explicit CatalogueHeader(const tinyxml2::XMLElement& header)
        : path(TextAttribute(header, "path")), image(TextAttribute(header, "image")),
          button(TextAttribute(header, "button")), buttonHl(TextAttribute(header, "button_hl")),
          imageType(TextAttribute(header, "image_type")),
          hasButton(header.Attribute("button") != nullptr),
          hasButtonHl(header.Attribute("button_hl") != nullptr)
    {
    }

    std::string path;
    std::string image;
    std::string button;
    std::string buttonHl;
    std::string imageType;
    bool hasButton;
    bool hasButtonHl;
};

void FailLoad(const std::string& path, const char* why)
{
    Platform::DebugOutput("Treat catalogue " + path + " " + why +
                          "; the catalogue is kept as it was\n");
}

// Fills `entry` from its item. The special offsets are read first and stay when the item names
// no file of them.
void ReadItem(const tinyxml2::XMLElement& item, const CatalogueHeader& header,
              const std::vector<std::string>& variantNames, const std::string& path, int id,
              TreatInfo& entry)
{
    if (const char* specialOffsets = item.Attribute("spec_off"))
        entry.LoadSpecialOffsets(BesidePath(path, specialOffsets));

    entry.name = TextAttribute(item, "name");
    const char* type = item.Attribute("type");
    entry.type = type != nullptr ? type : entry.name;
    entry.imagePaths.clear();
    entry.buttonPath.clear();
    entry.buttonHlPath.clear();
    entry.id = id;

    const std::string folder = header.path + "\\" + entry.name + "\\";
    const std::string buttonStem = folder + header.button + "_" + entry.name;
    if (header.hasButton)
        entry.buttonPath = buttonStem + "." + header.imageType;
    if (header.hasButtonHl)
        entry.buttonHlPath = buttonStem + "_" + header.buttonHl + "." + header.imageType;

    entry.price = IntAttribute(item, "price");
    entry.ox = OffsetAttribute(item, "ox");
    entry.oy = OffsetAttribute(item, "oy");

    const std::string stem = folder + header.image + "_" + entry.name;
    if (variantNames.empty())
        entry.imagePaths.push_back(stem + "." + header.imageType);
    for (const std::string& variant : variantNames)
        entry.imagePaths.push_back(stem + "_" + variant + "." + header.imageType);
}

} // namespace

bool TreatInfoTable::Load(const TreatInfoTable* base, std::string path)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path)) {
        FailLoad(path, "cannot be read");
        return false;
    }
    return ReadDocument(document, base, path);
}

bool TreatInfoTable::ReadDocument(const tinyxml2::XMLDocument& document, const TreatInfoTable* base,
                                  const std::string& path)
{
    const tinyxml2::XMLElement* root = document.FirstChildElement();
    const tinyxml2::XMLElement* headerElement =
        root != nullptr ? root->FirstChildElement() : nullptr;
    if (headerElement == nullptr) {
        FailLoad(path, "has no header");
        return false;
    }
    const int amount = IntAttribute(*headerElement, "amount");
    if (amount <= 0 || amount > kMaxEntries) {
        FailLoad(path,
                 FormatString("has an amount of %d, not 1 to %d", amount, kMaxEntries).c_str());
        return false;
    }
    const CatalogueHeader header(*headerElement);

    // The base may be this very table: its names are taken before the entries go.
    std::vector<std::string> names;
    if (base != nullptr)
        for (const TreatInfo& entry : base->entries)
            names.push_back(entry.name);
    variantNames = std::move(names);
    entries.assign(static_cast<size_t>(amount), TreatInfo());

    for (const tinyxml2::XMLElement* item = headerElement->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        const int id = IntAttribute(*item, "id");
        if (id >= 0 && id < amount)
            ReadItem(*item, header, variantNames, path, id, entries[static_cast<size_t>(id)]);
    }
    return true;
}

TreatInfo* TreatInfoTable::GetEntry(int index)
{
    return const_cast<TreatInfo*>(std::as_const(*this).GetEntry(index));
}

const TreatInfo* TreatInfoTable::GetEntry(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= entries.size())
        return nullptr;
    return &entries[static_cast<size_t>(index)];
}

Image* TreatInfoTable::GetImage(int index, int which, int variant)
{
    const TreatInfo* entry = GetEntry(index);
    if (entry == nullptr)
        return nullptr;
    const std::string* path = nullptr;
    if (which == 0 && !entry->imagePaths.empty()) {
        const bool isVariant =
            variant >= 0 && static_cast<size_t>(variant) < entry->imagePaths.size();
        path = &entry->imagePaths[isVariant ? static_cast<size_t>(variant) : 0];
    } else if (which == 1) {
        path = &entry->buttonPath;
    } else if (which == 2) {
        path = &entry->buttonHlPath;
    }
    // An entry without that picture asks the image manager for nothing.
    if (path == nullptr || path->empty())
        return nullptr;
    return ImageManager::Instance()->LoadImage(*path, std::string(), false);
}

} // namespace Kite
