#include "game/toolkit/XmlUtils.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/toolkit/TextUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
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

// The names documents are known by in the log, kept for the program's life: a document holds
// a pointer to its name as its user data, and documents are loaded on loader threads too.
const std::string* DocumentName(const std::string& what)
{
    static std::mutex lock;
    static std::set<std::string> names;
    std::lock_guard<std::mutex> guard(lock);
    return &*names.insert(what).first;
}

// A number read from an attribute, said once in the log when it is beyond the range of what
// it is read into or when its text is not wholly a number ("12abc", " 7 ", "1e39" for an
// integer), with what the reader took it as.
void ReportNumber(const tinyxml2::XMLElement* element, const char* name, const char* value,
                  bool whole, bool fits, const std::string& readAs)
{
    if (whole && fits)
        return;
    XmlReport(element, FormatString("<%s> \"%s\" is \"%s\", %s: read as %s", element->Name(), name,
                                    value, fits ? "not a number" : "out of range", readAs.c_str()));
}

// Condenses white space as tinyxml2's condensing mode does: none at the start or the end, one
// space for each run inside.
std::string Condensed(const char* text)
{
    std::string out;
    bool space = false;
    for (; *text != '\0'; ++text) {
        const unsigned char c = static_cast<unsigned char>(*text);
        if (c < 128 && std::isspace(c)) {
            space = true;
            continue;
        }
        if (space && !out.empty())
            out += ' ';
        space = false;
        out += *text;
    }
    return out;
}

// The text of every text node but CDATA sections condensed, through the whole document.
void CondenseTexts(tinyxml2::XMLNode* node)
{
    std::vector<tinyxml2::XMLNode*> pending{node};
    while (!pending.empty()) {
        tinyxml2::XMLNode* current = pending.back();
        pending.pop_back();
        for (tinyxml2::XMLNode* child = current->FirstChild(); child != nullptr;
             child = child->NextSibling()) {
            tinyxml2::XMLText* text = child->ToText();
            if (text != nullptr && !text->CData())
                text->SetValue(Condensed(text->Value()).c_str());
            else if (child->FirstChild() != nullptr)
                pending.push_back(child);
        }
    }
}

} // namespace

std::string XmlWhere(const tinyxml2::XMLNode* node)
{
    const tinyxml2::XMLDocument* document = node != nullptr ? node->GetDocument() : nullptr;
    const auto* name =
        document != nullptr ? static_cast<const std::string*>(document->GetUserData()) : nullptr;
    const int line = node != nullptr ? node->GetLineNum() : 0;
    return FormatString("%s, line %d", name != nullptr ? name->c_str() : "XML text", line);
}

void XmlReport(const tinyxml2::XMLNode* node, const std::string& message)
{
    Platform::DebugOutput(XmlWhere(node) + ": " + message + "\n");
}

bool XmlHasAttributes(const tinyxml2::XMLElement* element, std::initializer_list<const char*> names,
                      const char* instead)
{
    for (const char* name : names) {
        if (element->Attribute(name) == nullptr) {
            XmlReport(element,
                      FormatString("a <%s> without \"%s\" %s", element->Name(), name, instead));
            return false;
        }
    }
    return true;
}

int XmlReadInt(const tinyxml2::XMLElement* element, const char* name, int missing)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return missing;
    const int read = ReadLeadingInt(value);
    ReportNumber(element, name, value, IsWholeInt(value), LeadingIntFits(value),
                 std::to_string(read));
    return read;
}

float XmlReadFloat(const tinyxml2::XMLElement* element, const char* name, float missing)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return missing;
    const float read = ReadLeadingFloat(value);
    ReportNumber(element, name, value, IsWholeDecimal(value),
                 std::fabs(ReadLeadingDouble(value)) <= FLT_MAX, FormatString("%g", read));
    return read;
}

bool XmlGetDouble(const tinyxml2::XMLElement* element, const char* name, double defaultValue,
                  double* out)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value) {
        *out = defaultValue;
        return false;
    }
    *out = ReadLeadingDouble(value);
    ReportNumber(element, name, value, IsWholeDecimal(value), std::fabs(*out) != DBL_MAX,
                 FormatString("%g", *out));
    return true;
}

bool XmlGetCoordinate(const tinyxml2::XMLElement* element, const char* name, int* out)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return false;
    const int read = ReadLeadingInt(value);
    *out = ClampCoordinate(read);
    ReportNumber(element, name, value, IsWholeInt(value), *out == read && LeadingIntFits(value),
                 std::to_string(*out));
    return true;
}

std::vector<int> XmlReadIntList(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return {};
    const std::vector<int> read = ParseIntList(value);
    bool fits = true;
    const bool whole = IsWholeIntList(value, kIntListSeparators, &fits);
    ReportNumber(element, name, value, whole, fits, JoinIntList(read));
    return read;
}

bool XmlMayReadPath(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element && name ? element->Attribute(name) : nullptr;
    if (!value)
        return false;
    if (IsReadableDataFile(value))
        return true;
    XmlReport(element, FormatString("<%s> \"%s\" is \"%s\", outside the data folder: not read",
                                    element->Name(), name, value));
    return false;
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
    document->SetUserData(nullptr);
    std::vector<char> bytes;
    if (!MayReadDataFile(path, "XML file") || !ReadWholeFile(path, &bytes))
        return false;
    if (!XmlParseText(document, std::string_view(bytes.data(), bytes.size()), "XML file " + path))
        return false;
    // Condensed in place rather than parsed into a condensing document and copied over: a
    // copy would hold the whole document twice and lose every element's line.
    CondenseTexts(document);
    return true;
}

bool XmlParseText(tinyxml2::XMLDocument* document, std::string_view text, const std::string& what)
{
    document->Clear();
    document->SetUserData(nullptr);
    if (text.empty()) {
        Platform::DebugOutput(what + ": empty, not read\n");
        return false;
    }
    if (!HasAcceptableTags(text, what))
        return false;
    document->Parse(text.data(), text.size());
    if (IsAcceptableDocument(*document, what)) {
        document->SetUserData(const_cast<std::string*>(DocumentName(what)));
        return true;
    }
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
    field = XmlReadInt(element, name, field);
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
