/*
 * Checks how a layered draw list picks layers, draws, hit-tests, passes on mouse events and
 * refuses changes while it is being walked. Probe objects stand in for the game's images and write
 * each draw, update and mouse call into one log owned by the fixture. A test fills the list, makes
 * one call on it and compares the log, whose order shows the order in which the list visited its
 * objects.
 */
#include "game/toolkit/ImageObject.h"
#include "game/toolkit/LayeredDrawList.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Dulcetta3HelperLib::DrawEntry;
using Dulcetta3HelperLib::ImageObject;
using Dulcetta3HelperLib::LayerBand;
using Dulcetta3HelperLib::LayeredDrawList;

constexpr uint16_t kAuto = LayeredDrawList::kAutoLayer;
constexpr uint16_t kOverlay = LayeredDrawList::kOverlayLayer;

// An object that writes what it is asked into a shared log: drawn, hit or sent mouse events
// over a square of 100 pixels at its position; it takes mouse events when `accepts`.
class Probe : public ImageObject
{
public:
    Probe(std::string name, std::vector<std::string>& log, int x = 0, int y = 0)
        : mName(std::move(name)), mLog(log)
    {
        SetPosition(x, y, false);
    }
    ~Probe() override
    {
        // Lets a test count deletions from outside, since the object itself cannot be asked once
        // it is gone.
        if (mDeleted)
            ++*mDeleted;
    }

    void Clear() override {}
    int32_t GetWidth() override { return 100; }
    int32_t GetHeight() override { return 100; }
    int32_t GetFrameCount() override { return 1; }
    int32_t GetAnimationCount() override { return 1; }
    void Draw(Kite::Graphics*) override { mLog.push_back("draw " + mName); }
    void Update(const Kite::Rect&) override
    {
        mLog.push_back("update " + mName);
        // Runs in the middle of the list's own walk, which is how a test tries to change the list
        // from inside UpdateAll.
        if (mOnUpdate)
            mOnUpdate();
    }
    // Constant, so a hit reported for a probe has to come from HitTest.
    bool HitTestPixel(int, int, uint8_t, int) override { return false; }
    bool HitTest(int x, int y) override { return Covers(x, y); }
    bool OnMouseDown(int x, int y, int) override
    {
        // Logged before the answer is worked out, so the log also shows objects that were asked
        // and declined.
        mLog.push_back("down " + mName);
        return mAccepts && Covers(x, y);
    }
    bool OnMouseMove(int x, int y) override
    {
        mLog.push_back("move " + mName);
        return mAccepts && Covers(x, y);
    }

    bool mAccepts = true;
    int* mDeleted = nullptr;
    std::function<void()> mOnUpdate;

private:
    // The right and bottom edges are outside: a probe at 50 covers 50 to 149.
    bool Covers(int x, int y) const { return x >= mX && x < mX + 100 && y >= mY && y < mY + 100; }

    std::string mName;
    std::vector<std::string>& mLog;
};

class DrawList : public ::testing::Test
{
protected:
    // The second number is the y at which a band starts and the band's index is the layer: y 299
    // gives layer 0, 300 gives 1 and 450 gives 2.
    void Bands() { mList.SetBands({LayerBand{10, 0}, LayerBand{11, 300}, LayerBand{12, 450}}); }
    // Empties the log as it hands it over, so the next expectation sees only the calls made since
    // this one.
    std::vector<std::string> TakeLog() { return std::exchange(mLog, {}); }

    std::vector<std::string> mLog;
    LayeredDrawList mList;
};

