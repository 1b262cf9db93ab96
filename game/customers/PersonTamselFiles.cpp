// The heroine's files: an outfit's "tamsel_config.xml" (her body animations over the records of
// a sequence file, where the treat and the plate sit in each pose, the plate picture, the idle
// wait, the start node and the sort offset) and the animation description file of a pair of
// shoes.
#include "framework/graphics/d3d/D3DTextureLayout.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "framework/util/StringUtils.h"
#include "game/app/CustomerAnimationSet.h"
#include "game/app/ImageManager.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/customers/Treat.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <array>

namespace Kite {

namespace {

// Appended to the folder as it is, so folders are passed without a closing slash.
constexpr const char* kConfigFile = "/tamsel_config.xml";
constexpr const char* kPlateImageId = "TAMSEL_PLATE";
// A shoe file with fewer records than the standing pose's index is no shoe file.
constexpr size_t kLeastShoeRecords = 9;
// Right after her outfit is loaded she waits ten seconds before the first idle animation.
constexpr int kFirstIdleWaitUpdates = 1000;

// The shoe records, in the order of her animations.
constexpr std::array<const char*, PersonTamsel::kAnimationCount> kShoeIds = {
    "ID_SHOES_EAST",       "ID_SHOES_NORTH_EAST",
    "ID_SHOES_NORTH",      "ID_SHOES_NORTH_WEST",
    "ID_SHOES_WEST",       "ID_SHOES_SOUTH_WEST",
    "ID_SHOES_SOUTH",      "ID_SHOES_SOUTH_EAST",
    "ID_SHOES_IDLE",       "ID_SHOES_IDLE_1",
    "ID_SHOES_ZOZU_EAST",  "ID_SHOES_ZOZU_NORTH_EAST",
    "ID_SHOES_ZOZU_NORTH", "ID_SHOES_ZOZU_NORTH_WEST",
    "ID_SHOES_ZOZU_WEST",  "ID_SHOES_ZOZU_SOUTH_WEST",
    "ID_SHOES_ZOZU_SOUTH", "ID_SHOES_ZOZU_SOUTH_EAST",
    "ID_SHOES_ZOZU_IDLE",  "ID_SHOES_ZOZU_IDLE_1"};

// A missing attribute counts as 0, and a value beyond a byte keeps its low eight bits: 300 becomes
// 44.
uint8_t ByteAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    return static_cast<uint8_t>(XmlReadInt(element, name, 0));
}

std::string TextAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    // tinyxml2 returns null for a missing attribute, which a std::string must not be built from.
    const char* value = element->Attribute(name);
    return value ? value : "";
}

// The first record of the sequence file whose "img" is exactly `id`.
const CustomerStatus* FindRecordByImage(const CustomerAnimationSet& set, const std::string& id)
{
    // Empty entries are skipped, and the comparison is exact, including upper and lower case.
    for (const std::shared_ptr<CustomerStatus>& record : set.images)
        if (record && record->img == id)
            return record.get();
    return nullptr;
}

// A cell strip laid out as the record says.
void MakeStrip(MemoryImage& image, const CustomerStatus& record)
{
    // This writes to the image itself, so whoever else shares it sees the same rows and columns.
    // The flag is added to those already set.
    image.mRows = record.rows;
    image.mColumns = record.cols;
    image.mTextureFlags |= kImageFlagPieces64;
}

// The outfit is refused: the log says where and why.
bool RefuseOutfit(const tinyxml2::XMLNode* where, const std::string& why)
{
    XmlReport(where, why + "; the outfit is not loaded");
    // The constant false lets callers report and leave in a single return statement.
    return false;
}

// True when the element's "amount" is `expected`; otherwise the outfit is refused.
bool HasAmount(const tinyxml2::XMLElement* element, int expected)
{
    // A missing "amount" reads as 0 and is therefore refused as well, since callers expect 10 or
    // 20.
    const int amount = XmlReadInt(element, "amount", 0);
    if (amount == expected)
        return true;
    return RefuseOutfit(element, FormatString("<%s> has the amount %d where %d are needed",
                                              element->Name(), amount, expected));
}

