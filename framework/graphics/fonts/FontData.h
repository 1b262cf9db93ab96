#pragma once

#include "framework/formats/DescParser.h"
#include "framework/graphics/Color.h"
#include "framework/graphics/fonts/FontDescriptorLayer.h"

#include <atomic>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace Kite {

class Image;
class FontHost;

// The parsed font descriptor of an image font: its layers, character map and defines, shared
// by every image font made from it (the last one deletes it). Errors in a descriptor are
// shown in a popup of the application and leave the data uninitialised, so that fonts made
// from it measure 0 and draw nothing.
class FontData : public DescParser
{
public:
    FontData();
    ~FontData() override;

    // Reads a descriptor; false at once when already loaded.
    bool Load(FontHost* app, const std::string& path);
    // The older form: one layer cut from `image` (not owned, kept alive by the caller) by a
    // text file of character widths. A width file with a missing or negative number is
    // refused. False at once when already loaded.
    bool LoadFromImageStrip(Image* image, const std::string& path);

    bool HandleCommand(ListDataElement* command) override;
    // Shows the error header, the message and the command being handled in a popup of the
    // application (when there is one); always false.
    bool ReportError(const std::string& message) override;

    // A colour argument: a packed number 0xAARRGGBB (alpha 0 read as 255) or a list of four
    // factors of 255. False for anything else.
    bool GetColor(const DataElement* element, Color* color);

    // The named layer (upper-cased); null when there is none.
    FontDescriptorLayer* FindLayer(const std::string& name);

    bool mInitialized = false;
    std::atomic<int> mRefCount{0};
    FontHost* mApp = nullptr;
    int mDefaultPointSize = 0;
    unsigned char mCharMap[256];
    std::list<FontDescriptorLayer> mFontLayerList; // in the order of creation
    std::map<std::string, FontDescriptorLayer*> mFontLayerMap;
    std::string mSourceFile;
    std::string mFontErrorHeader;

private:
    struct CommandState;
    bool Dispatch(const std::string& name, std::vector<DataElement*>& params, CommandState& state);
    FontDescriptorLayer* GetLayerParam(const DataElement* element, CommandState& state);
    bool GetIntParam(const DataElement* element, int* value, CommandState& state);
    // A list of exactly two numbers.
    bool GetPointParam(const DataElement* element, Point* value, CommandState& state);
    bool GetCharParam(const std::string& text, unsigned char* value, CommandState& state);
    bool CmdDefine(std::vector<DataElement*>& params, CommandState& state);
    bool CmdCreateHorzSpanRectList(std::vector<DataElement*>& params, CommandState& state);
    bool CmdSetCharMap(std::vector<DataElement*>& params, CommandState& state);
    bool CmdCreateLayer(std::vector<DataElement*>& params, CommandState& state, bool copy);
    bool CmdLayerTags(std::vector<DataElement*>& params, CommandState& state, bool required);
    bool CmdLayerSetImage(std::vector<DataElement*>& params, CommandState& state);
    bool CmdLayerSetImageMap(std::vector<DataElement*>& params, CommandState& state);
    // The commands that set one value per character from two parallel lists.
    bool CmdLayerCharValues(const std::string& name, std::vector<DataElement*>& params,
                            CommandState& state);
    bool CmdLayerSingleValue(const std::string& name, std::vector<DataElement*>& params,
                             CommandState& state);
    // Reads the two lists of a per-character command; false (with the state marked) when
    // either list is unusable or their lengths differ.
    bool GetParallelLists(const DataElement* keys, const DataElement* values,
                          std::vector<std::string>* keyTexts, ListDataElement* valueList,
                          CommandState& state);
    // A resolved name in the descriptor's folder; false when it leaves the data root.
    bool ResolveImagePath(const std::string& name, std::string* path) const;
    bool ReadWidthFile(const std::string& path, FontDescriptorLayer* layer, int imageHeight);
};

} // namespace Kite