TEST_F(DrawList, AutomaticLayersFollowTheSortY)
{
    Bands();
    Probe a("a", mLog, 0, 299);
    Probe b("b", mLog, 0, 300);
    Probe c("c", mLog, 0, 500);
    mList.Add(&a, kAuto);
    mList.Add(&b, kAuto);
    mList.Add(&c, kAuto);
    EXPECT_EQ(mList.GetLayer(&a), 0);
    EXPECT_EQ(mList.GetLayer(&b), 1);
    EXPECT_EQ(mList.GetLayer(&c), 2);

    // Moving the object is followed by a draw because DrawLayers is where automatic layers are
    // worked out again: 320 lies in the band from 300 to 449.
    a.SetY(320);
    mList.DrawLayers(nullptr);
    EXPECT_EQ(mList.GetLayer(&a), 1);
    // Re-banding never enters the last band; a fresh Add does.
    a.SetY(600);
    mList.DrawLayers(nullptr);
    EXPECT_EQ(mList.GetLayer(&a), 1);
    mList.Add(&a, kAuto);
    EXPECT_EQ(mList.GetLayer(&a), 2);
    // Nor does it leave the last band, or a layer given by hand.
    Probe fixed("fixed", mLog, 0, 100);
    mList.Add(&fixed, 2);
    // Both objects now have y 100, which lies in band 0. The automatic one is expected in layer 0
    // after the draw, while the one added with the number 2 keeps its layer.
    c.SetY(100);
    mList.DrawLayers(nullptr);
    EXPECT_EQ(mList.GetLayer(&c), 0);
    EXPECT_EQ(mList.GetLayer(&fixed), 2);

    // The edges of the bands, plus a y above the first band's start, which still gives layer 0,
    // and one far below the last, which gives layer 2.
    const struct
    {
        int y;
        int band;
    } cases[] = {{-5, 0}, {0, 0}, {299, 0}, {300, 1}, {449, 1}, {450, 2}, {100000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(mList.GetLayerForY(c.y), c.band) << c.y;
    // With no bands there is no layer to name, so the answer is -1.
    mList.SetBands({});
    EXPECT_EQ(mList.GetLayerForY(300), -1);
}

TEST_F(DrawList, DrawsBandByBandThenTheOverlay)
{
    Bands();
    Probe a("a", mLog), b("b", mLog), c("c", mLog), o("o", mLog), far("far", mLog);
    mList.Add(&o, kOverlay);
    mList.Add(&a, 2);
    mList.Add(&b, 0);
    // Three bands make layers 0 to 2, so this object is in the list and gets updates but is not
    // drawn.
    mList.Add(&far, 3);
    mList.Add(&c, 2);
    mList.DrawLayers(nullptr);
    // Layers are drawn in rising order; inside layer 2 the order of the Add calls decides, so a
    // comes before c.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"draw b", "draw a", "draw c"}));
    mList.DrawOverlay(nullptr);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"draw o"});
    mList.UpdateAll(Kite::Rect(0, 0, 800, 600));
    // Updates ignore the layers and follow the order of the Add calls.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"update o", "update a", "update b", "update far",
                                                   "update c"}));
    const std::deque<DrawEntry> overlay = mList.GetOverlayEntries();
    ASSERT_EQ(overlay.size(), 1u);
    EXPECT_EQ(overlay[0].mObject, &o);

    // Without bands layer 0 is drawn, and an automatic object lies in it.
    mList.Clear();
    // Clear has dropped the bands along with the entries, so this object in layer 1 is not drawn
    // below.
    mList.Add(&a, 1);
    mList.Add(&b, 0);
    mList.Add(&c, kAuto);
    mList.DrawLayers(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"draw b", "draw c"}));
}

TEST_F(DrawList, HitTestingFromTheFront)
{
    Bands();
    Probe first("first", mLog, 0, 0), second("second", mLog, 50, 50),
        overlay("overlay", mLog, 80, 80);
    mList.Add(&first, 1);
    mList.Add(&second, 1);
    // Both squares cover (60, 60) and share a layer; the one added later is drawn on top and is
    // the one found.
    EXPECT_EQ(mList.GetObjectAt(60, 60), &second);
    EXPECT_EQ(mList.GetObjectAt(10, 10), &first);
    mList.Add(&overlay, kOverlay);
    EXPECT_EQ(mList.GetObjectAt(90, 90), &overlay);
    EXPECT_EQ(mList.GetObjectAt(500, 500), nullptr);

    // A layer of the band count is never drawn but can be hit; one above it cannot.
    Probe counted("counted", mLog, 300, 300), beyond("beyond", mLog, 500, 500);
    mList.Add(&counted, 3);
    mList.Add(&beyond, 4);
    EXPECT_EQ(mList.GetObjectAt(350, 350), &counted);
    EXPECT_EQ(mList.GetObjectAt(550, 550), nullptr);
}

TEST_F(DrawList, MouseEventsReachEveryObjectOfTheLayersTested)
{
    Bands();
    Probe overlay("overlay", mLog, 0, 0), a("a", mLog, 0, 0), b("b", mLog, 0, 0),
        c("c", mLog, 500, 500), back("back", mLog, 0, 0);
    // Declining lets the event go on to the layers beneath; an overlay that took it would end the
    // search there.
    overlay.mAccepts = false;
    mList.Add(&overlay, kOverlay);
    mList.Add(&a, 1);
    mList.Add(&c, 1);
    mList.Add(&b, 1);
    mList.Add(&back, 0);
    mList.MouseDown(10, 10, 1);
    // The whole of layer 1 is asked in the order of the Add calls, even after a has taken the
    // event. The object in layer 0 is missing from the log because a higher layer took it. Both a
    // and b accept, and the later one becomes active.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"down overlay", "down a", "down c", "down b"}));
    EXPECT_EQ(mList.GetActive(), &b);
    // The active object stays while another one takes an event.
    mList.MouseMove(510, 510);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"move overlay", "move a", "move c", "move b"}));
    EXPECT_EQ(mList.GetActive(), &b);
    // With no active object to keep, the same move now makes its taker, c, the active one.
    mList.ClearActive();
    mList.MouseMove(510, 510);
    EXPECT_EQ(mList.GetActive(), &c);
}

