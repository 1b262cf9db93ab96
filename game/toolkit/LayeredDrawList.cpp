/*
 * Keeps objects in numbered layers and passes updates, drawing and mouse input on to them. Within
 * a layer, list order is depth: drawing runs forward, so later entries lie on top, and hit tests
 * let the last match win. Loops that call into the objects hold a Walk, during which MayChange
 * refuses changes to entries and bands, as these could break the running loop. DrawLayers ends by
 * sorting automatic entries into bands again, so a move across bands shows in the next drawing.
 * Mouse input sets mActive only while it is empty.
 */
#include "game/toolkit/LayeredDrawList.h"

#include "game/toolkit/ImageObject.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Dulcetta3HelperLib {

bool LayeredDrawList::MayChange(const char* operation) const
{
    if (mWalks == 0)
        return true;
    // Refused in every build: the walk runs on over the entries as they were.
    Platform::DebugOutput(std::string("Draw list: ") + operation +
                          " while the list is being walked is refused\n");
    return false;
}

void LayeredDrawList::Add(ImageObject* object, uint16_t layer)
{
    if (object == nullptr || !MayChange("Add"))
        return;
    // Moving the active object to another layer keeps it active.
    ImageObject* const active = mActive;
    // Taking the object out first keeps it to one entry and moves it to the end of the list, on
    // top of its layer.
    Remove(object);
    mActive = active;
    DrawEntry entry;
    entry.mObject = object;
    if (layer == kAutoLayer) {
        const int32_t sortY = object->GetSortY();
        int32_t band = 0;
        // Relies on the bands being in ascending mMinY order. With bands from 0, 100 and 200, a
        // sort Y of 150 stops at band 1. The first band's limit is not tested, so -5 lands in band
        // 0, as does any value without bands.
        for (int32_t i = 1; i < BandCount() && sortY >= mBands[i].mMinY; ++i)
            band = i;
        entry.mLayer = static_cast<uint16_t>(band);
        entry.mAutoLayer = 1;
    } else {
        entry.mLayer = layer;
    }
    mEntries.push_back(entry);
}

bool LayeredDrawList::Remove(ImageObject* object)
{
    if (!MayChange("Remove"))
        return false;
    const auto end = std::remove_if(mEntries.begin(), mEntries.end(),
                                    [object](const DrawEntry& e) { return e.mObject == object; });
    if (end == mEntries.end())
        return false;
    mEntries.erase(end, mEntries.end());
    if (mActive == object)
        mActive = nullptr;
    return true;
}

// When Remove is refused during a walk the object is not deleted either, so the running loop is
// not left with a dangling pointer.
bool LayeredDrawList::RemoveAndDelete(ImageObject* object)
{
    // Add keeps an object in one entry, so its entry is the first one.
    if (!Contains(object) || !Remove(object))
        return false;
    delete object;
    return true;
}

bool LayeredDrawList::Contains(const ImageObject* object) const
{
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [object](const DrawEntry& e) { return e.mObject == object; });
}

int32_t LayeredDrawList::GetLayer(const ImageObject* object) const
{
    // An empty list answers kAutoLayer, a filled one without the object -1.
    if (mEntries.empty())
        return kAutoLayer;
    for (const DrawEntry& entry : mEntries)
        if (entry.mObject == object)
            return entry.mLayer;
    return -1;
}

int32_t LayeredDrawList::GetLayerForY(int y) const
{
    if (mBands.empty())
        return -1;
    if (y < mBands.front().mMinY)
        return 0;
    // With bands from 0, 100 and 200, a y of 150 gives 1, while 250 matches no pair and falls
    // through to the last band, 2.
    for (int32_t i = 0; i + 1 < BandCount(); ++i)
        if (mBands[i].mMinY <= y && y < mBands[i + 1].mMinY)
            return i;
    return BandCount() - 1;
}

void LayeredDrawList::UpdateAll(const Kite::Rect& viewport)
{
    const Walk walk(*this);
    for (const DrawEntry& entry : mEntries)
        if (entry.mObject != nullptr)
            entry.mObject->Update(viewport);
}

