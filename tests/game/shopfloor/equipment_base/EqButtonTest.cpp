// The buttons of a machine and its progress bars.
#include "tests/game/shopfloor/equipment_base/EquipmentFixture.h"

#include "framework/graphics/Graphics.h"
#include "game/shopfloor/EqStatusbar.h"

namespace {

using namespace EquipmentTest;
using Kite::EqButton;

class Buttons : public EquipmentFixture
{
};

TEST_F(Buttons, AWorkingMachineRefusesThePress)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    EqButton* button = AddButton(*machine, 3, 110, 150);
    machine->SetWorking(true);
    // The press is tried on the button itself and through its machine, since either way could post
    // an action.
    EXPECT_FALSE(button->OnMouseDown(115, 155, 0));
    EXPECT_FALSE(machine->OnMouseDown(115, 155, 0));
    EXPECT_TRUE(Heroine()->actions.empty());
    EXPECT_FALSE(button->pressed);
}

TEST_F(Buttons, APressAsksForTheWorkAndPulses)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    EqButton* button = AddButton(*machine, 3, 110, 150);
    ASSERT_TRUE(button->OnMouseDown(115, 155, 0));
    EXPECT_EQ(Actions(), (std::vector<int>{Kite::kMessageActionStartWork}));
    // The action carries the index given to the button, which tells the heroine which treat was
    // asked for.
    EXPECT_EQ(Heroine()->actions.front()->index, 3);
    EXPECT_TRUE(button->pressed);
    EXPECT_TRUE(button->clicked);
    EXPECT_TRUE(machine->IsDone());
    EXPECT_EQ(button->GetState(), 1);
    EXPECT_TRUE(button->mPulseActive);
    EXPECT_FLOAT_EQ(button->mPulsePeak, 1.17f);
    EXPECT_TRUE(Played("PLAY,SOUND_EQUIPMENT_BUTTON,ITER"));
    EXPECT_TRUE(Played("PLAY,SOUND_GALOCHKA,ITER"));
}

TEST_F(Buttons, ARightClickOnADecoratorAppliesOutsideTheTutorial)
{
    struct Case
    {
        const char* name;
        Kite::GameMode mode;
        bool withPlace;
        std::vector<int> actions;
    };
    // Only a right click with a place for the treat, outside the tutorial, posts the combined
    // action. Without a place the click is still taken but nothing is posted, and in the tutorial
    // it asks for plain work.
    const Case cases[] = {
        {"outside the tutorial", Kite::kGameModeCareer, true, {Kite::kMessageActionSwapAndStart}},
        {"without a place", Kite::kGameModeCareer, false, {}},
        {"in the tutorial", Kite::kGameModeTutorial, true, {Kite::kMessageActionStartWork}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The heroine is shared by the cases, so the actions of the one before have to go first.
        Heroine()->ClearActions();
        Kite::LevelManager::Instance()->mGameMode = c.mode;
        auto machine = MakeMachine(Kite::kEquipmentDecorator);
        if (c.withPlace)
            machine->AddTreatPlace(0, 0, 40, 40, 1.0f);
        EqButton* button = AddButton(*machine, 5, 110, 150);
        EXPECT_TRUE(button->OnMouseDown(115, 155, 1));
        EXPECT_EQ(Actions(), c.actions);
        // front() may not be called on an empty list, and the case without a place posts nothing.
        if (!c.actions.empty()) {
            EXPECT_EQ(Heroine()->actions.front()->index, 5);
        }
    }
}

TEST_F(Buttons, ASecondButtonBeforeTheHeroineArrivesPostsWithoutPulsing)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    EqButton* first = AddButton(*machine, 1, 110, 150);
    EqButton* second = AddButton(*machine, 2, 140, 150);
    ASSERT_TRUE(first->OnMouseDown(115, 155, 0));
    ASSERT_TRUE(second->OnMouseDown(145, 155, 0));
    // Both buttons belong to one machine, so the waiting request is replaced and only index 2 is
    // left. The second button counts as pressed but keeps state 0, where a first press gives 1.
    EXPECT_EQ(Heroine()->actions.size(), 1u) << "the machine's second request replaces its first";
    EXPECT_EQ(Heroine()->actions.front()->index, 2);
    EXPECT_TRUE(second->pressed);
    EXPECT_FALSE(second->mPulseActive);
    EXPECT_EQ(second->GetState(), 0);
}

TEST_F(Buttons, ATVButtonIsNeverPressed)
{
    auto machine = MakeMachine(Kite::kEquipmentTV);
    EqButton* button = AddButton(*machine, 0, 110, 150);
    machine->SetMarkerImage(Solid(40, 40, 0xFFFFFFFF));
    ASSERT_TRUE(button->OnMouseDown(115, 155, 0));
    // The click is taken and remembered in clicked, while pressed stays false, unlike on the oven.
    EXPECT_FALSE(button->pressed);
    EXPECT_TRUE(button->clicked);
}

