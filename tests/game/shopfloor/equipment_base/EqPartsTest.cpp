// A machine's door, fire and work animation over time.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/EqAnimation.h"
#include "game/shopfloor/EqDoor.h"
#include "game/shopfloor/EqFire.h"

namespace {

using namespace EquipmentTest;
using Kite::EqDoor;

// The tests attach doors and fires made with plain new and never delete them, so each part is
// handed over to its machine once it is set.
class Parts : public EquipmentFixture
{
protected:
    // A door of four pictures on the machine.
    EqDoor* FourPictureDoor(TestSupport::TestMachine& machine)
    {
        auto* door = new EqDoor(&machine);
        // Each picture's colour differs in its lowest byte, from 0xFF102030 to 0xFF102033, so no
        // two pictures are alike.
        for (int n = 0; n < 4; ++n)
            door->AddSegment(Solid(10, 10, 0xFF102030u + static_cast<uint32_t>(n)), 0, 0);
        machine.SetDoor(door);
        return door;
    }
    // The door's pictures shown over the steps, each once in a row.
    static std::vector<int> Shown(EqDoor& door, int steps)
    {
        std::vector<int> shown;
        for (int step = 0; step < steps; ++step) {
            door.Update();
            // Only a change from the last recorded value is added, so the list doesn't depend on
            // how many steps a picture stays up. A picture that came back later would be listed
            // again.
            if (shown.empty() || shown.back() != door.segment)
                shown.push_back(door.segment);
        }
        return shown;
    }
};

TEST_F(Parts, AnOpeningRunsThroughThePicturesToFullyOpen)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    EqDoor* door = FourPictureDoor(*machine);
    door->Open();
    // Four pictures have the indices 0 to 3. The final 4 is one past the last of them and stands
    // for the fully open door.
    EXPECT_EQ(Shown(*door, 30), (std::vector<int>{0, 1, 2, 3, 4}));
    // The direction back at 0 shows that the run ended within the 30 steps, and an opening must
    // not count as a closing.
    EXPECT_EQ(door->direction, 0);
    EXPECT_EQ(machine->doorClosings, 0);
}

TEST_F(Parts, AClosingRestsOnTheClosedDoorAndCallsBackOnce)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    EqDoor* door = FourPictureDoor(*machine);
    // SetOpen puts the door in its open state at once, without any steps, so the closing below has
    // a full run ahead of it.
    door->SetOpen(true);
    door->Close();
    // Shown reads the segment after each Update, so the list begins at 3: the open state's value
    // is already left when the first step returns.
    EXPECT_EQ(Shown(*door, 30), (std::vector<int>{3, 2, 1, 0}));
    // All 30 steps run even after picture 0 is reached, so a count of 1 also shows that the
    // resting door doesn't call back again.
    EXPECT_EQ(machine->doorClosings, 1);
}

TEST_F(Parts, ADoorWithoutPicturesIgnoresEverything)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    auto* door = new EqDoor(machine.get());
    machine->SetDoor(door);
    door->Open();
    door->SetOpen(false);
    door->Close();
    EXPECT_EQ(door->direction, 0);
    // With no pictures there is no valid index, so the segment stays at -1 through all three
    // calls.
    EXPECT_EQ(door->segment, -1);
    auto target = ImageObjectTest::Target(300, 300, 0xFF000000);
    Kite::Graphics g(target.get());
    // Nothing is compared after this call. It only has to return without reaching for a picture at
    // index -1.
    door->Draw(&g);
}

TEST_F(Parts, AMicrowaveDoorIsBuiltClosedAndAnOvensOpen)
{
    // Placed as the builder places them: the machine's truncated position plus the offset.
    for (int kind : {Kite::kEquipmentMicrowave, Kite::kEquipmentOven}) {
        SCOPED_TRACE(kind);
        auto machine = MakeMachine(kind);
        auto* door = new EqDoor(machine.get());
        door->offsetX = 5;
        door->offsetY = 5;
        door->AddSegment(Solid(10, 10, 0xFF00FF00), 0, 0);
        // True for the oven and false for the microwave, so the one loop body covers both states.
        door->SetOpen(kind != Kite::kEquipmentMicrowave);
        machine->SetDoor(door);
        auto target = ImageObjectTest::Target(300, 300, 0xFF000000);
        Kite::Graphics g(target.get());
        machine->Draw(&g);
        // The door starts at 100 + 5 = 105 and is 10 pixels wide, so it covers 105 to 114 both
        // ways and (107, 107) lies inside it. An open door leaves the pixel without the door's
        // green.
        const bool drawn = ImageObjectTest::PixelAt(*target, 107, 107) == 0xFF00FF00;
        EXPECT_EQ(drawn, kind == Kite::kEquipmentMicrowave);
    }
}

