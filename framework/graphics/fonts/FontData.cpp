/*
 * Builds a font's layers, character map and defines, either from a descriptor made of commands or
 * from an image strip with a text file of widths. Descriptor commands arrive at HandleCommand and
 * go through Dispatch to a handler, which in most cases finds its layer by name and writes into
 * it. Helpers mark bad parameters in a state that lives for one command, and HandleCommand turns
 * the marks into a message. Order matters: a layer must be created before it is named, and given
 * its image before its image map. Once either way of loading has succeeded, both refuse to run
 * again.
 */
#include "framework/graphics/fonts/FontData.h"

#include "framework/graphics/fonts/FontHost.h"
#include "framework/graphics/fonts/FontImageSource.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "platform/files/PathResolver.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <memory>

namespace Kite {

// HandleCommand makes a fresh state for each command and reads it after Dispatch returns, so a
// loop over many entries can mark a bad one and carry on with the rest.
struct FontData::CommandState
{
    bool mParamError = false;   // reported as "Invalid Paramater Type"
    bool mSizeMismatch = false; // reported as "List Size Mismatch" unless a parameter error
};

namespace {

// A width file is a few hundred bytes; anything far larger is not one.
constexpr long kMaxWidthFileBytes = 1 << 20;

bool FitsInt(int64_t value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

// A NaN fails both comparisons, so it is refused together with values that are too large, and the
// cast to int that follows is defined.
bool FitsInt(double value)
{
    return value >= static_cast<double>(INT_MIN) && value <= static_cast<double>(INT_MAX);
}

// The cast is unchecked: mIsList must be false for the element passed in.
const std::string& TextOf(const DataElement* element)
{
    return static_cast<const SingleDataElement*>(element)->mString;
}

// The components of a '/'-separated path, without empty ones and ".".
std::vector<std::string> Components(const std::string& linuxPath)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= allows a last pass for an empty tail, after which start is size + 1 and the loop
    // ends. For example "a//./b" gives a and b, and an empty path gives nothing.
    while (start <= linuxPath.size()) {
        size_t end = linuxPath.find('/', start);
        if (end == std::string::npos)
            end = linuxPath.size();
        std::string part = linuxPath.substr(start, end - start);
        if (!part.empty() && part != ".")
            parts.push_back(std::move(part));
        start = end + 1;
    }
    return parts;
}

// How many folders a name may climb from `folder` before it leaves the data root. The data
// root is the working directory (the program runs inside it); a descriptor outside it keeps
// its names inside its own folder.
int ClimbAllowance(const std::string& folder)
{
    const std::string linuxFolder = Platform::ToLinuxPath(folder);
    const std::vector<std::string> parts = Components(linuxFolder);
    // For an absolute folder only the components below the working directory count: with the root
    // /data/game, the folder /data/game/fonts/big allows 2 climbs.
    if (!linuxFolder.empty() && linuxFolder[0] == '/') {
        const std::string root = Platform::WorkingDirectory();
        const std::vector<std::string> rootParts = Components(root);
        // The size test must precede std::equal, which reads as many parts as the root has. A ".."
        // in the folder could lead out again after a matching prefix, so it rules the folder out.
        const bool inside =
            !root.empty() && parts.size() >= rootParts.size() &&
            std::equal(rootParts.begin(), rootParts.end(), parts.begin()) &&
            std::none_of(parts.begin(), parts.end(), [](const auto& p) { return p == ".."; });
        return inside ? static_cast<int>(parts.size() - rootParts.size()) : 0;
    }
    // A relative folder allows its net depth: fonts/../images gives 1. Once the count dips below
    // zero the folder has left the root, and the allowance is 0 whatever follows.
    int depth = 0;
    for (const std::string& part : parts) {
        depth += part == ".." ? -1 : 1;
        if (depth < 0)
            return 0;
    }
    return depth;
}

// True when `name` (from a descriptor) names a file inside the data root when taken in
// `folder`: not absolute, and never climbing above the root.
bool StaysInsideDataRoot(const std::string& name, const std::string& folder)
{
    const std::string linuxName = Platform::ToLinuxPath(name);
    // The drive letter form, such as "C:", is looked for in the name as written, and the leading
    // slash in the converted one.
    if (linuxName.empty() || linuxName[0] == '/' || (name.size() >= 2 && name[1] == ':'))
        return false;
    // The depth is tested after every part, not just at the end. From the folder fonts (allowance
    // 1), ../images/a passes, while ../../fonts/a reaches -1 at its second part and is refused
    // although it would come back down.
    int depth = ClimbAllowance(folder);
    for (const std::string& part : Components(linuxName)) {
        depth += part == ".." ? -1 : 1;
        if (depth < 0)
            return false;
    }
    return true;
}

// A reader of the legacy width file's numbers, as the C library's "%d" and "%1s" read them,
// but refusing what those leave undefined.
class WidthFileReader
{
public:
    explicit WidthFileReader(std::string text) : mText(std::move(text)) {}

