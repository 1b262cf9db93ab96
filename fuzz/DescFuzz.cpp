// Feeds arbitrary bytes to the descriptor parser through the pack layer's disk path, with a
// handler that stores defines and converts every argument the way the font reader does.
#include "framework/formats/DescParser.h"
#include "fuzz/FuzzInputFile.h"

#include <cstddef>
#include <cstdint>

namespace {

// Parses each input once with a fresh parser, so defines stored by one input cannot reach the
// next. HandleCommand either stores a define in the parser's map or runs the converters over the
// arguments. The load's result is ignored, because the line state must be reset on success and
// failure alike.
class FuzzParser : public Kite::DescParser
{
public:
    bool HandleCommand(Kite::ListDataElement* command) override
    {
        auto& elements = command->mElementVector;
        // The shape alone decides, not the command word: three elements with a non-list second one
        // make a define.
        if (elements.size() == 3 && !elements[1]->mIsList) {
            const std::string name =
                static_cast<Kite::SingleDataElement*>(elements[1].get())->mString;
            if (IsLiteralValue(name))
                return ReportError("Bad Define");
            std::unique_ptr<Kite::DataElement> value;
            if (elements[2]->mIsList) {
                auto resolved = std::make_unique<Kite::ListDataElement>();
                if (!ResolveList(static_cast<Kite::ListDataElement*>(elements[2].get()),
                                 resolved.get()))
                    return false;
                value = std::move(resolved);
            } else if (Kite::DataElement* other = FindDefine(
                           static_cast<Kite::SingleDataElement*>(elements[2].get())->mString)) {
                // The map owns its values, so a define naming another gets its own copy.
                value = other->Duplicate();
            } else {
                value = elements[2]->Duplicate();
            }
            std::string upper = name;
            // Only a to z change, so "Big" and "BIG" share one entry and the later value replaces
            // the earlier.
            for (char& c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 'a' + 'A');
            mDefineMap[upper] = std::move(value);
            return true;
        }
        // Starts past the command word. Each argument goes through every converter whatever its
        // type, and a failed conversion does not fail the command.
        for (size_t i = 1; i < elements.size(); ++i) {
            const Kite::DataElement* argument = elements[i].get();
            std::string text;
            std::vector<std::string> strings;
            std::vector<int> ints;
            std::vector<double> doubles;
            Kite::ListDataElement list;
            DataToString(argument, &text);
            DataToList(argument, &list);
            DataToStringVector(argument, &strings);
            DataToIntVector(argument, &ints);
            DataToDoubleVector(argument, &doubles);
            DataElementToString(argument);
        }
        return true;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "input.desc");
    FuzzParser parser;
    parser.LoadDescriptor(path);
    if (parser.mCurrentLineNum != 0 || !parser.mCurrentLine.empty())
        __builtin_trap();
    return 0;
}