void LayeredDrawList::DrawLayers(Kite::Graphics* graphics)
{
    if (mEntries.empty())
        return;
    {
        const Walk walk(*this);
        // Without bands, layer 0 is still drawn.
        const int32_t layers = std::max(BandCount(), 1);
        for (int32_t layer = 0; layer < layers; ++layer)
            for (const DrawEntry& entry : mEntries)
                if (entry.mObject != nullptr && entry.mLayer == layer)
                    entry.mObject->Draw(graphics);
    }
    // Left until drawing is over: an object that changed layer halfway through could be drawn
    // twice or not at all.
    Rebanding();
}

void LayeredDrawList::Rebanding()
{
    const Walk walk(*this);
    for (DrawEntry& entry : mEntries) {
        // Entries added with an explicit layer stay where they were put.
        if (entry.mObject == nullptr || !entry.mAutoLayer || entry.mLayer >= kOverlayLayer)
            continue;
        if (mBands.empty()) {
            entry.mLayer = 0;
            continue;
        }
        // A sort Y above the first band or within the last one keeps its band.
        const int32_t sortY = entry.mObject->GetSortY();
        for (int32_t i = 0; i + 1 < BandCount(); ++i)
            if (mBands[i].mMinY <= sortY && sortY < mBands[i + 1].mMinY && i != entry.mLayer)
                entry.mLayer = static_cast<uint16_t>(i);
    }
}

void LayeredDrawList::DrawOverlay(Kite::Graphics* graphics)
{
    const Walk walk(*this);
    for (const DrawEntry& entry : mEntries)
        if (entry.mObject != nullptr && entry.mLayer == kOverlayLayer)
            entry.mObject->Draw(graphics);
}

ImageObject* LayeredDrawList::HitFromFront(const std::function<bool(ImageObject*)>& test)
{
    const Walk walk(*this);
    // Does not stop at the first match: each object of the layer gets the call, which matters for
    // OnMouseDown and OnMouseMove, as they can change an object's state. Once a layer has a
    // winner, the layers behind it are not asked.
    const auto winnerOf = [&](int32_t layer) {
        ImageObject* winner = nullptr;
        for (const DrawEntry& entry : mEntries)
            if (entry.mObject != nullptr && entry.mLayer == layer && test(entry.mObject))
                winner = entry.mObject;
        return winner;
    };
    if (ImageObject* winner = winnerOf(kOverlayLayer))
        return winner;
    // With no bands this still covers layer 0.
    for (int32_t layer = BandCount(); layer >= 0; --layer)
        if (ImageObject* winner = winnerOf(layer))
            return winner;
    return nullptr;
}

ImageObject* LayeredDrawList::GetObjectAt(int x, int y)
{
    return HitFromFront([x, y](ImageObject* object) { return object->HitTest(x, y); });
}

void LayeredDrawList::MakeActive(ImageObject* object)
{
    // The first object to answer keeps the role; later clicks and moves do not take it over while
    // it is set.
    if (object != nullptr && mActive == nullptr)
        mActive = object;
}

void LayeredDrawList::MouseDown(int x, int y, int clickCode)
{
    MakeActive(HitFromFront(
        [x, y, clickCode](ImageObject* object) { return object->OnMouseDown(x, y, clickCode); }));
}

void LayeredDrawList::MouseMove(int x, int y)
{
    MakeActive(HitFromFront([x, y](ImageObject* object) { return object->OnMouseMove(x, y); }));
}

std::deque<DrawEntry> LayeredDrawList::GetOverlayEntries() const
{
    std::deque<DrawEntry> overlay;
    for (const DrawEntry& entry : mEntries)
        if (entry.mLayer == kOverlayLayer)
            overlay.push_back(entry);
    return overlay;
}

// Lets go of the pointers without deleting the objects. The bands go too, so automatic layers all
// become 0 until SetBands is called again.
void LayeredDrawList::Clear()
{
    if (!MayChange("Clear"))
        return;
    mActive = nullptr;
    mEntries.clear();
    mBands.clear();
}

// Entries keep their layer numbers here; automatic ones are matched to the new bands only when
// Rebanding next runs.
void LayeredDrawList::SetBands(std::deque<LayerBand> bands)
{
    if (MayChange("SetBands"))
        mBands = std::move(bands);
}

} // namespace Dulcetta3HelperLib