    // Blanks are skipped first, so trailing spaces and newlines count as the end of the text.
    bool AtEnd()
    {
        SkipBlanks();
        return mPosition >= mText.size();
    }
    // Call this only after AtEnd has returned false, because the position is not tested here.
    // Exactly one character is taken, even a digit: "512" reads as the character 5 followed by the
    // number 12.
    unsigned char NextChar()
    {
        SkipBlanks();
        return static_cast<unsigned char>(mText[mPosition++]);
    }
    // An optional sign and at least one digit, within an int.
    bool NextNumber(int* value)
    {
        SkipBlanks();
        bool negative = false;
        if (mPosition < mText.size() && (mText[mPosition] == '-' || mText[mPosition] == '+'))
            negative = mText[mPosition++] == '-';
        int64_t number = 0;
        size_t digits = 0;
        while (mPosition < mText.size() &&
               std::isdigit(static_cast<unsigned char>(mText[mPosition]))) {
            number = number * 10 + (mText[mPosition++] - '0');
            // The magnitude may reach INT_MAX + 1 because INT_MIN needs it; the range test after
            // the sign is applied refuses that magnitude when positive. Stopping here also keeps a
            // long run of digits from overflowing the 64-bit sum.
            if (number > int64_t{INT_MAX} + 1)
                return false;
            ++digits;
        }
        if (negative)
            number = -number;
        // A lone sign, or text that is not a number, leaves digits at 0 and fails.
        if (digits == 0 || !FitsInt(number))
            return false;
        *value = static_cast<int>(number);
        return true;
    }

private:
    void SkipBlanks()
    {
        while (mPosition < mText.size() &&
               std::isspace(static_cast<unsigned char>(mText[mPosition])))
            ++mPosition;
    }

    std::string mText;
    size_t mPosition = 0;
};

// Reads block by block and gives up once the text passes the limit, so no more than one block
// beyond it is ever held. After a failure the text may contain part of the file.
bool ReadWholeFile(const std::string& path, std::string* text)
{
    FILE* file = Platform::OpenFile(path, "r");
    if (file == nullptr)
        return false;
    text->clear();
    char buffer[4096];
    bool ok = true;
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
        text->append(buffer, got);
        if (text->size() > static_cast<size_t>(kMaxWidthFileBytes)) {
            ok = false;
            break;
        }
    }
    std::fclose(file);
    return ok;
}

} // namespace

FontData::FontData()
{
    // The map starts as the identity, so a character that is never remapped stands for itself.
    for (int i = 0; i < 256; ++i)
        mCharMap[i] = static_cast<unsigned char>(i);
}

FontData::~FontData() = default;

bool FontData::Load(FontHost* app, const std::string& path)
{
    if (mInitialized)
        return false;
    mApp = app;
    // ReportError quotes the current line when there is one, so it is emptied here to keep an
    // error raised before the first command from quoting an old line.
    mCurrentLine.clear();
    // The header and the source file must be set before parsing starts: ReportError begins its
    // text with the first, and ResolveImagePath takes the image folder from the second.
    mFontErrorHeader = "Font Descriptor Error in " + path + "\r\n";
    mSourceFile = path;
    mInitialized = LoadDescriptor(path);
    return mInitialized;
}

