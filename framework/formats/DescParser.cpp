/*
 * Reads descriptor text and turns it into commands made of nested elements. LoadDescriptor gathers
 * the characters of one command, RunCommandText tokenizes them into a ListDataElement, and the
 * derived class receives that list in HandleCommand. Handlers then call the DataTo... helpers,
 * which look names up in mDefineMap and convert arguments to texts, lists or numbers. Tokens keep
 * their quote characters until they are resolved, because the quotes tell a text from a define
 * name. Failures travel back as false, with a message in mError where ReportError was called.
 */
#include "framework/formats/DescParser.h"

#include "framework/formats/PakInterface.h"
#include "framework/util/StringUtils.h"

#include <algorithm>

namespace Kite {
namespace {

// Lists nest at most this deep, so a crafted file cannot exhaust the stack.
constexpr int kMaxListDepth = 256;
const char* const kTooDeep = "Lists Nested Too Deeply";

bool IsQuote(int c)
{
    return c == '\'' || c == '"';
}

// Levels of list nesting inside `element` (0 for a single value).
int ListDepth(const DataElement* element)
{
    if (!element->mIsList)
        return 0;
    int deepest = 0;
    for (const auto& child : static_cast<const ListDataElement*>(element)->mElementVector)
        deepest = std::max(deepest, ListDepth(child.get()));
    return deepest + 1;
}

} // namespace

DescParser::DescParser() = default;

DescParser::~DescParser() = default;

bool DescParser::ReportError(const std::string& text)
{
    mError = text;
    return false;
}

// The key is upper-cased here, so entries must be stored under upper-case names to be found. The
// result still belongs to mDefineMap; callers that keep a value copy it.
DataElement* DescParser::FindDefine(const std::string& name)
{
    const auto it = mDefineMap.find(StringToUpper(name));
    return it == mDefineMap.end() ? nullptr : it->second.get();
}

// Runs the file's commands in order and stops at the first that fails. Only an unquoted ';' or the
// end of the file runs a command; a newline within one is kept as white space, so a command may
// span lines. A file that cannot be opened gives false with mError empty.
bool DescParser::LoadDescriptor(const std::string& fileName)
{
    mError.clear();
    mCurrentLineNum = 0;
    mCurrentLine.clear();
    PakFile* file = PakOpen(fileName.c_str(), "r");
    if (file == nullptr)
        return false;

    int lineFeeds = 0;
    bool startOfLine = true;
    bool inComment = false;
    bool singleQuotes = false;
    bool doubleQuotes = false;
    bool heldBackslash = false;
    bool ok = true;

    auto append = [&](char c) {
        // The first character of a command fixes its line number; the blank lines and comments
        // before it have already been counted in lineFeeds.
        if (mCurrentLine.empty())
            mCurrentLineNum = lineFeeds + 1;
        mCurrentLine += c;
    };
    auto runCommand = [&]() {
        if (!mCurrentLine.empty()) {
            // RunCommandText takes its text by reference, so it gets a copy that changes to
            // mCurrentLine during the command cannot affect.
            const std::string text = mCurrentLine;
            ok = RunCommandText(text);
        }
        mCurrentLine.clear();
        return ok;
    };

    // The end of the file is the first character that cannot be read: on a disk file the
    // end-of-file flag turns true only after a failed read.
    for (int c = PakGetChar(file); c >= 0; c = PakGetChar(file)) {
        if (c == '\r')
            continue;
        if (c == '\n')
            ++lineFeeds;

        // Drops blank lines and indentation, also on the later lines of a command that spans
        // several. The state is set again after ';', so in "A 1; # note" the rest of the line is a
        // comment.
        if (startOfLine) {
            if (c == ' ' || c == '\t' || c == '\n')
                continue;
            startOfLine = false;
            if (c == '#') {
                inComment = true;
                continue;
            }
        }
        if (c == '\n') {
            startOfLine = true;
            if (inComment) {
                inComment = false;
                continue;
            }
        }
        if (inComment)
            continue;

        const bool inQuotes = singleQuotes || doubleQuotes;
        // A backslash inside quotes is held until the next character is known. It is then written
        // out together with an escaped quote or backslash, because TokenizeListAt undoes the
        // escape; any other character goes through the normal handling below.
        if (heldBackslash) {
            heldBackslash = false;
            append('\\');
            if (IsQuote(c) || c == '\\') {
                // An escaped quote does not change the quote mode.
                append(static_cast<char>(c));
                continue;
            }
        } else if (c == '\\' && inQuotes) {
            heldBackslash = true;
            continue;
        }

        if (c == '\'' && !doubleQuotes)
            singleQuotes = !singleQuotes;
        else if (c == '"' && !singleQuotes)
            doubleQuotes = !doubleQuotes;
        else if (c == ';' && !inQuotes) {
            if (!runCommand())
                break;
            startOfLine = true;
            continue;
        }
        append(static_cast<char>(c));
    }
    if (ok) {
        if (heldBackslash)
            append('\\');
        // The last command needs no ';'. If a quote is still open, the text gathered since then
        // arrives here and the tokenizer reports the missing quote.
        runCommand();
    }

    mCurrentLine.clear();
    mCurrentLineNum = 0;
    PakClose(file);
    return ok;
}

// Empty text and text of separators alone succeed without calling the handler. The command list is
// local, so HandleCommand must copy whatever it wants to keep beyond the call.
bool DescParser::RunCommandText(const std::string& text)
{
    ListDataElement command;
    size_t position = 0;
    if (!TokenizeList(text, &command, false, &position))
        return false;
    if (command.mElementVector.empty())
        return true;
    if (command.mElementVector.front()->mIsList)
        return ReportError("Missing Command");
    return HandleCommand(&command);
}

// With `nested` set, `position` must point just past the opening parenthesis, and success leaves
// it just past the matching closing one. The depth then starts at 1, since the caller is already
// inside a list.
bool DescParser::TokenizeList(const std::string& text, ListDataElement* list, bool nested,
                              size_t* position)
{
    return TokenizeListAt(text, list, nested, position, nested ? 1 : 0);
}

bool DescParser::TokenizeListAt(const std::string& text, ListDataElement* list, bool nested,
                                size_t* position, int depth)
{
    // The element being extended, or null between elements. It points at the element itself, which
    // stays in place when the vector grows and moves its owning pointers.
    SingleDataElement* token = nullptr;
    bool singleQuotes = false;
    bool doubleQuotes = false;
    auto appendToToken = [&](char c) {
        if (token == nullptr) {
            list->mElementVector.push_back(std::make_unique<SingleDataElement>());
            token = static_cast<SingleDataElement*>(list->mElementVector.back().get());
        }
        token->mString += c;
    };

    while (*position < text.size()) {
        const char c = text[(*position)++];
        // The backslash is dropped and the next character is taken literally, so it neither opens
        // a quote, ends a list nor separates elements. A backslash at the very end is ignored.
        if (c == '\\') {
            if (*position < text.size())
                appendToToken(text[(*position)++]);
            continue;
        }
        if (c == '\'' && !doubleQuotes) {
            singleQuotes = !singleQuotes;
            appendToToken(c);
            continue;
        }
        if (c == '"' && !singleQuotes) {
            doubleQuotes = !doubleQuotes;
            appendToToken(c);
            continue;
        }
        if (singleQuotes || doubleQuotes) {
            appendToToken(c);
            continue;
        }
        if (c == ')') {
            if (nested)
                return true;
            return ReportError("Unexpected List End");
        }
        // A list must be separated from the text before it: "a (b)" gives two elements, while
        // "a(b)" is an error. No separator is needed after a list, so "(a)b" also gives two.
        if (c == '(') {
            if (token != nullptr)
                return ReportError("Unexpected List Start");
            if (depth >= kMaxListDepth)
                return ReportError(kTooDeep);
            list->mElementVector.push_back(std::make_unique<ListDataElement>());
            auto* child = static_cast<ListDataElement*>(list->mElementVector.back().get());
            // The child shares `position`, so this level resumes right after the child's closing
            // parenthesis.
            if (!TokenizeListAt(text, child, true, position, depth + 1))
                return false;
            continue;
        }
        // Separators only end the current token, so a run of them adds no empty elements: "a,,b"
        // gives two.
        if (c == ' ' || c == '\t' || c == '\n' || c == ',') {
            token = nullptr;
            continue;
        }
        appendToToken(c);
    }
    // Quotes are checked before the list, because an open quote also hides any closing parenthesis
    // after it and is the more precise error.
    if (singleQuotes)
        return ReportError("Unterminated Single Quotes");
    if (doubleQuotes)
        return ReportError("Unterminated Double Quotes");
    if (nested)
        return ReportError("Unterminated List");
    return true;
}

// Decides by the first character alone: "-x" counts as a literal, while ".5" does not and would be
// looked up as a define.
bool DescParser::IsLiteralValue(const std::string& text)
{
    if (text.empty())
        return false;
    const char c = text[0];
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || IsQuote(c);
}

// Text that does not begin with a quote is returned unchanged. Otherwise only the kind of quote it
// begins with is affected: "a""b" loses its outer quotes and one of the middle pair, leaving a"b.
std::string DescParser::StripQuotes(const std::string& text)
{
    if (text.empty() || !IsQuote(text[0]))
        return text;
    const char quote = text[0];
    std::string result;
    result.reserve(text.size());
    bool previousWasQuote = false;
    for (char c : text) {
        // In each run of quote characters the first is dropped and the rest kept.
        if (c == quote && !previousWasQuote) {
            previousWasQuote = true;
            continue;
        }
        previousWasQuote = c == quote;
        result += c;
    }
    return result;
}

bool DescParser::ResolveList(const ListDataElement* source, ListDataElement* target)
{
    // Starts at 1 because the target is itself one level of list.
    return ResolveListAt(source, target, 1);
}

// Builds a resolved copy of `source`. The target is cleared first, so the two must be different
// lists. After a failure the target holds the elements resolved so far.
bool DescParser::ResolveListAt(const ListDataElement* source, ListDataElement* target, int depth)
{
    target->mElementVector.clear();
    target->mElementVector.reserve(source->mElementVector.size());
    for (const auto& element : source->mElementVector) {
        if (element->mIsList) {
            if (depth >= kMaxListDepth)
                return ReportError(kTooDeep);
            auto child = std::make_unique<ListDataElement>();
            ListDataElement* childList = child.get();
            target->mElementVector.push_back(std::move(child));
            if (!ResolveListAt(static_cast<const ListDataElement*>(element.get()), childList,
                               depth + 1))
                return false;
            continue;
        }
        const std::string& text = static_cast<const SingleDataElement*>(element.get())->mString;
        if (text.empty())
            continue;
        // Tested before IsLiteralValue, which also accepts quoted text but would lead to a copy
        // with the quotes still on.
        if (IsQuote(text[0])) {
            target->mElementVector.push_back(
                std::make_unique<SingleDataElement>(StripQuotes(text)));
        } else if (IsLiteralValue(text)) {
            target->mElementVector.push_back(element->Duplicate());
        } else {
            const DataElement* define = FindDefine(text);
            if (define == nullptr)
                return ReportError("Unable to Dereference \"" + text + "\"");
            // Defines that hold lists of defines must not grow the nesting without bound.
            if (depth + ListDepth(define) > kMaxListDepth)
                return ReportError(kTooDeep);
            // The value goes in as a single element, so a list define becomes a nested list and is
            // not spliced into this one. Its contents are copied as stored, without another round
            // of lookups.
            target->mElementVector.push_back(define->Duplicate());
        }
    }
    return true;
}

// A define takes precedence over the text itself, and an unknown name is returned as plain text,
// where ResolveList would report an error. Lists, and defines that hold lists, give false with an
// empty result and no message.
bool DescParser::DataToString(const DataElement* element, std::string* out)
{
    out->clear();
    if (element->mIsList)
        return false;
    const std::string& text = static_cast<const SingleDataElement*>(element)->mString;
    const DataElement* define = FindDefine(text);
    if (define == nullptr) {
        *out = StripQuotes(text);
        return true;
    }
    if (define->mIsList)
        return false;
    *out = StripQuotes(static_cast<const SingleDataElement*>(define)->mString);
    return true;
}

// A list written in place is resolved element by element; a single value must name a define that
// holds a list, and that list is taken as stored. A missing or non-list define gives false without
// setting an error.
bool DescParser::DataToList(const DataElement* element, ListDataElement* out)
{
    if (element->mIsList)
        return ResolveList(static_cast<const ListDataElement*>(element), out);
    const DataElement* define = FindDefine(static_cast<const SingleDataElement*>(element)->mString);
    if (define == nullptr || !define->mIsList)
        return false;
    *out = *static_cast<const ListDataElement*>(define);
    return true;
}

bool DescParser::DataToStringVector(const DataElement* element, std::vector<std::string>* out)
{
    out->clear();
    return DataToStringVectorInto(element, out);
}

// Accepts a list written in place or the name of a list define, and requires it to be flat: one
// nested list clears the output and fails. Only lists written in place are resolved here; a
// define's texts are returned as stored, including any quotes.
bool DescParser::DataToStringVectorInto(const DataElement* element, std::vector<std::string>* out)
{
    out->clear();
    // Declared outside the branches because `list` may point to it until the loop below ends.
    ListDataElement resolved;
    const ListDataElement* list = nullptr;
    if (!element->mIsList) {
        const std::string& name = static_cast<const SingleDataElement*>(element)->mString;
        const DataElement* define = FindDefine(name);
        if (define == nullptr)
            return ReportError("Unable to Dereference \"" + name + "\"");
        if (!define->mIsList)
            return false;
        list = static_cast<const ListDataElement*>(define);
    } else {
        if (!ResolveList(static_cast<const ListDataElement*>(element), &resolved))
            return false;
        list = &resolved;
    }
    out->reserve(list->mElementVector.size());
    for (const auto& item : list->mElementVector) {
        if (item->mIsList) {
            out->clear();
            return false;
        }
        out->push_back(static_cast<const SingleDataElement*>(item.get())->mString);
    }
    return true;
}

// Stops at the first text that StringToInt rejects. The numbers converted before it stay in `out`,
// so the result is complete only when this returns true.
bool DescParser::DataToIntVector(const DataElement* element, std::vector<int>* out)
{
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVectorInto(element, &texts))
        return false;
    for (const std::string& text : texts) {
        int value = 0;
        if (!StringToInt(text, &value))
            return false;
        out->push_back(value);
    }
    return true;
}

bool DescParser::DataToDoubleVector(const DataElement* element, std::vector<double>* out)
{
    out->clear();
    std::vector<std::string> texts;
    if (!DataToStringVectorInto(element, &texts))
        return false;
    for (const std::string& text : texts) {
        double value = 0.0;
        StringToDouble(text, &value);
        out->push_back(value);
    }
    return true;
}

// Writes an element back as text, recursing into lists: a list of a and the list of b and c
// becomes (a, (b, c)). Single values appear as stored, with no quotes or escapes added, and an
// empty list gives ().
std::string DescParser::DataElementToString(const DataElement* element)
{
    if (!element->mIsList)
        return static_cast<const SingleDataElement*>(element)->mString;
    std::string text = "(";
    const auto& elements = static_cast<const ListDataElement*>(element)->mElementVector;
    for (size_t i = 0; i < elements.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += DataElementToString(elements[i].get());
    }
    return text + ")";
}

} // namespace Kite
