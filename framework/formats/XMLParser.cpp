/*
 * Turns an XML file, read through the pack layer, into items on demand: a NextElement call fills
 * the caller's node with one start tag, end tag, text or instruction. OpenFile has to succeed
 * first; it picks the character reader from the byte-order mark and resets the parsing state.
 * Characters that NextElement puts back are read before the file's own, which is how the '<' that
 * ends a text and the end tag of an empty element reach the next call. The path of open elements
 * grows at a start tag and shrinks one call after its end tag. An error and a plain end of input
 * both return false; mHasFailed tells them apart.
 */
#include "framework/formats/XMLParser.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/StringUtils.h"
#include "platform/log/Log.h"

#include <cctype>

namespace Kite {
namespace {

constexpr uint16_t kByteOrderMark = 0xFEFF;
constexpr uint16_t kSwappedByteOrderMark = 0xFFFE;

bool IsWhiteSpace(uint16_t c)
{
    // isspace is only defined for EOF and values that fit an unsigned char, so the character is
    // cut to 0..255 before the call.
    return std::isspace(static_cast<unsigned char>(c & 0xFF)) != 0;
}

bool EndsWith(const std::string& text, const char* tail, size_t length)
{
    return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// The attribute being gathered inside a start tag.
struct PendingAttribute
{
    // Name and value keep their full 16-bit characters until the attribute is committed, where
    // they are decoded and then narrowed.
    std::wstring name;
    std::wstring value;
    // The last character added to the value stood inside quotes.
    bool lastValueCharQuoted = false;

    // A name without a value still counts as an attribute: `<a b>` stores b with an empty value.
    bool Empty() const { return name.empty() && value.empty(); }
};

} // namespace

XMLParser::XMLParser() = default;

// Reaching the end of the input does not close the file; it stays open until the next OpenFile or
// until destruction here.
XMLParser::~XMLParser()
{
    if (mFile != nullptr)
        PakClose(mFile);
}

// Returns false so that a caller can leave with the error in one statement. A later error replaces
// the text of an earlier one, and the flag stays set until an OpenFile succeeds.
bool XMLParser::Fail(const std::string& text)
{
    mErrorText = text;
    mHasFailed = true;
    return false;
}

bool XMLParser::Refuse(const std::string& text)
{
    Platform::DebugOutput(
        FormatString("XML file %s, line %d: %s\n", mFileName.c_str(), mLineNumber, text.c_str()));
    return Fail(text);
}

bool XMLParser::OpenSection(const std::string& name)
{
    // The test comes before the push, so 256 elements can be open at once and the start tag of a
    // 257th is refused.
    if (mParentLengths.size() >= kMaxDepth)
        return Refuse(FormatString("Elements Nested Deeper Than %zu Levels", kMaxDepth));
    // The length is saved before the separator and name are added. With "a" open, opening b saves
    // 1 and makes the path "a/b"; cutting back to 1 character later removes both the '/' and the
    // name.
    mParentLengths.push_back(mSection.size());
    if (!mSection.empty())
        mSection += '/';
    mSection += name;
    return true;
}

bool XMLParser::CloseSection(const std::string& name)
{
    if (mParentLengths.empty())
        return Fail("Unexpected End");
    const size_t parent = mParentLengths.back();
    // Skips the '/' after the parent's path, which a root element does not have. For "a/b" with a
    // saved length of 1 the name starts at 2 and is "b"; for a root the saved length is 0 and so
    // is the start.
    const size_t start = parent == 0 ? 0 : parent + 1;
    const std::string_view open = std::string_view(mSection).substr(start);
    if (name != open)
        return Fail("End '" + name + "' Doesn't Match Start '" + std::string(open) + "'");
    // The path is left whole here because the end tag's item still has to show it; the next
    // NextElement cuts it.
    mClosePending = true;
    return true;
}

bool XMLParser::OpenFile(const std::string& path)
{
    if (mFile != nullptr) {
        PakClose(mFile);
        mFile = nullptr;
    }
    mFile = PakOpen(path.c_str(), "r");
    if (mFile == nullptr) {
        mLineNumber = 0;
        return Fail("Unable to open file " + path);
    }

    // The size guards the peeks below, so that a file of fewer than two or three bytes is not
    // tested for a mark it cannot hold.
    PakSeek(mFile, 0, SEEK_END);
    const long size = PakTell(mFile);
    PakSeek(mFile, 0, SEEK_SET);

    // The byte-order mark is peeked and put back; the reader skips it as the first character.
    mGetChar = &XMLParser::ReadByteChar;
    bool utf16 = false;
    if (size >= 2) {
        const int first = PakGetChar(mFile);
        const int second = PakGetChar(mFile);
        // Put back in reverse order, since the last character put back is the first one read
        // again.
        PakUngetChar(second, mFile);
        PakUngetChar(first, mFile);
        if ((first == 0xFF && second == 0xFE) || (first == 0xFE && second == 0xFF)) {
            mGetChar = &XMLParser::ReadUTF16Char;
            utf16 = true;
        }
    }
    if (!utf16 && size >= 3) {
        const int first = PakGetChar(mFile);
        const int second = PakGetChar(mFile);
        const int third = PakGetChar(mFile);
        PakUngetChar(third, mFile);
        PakUngetChar(second, mFile);
        PakUngetChar(first, mFile);
        if (first == 0xEF && second == 0xBB && third == 0xBF)
            mGetChar = &XMLParser::ReadUTF8Char;
    }
    // On a pack entry the peek skips carriage returns while each put-back steps back one
    // byte, so a file whose first line is one or two characters long would lose them: start
    // again from the first byte.
    PakSeek(mFile, 0, SEEK_SET);

    mFileName = path;
    mSection.clear();
    mParentLengths.clear();
    mClosePending = false;
    mErrorText.clear();
    mPushBack.clear();
    mLineNumber = 1;
    mHasFailed = false;
    // Lets the UTF-8 and UTF-16 readers drop a byte-order mark, but only as the very first
    // character. Without any mark the file is read as one character per byte.
    mFirstChar = true;
    mByteSwap = false;
    return true;
}

bool XMLParser::ReadRawByte(uint8_t* byte)
{
    return PakRead(byte, 1, 1, mFile) == 1;
}

XMLParser::CharResult XMLParser::ReadByteChar(uint16_t* character)
{
    uint8_t byte = 0;
    if (!ReadRawByte(&byte))
        return CharResult::End;
    mFirstChar = false;
    *character = byte;
    return CharResult::Char;
}

XMLParser::CharResult XMLParser::ReadUTF16Char(uint16_t* character)
{
    // Units are put together low byte first, then swapped if the mark asked for it. A file
    // starting FE FF gives 0xFFFE here, which is the swapped mark, so its later units are swapped.
    auto readUnit = [this](uint16_t* unit) {
        uint8_t bytes[2] = {0, 0};
        // An odd trailing byte is not a unit: the input ends at the last whole one.
        if (PakRead(bytes, 1, 2, mFile) != 2)
            return false;
        *unit = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
        if (mByteSwap)
            *unit = static_cast<uint16_t>((*unit >> 8) | (*unit << 8));
        return true;
    };

    uint16_t unit = 0;
    if (!readUnit(&unit))
        return CharResult::End;
    if (mFirstChar) {
        mFirstChar = false;
        if (unit == kByteOrderMark || unit == kSwappedByteOrderMark) {
            mByteSwap = unit == kSwappedByteOrderMark;
            if (mByteSwap)
                unit = kByteOrderMark;
            if (!readUnit(&unit))
                return CharResult::End;
        }
    }
    if (unit < 0xD800 || unit > 0xDFFF) {
        *character = unit;
        return CharResult::Char;
    }
    uint16_t second = 0;
    // A broken pair is reported as the end of the input, not as a bad character. Inside an item
    // NextElement still turns that into an error; between items reading just stops.
    if (!readUnit(&second) || second < 0xDC00 || second > 0xDFFF)
        return CharResult::End;
    // Characters are 16-bit: the pair's value keeps its low 16 bits.
    const uint32_t value = 0x10000u + ((static_cast<uint32_t>(unit) - 0xD800u) << 10) +
                           (static_cast<uint32_t>(second) - 0xDC00u);
    *character = static_cast<uint16_t>(value & 0xFFFF);
    return CharResult::Char;
}

XMLParser::CharResult XMLParser::ReadUTF8Char(uint16_t* character)
{
    for (;;) {
        uint8_t lead = 0;
        if (!ReadRawByte(&lead))
            return CharResult::End;
        uint32_t value = 0;
        if (lead < 0x80) {
            value = lead;
        } else {
            int continuations = 0;
            // Refuses a continuation byte in the lead position and the leads FC to FF. Leads F8 to
            // FB remain and take the four-continuation case below.
            if ((lead & 0xC0) == 0x80 || (lead & 0xFE) == 0xFE || (lead & 0xFE) == 0xFC)
                return CharResult::Bad;
            if ((lead & 0xE0) == 0xC0) {
                continuations = 1;
                value = lead & 0x1F;
            } else if ((lead & 0xF0) == 0xE0) {
                continuations = 2;
                value = lead & 0x0F;
            } else if ((lead & 0xF8) == 0xF0) {
                continuations = 3;
                value = lead & 0x07;
            } else {
                continuations = 4;
                value = lead & 0x03;
            }
            // The first continuation byte is kept because, apart from the leads C0 and C1, an
            // overlong form only shows in that byte.
            uint8_t first = 0;
            for (int i = 0; i < continuations; ++i) {
                uint8_t next = 0;
                if (!ReadRawByte(&next) || (next & 0xC0) != 0x80)
                    return CharResult::Bad;
                if (i == 0)
                    first = next;
                // Each continuation adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
                // Input that ends inside a sequence is a bad character, not a plain end.
                value = (value << 6) | (next & 0x3F);
            }
            const bool overlong = (continuations == 1 && lead <= 0xC1) ||
                                  (continuations == 2 && lead == 0xE0 && first < 0xA0) ||
                                  (continuations == 3 && lead == 0xF0 && first < 0x90) ||
                                  (continuations == 4 && lead == 0xF8 && first < 0x88);
            if (overlong)
                return CharResult::Bad;
        }
        if ((value >= 0xD800 && value <= 0xDFFF) || value == 0xFFFE || value == 0xFFFF)
            return CharResult::Bad;
        const bool wasFirst = mFirstChar;
        mFirstChar = false;
        if (wasFirst && value == kByteOrderMark)
            continue;
        // Characters are 16-bit: a value above U+FFFF keeps its low 16 bits.
        *character = static_cast<uint16_t>(value & 0xFFFF);
        return CharResult::Char;
    }
}

void XMLParser::AddAttribute(XMLNode* node, const std::string& name, const std::string& value)
{
    // A repeated name overwrites the earlier value and does not raise the count that is checked
    // against kMaxAttributes.
    node->mAttributes[name] = value;
}

bool XMLParser::NextElement(XMLNode* node)
{
    // Finishes the end tag returned by the previous call. This has to come before sectionLength is
    // taken, or the next item would be placed inside the closed element.
    if (mClosePending) {
        mSection.resize(mParentLengths.back());
        mParentLengths.pop_back();
        mClosePending = false;
    }
    // Goes round again only after a comment, which is read to its end and dropped; every other
    // complete item is returned.
    for (;;) {
        node->mType = XML_NONE;
        node->mSection = {};
        // The section as the item begins; a start tag adds its own name only at its end.
        const size_t sectionLength = mSection.size();
        node->mValue.clear();
        node->mBody.clear();
        node->mAttributes.clear();

        bool pendingSpace = false;
        bool inQuotes = false;
        // Tells `b=""` from `b=` when the value is empty: after a closed quote, white space ends
        // the attribute, while before one it is skipped.
        bool quoteClosed = false;
        bool inAttributes = false;
        bool afterEquals = false;
        PendingAttribute attribute;
        std::string& value = node->mValue;

        // False when the element has more attributes than a document may give one.
        auto commitAttribute = [&]() {
            const std::string name = WideToNarrow(XMLDecodeString(attribute.name));
            const std::string text = WideToNarrow(XMLDecodeString(attribute.value));
            AddAttribute(node, name, text);
            attribute = PendingAttribute();
            afterEquals = false;
            return node->mAttributes.size() <= kMaxAttributes;
        };
        auto refuseAttributes = [&]() {
            return Refuse(FormatString("Element '%s' Has More Than %zu Attributes",
                                       node->mValue.c_str(), kMaxAttributes));
        };

        bool finished = false;
        while (!finished) {
            uint16_t c = 0;
            if (!mPushBack.empty()) {
                c = mPushBack.back();
                mPushBack.pop_back();
            } else {
                const CharResult result = mFile ? (this->*mGetChar)(&c) : CharResult::End;
                // Input that ends between items returns false without an error. Once an item has
                // begun it is an error, even for a text, because a text is only complete at the
                // '<' that follows it.
                if (result != CharResult::Char) {
                    if (result == CharResult::Bad)
                        Fail("Illegal Character");
                    if (node->mType != XML_NONE)
                        Fail("Unexpected End of File");
                    return false;
                }
            }
            if (c == '\n')
                ++mLineNumber;
            // Only stored text is narrowed; markup is recognised on the full character. U+013C has
            // the low byte of '<' but does not open a tag.
            const char narrow = static_cast<char>(c & 0xFF);

            // Comments and instructions are handled before quotes and markup, so a '"' or '<'
            // inside them has no effect.
            if (node->mType == XML_COMMENT) {
                node->mBody += narrow;
                if (c == '>' && EndsWith(node->mBody, "-->", 3)) {
                    node->mBody.resize(node->mBody.size() - 3);
                    finished = true;
                }
                continue;
            }
            if (node->mType == XML_INSTRUCTION) {
                // The first white space goes to the body and moves everything after it there too.
                // `<?xml version="1.0"?>` gives the name "xml" and a body that starts with the
                // space.
                std::string& target =
                    (node->mBody.empty() && !IsWhiteSpace(c)) ? node->mValue : node->mBody;
                target += narrow;
                if (c == '>' && EndsWith(target, "?>", 2)) {
                    target.resize(target.size() - 2);
                    finished = true;
                }
                continue;
            }

            bool ordinary = false;
            if (c == '"') {
                inQuotes = !inQuotes;
                if (!inQuotes)
                    quoteClosed = true;
                // In a text the quote is kept as a character and still switches inQuotes, so white
                // space, '<' and '>' up to the next quote are taken literally. In a tag the quote
                // itself is dropped.
                ordinary = node->mType == XML_NONE || node->mType == XML_TEXT;
                if (!ordinary)
                    continue;
            } else if (inQuotes) {
                ordinary = true;
            } else if (c == '<') {
                if (node->mType == XML_TEXT) {
                    // The '<' belongs to the next item, so it is put back for the next call to
                    // start with.
                    mPushBack.push_back('<');
                    finished = true;
                    continue;
                }
                if (node->mType != XML_NONE)
                    return Fail("Unexpected '<'");
                node->mType = XML_START;
                continue;
            } else if (c == '>') {
                if (node->mType == XML_START) {
                    // End of a start tag.
                    bool empty = false;
                    // A '/' set off by white space, as in `<a b="1" />`, was gathered as the name
                    // of a new attribute.
                    if (attribute.name == L"/") {
                        empty = true;
                    } else {
                        bool remembered = false;
                        std::string lastName;
                        bool slashOutsideQuotes = false;
                        if (!attribute.Empty()) {
                            // Has to be read before commitAttribute, which resets the pending
                            // attribute. In `<a b="1"/>` the gathered value is "1/" with its last
                            // character unquoted; in `<a b="x/">` the last character is quoted, so
                            // the element stays open.
                            slashOutsideQuotes = !attribute.value.empty() &&
                                                 attribute.value.back() == L'/' &&
                                                 !attribute.lastValueCharQuoted;
                            lastName = WideToNarrow(XMLDecodeString(attribute.name));
                            if (!commitAttribute())
                                return refuseAttributes();
                            remembered = true;
                        }
                        if (remembered) {
                            // Only a '/' after the closing quote (or in an unquoted value)
                            // closes the element; one inside the quotes belongs to the value.
                            std::string& stored = node->mAttributes[lastName];
                            if (slashOutsideQuotes && !stored.empty() && stored.back() == '/') {
                                stored = XMLDecodeString(stored.substr(0, stored.size() - 1));
                                empty = true;
                            }
                        } else if (!value.empty() && value.back() == '/') {
                            value.pop_back();
                            empty = true;
                        }
                    }
                    if (empty) {
                        // An empty element yields two items, just like `<a></a>`: its end tag is
                        // put back, last character first, and the next call reads it as ordinary
                        // input.
                        const std::string closing = "</" + value + ">";
                        for (auto it = closing.rbegin(); it != closing.rend(); ++it)
                            mPushBack.push_back(static_cast<unsigned char>(*it));
                        // Drops a lone "/" so that it is not stored as an attribute once the loop
                        // ends.
                        attribute.name.clear();
                    }
                    if (!OpenSection(value))
                        return false;
                    finished = true;
                    continue;
                }
                if (node->mType == XML_END) {
                    if (!CloseSection(value))
                        return false;
                    finished = true;
                    continue;
                }
                return Fail("Unexpected '>'");
            } else if (c == '/' && node->mType == XML_START && value.empty()) {
                node->mType = XML_END;
                continue;
            } else if (c == '?' && node->mType == XML_START && value.empty()) {
                node->mType = XML_INSTRUCTION;
                continue;
            } else if (IsWhiteSpace(c)) {
                // White space is only noted here and written as one space when another character
                // follows. Runs therefore shrink to one space, and leading and trailing white
                // space of a text disappears; white space alone starts no item.
                if (!value.empty())
                    pendingSpace = true;
                // The white space after "<!--" is what turns the start tag into a comment.
                if (node->mType == XML_START && value == "!--")
                    node->mType = XML_COMMENT;
                continue;
            } else if (c <= 0x20) {
                return Fail("Illegal Character");
            } else {
                ordinary = true;
            }

            if (!ordinary)
                continue;
            if (node->mType == XML_NONE)
                node->mType = XML_TEXT;
            if (node->mType == XML_TEXT || node->mType == XML_END) {
                if (pendingSpace) {
                    value += ' ';
                    pendingSpace = false;
                }
                value += narrow;
                continue;
            }

            // An ordinary character inside a start tag.
            if (pendingSpace) {
                if (!inAttributes)
                    inAttributes = true;
                else if (!afterEquals) {
                    // White space after a name ends it unless '=' follows, so `b = "1"` is one
                    // attribute while `b c` is two, each with an empty value.
                    if (c != '=' && !commitAttribute())
                        return refuseAttributes();
                } else if ((!attribute.value.empty() || quoteClosed) && !commitAttribute()) {
                    return refuseAttributes();
                }
                pendingSpace = false;
            }
            if (!inAttributes) {
                value += narrow;
            } else if (c == '=' && !inQuotes) {
                afterEquals = true;
                quoteClosed = false;
            } else if (afterEquals) {
                attribute.value += static_cast<wchar_t>(c);
                attribute.lastValueCharQuoted = inQuotes;
            } else {
                attribute.name += static_cast<wchar_t>(c);
            }
        }

        // The item is complete.
        if (!attribute.Empty() && !commitAttribute())
            return refuseAttributes();
        // Decoded last, so that OpenSection and CloseSection have both worked with the name as
        // written in the file.
        value = XMLDecodeString(value);
        // An end tag still shows the element it closes, a start tag its parent's path.
        node->mSection = std::string_view(mSection).substr(
            0, node->mType == XML_END ? mSection.size() : sectionLength);
        if (node->mType == XML_COMMENT)
            continue;
        return true;
    }
}

} // namespace Kite