bool FontData::ReportError(const std::string& message)
{
    std::string text = mFontErrorHeader + message;
    if (!mCurrentLine.empty())
        text += " on Line " + FormatString("%d:\r\n\r\n", mCurrentLineNum) + mCurrentLine;
    if (mApp != nullptr)
        mApp->Popup(text);
    return false;
}

FontDescriptorLayer* FontData::FindLayer(const std::string& name)
{
    // CmdCreateLayer stores names upper-cased, so the lookup ignores case.
    const auto it = mFontLayerMap.find(StringToUpper(name));
    return it == mFontLayerMap.end() ? nullptr : it->second;
}

bool FontData::GetColor(const DataElement* element, Color* color)
{
    if (!element->mIsList) {
        int packed = 0;
        if (!StringToInt(TextOf(element), &packed))
            return false;
        *color = Color::FromARGB(static_cast<uint32_t>(packed));
        // The number 255 is 0x000000FF, whose alpha is 0, so it becomes an opaque colour. A fully
        // transparent colour can therefore only be written in the list form.
        if (color->mAlpha == 0)
            color->mAlpha = 255;
        return true;
    }
    std::vector<double> factors;
    if (!DataToDoubleVector(element, &factors) || factors.size() != 4)
        return false;
    int components[4];
    for (int i = 0; i < 4; ++i) {
        // The product is truncated, not rounded: 0.5 gives 127.5 and is stored as 127. Factors
        // outside 0 to 1 are accepted as long as the product fits an int.
        const double value = factors[static_cast<size_t>(i)] * 255.0;
        if (!FitsInt(value))
            return false;
        components[i] = static_cast<int>(value);
    }
    *color = Color(components[0], components[1], components[2], components[3]);
    return true;
}

bool FontData::HandleCommand(ListDataElement* command)
{
    auto& elements = command->mElementVector;
    // The first element is the command's name and the others are its parameters. The parameter
    // pointers are borrowed from the command and must not be kept beyond this call.
    const std::string name = StringToUpper(TextOf(elements.front().get()));
    std::vector<DataElement*> params;
    for (size_t i = 1; i < elements.size(); ++i)
        params.push_back(elements[i].get());

    CommandState state;
    // The marks take precedence over the result. A false result without a mark comes from a
    // handler that has already reported its own error or from a failed list resolution.
    const bool done = Dispatch(name, params, state);
    if (state.mParamError)
        return ReportError("Invalid Paramater Type");
    if (state.mSizeMismatch)
        return ReportError("List Size Mismatch");
    return done;
}

