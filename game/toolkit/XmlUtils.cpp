#include "game/toolkit/XmlUtils.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string_view>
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

// No element of a game file comes near this many attributes. tinyxml2 checks each attribute
// it reads against the ones before it, so a larger number would cost quadratic time.
constexpr int kMaxAttributes = 1024;
// The same checks summed over the whole text (an element of n attributes costs n * n): many
// elements each just within kMaxAttributes would still take seconds. A game file or a save
// needs a small fraction of this (a few dozen attributes an element), so the time of a parse
// stays linear in the size of the text.
constexpr long long kMaxAttributePairs = 32LL * 1024 * 1024;

// The first start tag of the text with more than kMaxAttributes attributes, found before
// tinyxml2 reads the text. Every attribute has its '=', so counting the '=' signs outside the
// quoted values never counts fewer than there are; comments, CDATA sections, declarations,
// instructions and end tags are passed over.
struct CrowdedTag
{
    int line = 0;
    std::string name;
    bool overBudget = false; // the sum over all elements, not this element alone, is too large
};

bool FindCrowdedTag(std::string_view text, CrowdedTag* found)
{
    int line = 1;
    size_t i = 0;
    long long pairs = 0;
    // Past the first `end` after the `start` that begins at i.
    const auto skipPast = [&](std::string_view start, std::string_view end) {
        const size_t at = text.find(end, i + start.size());
        const size_t stop = at == std::string_view::npos ? text.size() : at + end.size();
        line += static_cast<int>(std::count(text.begin() + i, text.begin() + stop, '\n'));
        i = stop;
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            line += text[i++] == '\n';
            continue;
        }
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<!--")) {
            skipPast("<!--", "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            skipPast("<![CDATA[", "]]>");
        } else if (rest.starts_with("<?")) {
            skipPast("<?", "?>");
        } else if (rest.starts_with("<!") || rest.starts_with("</")) {
            skipPast("<!", ">");
        } else {
            const int tagLine = line;
            size_t k = i + 1;
            while (k < text.size() && !std::isspace(static_cast<unsigned char>(text[k])) &&
                   text[k] != '>' && text[k] != '/')
                ++k;
            const std::string_view name = text.substr(i + 1, k - i - 1);
            int equals = 0;
            char quote = 0;
            for (; k < text.size() && (quote != 0 || text[k] != '>'); ++k) {
                const char c = text[k];
                line += c == '\n';
                if (quote != 0)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else
                    equals += c == '=';
            }
            pairs += static_cast<long long>(equals) * equals;
            if (equals > kMaxAttributes || pairs > kMaxAttributePairs) {
                found->line = tagLine;
                found->name = name;
                found->overBudget = equals <= kMaxAttributes;
                return true;
            }
            i = k + 1;
        }
    }
    return false;
}

// A document whose elements have an acceptable number of attributes, before it is parsed; a
// refused one is logged with its line. `what` names the text in the log.
bool HasAcceptableTags(std::string_view text, const std::string& what)
{
    CrowdedTag crowded;
    if (!FindCrowdedTag(text, &crowded))
        return true;
    if (crowded.overBudget)
        Platform::DebugOutput(FormatString("%s, line %d: too many attributes in all by element "
                                           "<%s>, not read\n",
                                           what.c_str(), crowded.line, crowded.name.c_str()));
    else
        Platform::DebugOutput(FormatString("%s, line %d: element <%s> has more than %d "
                                           "attributes, not read\n",
                                           what.c_str(), crowded.line, crowded.name.c_str(),
                                           kMaxAttributes));
    return false;
}

// A well-formed document with one root element; a refused one is logged, with its line where
// the parser knows it.
bool IsAcceptableDocument(const tinyxml2::XMLDocument& parsed, const std::string& what)
{
    if (parsed.ErrorID() == tinyxml2::XML_ELEMENT_DEPTH_EXCEEDED) {
        Platform::DebugOutput(FormatString("%s, line %d: elements nested too deeply, "
                                           "not read\n",
                                           what.c_str(), parsed.ErrorLineNum()));
        return false;
    }
    // A damaged file (cut short, a tag left open) is named once, so that whoever edits the
    // data sees why what it held is missing.
    if (parsed.Error()) {
        Platform::DebugOutput(FormatString("%s, line %d: not well-formed (%s), not read\n",
                                           what.c_str(), parsed.ErrorLineNum(),
                                           parsed.ErrorName()));
        return false;
    }
    if (parsed.RootElement() == nullptr) {
        Platform::DebugOutput(FormatString("%s: no root element, not read\n", what.c_str()));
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
    if (!MayReadDataFile(path, "XML file") || !ReadWholeFile(path, &bytes))
        return false;
    // tinyxml2 fixes its white-space mode when a document is made, so the text is parsed into
    // a condensing document of our own and copied over.
    tinyxml2::XMLDocument parsed(true, tinyxml2::COLLAPSE_WHITESPACE);
    if (!XmlParseText(&parsed, std::string_view(bytes.data(), bytes.size()), "XML file " + path))
        return false;
    parsed.DeepCopy(document);
    return !document->Error();
}

bool XmlParseText(tinyxml2::XMLDocument* document, std::string_view text, const std::string& what)
{
    document->Clear();
    if (text.empty()) {
        Platform::DebugOutput(what + ": empty, not read\n");
        return false;
    }
    if (!HasAcceptableTags(text, what))
        return false;
    document->Parse(text.data(), text.size());
    if (IsAcceptableDocument(*document, what))
        return true;
    document->Clear();
    return false;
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
        // A comment is a note for whoever edits the file, never a part of the list.
        if (node->ToComment() != nullptr)
            continue;
        const tinyxml2::XMLElement* element = node->ToElement();
        if (element == nullptr || std::strcmp(element->Name(), name) != 0)
            break;
        run.elements.push_back(element);
    }
    run.end = node;
    return run;
}

} // namespace Kite