TEST_F(Parts, AFireEndsOnTheFirstStepPastItsDuration)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    // The fire has no picture here, so its timing must work without one.
    auto* fire = new Kite::EqFire(machine.get(), nullptr, 0, 0);
    machine->SetFire(fire);
    fire->Start();
    int steps = 0;
    // The limit of 200 keeps a fire that never ends from hanging the test.
    while (fire->burning && steps < 200) {
        machine->Update(ImageObjectTest::kDesign);
        ++steps;
    }
    // The fire ends only once its time is past the duration, and the time is a sum of floats. Step
    // 100 may land just on or just over the limit, so 101 is accepted too.
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 101);
    EXPECT_FALSE(fire->burning);
    EXPECT_FLOAT_EQ(fire->elapsed, 0.0f);
    EXPECT_EQ(machine->fireEndings, 1);
    // A burnt out fire must stay out, so fifty more updates may not report a second ending.
    for (int step = 0; step < 50; ++step)
        machine->Update(ImageObjectTest::kDesign);
    EXPECT_EQ(machine->fireEndings, 1);
}

class WorkAnimations : public EquipmentFixture
{
protected:
    // 12 cels, the loop 2 to 9, ten frames a second.
    Kite::MemoryImage* TwelveCels()
    {
        Kite::MemoryImage* strip = Solid(120, 10, 0xFFFFFFFF);
        // Twelve columns split the 120 pixel strip into cels 10 pixels wide.
        strip->mColumns = 12;
        return strip;
    }
};

TEST_F(WorkAnimations, TheLoopIsReleasedWithThreeTenthsOfASecondLeft)
{
    auto machine = MakeMachine(Kite::kEquipmentFroster);
    machine->AddWorkAnimation(TwelveCels(), 4, 0, 0, 2, 9, 10);
    Kite::WorkAnimation& animation = *machine->animation->animations.at(4);
    // Ten frames a second give 1000 / 10 = 100 milliseconds a frame.
    EXPECT_EQ(animation.mFrameTimeMs, 100);
    // StartWork picks the animation by its value, and SetWorking then lets the work timer run.
    // Both are needed before the updates below.
    machine->StartWork(4);
    machine->SetWorking(true);
    EXPECT_EQ(machine->animation->current, &animation);
    EXPECT_TRUE(animation.mLoopRangeActive);

    int releasedAt = -1;
    for (int step = 1; step <= 200 && releasedAt < 0; ++step) {
        machine->Update(ImageObjectTest::kDesign);
        if (!animation.mLoopRangeActive)
            releasedAt = step;
    }
    const float remaining = machine->GetWorkTime() - machine->GetElapsedTime();
    // The loop above stops at the first step that finds the range released, so the time left must
    // be just under 0.3. The lower bound catches a release that comes late.
    EXPECT_LT(remaining, 0.3f);
    EXPECT_GT(remaining, 0.28f);
    EXPECT_GT(releasedAt, 0);
}

TEST_F(WorkAnimations, TheSecondAnimationOfAValueReplacesTheFirst)
{
    auto machine = MakeMachine(Kite::kEquipmentDrinkMachine);
    Kite::MemoryImage* second = TwelveCels();
    machine->AddWorkAnimation(TwelveCels(), 1, 0, 0, 2, 9, 10);
    machine->AddWorkAnimation(second, 1, 3, 4, 1, 5, 500);
    ASSERT_EQ(machine->animation->animations.size(), 1u);
    // Both were added under the value 1, so the single entry must carry the second call's picture,
    // loop end and offset.
    const Kite::WorkAnimation& kept = *machine->animation->animations.at(1);
    EXPECT_EQ(kept.mImages.front(), second);
    EXPECT_EQ(kept.loopEnd, 5);
    EXPECT_EQ(kept.dx, 3);
    EXPECT_EQ(kept.mFrameTimeMs, 100) << "a rate above 100 keeps the default frame time";
}

TEST_F(WorkAnimations, AllStopOnTheUpdateAfterTheWorkEnds)
{
    auto machine = MakeMachine(Kite::kEquipmentFroster);
    machine->AddWorkAnimation(TwelveCels(), 4, 0, 0, 2, 9, 10);
    // No animation was added under 7, so nothing may become current, and the next StartWork must
    // still find the one under 4.
    machine->StartWork(7);
    EXPECT_EQ(machine->animation->current, nullptr) << "no animation of that value";
    machine->StartWork(4);
    machine->SetWorking(true);
    machine->Update(ImageObjectTest::kDesign);
    EXPECT_TRUE(machine->animation->animations.at(4)->mPlaying);

    machine->SetWorking(false);
    // The animations are checked only after this update, since it is the update that notices the
    // work has ended.
    machine->Update(ImageObjectTest::kDesign);
    EXPECT_TRUE(machine->animation->stopped);
    EXPECT_EQ(machine->animation->current, nullptr);
    EXPECT_FALSE(machine->animation->animations.at(4)->mPlaying);
}

} // namespace