bool FontData::Dispatch(const std::string& name, std::vector<DataElement*>& params,
                        CommandState& state)
{
    struct Command
    {
        const char* mName;
        size_t mParams;
    };
    static const Command kCommands[] = {
        {"DEFINE", 2},
        {"CREATEHORZSPANRECTLIST", 3},
        {"SETDEFAULTPOINTSIZE", 1},
        {"SETCHARMAP", 2},
        {"CREATELAYER", 1},
        {"CREATELAYERFROM", 2},
        {"LAYERREQUIRETAGS", 2},
        {"LAYEREXCLUDETAGS", 2},
        {"LAYERPOINTRANGE", 3},
        {"LAYERSETPOINTSIZE", 2},
        {"LAYERSETHEIGHT", 2},
        {"LAYERSETIMAGE", 2},
        {"LAYERSETDRAWMODE", 2},
        {"LAYERSETCOLORMULT", 2},
        {"LAYERSETCOLORADD", 2},
        {"LAYERSETASCENT", 2},
        {"LAYERSETASCENTPADDING", 2},
        {"LAYERSETLINESPACINGOFFSET", 2},
        {"LAYERSETOFFSET", 2},
        {"LAYERSETCHARWIDTHS", 3},
        {"LAYERSETSPACING", 2},
        {"LAYERSETIMAGEMAP", 3},
        {"LAYERSETCHAROFFSETS", 3},
        {"LAYERSETKERNINGPAIRS", 3},
        {"LAYERSETBASEORDER", 2},
        {"LAYERSETCHARORDERS", 3},
    };
    // The table holds upper-case names, which match because HandleCommand upper-cases the name
    // first.
    const auto* command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                       [&](const Command& c) { return name == c.mName; });
    if (command == std::end(kCommands))
        return ReportError("Unknown Command");
    // The count is checked once here, so the handlers index params without testing its size. A new
    // command needs both a table entry and a branch below.
    if (params.size() != command->mParams)
        return ReportError("Invalid Number of Parameters");

    if (name == "DEFINE")
        return CmdDefine(params, state);
    if (name == "CREATEHORZSPANRECTLIST")
        return CmdCreateHorzSpanRectList(params, state);
    if (name == "SETDEFAULTPOINTSIZE")
        return GetIntParam(params[0], &mDefaultPointSize, state);
    if (name == "SETCHARMAP")
        return CmdSetCharMap(params, state);
    if (name == "CREATELAYER" || name == "CREATELAYERFROM")
        return CmdCreateLayer(params, state, name == "CREATELAYERFROM");
    if (name == "LAYERREQUIRETAGS" || name == "LAYEREXCLUDETAGS")
        return CmdLayerTags(params, state, name == "LAYERREQUIRETAGS");
    if (name == "LAYERSETIMAGE")
        return CmdLayerSetImage(params, state);
    if (name == "LAYERSETIMAGEMAP")
        return CmdLayerSetImageMap(params, state);
    // What is left with three parameters sets widths, offsets, kerning pairs or orders per
    // character. The image map also has three, so it must be picked out before this test; the
    // point range has three too, but they are a layer and two plain numbers.
    if (command->mParams == 3 && name != "LAYERPOINTRANGE")
        return CmdLayerCharValues(name, params, state);
    return CmdLayerSingleValue(name, params, state);
}

FontDescriptorLayer* FontData::GetLayerParam(const DataElement* element, CommandState& state)
{
    FontDescriptorLayer* layer = element->mIsList ? nullptr : FindLayer(TextOf(element));
    if (layer == nullptr) {
        // An unknown name gets its own message here in addition to the one that the mark causes; a
        // list in place of a name gets only the latter.
        if (!element->mIsList)
            ReportError("Undefined Layer");
        state.mParamError = true;
    }
    return layer;
}

// The mark is set here, so a caller only has to return false and leave the reporting to
// HandleCommand.
bool FontData::GetIntParam(const DataElement* element, int* value, CommandState& state)
{
    if (element->mIsList || !StringToInt(TextOf(element), value)) {
        state.mParamError = true;
        return false;
    }
    return true;
}

bool FontData::GetPointParam(const DataElement* element, Point* value, CommandState& state)
{
    std::vector<int> xy;
    if (!DataToIntVector(element, &xy) || xy.size() != 2) {
        state.mParamError = true;
        return false;
    }
    *value = Point(xy[0], xy[1]);
    return true;
}

bool FontData::GetCharParam(const std::string& text, unsigned char* value, CommandState& state)
{
    // One byte is required. It is returned unsigned so that it can index the 256-entry tables
    // directly, where a negative char could not.
    if (text.size() != 1) {
        state.mParamError = true;
        return false;
    }
    *value = static_cast<unsigned char>(text[0]);
    return true;
}

