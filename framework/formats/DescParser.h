#pragma once

#include "framework/formats/DataElement.h"
#include "framework/formats/ListDataElement.h"
#include "framework/formats/SingleDataElement.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Kite {

// Reads descriptor files: commands of a name and arguments (plain values, quoted texts,
// parenthesised lists), separated by ';' or the end of a line, with '#' comment lines. Each
// command goes to HandleCommand, which a derived class supplies; the other operations help it
// resolve defines and convert arguments.
class DescParser
{
public:
    // Define name (upper case) to its value; filled by the derived class.
    using DefineMap = std::map<std::string, std::unique_ptr<DataElement>>;

    DescParser();
    virtual ~DescParser();
    DescParser(const DescParser&) = delete;
    DescParser& operator=(const DescParser&) = delete;

    // Stores the text as the error and returns false.
    virtual bool ReportError(const std::string& text);
    // The value of the define `name` (looked up upper-cased); null when there is none.
    virtual DataElement* FindDefine(const std::string& name);
    // One command: its first element is the command name, the others its arguments. False
    // stops the file.
    virtual bool HandleCommand(ListDataElement* command) = 0;

    bool LoadDescriptor(const std::string& fileName);
    bool RunCommandText(const std::string& text);
    bool TokenizeList(const std::string& text, ListDataElement* list, bool nested,
                      size_t* position);

    static bool IsLiteralValue(const std::string& text);
    static std::string StripQuotes(const std::string& text);

    bool ResolveList(const ListDataElement* source, ListDataElement* target);
    bool DataToString(const DataElement* element, std::string* out);
    bool DataToList(const DataElement* element, ListDataElement* out);
    bool DataToStringVector(const DataElement* element, std::vector<std::string>* out);
    bool DataToStringVectorInto(const DataElement* element, std::vector<std::string>* out);
    bool DataToIntVector(const DataElement* element, std::vector<int>* out);
    bool DataToDoubleVector(const DataElement* element, std::vector<double>* out);
    static std::string DataElementToString(const DataElement* element);

    std::string mError;
    // 1-based line on which the current command began; 0 outside a load.
    int mCurrentLineNum = 0;
    // The command being read or handled; empty outside a load.
    std::string mCurrentLine;
    DefineMap mDefineMap;

private:
    bool TokenizeListAt(const std::string& text, ListDataElement* list, bool nested,
                        size_t* position, int depth);
    bool ResolveListAt(const ListDataElement* source, ListDataElement* target, int depth);
};

} // namespace Kite
