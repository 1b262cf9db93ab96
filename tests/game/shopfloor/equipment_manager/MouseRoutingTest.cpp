// The floor's mouse handed to the machines, the tutorial's closing of every machine, the phone
// lookups and the placements' equality.
#include "tests/game/shopfloor/equipment_manager/EquipmentManagerFixture.h"
#include "tests/support/SolidImage.h"
#include "tests/support/TestMachine.h"

#include "game/app/EquipmentPlacement.h"
#include "game/customers/CustomerTemplate.h"
#include "game/shopfloor/EqButton.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/TreatPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace EquipmentManagerTest {
namespace {

// A machine of a solid 30 x 40 picture that logs the mouse calls it gets under its name and
// takes a press when told to.
class RoutedMachine : public TestSupport::TestMachine
{
public:
    // The log is held by reference and shared by the machines of one test, so its lines show the
    // order of calls across them. It belongs to the fixture, whose teardown destroys the machines
    // while the log still exists.
    RoutedMachine(Kite::KiteAppBase* app, std::string name, std::vector<std::string>& log)
        : TestMachine(Kite::kEquipmentOven),
          mPicture(TestSupport::MakeSolidImage(app, 30, 40, 0xFF808080)), mName(std::move(name)),
          mLog(log)
    {
        // The machine is given a plain pointer; mPicture keeps the image alive as long as the
        // machine.
        AddImage(mPicture.get());
        Update(kViewport);
    }

    bool OnMouseDown(int, int, int button) override
    {
        mLog.push_back(mName + " down " + std::to_string(button));
        // The answer tells the manager whether to offer the press to the next machine.
        return takesPress;
    }
    bool OnMouseUp(int, int, int button) override
    {
        mLog.push_back(mName + " up " + std::to_string(button));
        // Though this claims the release, the manager still hands it to other machines under the
        // point.
        return true;
    }
    bool OnMouseMove(int x, int y) override
    {
        mLog.push_back(mName + " move " + std::to_string(x) + "," + std::to_string(y));
        return false;
    }

    bool takesPress = true;

private:
    std::unique_ptr<Kite::MemoryImage> mPicture;
    std::string mName;
    std::vector<std::string>& mLog;
};

// A phone that records what the manager hands it.
class RecordingPhone : public Kite::Phone
{
public:
    RecordingPhone() : Phone(0, 0) {}
    bool StartRinging(std::shared_ptr<Kite::Zozu> cake) override
    {
        rung.push_back(cake);
        // True for the first ring and false afterwards, so a test can see that the manager passes
        // on the phone's own answer.
        return rung.size() == 1;
    }
    void SetCaller(const Kite::CustomerTemplate& type) override { callers.push_back(type.name); }

    std::vector<std::shared_ptr<Kite::Zozu>> rung;
    std::vector<std::string> callers;
};

class MouseRouting : public EquipmentManagerFixture
{
protected:
    RoutedMachine* Add(const std::string& name, float x, float y)
    {
        // Keep returns the object it was given, so the static cast holds. It also appends to the
        // manager's list, which makes the order of Add calls the order in which machines are
        // offered the mouse.
        auto* machine =
            static_cast<RoutedMachine*>(Keep(std::make_unique<RoutedMachine>(&mApp, name, mLog)));
        machine->SetPosition(x, y, true);
        return machine;
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> taken;
        // The swap leaves the log empty, so each check sees only the calls since the one before.
        taken.swap(mLog);
        return taken;
    }

    std::vector<std::string> mLog;
};

TEST_F(MouseRouting, TheRightAndBottomEdgesCountAsOver)
{
    // At (10.7, 20.2): the picture spans x 10 to 40 and y 20 to 60, both edges included.
    RoutedMachine* machine = Add("a", 10.7f, 20.2f);
    // The position's fraction is dropped: 10.7 counts as 10, so x = 10 is over. The far edges are
    // 10 + 30 = 40 and 20 + 40 = 60, with 41 and 61 the first points outside.
    const struct
    {
        int x, y;
        bool over;
    } points[] = {{10, 20, true},  {40, 60, true},  {25, 60, true}, {40, 30, true},
                  {41, 60, false}, {40, 61, false}, {9, 30, false}, {25, 19, false}};
    for (const auto& p : points)
        EXPECT_EQ(mManager->IsOverEquipment(machine, p.x, p.y), p.over) << p.x << "," << p.y;

    // A cake standing outside the picture counts too.
    machine->AddTreatPlace(200, 200, 60, 50, 1.0f);
    ASSERT_TRUE(machine->SetTreat(Cake(0), 0));
    // The cake's position is read just below, so the machine is updated first to lay it out at its
    // place.
    machine->Update(kViewport);
    auto* cake = machine->GetPlaceContent(0);
    // Cutting off the fraction could land left of or above the cake; the added 1 brings the point
    // inside.
    const int x = static_cast<int>(cake->mX) + 1;
    const int y = static_cast<int>(cake->mY) + 1;
    // Makes sure the point really is on the cake, so that a failure of the next check lies with
    // the manager's test.
    ASSERT_TRUE(machine->IsPointOverZozu(x, y));
    EXPECT_TRUE(mManager->IsOverEquipment(machine, x, y));
}

TEST_F(MouseRouting, APressGoesToTheFirstMachineBuiltThatTakesIt)
{
    RoutedMachine* first = Add("first", 0, 0);
    Add("second", 10, 10);
    // The point (15, 15) is over both pictures: the first spans 0 to 30 across and the second 10
    // to 40. Only the order of building decides.
    mManager->MouseDown(15, 15, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first down 0"}));

    first->takesPress = false;
    mManager->MouseDown(15, 15, 1);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"first down 1", "second down 1"}));
}

