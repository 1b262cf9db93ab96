/*
 * Walks the answer once by recursive descent, one call per element, with the position, the latest
 * token and the latest start tag shared as members. The handlers for tags and text pick out the
 * status number as the walk passes it.
 */
#include "game/ecard/CResponseScanner.h"

#include <climits>

namespace {

bool IsBlank(char c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == ' ';
}

// Leading blanks, an optional sign, then digits up to the first other character; no digits
// give 0 and a value past the int range its nearest limit.
int ReadStatusNumber(const std::string& text)
{
    size_t at = 0;
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        value = value * 10 + (text[at] - '0');
        // Capping at one past INT_MAX keeps the next multiplication by ten well inside long long,
        // and still lets INT_MIN be reached after negation.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1; // past either limit from here on
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// The status is not reset here, so a scanner used again keeps its earlier number if the new answer
// has none.
void CResponseScanner::Parse(const std::string& answer)
{
    if (answer.empty())
        return;
    mText = answer;
    mAt = 0;
    ParseElement(1);
}

void CResponseScanner::SkipBlanks()
{
    while (!AtEnd() && IsBlank(Current()))
        ++mAt;
}

void CResponseScanner::ReadName()
{
    const size_t start = mAt;
    while (!AtEnd()) {
        const char c = Current();
        if (IsBlank(c) || c == '>' || c == '=' || c == '<' || c == '/')
            break;
        ++mAt;
    }
    mToken = mText.substr(start, mAt - start);
}

void CResponseScanner::ReadText()
{
    const size_t start = mAt;
    while (!AtEnd() && Current() != '<')
        ++mAt;
    mToken = mText.substr(start, mAt - start);
}

void CResponseScanner::ParseElement(int depth)
{
    if (depth > kMaxDepth) {
        // Moving to the end also makes the waiting outer calls stop, as each checks AtEnd.
        mAt = mText.size(); // too deep: as if the text ended here
        return;
    }
    while (!AtEnd() && Current() != '<')
        ++mAt;
    if (AtEnd())
        return;
    ++mAt;
    ReadName();
    OnStartTag(mToken);
    // Each pass reads one text run and then meets a tag. For "<a><status>5</status></a>" the inner
    // call reads "5" on its first pass, with afterStartTag true, and returns at its end tag; the
    // outer call goes on with the flag false.
    for (bool afterStartTag = true; !AtEnd(); afterStartTag = false) {
        if (Current() == '>')
            ++mAt;
        ReadText();
        OnText(mToken, afterStartTag);
        if (AtEnd())
            return;
        ++mAt;
        SkipBlanks();
        if (AtEnd())
            return;
        if (Current() == '/') {
            ++mAt;
            SkipBlanks();
            ReadName();
            // The end tag's name is not compared with the start tag, so whichever end tag comes
            // first closes the current element.
            OnEndTag(mToken);
            return;
        }
        // When no blanks follow the '<', this steps back onto it, where the nested call starts its
        // search.
        --mAt;
        ParseElement(depth + 1);
    }
}

void CResponseScanner::OnStartTag(const std::string& name)
{
    mStartTag = name;
}

void CResponseScanner::OnText(const std::string& text, bool afterStartTag)
{
    if (afterStartTag && !text.empty() && mStartTag == "status")
        mStatus = ReadStatusNumber(text);
}

void CResponseScanner::OnEndTag(const std::string&)
{
    // Nothing that the status depends on.
}
