#pragma once

#include "framework/graphics/Rect.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace Kite {
class Graphics;
} // namespace Kite

namespace Dulcetta3HelperLib {

class ImageObject;

// One object of a draw list and its layer.
struct DrawEntry
{
    ImageObject* mObject = nullptr; // not owned
    // A band index, 255 for the overlay; other values are kept but never drawn.
    uint16_t mLayer = 0;
    // Added with the automatic layer: the band follows the object's sort Y as it moves.
    uint8_t mAutoLayer = 0;
};

// A depth band of a floor: the sort Ys from mMinY up to the next band's belong to it.
struct LayerBand
{
    int32_t mId = 0;
    int32_t mMinY = 0;
};

// The objects a screen shows, each on a draw layer: updated in the order they were added,
// drawn back to front band by band with the overlay last, and hit-tested from the front. An
// object added with the automatic layer lies in the band of its sort Y (its feet) and changes
// band as it walks, so that people lower on the floor are drawn over those behind them.
//
// The list does not own its objects, except those it deletes through RemoveAndDelete. Adding,
// removing or clearing while one of the list's walks runs (updating, drawing, hit testing) is
// the caller's error: it is reported in the log and refused, and fails an assertion in test
// builds; screens defer such changes to their own update.
class LayeredDrawList
{
public:
    static constexpr uint16_t kOverlayLayer = 255;
    static constexpr uint16_t kAutoLayer = 65535;

    // Moves the object to the back of the list on that layer; kAutoLayer chooses the band of
    // its sort Y, the last band included. Nothing for null.
    void Add(ImageObject* object, uint16_t layer);
    // Erases every entry of the object without deleting it; false when there was none.
    bool Remove(ImageObject* object);
    // Erases the object's entry and deletes the object; false, deleting nothing, when the
    // object is not in the list.
    bool RemoveAndDelete(ImageObject* object);
    bool Contains(const ImageObject* object) const;
    // The object's layer; 65535 for an empty list, -1 for an object not in it.
    int32_t GetLayer(const ImageObject* object) const;
    // The band of a sort Y: -1 without bands, 0 above the first band, the last band from its
    // start on.
    int32_t GetLayerForY(int y) const;

    void UpdateAll(const Kite::Rect& viewport);
    // Every band's objects in list order, band 0 first (layer 0 also without bands); then the
    // automatic objects move to the band they now stand in, the last band excepted.
    void DrawLayers(Kite::Graphics* graphics);
    void DrawOverlay(Kite::Graphics* graphics);

    // The front object under the point: the overlay first, then the bands from the band count
    // down to 0; within a layer the last object that is hit.
    ImageObject* GetObjectAt(int x, int y);
    // The event goes to every object of each layer tested, front to back, until a layer has
    // an object that takes it; the first object to take a mouse event while none is active
    // becomes the active one.
    void MouseDown(int x, int y, int clickCode);
    void MouseMove(int x, int y);

    std::deque<DrawEntry> GetOverlayEntries() const;
    // Forgets the objects, the bands and the active object.
    void Clear();

    // The bands in ascending order of their start, as the screen's layout gives them.
    void SetBands(std::deque<LayerBand> bands);
    const std::deque<LayerBand>& GetBands() const { return mBands; }
    const std::deque<DrawEntry>& GetEntries() const { return mEntries; }

    // The object that took the first mouse event; cleared when it leaves the list.
    ImageObject* GetActive() const { return mActive; }
    void ClearActive() { mActive = nullptr; }

private:
    // Counts a walk of the list while it lives.
    class Walk
    {
    public:
        explicit Walk(LayeredDrawList& list) : mList(list) { ++mList.mWalks; }
        ~Walk() { --mList.mWalks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        LayeredDrawList& mList;
    };

    // False, with a log line, while a walk runs: the change is refused.
    bool MayChange(const char* operation) const;
    // The hit-testing order with the given test; the winner or null.
    ImageObject* HitFromFront(const std::function<bool(ImageObject*)>& test);
    void MakeActive(ImageObject* object);
    void Rebanding();
    int32_t BandCount() const { return static_cast<int32_t>(mBands.size()); }

    std::deque<DrawEntry> mEntries;
    std::deque<LayerBand> mBands;
    ImageObject* mActive = nullptr;
    int mWalks = 0;
};

} // namespace Dulcetta3HelperLib
