#pragma once

#include "game/screens/MapLevelIcon.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class MapScreenSubLevel;
class MiniGameIcon;

// One location of the career on the area map. It floats gently on a circle and a bob, shows
// its lock or its star, and zooms with every other icon around one origin when the player
// picks a location: the picked one opens its door, dissolves into the area's full-screen
// picture and lays out its days and mini-game invitations, which start a day or a mini-game.
//
// Construction, SetDesign and UpdateStatus run on the screen manager's worker while the map
// loads (image look-ups only, no window or texture); everything else on the main thread.
class MapScreenElement : public MapLevelIcon
{
public:
    // The modes of the zoom.
    enum Mode
    {
        kOnMap = 0,
        kZoomingIn = 1,
        kZoomingOut = 2,
        kZoomedIn = 3,
    };

    // The application's cursors that the icons show.
    static constexpr int kArrowCursor = 0;
    static constexpr int kHandCursor = 1;
    // Sets the application's cursor and shows it; nothing without an application.
    static void SetCursor(int kind);
    // A coordinate held within a million pixels either way (0 for no number), so that design
    // values far off the screen overflow nothing they are added to or multiplied with.
    static float ClampPixel(float value);
    // The same, truncated toward zero: a pixel.
    static int ToPixel(float value) { return static_cast<int>(ClampPixel(value)); }

    MapScreenElement(MapIconHost* host, MapLevelDesc* design);
    ~MapScreenElement() override;

    // Keeps the record and looks up its pictures and door frames (a frame id the image cache
    // does not know gives a null frame), then places the icon.
    void SetDesign(MapLevelDesc& design);

    // --- Drawing ---
    void Draw(Graphics* g) override;
    // On the map, at the floating place worked out from the phases.
    void DrawOnMap(Graphics* g);
    // While zooming and zoomed in.
    void DrawZoomed(Graphics* g);
    // The lock or the star, on the map only, in the map's overlay alpha.
    void DrawStatusImage(Graphics* g);

    // --- Updates ---
    void Update() override;
    // The icon has no smooth step.
    void UpdateSmooth(float) override {}
    // Advances the phases and stores the truncated floating place; while zooming in, the zoom
    // origin follows the place.
    void UpdateFloat();

    // --- Input ---
    void MouseMove(int x, int y) override;
    void MouseDown(int x, int y) override;
    // An opaque pixel of the level picture, or of the mini picture, at the floating place.
    bool HitTest(int x, int y) override;
    void NoOp7(int) {}
    void NoOp9(int, int, int) {}
    void ClearMark() { mMarked = false; }

    // --- The location ---
    int GetId() const override { return mId; }
    int GetStatus() const override { return mStatus; }
    // From the current player's opened levels and the flow's location-complete flag.
    void UpdateStatus() override;
    // The super-goal star once every day held now reached its super goal, else the progress
    // star; null without a player.
    Image* GetCompletionStar() const;
    void GetPosition(int* x, int* y) override;
    void GetIconSize(int* w, int* h) const;
    void GetTarget(int* x, int* y) override;
    void GetSelection(int* level, int* subLevel, int* ordinal) override;
    // The first invitation in state 0 not offered yet to the player.
    bool FindMiniGameOffer(int* miniGameId, int* subLevel, Image** picture) override;

    // --- The zoom ---
    void SetZoomOrigin(int x, int y) override;
    void GetZoomOrigin(int* x, int* y) override;
    void ZoomIn() override;
    void ZoomOut() override;
    void ShowZoomedAt(int x, int y) override;
    void ResetToMap() override;
    int GetMode() const override { return mMode; }
    float GetZoomProgress() const override { return mZoomProgress; }
    float GetZoomScale() const override { return mZoomScale; }
    // Scales below 1.0 are ignored.
    void SetZoomScale(float scale);
    void SetScreenSize(int w, int h);

