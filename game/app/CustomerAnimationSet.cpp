// The animation description file: one "Customer" element (or more) under a root of any name,
// one "Image" element a picture, each with optional "Sequence", "Timing", "Moving", "Layers"
// and "Sound" children of which only the first of each name counts.
#include "game/app/CustomerAnimationSet.h"

#include "framework/util/StringUtils.h"
#include "game/toolkit/XmlUtils.h"
#include "platform/log/Log.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace Kite {

namespace {

// Far more than any picture shows: a longer hold is cut here, and so is one whose repeated
// entry is long, so that a wrong number in a file cannot make a frame list of gigabytes.
constexpr int64_t kMaxWaitEntries = 1000000;
constexpr int64_t kMaxWaitBytes = 8 * 1024 * 1024;
// The wait holds the last frame for that many seconds at 12 frames a second.
constexpr int64_t kWaitFramesPerSecond = 12;

// Attributes that are required by the format but missing read as 0 (XmlReadInt) or as the
// empty text, and the element is kept.
std::string TextAttribute(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value ? value : "";
}

int ImageFlagOfKeyword(const std::string& keyword)
{
    if (keyword == "MinimizeNumSubdivisions")
        return 1;
    if (keyword == "64By64Subdivisions")
        return 2;
    if (keyword == "A4R4G4B4")
        return 4;
    if (keyword == "A8R8G8B8")
        return 8;
    return 0;
}

// Appends the list's last entry (the text after its last comma, or the whole list) `wait`
// x 12 times, each after a comma, within the limits above.
void ExtendByWait(std::string& frames, int wait)
{
    int64_t count = static_cast<int64_t>(wait) * kWaitFramesPerSecond;
    if (count <= 0)
        return;
    const size_t comma = frames.rfind(',');
    const std::string entry =
        "," + (comma == std::string::npos ? frames : frames.substr(comma + 1));
    const int64_t limit =
        std::min(kMaxWaitEntries, kMaxWaitBytes / static_cast<int64_t>(entry.size()));
    if (count > limit) {
        Platform::DebugOutput(FormatString("Animation frame list: a wait of %d seconds is cut to "
                                           "%lld held frames\n",
                                           wait, static_cast<long long>(limit)));
        count = limit;
    }
    frames.reserve(frames.size() + entry.size() * static_cast<size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        frames += entry;
}

void ReadSequence(const tinyxml2::XMLElement* sequence, CustomerStatus& record)
{
    const char* frames = sequence->Attribute("frames");
    if (frames == nullptr)
        return;
    record.frames = frames;
    if (sequence->Attribute("wait") != nullptr)
        ExtendByWait(record.frames, XmlReadInt(sequence, "wait", 0));
}

void ReadTiming(const tinyxml2::XMLElement* timing, CustomerStatus& record)
{
    record.framestart = XmlReadInt(timing, "framestart", 0);
    record.frameend = XmlReadInt(timing, "frameend", 0);
    record.time = XmlReadInt(timing, "time", 0);
    XmlReadIntIfPresent(timing, "pause", record.pause);
    if (timing->Attribute("pause_draw") != nullptr)
        record.pause_draw = XmlReadInt(timing, "pause_draw", 0) != 0;
}

void ReadMoving(const tinyxml2::XMLElement* moving, CustomerStatus& record)
{
    record.points = TextAttribute(moving, "points");
    record.moveTime = XmlReadInt(moving, "time", 0);
    record.moveStep = XmlReadInt(moving, "step", 0);
}

std::shared_ptr<CustomerStatus> ReadImage(const tinyxml2::XMLElement* image)
{
    auto record = std::make_shared<CustomerStatus>();
    XmlReadTextIfPresent(image, "id", record->id);
    XmlReadIntIfPresent(image, "cols", record->cols);
    XmlReadIntIfPresent(image, "rows", record->rows);
    XmlGetCoordinate(image, "xdec", &record->xdec);
    XmlGetCoordinate(image, "ydec", &record->ydec);
    XmlReadTextIfPresent(image, "img", record->img);
    record->scale = XmlReadFloat(image, "scale", record->scale);
    record->attribute = 0;
    if (const char* keyword = image->Attribute("attribute"))
        record->attribute = ImageFlagOfKeyword(keyword);

    if (const tinyxml2::XMLElement* sequence = image->FirstChildElement("Sequence"))
        ReadSequence(sequence, *record);
    if (const tinyxml2::XMLElement* timing = image->FirstChildElement("Timing"))
        ReadTiming(timing, *record);
    if (const tinyxml2::XMLElement* moving = image->FirstChildElement("Moving"))
        ReadMoving(moving, *record);
    if (const tinyxml2::XMLElement* layers = image->FirstChildElement("Layers"))
        XmlReadIntIfPresent(layers, "force_layer", record->force_layer);
    if (const tinyxml2::XMLElement* sound = image->FirstChildElement("Sound"))
        XmlReadTextIfPresent(sound, "id", record->soundId);
    return record;
}

} // namespace

const CustomerStatus* CustomerAnimationSet::FindImage(const std::string& imageId) const
{
    for (const std::shared_ptr<CustomerStatus>& image : images)
        if (image && image->id == imageId)
            return image.get();
    return nullptr;
}

void CustomerAnimationSet::LoadAnimationFile(const char* path, CustomerAnimationSet& set)
{
    if (path == nullptr)
        return;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return;
    ReadAnimationDocument(document, set);
}

void CustomerAnimationSet::ReadAnimationDocument(const tinyxml2::XMLDocument& document,
                                                 CustomerAnimationSet& set)
{
    const tinyxml2::XMLElement* root = document.RootElement();
    if (root == nullptr)
        return;
    for (const tinyxml2::XMLElement* customer = root->FirstChildElement("Customer");
         customer != nullptr; customer = customer->NextSiblingElement("Customer")) {
        set.guid = TextAttribute(customer, "guid");
        for (const tinyxml2::XMLElement* image = customer->FirstChildElement("Image");
             image != nullptr; image = image->NextSiblingElement("Image"))
            set.images.push_back(ReadImage(image));
    }
}

} // namespace Kite
