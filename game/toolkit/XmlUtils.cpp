#include "game/toolkit/XmlUtils.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Kite {
namespace {

// No data file of the game comes near this; a larger one is refused before anything is read.
constexpr long kMaxDocumentBytes = 16L * 1024 * 1024;

// The whole file through the pack layer, or false.
bool ReadWholeFile(const std::string& path, std::vector<char>* bytes)
{
    PakFile* file = PakOpen(path.c_str(), "rb");
    if (!file)
        return false;
    bool ok = PakSeek(file, 0, SEEK_END) == 0;
    const long size = ok ? PakTell(file) : -1;
    ok = ok && size >= 0 && PakSeek(file, 0, SEEK_SET) == 0;
    if (ok && size > kMaxDocumentBytes) {
        Platform::DebugOutput("XML file " + path + " is larger than 16 MiB and is not read\n");
        ok = false;
    }
    if (ok) {
        bytes->resize(static_cast<size_t>(size));
        ok = size == 0 || PakRead(bytes->data(), 1, static_cast<int>(size), file) == size;
    }
    PakClose(file);
    return ok;
}

} // namespace

bool XmlGetDouble(const tinyxml2::XMLElement* element, const char* name, double defaultValue,
                  double* out)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value) {
        *out = defaultValue;
        return false;
    }
    *out = ReadLeadingDouble(value);
    return true;
}

bool XmlGetString(const tinyxml2::XMLElement* element, const char* name, std::string* out)
{
    out->clear();
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return false;
    *out = value;
    return true;
}

bool XmlGetText(const tinyxml2::XMLElement* element, std::string* out)
{
    out->clear();
    if (!element)
        return false;
    const tinyxml2::XMLNode* child = element->FirstChild();
    const tinyxml2::XMLText* text = child ? child->ToText() : nullptr;
    if (text && text->Value())
        *out = text->Value();
    return true;
}

bool XmlLoadDocument(tinyxml2::XMLDocument* document, const std::string& path)
{
    document->Clear();
    std::vector<char> bytes;
    if (!MayReadDataFile(path, "XML file") || !ReadWholeFile(path, &bytes))
        return false;
    // tinyxml2 fixes its white-space mode when a document is made, so the text is parsed into
    // a condensing document of our own and copied over.
    tinyxml2::XMLDocument parsed(true, tinyxml2::COLLAPSE_WHITESPACE);
    if (bytes.empty() || parsed.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS)
        return false;
    parsed.DeepCopy(document);
    return !document->Error();
}

bool XmlParseBool(const std::string& text)
{
    return !text.empty() && StringToUpper(text) == "TRUE";
}

bool XmlAttributeIsTrue(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr && std::strcmp(value, "true") == 0;
}

void XmlReadIntIfPresent(const tinyxml2::XMLElement* element, const char* name, int& field)
{
    if (const char* value = element->Attribute(name))
        field = ReadLeadingInt(value);
}

void XmlReadTextIfPresent(const tinyxml2::XMLElement* element, const char* name, std::string& field)
{
    if (const char* value = element->Attribute(name))
        field = value;
}

XmlElementRun XmlReadElementRun(const tinyxml2::XMLElement* parent, const char* name)
{
    XmlElementRun run;
    const tinyxml2::XMLNode* node = parent->FirstChildElement(name);
    for (; node != nullptr; node = node->NextSibling()) {
        const tinyxml2::XMLElement* element = node->ToElement();
        if (element == nullptr || std::strcmp(element->Name(), name) != 0)
            break;
        run.elements.push_back(element);
    }
    run.end = node;
    return run;
}

} // namespace Kite