bool FontData::CmdDefine(std::vector<DataElement*>& params, CommandState& state)
{
    if (params[0]->mIsList || IsLiteralValue(TextOf(params[0]))) {
        state.mParamError = true;
        return false;
    }
    const std::string name = StringToUpper(TextOf(params[0]));
    // The old define goes before the new value is resolved, so a definition cannot pick up its own
    // previous value. If a list then fails to resolve, the name stays undefined.
    mDefineMap.erase(name);
    std::unique_ptr<DataElement> value;
    if (params[1]->mIsList) {
        auto resolved = std::make_unique<ListDataElement>();
        if (!ResolveList(static_cast<ListDataElement*>(params[1]), resolved.get()))
            return false;
        value = std::move(resolved);
    } else if (const DataElement* other = FindDefine(TextOf(params[1]))) {
        // The other define is copied now rather than looked up at use, so redefining it later does
        // not change this one.
        value = other->Duplicate();
    } else {
        value = params[1]->Duplicate();
    }
    mDefineMap[name] = std::move(value);
    return true;
}

bool FontData::CmdCreateHorzSpanRectList(std::vector<DataElement*>& params, CommandState& state)
{
    std::vector<int> rect;
    std::vector<int> widths;
    if (params[0]->mIsList || !DataToIntVector(params[1], &rect) || rect.size() != 4 ||
        !DataToIntVector(params[2], &widths)) {
        state.mParamError = true;
        return false;
    }
    auto list = std::make_unique<ListDataElement>();
    // Each item starts where the previous one ends. The rectangle (10, 0, 99, 12) with the widths
    // 5 and 7 gives (10, 0, 5, 12) and (15, 0, 7, 12); the rectangle's own width is not used. The
    // 64-bit sum cannot wrap before the range test sees it.
    int64_t x = rect[0];
    for (int width : widths) {
        if (!FitsInt(x)) {
            state.mParamError = true;
            return false;
        }
        auto item = std::make_unique<ListDataElement>();
        // The numbers go back to text because a define holds elements as the parser reads them.
        // The cast is exact: x was just tested and the others were read as ints.
        for (int64_t number : {x, int64_t{rect[1]}, int64_t{width}, int64_t{rect[3]}})
            item->mElementVector.push_back(
                std::make_unique<SingleDataElement>(FormatString("%d", static_cast<int>(number))));
        list->mElementVector.push_back(std::move(item));
        x += width;
    }
    // The list is stored only when complete, so a failure leaves an earlier define of the same
    // name in place.
    mDefineMap[StringToUpper(TextOf(params[0]))] = std::move(list);
    return true;
}

bool FontData::CmdSetCharMap(std::vector<DataElement*>& params, CommandState& state)
{
    std::vector<std::string> from;
    std::vector<std::string> to;
    if (!DataToStringVector(params[0], &from) || !DataToStringVector(params[1], &to)) {
        state.mParamError = true;
        return false;
    }
    if (from.size() != to.size()) {
        state.mSizeMismatch = true;
        return false;
    }
    // A pair that is not two single characters is marked and skipped, while the other pairs still
    // take effect even though the command as a whole then fails.
    for (size_t i = 0; i < from.size(); ++i) {
        unsigned char source = 0;
        unsigned char target = 0;
        if (GetCharParam(from[i], &source, state) && GetCharParam(to[i], &target, state))
            mCharMap[source] = target;
    }
    return !state.mParamError;
}

bool FontData::CmdCreateLayer(std::vector<DataElement*>& params, CommandState& state, bool copy)
{
    if (params[0]->mIsList) {
        state.mParamError = true;
        return false;
    }
    FontDescriptorLayer* source = nullptr;
    // The source is looked up before the list grows, so an unknown source adds no layer.
    if (copy && (source = GetLayerParam(params[1], state)) == nullptr)
        return false;
    // A std::list does not move its elements when it grows, so copying from a layer of the same
    // list works and the pointers in mFontLayerMap stay valid. Another container would break both.
    if (source != nullptr)
        mFontLayerList.emplace_back(*source);
    else
        mFontLayerList.emplace_back(this);
    const std::string name = StringToUpper(TextOf(params[0]));
    // A second layer of a used name is kept, unnamed; the name stays with the first.
    if (mFontLayerMap.count(name) != 0) {
        // The command still counts as done. Later commands that use the name reach the first
        // layer.
        ReportError("Layer Already Exists");
        return true;
    }
    mFontLayerMap[name] = &mFontLayerList.back();
    return true;
}

