#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the service's answer document for its one value that matters: the number in the
// "status" element. It is a scanner, not an XML parser: attributes count as text after the
// name, entities stay as they are, and names compare byte for byte. Only a text run directly
// after a start tag counts; a run after the end tag of a nested element is ignored, so white
// space after "</status>" leaves the status as it was. Nesting deeper than kMaxDepth ends the
// scan as the end of the text does.
class CResponseScanner
{
public:
    static constexpr int kMaxDepth = 256;

    // Scans `answer` once; an empty answer leaves the status 0.
    void Parse(const std::string& answer);
    int GetStatus() const { return mStatus; }

private:
    // One element from the next '<': its name, its text runs, nested elements, its end tag.
    void ParseElement(int depth);
    // The token becomes the characters up to a blank, '>', '=', '<' or '/'.
    void ReadName();
    // The token becomes the characters up to the next '<'.
    void ReadText();
    void OnStartTag(const std::string& name);
    void OnText(const std::string& text, bool afterStartTag);
    void OnEndTag(const std::string& name);

    bool AtEnd() const { return mAt >= mText.size(); }
    char Current() const { return mText[mAt]; }
    void SkipBlanks();

    std::string mText; // the owned copy of the answer
    size_t mAt = 0;
    std::string mToken;
    std::string mStartTag; // the name of the most recent start tag
    int mStatus = 0;
};
