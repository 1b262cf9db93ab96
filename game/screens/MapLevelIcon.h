#pragma once

#include <functional>
#include <memory>

namespace Kite {

class Graphics;
class Image;
class MapIconHost;
struct MapIconLook;
struct MapLevelDesc;

// One location of the map as the map sees it. The icon keeps its design record (owned by the
// map) and its host; it floats on the map, shows its lock or star, and runs its own zoom, in
// which every icon takes part around one origin, the selected one opening into its days.
class MapLevelIcon
{
public:
    virtual ~MapLevelIcon() = default;

    virtual void Draw(Graphics* g) = 0;
    // One 10 ms step.
    virtual void Update() = 0;
    virtual void UpdateSmooth(float fraction) = 0;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseDown(int x, int y) = 0;
    virtual bool HitTest(int x, int y) = 0;

    virtual int GetId() const = 0;
    // A MapElementState, worked out by UpdateStatus.
    virtual int GetStatus() const = 0;
    virtual void UpdateStatus() = 0;
    // The icon's place this frame, truncated.
    virtual void GetPosition(int* x, int* y) = 0;
    // The design's xTarget and yTarget.
    virtual void GetTarget(int* x, int* y) = 0;

    // The zoom: mode 0 on the map, 1 zooming in, 2 zooming out, 3 zoomed in; progress 0 to
    // 100; the scale reached at 100.
    virtual void SetZoomOrigin(int x, int y) = 0;
    virtual void GetZoomOrigin(int* x, int* y) = 0;
    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    // Straight to the zoomed-in end about (x, y).
    virtual void ShowZoomedAt(int x, int y) = 0;
    // Straight back to the map, not selected.
    virtual void ResetToMap() = 0;
    virtual int GetMode() const = 0;
    virtual float GetZoomProgress() const = 0;
    virtual float GetZoomScale() const = 0;

    // What Play starts: the level id, the first day not finished yet, and the level's step
    // in the player's list.
    virtual void GetSelection(int* level, int* subLevel, int* step) = 0;
    // Whether a mini-game invitation is due for the current player, with its mini-game, its
    // sub-level and the invitation's picture.
    virtual bool FindMiniGameOffer(int* miniGameId, int* subLevel, Image** picture) = 0;

    virtual void SetLockImage(Image* image) = 0;
    virtual void SetProgressStarImage(Image* image) = 0;
    virtual void SetSuperGoalStarImage(Image* image) = 0;
    // The idle floating motion: degrees per second and pixels.
    virtual void SetCircleMotion(float speed, float radius) = 0;
    virtual void SetBobMotion(float speed, float amplitude) = 0;

    // What the icon shows while it stands on the map; false while it zooms or is zoomed in,
    // or when it cannot tell: the map is then drawn whole.
    virtual bool GetMapLook(MapIconLook& /*look*/) const { return false; }

    // Set by the map on the icon it zooms to; cleared by the icon at the end of its zoom-out.
    bool mSelected = false;
    // Set by the icon when it has zoomed out as the selected one; the map clears both flags
    // on every icon before a new pick.
    bool mDoorClosing = false;
};

// Makes the icon of one design record for a map; an empty result makes no icon.
// The icon may add to its record: a day its design lacks becomes an empty one.
using MapIconFactory =
    std::function<std::shared_ptr<MapLevelIcon>(MapIconHost* host, MapLevelDesc* design)>;

// The factory every map uses from then on; an empty one makes no icons.
void SetMapIconFactory(MapIconFactory factory);
// The icon the installed factory makes; null without a factory.
std::shared_ptr<MapLevelIcon> MakeMapLevelIcon(MapIconHost* host, MapLevelDesc* design);

} // namespace Kite