TEST_F(MouseRouting, ReleasesGoToTheMachinesUnderThePointAndMovesToAll)
{
    Add("left", 0, 0);
    Add("right", 100, 0);
    Add("overlapping", 20, 0);
    // At x = 25 the point is over "left" (0 to 30) and "overlapping" (20 to 50), but not "right",
    // which starts at 100.
    mManager->MouseUp(25, 5, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left up 0", "overlapping up 0"}));
    mManager->MouseUp(300, 300, 0);
    EXPECT_TRUE(TakeLog().empty());
    // The same point that no release reached: moves are handed out without a hit test.
    mManager->MouseMove(300, 300);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"left move 300,300", "right move 300,300",
                                                   "overlapping move 300,300"}));
}

TEST_F(MouseRouting, TheTutorialClosesEveryMachine)
{
    std::vector<Kite::Equipment*> shop;
    for (int kind : {Kite::kEquipmentOven, Kite::kEquipmentFroster, Kite::kEquipmentDisplayCase})
        shop.push_back(BuildSample(kind));
    for (Kite::Equipment* machine : shop)
        ASSERT_NE(machine, nullptr);

    // The three calls are separate steps, and the checks between them show that none does the next
    // one's work: disabling buttons leaves the places unlocked, and locking the places leaves the
    // machines open.
    mManager->DisableAllButtons();
    for (Kite::Equipment* machine : shop)
        for (const auto& button : machine->buttons)
            EXPECT_FALSE(button->IsEnabled()) << machine->GetType();
    EXPECT_FALSE(shop[0]->placesLocked) << "only the buttons so far";

    mManager->LockAllPlaces();
    for (Kite::Equipment* machine : shop) {
        EXPECT_TRUE(machine->placesLocked) << machine->GetType();
        EXPECT_FALSE(machine->closed) << machine->GetType();
    }
    mManager->CloseAll();
    for (Kite::Equipment* machine : shop)
        EXPECT_TRUE(machine->closed) << machine->GetType();
}

TEST_F(MouseRouting, ThePhoneGetsTheCallersTypeAndCake)
{
    Kite::CustomerTemplate caller;
    caller.name = "Phone";
    // With no phone listed the caller is dropped, not saved for later: the phone added below hears
    // of one caller, not two.
    mManager->RingPhone(caller);
    EXPECT_FALSE(mManager->GetPhoneValue(std::make_shared<Kite::Zozu>(0, 0, 0))) << "no phone";

    // Listed ahead of the phone, so the lookup has to pass over a machine of another kind.
    ASSERT_NE(BuildSample(Kite::kEquipmentOven), nullptr);
    auto* phone = static_cast<RecordingPhone*>(Keep(std::make_unique<RecordingPhone>()));
    mManager->RingPhone(caller);
    const auto cake = std::make_shared<Kite::Zozu>(1, 0, 0);
    EXPECT_TRUE(mManager->GetPhoneValue(cake));
    // The null cake still reaches the phone as its second ring, and so gets false. The rung list
    // below confirms that it was handed on.
    EXPECT_FALSE(mManager->GetPhoneValue(nullptr)) << "the phone's answer";
    EXPECT_EQ(phone->callers, std::vector<std::string>{"Phone"});
    EXPECT_EQ(phone->rung, (std::vector<std::shared_ptr<Kite::Zozu>>{cake, nullptr}));
}

TEST(EquipmentPlacement, TheSameMachineIsTheSameKindAndTemplate)
{
    // The cases change one field at a time. The second and fourth may differ, as with 4 for 1 or 9
    // for 3, while a different type or third field makes another machine.
    const Kite::EquipmentPlacement oven{"EQUIPMENT_OVEN", 1, 2, 3};
    const struct
    {
        Kite::EquipmentPlacement other;
        bool equal;
    } cases[] = {
        {{"EQUIPMENT_OVEN", 1, 2, 3}, true},     {{"EQUIPMENT_OVEN", 1, 2, 9}, true},
        {{"EQUIPMENT_OVEN", 4, 2, 3}, true},     {{"EQUIPMENT_OVEN", 1, 5, 3}, false},
        {{"EQUIPMENT_FROSTER", 1, 2, 3}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oven == c.other, c.equal) << c.other.type << " " << c.other.descriptor;
        // Compared the other way round as well, since equality must not depend on which placement
        // stands on the left.
        EXPECT_EQ(c.other == oven, c.equal);
    }
}

} // namespace
} // namespace EquipmentManagerTest