// A list of ten poses: "amount" must be 10; the list grows to ten entries, keeping those it has,
// and each child sets the pose of its "id" ("order" above 0: drawn in front). False for another
// amount and at the first id outside the poses, keeping what the children before it set.
bool ReadPoseOffsets(const tinyxml2::XMLElement* element, std::vector<CarryOffset>& offsets)
{
    if (!HasAmount(element, PersonTamsel::kPoseCount))
        return false;
    if (offsets.size() < PersonTamsel::kPoseCount)
        offsets.resize(PersonTamsel::kPoseCount);
    for (const tinyxml2::XMLElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // A child without an "id" sets pose 0. When two children name the same pose, the later one
        // wins.
        const int pose = XmlReadInt(child, "id", 0);
        if (pose < 0 || pose >= PersonTamsel::kPoseCount)
            return RefuseOutfit(child,
                                FormatString("<%s> names the pose %d, outside 0 to %d",
                                             child->Name(), pose, PersonTamsel::kPoseCount - 1));
        offsets[static_cast<size_t>(pose)] =
            CarryOffset{XmlReadInt(child, "ox", 0), XmlReadInt(child, "oy", 0),
                        XmlReadInt(child, "order", 0) > 0};
    }
    return true;
}

} // namespace

MemoryImage* PersonTamsel::LoadHeldImage(const std::string& path, const std::string& id,
                                         std::vector<std::shared_ptr<MemoryImage>>& held)
{
    std::shared_ptr<MemoryImage> image = ImageManager::Instance()->LoadSharedImage(path, id);
    if (image == nullptr)
        return nullptr;
    // The share stored here keeps the image alive; the raw pointer handed back is good as long as
    // `held` keeps it. On null nothing is stored.
    held.push_back(image);
    return image.get();
}

bool PersonTamsel::LoadConfig(std::string folder)
{
    tinyxml2::XMLDocument document;
    // A file that cannot be loaded leaves her as she was, because nothing is reset before
    // ApplyConfig has a document.
    if (!XmlLoadDocument(&document, folder + kConfigFile))
        return false;
    return ApplyConfig(document);
}

bool PersonTamsel::ApplyConfig(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    // This also forgets the plate, the start node and the walk graph. An outfit is therefore set
    // up in the order ApplyConfig, ApplyPlateConfig, then the shoes, which ApplyPlateConfig drops,
    // and PlaceAtDefaultPoint once the start node has been read. Any refusal further down leaves
    // her without her former animations.
    DropAllTreats();
    // The cells are reset before the shares of the images they show are given up.
    Reset();
    mBodyImages.clear();
    animOffsets.clear();
    animFrameRates.clear();

    const tinyxml2::XMLElement* animation = root->FirstChildElement("Animation");
    if (animation == nullptr)
        return RefuseOutfit(root, "no <Animation>");
    if (!HasAmount(animation, kAnimationCount))
        return false;
    CustomerAnimationSet sequence;
    CustomerAnimationSet::LoadAnimationFile(TextAttribute(animation, "sequenceFile").c_str(),
                                            sequence);
    // More than twenty records are accepted, because the children below find theirs by image name
    // and not by place.
    if (sequence.images.size() < kAnimationCount)
        return RefuseOutfit(animation, FormatString("its sequence file holds %zu records where %d "
                                                    "are needed",
                                                    sequence.images.size(), kAnimationCount));

    int children = 0;
    for (const tinyxml2::XMLElement* child = animation->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        // Children are counted before their record is looked up. One without a record passes the
        // count but adds no animation, so those after it move up by one index.
        ++children;
        const std::string id = TextAttribute(child, "idn");
        const CustomerStatus* record = FindRecordByImage(sequence, id);
        if (record == nullptr)
            continue;
        MemoryImage* image = LoadHeldImage(TextAttribute(child, "path"), id, mBodyImages);
        if (image == nullptr) {
            // Recording a screen's image lists loads nothing yet.
            if (ImageManager::Instance()->IsRecording())
                continue;
            return false;
        }
        MakeStrip(*image, *record);
        // The offset, the rate and the cell strip are added together, so one index fits all three.
        // Adding to one of them alone would give later animations the wrong offset or speed.
        animOffsets.push_back(CarryOffset{record->xdec, record->ydec, true});
        animFrameRates.push_back(static_cast<uint8_t>(record->time));
        AddImage(image, record->frames.c_str());
    }
    // Checked after the loop, since the "amount" tested above is only what the file claims.
    if (children != kAnimationCount)
        return RefuseOutfit(animation, FormatString("<Animation> holds %d animations where %d are "
                                                    "needed",
                                                    children, kAnimationCount));

    if (const tinyxml2::XMLElement* config = root->FirstChildElement("Config"))
        if (const tinyxml2::XMLElement* layout = config->FirstChildElement("LayoutOffset")) {
            const int y = XmlReadInt(layout, "y", 0);
            // A line outside her cell is ignored and the former sort offset stays; a missing "y"
            // sets 0.
            if (y >= 0 && y <= GetHeight())
                mSortOffset = y;
        }
    return true;
}

