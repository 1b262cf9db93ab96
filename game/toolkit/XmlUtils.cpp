#include "game/toolkit/XmlUtils.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <cstdio>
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

// No element of a game file comes near this many attributes. tinyxml2 reads them in linear
// time, but copying an element sets each attribute by looking through the ones before it.
constexpr int kMaxAttributes = 1024;

int CountAttributes(const tinyxml2::XMLElement* element)
{
    int count = 0;
    for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
        ++count;
    return count;
}

// The first element, in document order, with more attributes than kMaxAttributes. tinyxml2
// refuses documents nested deeper than its own bound, so the walk's recursion stays shallow.
const tinyxml2::XMLElement* FindCrowdedElement(const tinyxml2::XMLElement* element)
{
    for (; element != nullptr; element = element->NextSiblingElement()) {
        if (CountAttributes(element) > kMaxAttributes)
            return element;
        if (const tinyxml2::XMLElement* inner = FindCrowdedElement(element->FirstChildElement()))
            return inner;
    }
    return nullptr;
}

// A well-formed document with one root element whose elements each have an acceptable number
// of attributes; a document refused for its depth or its attributes is logged with its line.
bool IsAcceptableDocument(const tinyxml2::XMLDocument& parsed, const std::string& path)
{
    if (parsed.ErrorID() == tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED) {
        Platform::DebugOutput(FormatString("XML file %s, line %d: elements nested too deeply, "
                                           "not read\n",
                                           path.c_str(), parsed.ErrorLineNum()));
        return false;
    }
    if (parsed.Error() || parsed.RootElement() == nullptr)
        return false;
    if (const tinyxml2::XMLElement* crowded = FindCrowdedElement(parsed.RootElement())) {
        Platform::DebugOutput(FormatString("XML file %s, line %d: element <%s> has more than %d "
                                           "attributes, not read\n",
                                           path.c_str(), crowded->GetLineNum(), crowded->Name(),
                                           kMaxAttributes));
        return false;
    }
    return true;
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

bool XmlGetCoordinate(const tinyxml2::XMLElement* element, const char* name, int* out)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return false;
    *out = ReadLeadingCoordinate(value);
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
    if (!ReadWholeFile(path, &bytes))
        return false;
    // tinyxml2 fixes its white-space mode when a document is made, so the text is parsed into
    // a condensing document of our own and copied over.
    tinyxml2::XMLDocument parsed(true, tinyxml2::COLLAPSE_WHITESPACE);
    if (bytes.empty())
        return false;
    parsed.Parse(bytes.data(), bytes.size());
    if (!IsAcceptableDocument(parsed, path))
        return false;
    parsed.DeepCopy(document);
    return !document->Error();
}

bool XmlParseBool(const std::string& text)
{
    return !text.empty() && StringToUpper(text) == "TRUE";
}

} // namespace Kite