    // --- The days and invitations of the zoomed view ---
    void CreateSubLevelIcons(MapLevelDesc& design);
    void CreateMiniGameIcons(MapLevelDesc& design);
    // The map plays the selected location, or starts a mini-game.
    void StartSelectedLevel();
    void StartMiniGame(int miniGameId, int subLevel);

    // --- Set-up ---
    void SetLockImage(Image* image) override { mLockImage = image; }
    void SetProgressStarImage(Image* image) override { mProgressStarImage = image; }
    void SetSuperGoalStarImage(Image* image) override { mSuperGoalStarImage = image; }
    void SetCircleMotion(float speed, float radius) override;
    void SetBobMotion(float speed, float amplitude) override;
    // On the map: the floating place's pixel, and the area of the mini and level pictures,
    // the door frame and the status picture with its alpha.
    bool GetMapLook(MapIconLook& look) const override;
    void AddDoorFrame(Image* frame) { mDoorFrames.push_back(frame); }
    void SetSoundName(const std::string& name) { mSoundName = name; }

    int mId = 0;
    MapIconHost* mHost = nullptr;
    // Owned by the image cache; null when it holds no picture under the design's id.
    Image* mLevelImage = nullptr;
    Image* mBigImage = nullptr;
    Image* mMiniImage = nullptr;
    Image* mMediumImage = nullptr; // looked up, never drawn
    MapLevelDesc* mDesign = nullptr;
    // The floating motion; speeds in degrees per second, phases in degrees in [0, 360).
    float mCircleRadius = 1.0f;
    float mCircleSpeed = 1.0f;
    float mBobAmplitude = 1.0f;
    float mBobSpeed = 1.0f;
    float mCirclePhase = 0.0f;
    float mBobPhase = 0.0f;
    int mMode = kOnMap;
    int mZoomOriginX = 0;
    int mZoomOriginY = 0;
    // Where the level picture's top-left corner is this frame.
    float mFloatX = 0.0f;
    float mFloatY = 0.0f;
    // Progress units (0 to 100) per second.
    float mZoomSpeed = 150.0f;
    float mZoomProgress = 0.0f;
    int mScreenWidth = 800;
    int mScreenHeight = 600;
    float mZoomScale = 4.4f;
    // The staggered appearance of the days.
    float mAppearTimer = 0.0f;
    float mAppearTime = 0.5f;
    bool mAppearRunning = false;
    std::vector<std::shared_ptr<MapScreenSubLevel>> mSubLevelIcons;
    std::vector<std::shared_ptr<MiniGameIcon>> mMiniGameIcons;
    int mStatus = 0;
    // After Continue, the map is told to play this long after the zoom-in ended.
    bool mNoticePending = false;
    float mNoticeTimer = 0.0f;
    float mNoticeDelay = 1.5f;
    std::vector<Image*> mDoorFrames; // owned by the image cache
    float mDoorTimer = 0.0f;
    float mDoorTime = 0.2f;
    // The level picture's grow-and-fade over the big picture once zoomed in.
    float mPulseTimer = 0.0f;
    float mPulseTime = 0.5f;
    int mLockX = 0;
    int mLockY = 0;
    int mStarX = 0;
    int mStarY = 0;
    std::string mSoundName;
    bool mDoorDrawnWhileZoomed = true;
    Image* mLockImage = nullptr;
    Image* mProgressStarImage = nullptr;
    Image* mSuperGoalStarImage = nullptr;
    // What DrawStatusImage draws; null for none.
    Image* mStatusImage = nullptr;
    bool mMarked = false;

private:
    // A click or a move that the map's focus-test mode hides.
    bool IsHidden() const;
    void AdvancePhases();
    // The floating place from the phases, without truncation.
    void FloatingPlace(float* x, float* y) const;
    void UpdateZoomingIn();
    void UpdateZoomingOut();
    void UpdateZoomedIn();
    // The door frame drawn on the map, or null.
    Image* MapDoorFrame() const;
    void DrawLevelPicture(Graphics* g, float z, float cx, float cy);
};

} // namespace Kite