bool PersonTamsel::LoadPlateConfig(std::string folder)
{
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, folder + kConfigFile))
        return false;
    return ApplyPlateConfig(document);
}

bool PersonTamsel::ApplyPlateConfig(const tinyxml2::XMLDocument& document)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return false;
    // Dropped ahead of the checks below, so a refused plate section still leaves her without
    // treat, shoes and plate.
    heldTreat.reset();
    shoes.reset();
    mShoeImages.clear();
    plate.reset();
    mPlateImages.clear();

    const tinyxml2::XMLElement* treat = root->FirstChildElement("TreatDirection");
    if (treat == nullptr || !ReadPoseOffsets(treat, treatOffsets))
        return false;

    const tinyxml2::XMLElement* plateElement = root->FirstChildElement("ConfigPlate");
    if (plateElement == nullptr)
        return false;
    const std::string picture = TextAttribute(plateElement, "image");
    // A missing picture name or a picture that does not load is no failure: she then has no plate,
    // and the code that places and draws it tests for that.
    if (MemoryImage* image =
            picture.empty() ? nullptr : LoadHeldImage(picture, kPlateImageId, mPlateImages)) {
        plate = std::make_unique<Dulcetta3HelperLib::ImageObjectSingle>();
        plate->AddImage(image);
        plate->SetPosition(0, 0, true);
    }
    if (!ReadPoseOffsets(plateElement, plateOffsets))
        return false;

    // These settings are optional, and one that is left out keeps its former value. The start node
    // is checked against the number of nodes later, in PlaceAtDefaultPoint.
    if (const tinyxml2::XMLElement* config = root->FirstChildElement("Config"))
        for (const tinyxml2::XMLElement* child = config->FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement()) {
            const std::string name = child->Name();
            if (name == "IdleWait") {
                idleWaitMin = ByteAttribute(child, "val");
                idleWaitRange = ByteAttribute(child, "rand");
            } else if (name == "DefaultPoint") {
                defaultPoint = ByteAttribute(child, "index");
            }
        }

    if (defaultFrameRate > 0)
        SetFrameRate(defaultFrameRate);
    // Idle animations and arrivals leave looping off, and an idle animation also sets the rewind
    // at its end; both are put back here.
    mLoopRangeActive = true;
    SetLoopRange(-1, -1);
    mRewindAtEnd = false;
    SetCurrentImage(kIdlePose);
    ApplyAnimationOffset(kIdlePose);
    StopAndRewind();
    // mPeriod counts updates, 1000 of 10 ms each, whereas SetPeriod, used for the later waits,
    // takes milliseconds.
    idleTimer.mPeriod = kFirstIdleWaitUpdates;
    idleTimer.mCounter = 0;
    return true;
}

bool PersonTamsel::LoadShoesAnimation(std::string path)
{
    if (path.empty())
        return false;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    return ApplyShoesAnimation(document);
}

bool PersonTamsel::ApplyShoesAnimation(const tinyxml2::XMLDocument& document)
{
    CustomerAnimationSet set;
    CustomerAnimationSet::ReadAnimationDocument(document, set);
    // Tested before anything changes, so a file with too few records leaves the shoes she wears
    // untouched.
    if (set.images.size() < kLeastShoeRecords)
        return false;
    if (!shoes)
        shoes = std::make_unique<Dulcetta3HelperLib::ImageObjectCell>();
    // As with her body, the strips go before the shares of their images.
    shoes->Reset();
    mShoeImages.clear();
    shoeOffsets.clear();

    // A record that is missing is passed over, and the strips after it move up by one index, in
    // the offsets as well as in the animations.
    for (const char* id : kShoeIds) {
        const CustomerStatus* record = set.FindImage(id);
        if (record == nullptr)
            continue;
        MemoryImage* image = LoadHeldImage(record->img, record->id, mShoeImages);
        // An image that fails ends the loading; the shoes stay in place with the strips added so
        // far.
        if (image == nullptr)
            return false;
        MakeStrip(*image, *record);
        shoeOffsets.push_back(CarryOffset{record->xdec, record->ydec, true});
        shoes->AddImage(image, record->frames.c_str());
    }

    if (shoes->GetAnimationCount() > kIdlePose)
        shoes->SetCurrentImage(kIdlePose);
    if (shoes->GetFrameCount() > 0)
        shoes->mFrame = 0;
    // Nine records in the file do not ensure nine strips, as some may carry other ids, so the list
    // is measured again before the standing entry at index 8 is read.
    if (shoeOffsets.size() >= kLeastShoeRecords) {
        const CarryOffset& standing = shoeOffsets[kIdlePose];
        PlaceShoes(standing.x, standing.y);
    }
    return true;
}

} // namespace Kite
