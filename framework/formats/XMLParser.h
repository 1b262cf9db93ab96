#pragma once

#include "framework/formats/XMLNode.h"

#include <cstdint>
#include <string>
#include <vector>

struct PakFile;

namespace Kite {

// The framework's own small pull reader for XML files, read through the pack layer. It is
// lenient and has rules of its own for white space, quotes and empty elements, which the
// resource manifest relies on. Characters are 16-bit; 8-bit fields keep their low 8 bits.
class XMLParser
{
public:
    // No file the game reads comes near these: a deeper document, or an element with more
    // attributes, is refused as malformed.
    static constexpr size_t kMaxDepth = 256;
    static constexpr size_t kMaxAttributes = 1024;

    XMLParser();
    virtual ~XMLParser();
    XMLParser(const XMLParser&) = delete;
    XMLParser& operator=(const XMLParser&) = delete;

    bool OpenFile(const std::string& path);
    // True with the next item; false at the end of the input or on an error (HasFailed).
    bool NextElement(XMLNode* node);

    bool HasFailed() const { return mHasFailed; }
    int GetLineNumber() const { return mLineNumber; }
    std::string GetErrorText() const { return mErrorText; }
    std::string GetFileName() const { return mFileName; }

private:
    enum class CharResult
    {
        Char,
        End,
        Bad, // a malformed UTF-8 sequence
    };
    using CharReader = CharResult (XMLParser::*)(uint16_t* character);

    CharResult ReadByteChar(uint16_t* character);
    CharResult ReadUTF8Char(uint16_t* character);
    CharResult ReadUTF16Char(uint16_t* character);
    bool ReadRawByte(uint8_t* byte);

    bool Fail(const std::string& text);
    // Fails with `text` and logs it with the file and line: for a document refused for its
    // shape rather than its syntax.
    bool Refuse(const std::string& text);
    void AddAttribute(XMLNode* node, const std::string& name, const std::string& value);
    // The section path grows and shrinks by one name at a time; an end tag's name leaves it
    // only when the next item begins, so that the end tag's item can still show it.
    bool OpenSection(const std::string& name);
    bool CloseSection(const std::string& name);

    std::string mFileName;
    std::string mErrorText;
    int mLineNumber = 0;
    PakFile* mFile = nullptr;
    bool mHasFailed = false;
    std::vector<uint16_t> mPushBack; // the last one is read first
    std::string mSection;            // the open elements' names joined by '/'
    // For each open element, the length of mSection without it.
    std::vector<size_t> mParentLengths;
    bool mClosePending = false;
    CharReader mGetChar = &XMLParser::ReadByteChar;
    bool mFirstChar = true;
    bool mByteSwap = false;
};

} // namespace Kite