bool FontData::CmdLayerTags(std::vector<DataElement*>& params, CommandState& state, bool required)
{
    FontDescriptorLayer* layer = GetLayerParam(params[0], state);
    if (layer == nullptr)
        return false;
    std::vector<std::string> tags;
    if (!DataToStringVector(params[1], &tags)) {
        state.mParamError = true;
        return false;
    }
    auto& list = required ? layer->mRequiredTags : layer->mExcludedTags;
    // Tags are appended, so repeated commands for one layer add up instead of replacing each
    // other.
    for (const std::string& tag : tags)
        list.push_back(StringToUpper(tag));
    return true;
}

bool FontData::ResolveImagePath(const std::string& name, std::string* path) const
{
    // The path is filled in even when the result is false, so the result must be tested before the
    // path is used.
    const std::string folder = GetDirectoryPart(mSourceFile);
    *path = ResolvePathFrom(name, folder);
    return StaysInsideDataRoot(name, folder);
}

bool FontData::CmdLayerSetImage(std::vector<DataElement*>& params, CommandState& state)
{
    FontDescriptorLayer* layer = GetLayerParam(params[0], state);
    if (layer == nullptr)
        return false;
    std::string name;
    if (!DataToString(params[1], &name)) {
        state.mParamError = true;
        return false;
    }
    std::string path;
    SharedImageHandle image;
    bool isNew = false;
    // A name that leaves the data root skips the load and ends in the same failure as an image
    // that cannot be loaded.
    if (ResolveImagePath(name, &path))
        image = FontImageSource::GetSharedImage(mApp, path, &isNew);
    MemoryImage* picture = image.GetMemoryImage();
    if (picture == nullptr)
        return ReportError("Failed to Load Image");
    // Only an image loaded just now: one another font shares is left as it is.
    if (isNew)
        picture->ConvertToPalette();
    // Assigned last, so a failed command leaves the layer's earlier image in place.
    layer->mImage = image;
    return true;
}

bool FontData::GetParallelLists(const DataElement* keys, const DataElement* values,
                                std::vector<std::string>* keyTexts, ListDataElement* valueList,
                                CommandState& state)
{
    if (!DataToStringVector(keys, keyTexts) || !DataToList(values, valueList)) {
        state.mParamError = true;
        return false;
    }
    // Entry i of one list belongs to entry i of the other. After a true result, an index valid in
    // one is valid in both.
    if (keyTexts->size() != valueList->mElementVector.size()) {
        state.mSizeMismatch = true;
        return false;
    }
    return true;
}

bool FontData::CmdLayerSetImageMap(std::vector<DataElement*>& params, CommandState& state)
{
    FontDescriptorLayer* layer = GetLayerParam(params[0], state);
    if (layer == nullptr)
        return false;
    // The image has to be set first because its size limits the rectangles.
    const MemoryImage* image = layer->GetImage();
    if (image == nullptr)
        return ReportError("Layer image not set");
    std::vector<std::string> chars;
    ListDataElement rects;
    if (!GetParallelLists(params[1], params[2], &chars, &rects, state))
        return false;
    // A bad character or a malformed rectangle is marked and skipped, but a rectangle outside the
    // image ends the command at once. Rectangles stored before that stay, and the default height
    // is not updated.
    for (size_t i = 0; i < chars.size(); ++i) {
        unsigned char c = 0;
        std::vector<int> r;
        if (!GetCharParam(chars[i], &c, state))
            continue;
        if (!DataToIntVector(rects.mElementVector[i].get(), &r) || r.size() != 4) {
            state.mParamError = true;
            continue;
        }
        // A rectangle of negative size would let later glyphs start outside the image.
        if (r[0] < 0 || r[1] < 0 || r[2] < 0 || r[3] < 0 || int64_t{r[0]} + r[2] > image->mWidth ||
            int64_t{r[1]} + r[3] > image->mHeight)
            return ReportError("Image rectangle out of bounds");
        // A rectangle may touch the image's edge: in an image 64 wide, x 60 with width 4 gets here
        // and width 5 does not.
        layer->mCharData[c].mImageRect = Rect(r[0], r[1], r[2], r[3]);
    }
    // The default height is the lowest glyph bottom, offsets included: heights 10 and 12 with y
    // offsets 3 and 0 give 13. It covers the whole layer, not just the characters of this command.
    // Offsets changed later do not count until the command runs again.
    int64_t defaultHeight = 0;
    for (const FontCharData& data : layer->mCharData)
        defaultHeight = std::max(defaultHeight, int64_t{data.mImageRect.mHeight} + data.mOffset.mY);
    if (!FitsInt(defaultHeight)) {
        state.mParamError = true;
        return false;
    }
    layer->mDefaultHeight = static_cast<int>(defaultHeight);
    return !state.mParamError;
}

