#pragma once

// A minimal game on the conveyor base, shared by the mini-game test folders: the belt is the
// path the test gives (a straight or a curved one), the cakes are those the test hands in or
// the fill it names, and every hook records its calls before it does what the test asks.
#include "game/customers/Zozu.h"
#include "game/minigames/ZozuConveyor.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ConveyorTests {

// The belt from (0, 0) to (1000, 0): a path parameter t stands about 1000 t to the right.
inline std::vector<Kite::Point> StraightBelt()
{
    return {Kite::Point(0, 0), Kite::Point(1000, 0)};
}

// A straight belt low across the screen, from (0, 400) to (1000, 400): the cakes stand on it
// 75 pixels apart, clear of each other.
inline std::vector<Kite::Point> LowBelt()
{
    return {Kite::Point(0, 400), Kite::Point(1000, 400)};
}

// A curved belt across the screen, left to right, through the middle.
inline std::vector<Kite::Point> CurvedBelt()
{
    return {Kite::Point(40, 470), Kite::Point(220, 330), Kite::Point(420, 420),
            Kite::Point(620, 300), Kite::Point(780, 360)};
}

class ConveyorTestGame : public Kite::ZozuConveyor
{
public:
    static constexpr const char* kGameName = "ConveyorTest";
    static constexpr int kSamplesPerSegment = 100;
    // The belt list's layers 0 to 4, as a game's layout gives them.
    static constexpr int kBeltLayers = 5;

    ConveyorTestGame()
    {
        for (int layer = 0; layer < kBeltLayers; ++layer)
            Kite::PushIdPair(&mBeltDrawList, layer * 120);
    }

    // The path of the belt, sampled finely.
    void SetBelt(const std::vector<Kite::Point>& points)
    {
        mBeltPath.Clear();
        for (const Kite::Point& point : points)
            mBeltPath.AddPoint(point.mX, point.mY);
        mBeltPath.Build(kSamplesPerSegment);
    }

    // A one-layer cake of the shop's catalogue entry `id` at the back of the belt; the belt
    // owns it.
    Kite::Zozu* AppendCake(int id = 0)
    {
        auto* cake = new Kite::Zozu(id, 0, 0);
        AppendEntry(cake);
        return cake;
    }

    // A cake put into the hand, as the games hand one in, grabbed at its centre.
    void HandIn(Kite::Zozu* cake, int x, int y)
    {
        cake->SetPosition(x - cake->GetWidth() / 2, y - cake->GetHeight() / 2, true);
        cake->mDraggable = true;
        cake->StartDrag(x, y);
        mCarriedZozu = cake;
        mPickedIndex = -1;
        mTargetWidth = cake->GetWidth();
        mTargetHeight = cake->GetHeight();
    }

    // The centre of the opaque part of an entry's cake as it stands now.
    Kite::Point CentreOf(int index) { return GetEntries()[index]->GetOpaqueCenter(); }

    // As a game loads: its own name, the area the screen manager names.
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)screenName;
        ZozuConveyor::LoadResources(kGameName, areaName);
    }
    void OnAttachedToManager(Kite::WidgetManager* manager) override
    {
        ZozuConveyor::OnAttachedToManager(manager);
        mScreenActive = true;
    }
    void OnDetachedFromManager(Kite::WidgetManager* manager) override
    {
        mScreenActive = false;
        ZozuConveyor::OnDetachedFromManager(manager);
    }
    void UnloadResources() override
    {
        mScreenActive = false;
        ZozuConveyor::UnloadResources();
    }
    // A game's update: the scene's frame step, then the conveyor's, unless the screen
    // manager retired the screen meanwhile.
    void Update() override
    {
        if (mRunSceneStep) {
            UpdateScene(mViewport);
            if (mRetired)
                return;
        }
        ZozuConveyor::Update();
        mBeltDrawList.UpdateAll(mViewport);
    }
    // The game's drawing: the base, then the carried cake.
    void Draw(Kite::Graphics* g) override
    {
        ZozuConveyor::Draw(g);
        if (mCarriedZozu != nullptr && mReturnFlight == nullptr)
            mCarriedZozu->Draw(g);
    }

    void PrepareBelt() override
    {
        ++mPrepareCalls;
        ZozuConveyor::PrepareBelt();
        if (mFill)
            mFill(*this);
    }
    int GetBeltLayer(int x, int y) override
    {
        return mLayerAt ? mLayerAt(x, y) : ZozuConveyor::GetBeltLayer(x, y);
    }
    int GetBeltDropOffset(int y) override
    {
        return mDropOffsetAt ? mDropOffsetAt(y) : ZozuConveyor::GetBeltDropOffset(y);
    }
    bool CanStackCakes(Kite::Zozu* carried, Kite::Zozu* target) override
    {
        ++mStackQuestions;
        return mAllowStacking && ZozuConveyor::CanStackCakes(carried, target);
    }
    void OnZozuReachesEnd() override
    {
        ++mEndCalls;
        if (mOnEnd)
            mOnEnd(*this);
    }
    void SpawnPuff(int x, int y, int layer) override
    {
        ++mPuffRequests;
        ZozuConveyor::SpawnPuff(x, y, layer);
    }

    bool mRunSceneStep = true;
    bool mAllowStacking = true;
    std::function<void(ConveyorTestGame&)> mFill;
    std::function<void(ConveyorTestGame&)> mOnEnd;
    std::function<int(int, int)> mLayerAt;
    std::function<int(int)> mDropOffsetAt;
    int mPrepareCalls = 0;
    int mStackQuestions = 0;
    int mEndCalls = 0;
    int mPuffRequests = 0;
};

} // namespace ConveyorTests