TEST_F(DrawList, MembershipLayersAndOrder)
{
    Probe a("a", mLog), b("b", mLog);
    // An empty list answers 65535, while a list with entries answers -1 for an object it does not
    // hold, as checked below.
    EXPECT_EQ(mList.GetLayer(&a), 65535);
    mList.Add(nullptr, 0);
    EXPECT_TRUE(mList.GetEntries().empty());
    mList.Add(&a, 0);
    mList.Add(&b, 0);
    EXPECT_EQ(mList.GetLayer(&b), 0);
    Probe absent("absent", mLog);
    EXPECT_EQ(mList.GetLayer(&absent), -1);
    EXPECT_FALSE(mList.Contains(&absent));
    EXPECT_FALSE(mList.Remove(&absent));
    // The object is on the stack, so this call must leave it alone: only an object found in the
    // list may be deleted.
    EXPECT_FALSE(mList.RemoveAndDelete(&absent));

    // Adding a present object moves it to the back with its new layer.
    mList.Add(&a, 7);
    ASSERT_EQ(mList.GetEntries().size(), 2u);
    EXPECT_EQ(mList.GetEntries()[0].mObject, &b);
    EXPECT_EQ(mList.GetEntries()[1].mObject, &a);
    EXPECT_EQ(mList.GetLayer(&a), 7);
    EXPECT_TRUE(mList.Remove(&a));
    EXPECT_FALSE(mList.Contains(&a));
    EXPECT_TRUE(mList.Contains(&b));
}

TEST_F(DrawList, TheActiveObjectLeavesWithItsEntry)
{
    int deleted = 0;
    Probe kept("kept", mLog, 0, 0);
    // On the heap because RemoveAndDelete destroys it; the pointer must not be followed after that
    // call. The other probe is on the stack and may only leave by Remove or Clear, which do not
    // delete.
    auto* owned = new Probe("owned", mLog, 0, 0);
    owned->mDeleted = &deleted;
    mList.Add(&kept, 0);
    mList.MouseDown(10, 10, 1);
    ASSERT_EQ(mList.GetActive(), &kept);
    // Moving the active object to another layer keeps it active.
    mList.Add(&kept, 1);
    EXPECT_EQ(mList.GetActive(), &kept);
    EXPECT_TRUE(mList.Remove(&kept));
    EXPECT_EQ(mList.GetActive(), nullptr);

    mList.Add(owned, 0);
    mList.MouseDown(10, 10, 1);
    ASSERT_EQ(mList.GetActive(), owned);
    EXPECT_TRUE(mList.RemoveAndDelete(owned));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(mList.GetActive(), nullptr);

    mList.Add(&kept, 0);
    mList.MouseDown(10, 10, 1);
    mList.Clear();
    EXPECT_EQ(mList.GetActive(), nullptr);
    EXPECT_TRUE(mList.GetEntries().empty());
}

TEST_F(DrawList, AChangeDuringTheUpdateWalkIsRefusedAndTheWalkGoesOn)
{
    Probe a("a", mLog), b("b", mLog), added("added", mLog);
    struct Case
    {
        const char* mName;
        std::function<bool(LayeredDrawList&)> mChange;
    };
    const Case cases[] = {
        {"Remove", [&](LayeredDrawList& list) { return list.Remove(&b); }},
        // Refused, so the object on the stack is not deleted.
        {"RemoveAndDelete", [&](LayeredDrawList& list) { return list.RemoveAndDelete(&b); }},
        {"Add",
         [&](LayeredDrawList& list) {
             // Add returns nothing, so membership afterwards tells whether it went through; Clear
             // is judged by the entries in the same way.
             list.Add(&added, 0);
             return list.Contains(&added);
         }},
        {"Clear",
         [](LayeredDrawList& list) {
             list.Clear();
             return list.GetEntries().empty();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mList.Clear();
        mList.Add(&a, 0);
        mList.Add(&b, 0);
        mLog.clear();
        // Starts as true so that the case also fails if the callback never runs.
        bool changed = true;
        a.mOnUpdate = [&] { changed = c.mChange(mList); };
        TestSupport::CapturedLog log;
        mList.UpdateAll(Kite::Rect(0, 0, 800, 600));
        // The callback holds a reference to a local of this loop pass and must not outlive it.
        a.mOnUpdate = nullptr;
        EXPECT_FALSE(changed);
        // The refused change must not cut the walk short: b comes after the object that tried it
        // and is still updated.
        EXPECT_EQ(mLog, (std::vector<std::string>{"update a", "update b"}));
        ASSERT_EQ(mList.GetEntries().size(), 2u);
        EXPECT_EQ(mList.GetEntries()[1].mObject, &b);
        EXPECT_NE(log.Text().find("while the list is being walked is refused"), std::string::npos)
            << log.Text();
        // Once the walk is over the same change goes through.
        EXPECT_TRUE(mList.Remove(&b));
    }
}

} // namespace