bool FontData::CmdLayerCharValues(const std::string& name, std::vector<DataElement*>& params,
                                  CommandState& state)
{
    FontDescriptorLayer* layer = GetLayerParam(params[0], state);
    if (layer == nullptr)
        return false;
    std::vector<std::string> keys;
    ListDataElement values;
    if (!GetParallelLists(params[1], params[2], &keys, &values, state))
        return false;
    const bool kerning = name == "LAYERSETKERNINGPAIRS";
    const bool offsets = name == "LAYERSETCHAROFFSETS";
    for (size_t i = 0; i < keys.size(); ++i) {
        const DataElement* value = values.mElementVector[i].get();
        // A kerning key is a pair such as "AV": the first character selects the glyph's data and
        // the second the entry in its kerning offsets.
        if (kerning && keys[i].size() != 2) {
            state.mParamError = true;
            continue;
        }
        unsigned char c = 0;
        if (!GetCharParam(kerning ? keys[i].substr(0, 1) : keys[i], &c, state))
            continue;
        FontCharData& data = layer->mCharData[c];
        if (offsets) {
            // The result can be ignored because a failure marks the state, which decides the
            // return value below.
            GetPointParam(value, &data.mOffset, state);
            continue;
        }
        int number = 0;
        if (!GetIntParam(value, &number, state))
            continue;
        // Dispatch sends four commands here and the offsets are already handled, so the last
        // branch can only be the character orders.
        if (kerning)
            data.mKerningOffsets[static_cast<unsigned char>(keys[i][1])] =
                static_cast<int8_t>(number);
        else if (name == "LAYERSETCHARWIDTHS")
            data.mWidth = number;
        else
            data.mOrder = number;
    }
    return !state.mParamError;
}

bool FontData::CmdLayerSingleValue(const std::string& name, std::vector<DataElement*>& params,
                                   CommandState& state)
{
    FontDescriptorLayer* layer = GetLayerParam(params[0], state);
    if (layer == nullptr)
        return false;
    // Colours, offsets and the point range come first because their arguments are not one plain
    // integer, which the code further down expects.
    if (name == "LAYERSETCOLORMULT" || name == "LAYERSETCOLORADD") {
        Color color;
        if (!GetColor(params[1], &color)) {
            state.mParamError = true;
            return false;
        }
        (name == "LAYERSETCOLORMULT" ? layer->mColorMult : layer->mColorAdd) = color;
        return true;
    }
    if (name == "LAYERSETOFFSET")
        return GetPointParam(params[1], &layer->mOffset, state);
    if (name == "LAYERPOINTRANGE") {
        int low = 0;
        int high = 0;
        // Both ends are read before either is stored, so a bad second number leaves the old range
        // intact.
        if (!GetIntParam(params[1], &low, state) || !GetIntParam(params[2], &high, state))
            return false;
        layer->mMinPointSize = low;
        layer->mMaxPointSize = high;
        return true;
    }
    int value = 0;
    if (!GetIntParam(params[1], &value, state))
        return false;
    if (name == "LAYERSETDRAWMODE") {
        // Only the modes 0 and 1 are accepted; another number leaves the layer's mode unchanged.
        if (value != 0 && value != 1) {
            state.mParamError = true;
            return false;
        }
        layer->mDrawMode = value;
    } else if (name == "LAYERSETPOINTSIZE") {
        layer->mPointSize = value;
    } else if (name == "LAYERSETHEIGHT") {
        layer->mHeight = value;
    } else if (name == "LAYERSETASCENT") {
        layer->mAscent = value;
    } else if (name == "LAYERSETASCENTPADDING") {
        layer->mAscentPadding = value;
    } else if (name == "LAYERSETLINESPACINGOFFSET") {
        layer->mLineSpacingOffset = value;
    } else if (name == "LAYERSETSPACING") {
        layer->mSpacing = value;
    } else {
        // Only LAYERSETBASEORDER is left here. A new command with one integer needs its own branch
        // above, or it would silently set the base order.
        layer->mBaseOrder = value;
    }
    return true;
}

