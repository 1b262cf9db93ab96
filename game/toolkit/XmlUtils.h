#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
class XMLNode;
} // namespace tinyxml2

namespace Kite {

// Where `node` stands, for the log: "XML file <path>, line <n>" in a document XmlLoadDocument
// filled, "<what>, line <n>" in one XmlParseText filled; "XML text, line <n>" otherwise.
std::string XmlWhere(const tinyxml2::XMLNode* node);
// Logs "<XmlWhere(node)>: <message>" as one line: a reader that refuses an element or a value
// says so, and what it did instead, so that whoever edits the data sees why.
void XmlReport(const tinyxml2::XMLNode* node, const std::string& message);

// True when the element has every attribute of `names`; otherwise logs "a <element> without
// "<the first missing>" <instead>" (what the reader does instead: "is skipped") and false.
bool XmlHasAttributes(const tinyxml2::XMLElement* element, std::initializer_list<const char*> names,
                      const char* instead);

// The numbers of attributes are read like atoi and atof (the ReadLeading readers), and each
// value whose text is not wholly a number (IsWholeInt, IsWholeDecimal: "12abc", " 7 ", "1e39"
// for an integer, the empty text) or is beyond the range it is read into is said once in the
// log, with the file, the element's line, the value and the number it is read as.
//
// The attribute read as an int; `missing` without the element or the attribute. A value
// beyond the int range is held at its nearest end.
int XmlReadInt(const tinyxml2::XMLElement* element, const char* name, int missing);
// The attribute read as a float; `missing` without the element or the attribute. A value
// beyond the float range is held at the largest float of its sign.
float XmlReadFloat(const tinyxml2::XMLElement* element, const char* name, float missing);
// The attribute read as a double (an empty value gives 0.0): true. Without the element or the
// attribute, *out = defaultValue and false. A value beyond the double range is held at the
// largest double of its sign.
bool XmlGetDouble(const tinyxml2::XMLElement* element, const char* name, double defaultValue,
                  double* out);
// The attribute read as a position or a size (ReadLeadingCoordinate): true. Without the
// element or the attribute, *out is left as it was and false. A value beyond the coordinate
// range is held at its nearest end.
bool XmlGetCoordinate(const tinyxml2::XMLElement* element, const char* name, int* out);
// The attribute read as a list of numbers (ParseIntList: split at " ;:,.", each piece read as
// an int); empty without the element or the attribute. Each piece that is not wholly a number
// or is beyond the int range is said once in the log as XmlReadInt says it.
std::vector<int> XmlReadIntList(const tinyxml2::XMLElement* element, const char* name);
// Whether the attribute, the path of a file the reader is to open, may be read
// (IsReadableDataFile): a path that leaves the data folder is logged once, with the file and
// line that named it, and the reader answers as for a missing file. False without the element
// or the attribute.
bool XmlMayReadPath(const tinyxml2::XMLElement* element, const char* name);
// *out = the attribute's value and true; false with *out emptied when there is none.
bool XmlGetString(const tinyxml2::XMLElement* element, const char* name, std::string* out);
// *out = the text of the element's first child when that child is a text node, else empty;
// false (with *out emptied) only for a null element.
bool XmlGetText(const tinyxml2::XMLElement* element, std::string* out);

// Empties `document` and fills it from the file at `path`, read through the pack layer (the
// mounted packs first, then the disk). White space in element text is condensed ("<file>
// music/menu </file>" reads "music/menu"); attribute values are kept as written. A path that
// leaves the data root (MayReadDataFile), a file that cannot be opened, is larger than 16 MiB,
// cannot be read whole, is not well-formed (no root element: only a declaration or a stray
// end tag) or takes a shape no game file has (elements nested deeper than tinyxml2's 98
// levels, an element with more than 1,024 attributes) gives false and leaves the document
// empty.
bool XmlLoadDocument(tinyxml2::XMLDocument* document, const std::string& path);
// Empties `document` and fills it from `text` (in the document's own white-space mode) under
// the shape bounds of XmlLoadDocument, which also bound the time of a parse to the text's
// length: false, with the document left empty, for an empty text, a text that is not
// well-formed or has no root element, or one beyond the bounds (also refused: attributes that
// add up to far more than any game file or save holds). A refusal for the shape is logged as
// "<what>, line <n>: ...". Every reader of XML from outside the program parses through this
// or XmlLoadDocument, never tinyxml2 directly.
bool XmlParseText(tinyxml2::XMLDocument* document, std::string_view text, const std::string& what);

// True exactly for the word "true" in any mix of cases; " TRUE ", "1" and the empty text are
// false.
bool XmlParseBool(const std::string& text);

// True exactly when the element has the attribute and its value is "true"; "True", " true",
// "1" and an absent attribute are false. The readers of the shop's data take no other form.
bool XmlAttributeIsTrue(const tinyxml2::XMLElement* element, const char* name);

// field = the attribute read as XmlReadInt reads it when the element has it; else field keeps
// its value.
void XmlReadIntIfPresent(const tinyxml2::XMLElement* element, const char* name, int& field);
// field = the attribute's text when the element has it; else field keeps its value.
void XmlReadTextIfPresent(const tinyxml2::XMLElement* element, const char* name,
                          std::string& field);

// A run of same-named elements: the parent's first child element of that name and the sibling
// nodes after it as long as each is an element of that name; comments between them are passed
// over. The first other node (an element of another name, text) ends the run; it is `end`,
// null when the run lasts to the parent's last child.
struct XmlElementRun
{
    std::vector<const tinyxml2::XMLElement*> elements;
    const tinyxml2::XMLNode* end = nullptr;
};
XmlElementRun XmlReadElementRun(const tinyxml2::XMLElement* parent, const char* name);

} // namespace Kite