TEST_F(Buttons, HoverLightsTheButtonAndShowsTheHand)
{
    auto machine = MakeMachine(Kite::kEquipmentDrinkMachine);
    EqButton* button = AddButton(*machine, 0, 110, 150);
    EXPECT_TRUE(machine->OnMouseMove(115, 155));
    EXPECT_EQ(button->GetState(), 2);
    // Hovering has a higher pulse peak than a press, 1.3 against 1.17. Moving off the button
    // brings back both state 0 and scale 1.
    EXPECT_FLOAT_EQ(button->mPulsePeak, 1.3f);
    EXPECT_TRUE(Played("PLAY,MOUSE_OVER_EQUIPMENT,ITER"));
    EXPECT_FALSE(machine->OnMouseMove(400, 400));
    EXPECT_EQ(button->GetState(), 0);
    EXPECT_FLOAT_EQ(button->mScale, 1.0f);
}

TEST_F(Buttons, StateImagesOfOneRowAreStatesAndOthersAStrip)
{
    auto machine = MakeMachine(Kite::kEquipmentFroster);
    EqButton button(machine.get(), -1);
    button.AddStateImage(nullptr);
    button.AddStateImage(Solid(20, 20, kButtonColour));
    Kite::MemoryImage* strip = Solid(20, 100, kButtonColour);
    strip->mRows = 5;
    button.AddStateImage(strip);
    // Three images are given but only one counts as a state: the null one is skipped, and the one
    // with five rows becomes the strip. State 4 is therefore out of range and the button stays at
    // 0.
    EXPECT_EQ(button.GetAnimationCount(), 1);
    EXPECT_TRUE(button.usesStrip);
    EXPECT_EQ(button.stripImage, strip);
    button.SetState(4);
    EXPECT_EQ(button.GetState(), 0);
}

class Strips : public EquipmentFixture
{
protected:
    Kite::MemoryImage* Strip(int rows, int celHeight)
    {
        // Each row is coded in the red channel as row x 20 + 20, so that row 0 is 20 and differs
        // from the black target. Red has to stay within 255, which allows twelve rows at most.
        Kite::MemoryImage* image = Picture(10, rows * celHeight, [celHeight](int, int y) {
            return 0xFF000000u | static_cast<uint32_t>(y / celHeight * 20 + 20) << 16;
        });
        image->mRows = rows;
        return image;
    }
    // The row drawn at (x, y) of the target, -1 for nothing drawn.
    static int RowAt(Kite::MemoryImage& target, int x, int y)
    {
        const uint32_t pixel = ImageObjectTest::PixelAt(target, x, y);
        if (pixel == 0xFF000000u)
            return -1;
        // Undoes the coding of Strip: red 120 gives (120 - 20) / 20 = row 5. The target has to be
        // cleared to opaque black for -1 to mean that nothing was drawn.
        return static_cast<int>(((pixel >> 16) & 0xFF) - 20) / 20;
    }
};

TEST_F(Strips, AStatusBarShowsTheCelOfItsProgress)
{
    auto machine = MakeMachine(Kite::kEquipmentOven);
    Kite::EqStatusbar bar(machine.get());
    bar.SetImage(Strip(10, 4));
    bar.SetSizeFromImage();
    // The height taken is that of the whole strip, 10 rows of 4 pixels, not that of one cel.
    EXPECT_EQ(bar.height, 40);
    bar.SetOffset(5, 6);
    // The rows run from full to empty: of ten rows, 100 and 95 percent show row 0 and 50 shows row
    // 5. At 0, and outside 0 to 100, nothing is drawn.
    const struct
    {
        float percent;
        int row;
    } cases[] = {{50, 5}, {100, 0}, {0, -1}, {95, 0}, {101, -1}, {-1, -1}};
    for (const auto& c : cases) {
        auto target = ImageObjectTest::Target(300, 300, 0xFF000000);
        Kite::Graphics g(target.get());
        bar.SetPercent(c.percent);
        bar.Draw(&g);
        EXPECT_EQ(RowAt(*target, 106, 107), c.row) << c.percent;
    }
}

TEST_F(Strips, AStripButtonCyclesAllButItsLastRowOnceASecond)
{
    auto machine = MakeMachine(Kite::kEquipmentFroster);
    EqButton button(machine.get(), -1);
    button.AddStateImage(Strip(5, 10));
    button.SetPosition(50, 50, true);
    std::vector<int> rows;
    for (int step = 0; step < 200; ++step) {
        // A new black target for each step, so that no row from the step before can be read again.
        auto target = ImageObjectTest::Target(200, 200, 0xFF000000);
        Kite::Graphics g(target.get());
        button.Draw(&g);
        const int row = RowAt(*target, 57, 57);
        // Only changes of row are noted, so a row shown for many updates appears once.
        if (rows.empty() || rows.back() != row)
            rows.push_back(row);
        button.Update(ImageObjectTest::kDesign);
    }
    // Row 4, the last of the five, never comes up. Two rounds in 200 updates mean about 25 updates
    // for each of the four rows.
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
}

} // namespace
