// Feeds arbitrary bytes as a game XML file: the loader reads it through the pack layer's disk
// path and either gives a document or false with an empty one; every attribute then reads
// through the getters as a finite number and as text.
#include "fuzz/FuzzInputFile.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void Visit(const tinyxml2::XMLElement* element, int depth)
{
    for (; element; element = element->NextSiblingElement()) {
        std::string text;
        if (!Kite::XmlGetText(element, &text))
            __builtin_trap();
        for (const tinyxml2::XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
            double value = 0;
            if (!Kite::XmlGetDouble(element, a->Name(), 1.0, &value) || !std::isfinite(value))
                __builtin_trap();
            if (!Kite::XmlGetString(element, a->Name(), &text) || text != a->Value())
                __builtin_trap();
            Kite::XmlParseBool(text);
        }
        if (depth < 64)
            Visit(element->FirstChildElement(), depth + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "input.xml");
    tinyxml2::XMLDocument document;
    if (!Kite::XmlLoadDocument(&document, path)) {
        if (document.FirstChild() != nullptr)
            __builtin_trap();
        return 0;
    }
    // A document that reads has its root element.
    if (document.RootElement() == nullptr)
        __builtin_trap();
    Visit(document.FirstChildElement(), 0);
    return 0;
}
