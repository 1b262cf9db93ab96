#pragma once

#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

// The attribute `name` of `element` read like atof (ReadLeadingDouble; an empty value gives
// 0.0): true. Without the element or the attribute, *out = defaultValue and false.
bool XmlGetDouble(const tinyxml2::XMLElement* element, const char* name, double defaultValue,
                  double* out);
// The attribute read as a position or a size (ReadLeadingCoordinate): true. Without the
// element or the attribute, *out is left as it was and false.
bool XmlGetCoordinate(const tinyxml2::XMLElement* element, const char* name, int* out);
// *out = the attribute's value and true; false with *out emptied when there is none.
bool XmlGetString(const tinyxml2::XMLElement* element, const char* name, std::string* out);
// *out = the text of the element's first child when that child is a text node, else empty;
// false (with *out emptied) only for a null element.
bool XmlGetText(const tinyxml2::XMLElement* element, std::string* out);

// Empties `document` and fills it from the file at `path`, read through the pack layer (the
// mounted packs first, then the disk). White space in element text is condensed ("<file>
// music/menu </file>" reads "music/menu"); attribute values are kept as written. A file that
// cannot be opened, is larger than 16 MiB, cannot be read whole or is not well-formed (no root
// element: only a declaration or a stray end tag) or takes a shape no game file has (elements
// nested deeper than tinyxml2's 98 levels, an element with more than 1,024 attributes) gives
// false and leaves the document empty.
bool XmlLoadDocument(tinyxml2::XMLDocument* document, const std::string& path);

// True exactly for the word "true" in any mix of cases; " TRUE ", "1" and the empty text are
// false.
bool XmlParseBool(const std::string& text);

} // namespace Kite