bool FontData::LoadFromImageStrip(Image* image, const std::string& path)
{
    if (mInitialized)
        return false;
    // The layer is filled locally and joins the list only after the width file has been read, so a
    // failed load adds no layer.
    FontDescriptorLayer layer(this);
    layer.mImage = dynamic_cast<MemoryImage*>(image);
    const int imageHeight = image != nullptr ? image->mHeight : 0;
    layer.mDefaultHeight = imageHeight;
    // Only a starting value: the width file's second number replaces it.
    layer.mAscent = imageHeight;
    mSourceFile = path;
    if (!ReadWidthFile(path, &layer, imageHeight))
        return false;
    mFontLayerList.push_back(layer);
    // The map must point at the copy in the list, since the local layer ends with this call.
    mFontLayerMap[""] = &mFontLayerList.back();
    mInitialized = true;
    return true;
}

bool FontData::ReadWidthFile(const std::string& path, FontDescriptorLayer* layer, int imageHeight)
{
    std::string text;
    if (!ReadWholeFile(path, &text))
        return false;
    WidthFileReader reader(std::move(text));
    int spaceWidth = 0;
    // The file opens with the width of a space and the ascent. Only the width must not be
    // negative.
    if (!reader.NextNumber(&spaceWidth) || spaceWidth < 0 || !reader.NextNumber(&layer->mAscent))
        return false;
    // The space has its own number because the reader skips blanks and so can never return a space
    // as a character.
    layer->mCharData[static_cast<unsigned char>(' ')].mWidth = spaceWidth;

    // The glyphs lie side by side in the strip, in the order of the file.
    int64_t x = 0;
    // After the ascent, "A 5 B 7" puts A at x 0 with width 5 and B at x 5 with width 7. A
    // character listed twice keeps its last rectangle, but both widths move x on.
    while (!reader.AtEnd()) {
        const unsigned char c = reader.NextChar();
        int width = 0;
        // The position is tested before it is narrowed to int below; being summed in 64 bits, it
        // cannot wrap unnoticed.
        if (!reader.NextNumber(&width) || width < 0 || !FitsInt(x))
            return false;
        layer->mCharData[c].mImageRect = Rect(static_cast<int>(x), 0, width, imageHeight);
        layer->mCharData[c].mWidth = width;
        x += width;
    }

    // Letters of one case only also draw for the other case.
    for (int upper = 'A'; upper <= 'Z'; ++upper) {
        const int lower = upper - 'A' + 'a';
        // A width of 0 counts as a missing letter. If only "a" has a width, "A" is mapped to it;
        // if both or neither have one, the map is left alone.
        const bool upperHas = layer->mCharData[upper].mWidth != 0;
        const bool lowerHas = layer->mCharData[lower].mWidth != 0;
        if (!upperHas && lowerHas)
            mCharMap[upper] = static_cast<unsigned char>(lower);
        else if (!lowerHas && upperHas)
            mCharMap[lower] = static_cast<unsigned char>(upper);
    }
    return true;
}

} // namespace Kite
