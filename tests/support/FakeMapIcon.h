#pragma once

// A scripted, recording location icon for the map, and the factory that makes one per design
// record while it is installed. The test sets what the icon answers (status, zoom mode and
// progress, selection, mini-game offer, hit area) and ends its zooms itself, as the real
// icon's animation would, telling the map through its host.
#include "framework/graphics/Rect.h"
#include "game/screens/MapIconHost.h"
#include "game/screens/MapLevelDesc.h"
#include "game/screens/MapLevelIcon.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace TestSupport {

class FakeMapIcon : public Kite::MapLevelIcon
{
public:
    FakeMapIcon(Kite::MapIconHost* host, const Kite::MapLevelDesc* design)
        : mHost(host), mDesign(design), mId(design->id), mX(design->x), mY(design->y)
    {
    }

    void Draw(Kite::Graphics*) override { Record("Draw"); }
    void Update() override { ++mUpdates; }
    void UpdateSmooth(float) override {}
    void MouseMove(int x, int y) override { Record(At("MouseMove", x, y)); }
    void MouseDown(int x, int y) override { Record(At("MouseDown", x, y)); }
    bool HitTest(int x, int y) override
    {
        const Kite::Rect& r = mHitArea;
        return x >= r.mX && y >= r.mY && x < r.mX + r.mWidth && y < r.mY + r.mHeight;
    }

    int GetId() const override { return mId; }
    int GetStatus() const override { return mStatus; }
    void UpdateStatus() override
    {
        mStatus = mStatusOnUpdate;
        Record("UpdateStatus");
    }
    void GetPosition(int* x, int* y) override
    {
        *x = mX;
        *y = mY;
    }
    void GetTarget(int* x, int* y) override
    {
        *x = mDesign->xTarget;
        *y = mDesign->yTarget;
    }

    void SetZoomOrigin(int x, int y) override
    {
        mOriginX = x;
        mOriginY = y;
        Record(At("SetZoomOrigin", x, y));
    }
    void GetZoomOrigin(int* x, int* y) override
    {
        *x = mOriginX;
        *y = mOriginY;
    }
    void ZoomIn() override
    {
        mMode = 1;
        Record("ZoomIn");
    }
    void ZoomOut() override
    {
        mMode = 2;
        Record("ZoomOut");
    }
    void ShowZoomedAt(int x, int y) override
    {
        mOriginX = x;
        mOriginY = y;
        mMode = 3;
        mProgress = 100.0f;
        Record(At("ShowZoomedAt", x, y));
    }
    void ResetToMap() override
    {
        mMode = 0;
        mProgress = 0.0f;
        mSelected = false;
        Record("ResetToMap");
    }
    int GetMode() const override { return mMode; }
    float GetZoomProgress() const override { return mProgress; }
    float GetZoomScale() const override { return mScale; }

    void GetSelection(int* level, int* subLevel, int* step) override
    {
        *level = mId;
        *subLevel = mSelectionSubLevel;
        *step = mSelectionStep;
    }
    bool FindMiniGameOffer(int* miniGameId, int* subLevel, Kite::Image** picture) override
    {
        if (!mHasOffer)
            return false;
        *miniGameId = mOfferMiniGame;
        *subLevel = mOfferSubLevel;
        *picture = mOfferPicture;
        return true;
    }

    void SetLockImage(Kite::Image* image) override { mLock = image; }
    void SetProgressStarImage(Kite::Image* image) override { mStar = image; }
    void SetSuperGoalStarImage(Kite::Image* image) override { mSuperGoalStar = image; }
    void SetCircleMotion(float speed, float radius) override
    {
        Record("SetCircleMotion " + std::to_string(int(speed)) + " " + std::to_string(int(radius)));
    }
    void SetBobMotion(float speed, float amplitude) override
    {
        Record("SetBobMotion " + std::to_string(int(speed)) + " " + std::to_string(int(amplitude)));
    }

    // The end of the zoom-in as the real icon ends it: zoomed in; the selected icon plays on
    // its own after Continue, else asks for the zoomed view's buttons.
    void FinishZoomIn()
    {
        mMode = 3;
        mProgress = 100.0f;
        if (!mSelected)
            return;
        if (mHost->IsContinuePressed())
            mHost->PlaySelectedLevel();
        else
            mHost->ShowLevelButtons();
    }
    // The end of the zoom-out: back on the map; the selected icon closes its door and tells
    // the map.
    void FinishZoomOut()
    {
        mMode = 0;
        mProgress = 0.0f;
        if (!mSelected)
            return;
        mDoorClosing = true;
        mSelected = false;
        mHost->OnZoomedOut();
    }

    // Every call, in order, and how many of one kind.
    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& each : mCalls)
            n += each == call ? 1 : 0;
        return n;
    }
    void Record(const std::string& call) { mCalls.push_back(call); }
    static std::string At(const char* call, int x, int y)
    {
        return std::string(call) + " " + std::to_string(x) + "," + std::to_string(y);
    }

    Kite::MapIconHost* const mHost;
    const Kite::MapLevelDesc* const mDesign;
    const int mId;
    int mX;
    int mY;
    int mStatus = 0;
    int mStatusOnUpdate = 0;
    int mMode = 0;
    float mProgress = 0.0f;
    float mScale = 4.4f;
    int mOriginX = 0;
    int mOriginY = 0;
    Kite::Rect mHitArea;
    int mSelectionSubLevel = 0;
    int mSelectionStep = 0;
    bool mHasOffer = false;
    int mOfferMiniGame = 0;
    int mOfferSubLevel = 0;
    Kite::Image* mOfferPicture = nullptr;
    Kite::Image* mLock = nullptr;
    Kite::Image* mStar = nullptr;
    Kite::Image* mSuperGoalStar = nullptr;
    int mUpdates = 0;
    std::vector<std::string> mCalls;
};

// Installs the fake icons' factory for its lifetime. Each icon takes the status its level id
// is given here (Open otherwise) when the map asks it to work out its status, and a hit area
// of 100 by 80 at its design place.
class FakeMapIcons
{
public:
    FakeMapIcons()
    {
        Kite::SetMapIconFactory(
            [this](Kite::MapIconHost* host,
                   const Kite::MapLevelDesc* design) -> std::shared_ptr<Kite::MapLevelIcon> {
                auto icon = std::make_shared<FakeMapIcon>(host, design);
                icon->mHitArea = Kite::Rect(design->x, design->y, 100, 80);
                std::lock_guard<std::mutex> guard(mLock);
                if (auto it = mStatusById.find(design->id); it != mStatusById.end())
                    icon->mStatusOnUpdate = it->second;
                mIcons.push_back(icon.get());
                return icon;
            });
    }
    ~FakeMapIcons() { Kite::SetMapIconFactory(nullptr); }
    FakeMapIcons(const FakeMapIcons&) = delete;
    FakeMapIcons& operator=(const FakeMapIcons&) = delete;

    void SetStatus(int levelId, int status)
    {
        std::lock_guard<std::mutex> guard(mLock);
        mStatusById[levelId] = status;
    }
    // The icons made so far, oldest first (owned by their maps).
    std::vector<FakeMapIcon*> Icons()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mIcons;
    }
    void Forget()
    {
        std::lock_guard<std::mutex> guard(mLock);
        mIcons.clear();
    }

private:
    std::mutex mLock;
    std::map<int, int> mStatusById;
    std::vector<FakeMapIcon*> mIcons;
};

} // namespace TestSupport
