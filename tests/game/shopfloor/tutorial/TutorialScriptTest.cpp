// Reading tutorial scripts: the step of each element name, exact names only, the attributes
// and their defaults, unreadable scripts, and the two sample scripts.
#include "tests/game/shopfloor/tutorial/TutorialFixture.h"

#include "game/shopfloor/TutorialAddCustomer.h"
#include "game/shopfloor/TutorialCloseEquipment.h"
#include "game/shopfloor/TutorialEnd.h"
#include "game/shopfloor/TutorialOpenEquipment.h"
#include "game/shopfloor/TutorialShowWindow.h"

#include <typeinfo>

namespace TutorialTest {
namespace {

using TutorialScript = TutorialFixture;

// Names each step by its exact dynamic type, in queue order, so that a test can compare a whole
// script with one list of words. A step of a class not listed here comes out as "?" and makes the
// comparison fail.
std::vector<std::string> KindsOf(const std::deque<std::shared_ptr<Kite::TutorialElement>>& steps)
{
    std::vector<std::string> kinds;
    for (const auto& step : steps) {
        const Kite::TutorialElement& element = *step;
        if (typeid(element) == typeid(Kite::TutorialShowWindow))
            kinds.push_back("ShowText");
        else if (typeid(element) == typeid(Kite::TutorialCloseEquipment))
            kinds.push_back("CloseEquipment");
        else if (typeid(element) == typeid(Kite::TutorialOpenEquipment))
            kinds.push_back("OpenEquipment");
        else if (typeid(element) == typeid(Kite::TutorialAddCustomer))
            kinds.push_back("AddCustomer");
        else if (typeid(element) == typeid(Kite::TutorialEnd))
            kinds.push_back("End");
        else
            kinds.push_back("?");
    }
    return kinds;
}

// The root's own name does not matter and only its direct children count: the End inside Other is
// skipped along with its parent. Other spellings, the comment and the bare words leave nothing in
// the queue, so five steps remain.
TEST_F(TutorialScript, EachExactElementNameIsAStepAndEverythingElseIsSkipped)
{
    ASSERT_TRUE(Read("<Any><CloseEquipment/><showtext windowID='9'/><ShowText windowID='4'/>"
                     "<!-- a comment -->words<SHOWTEXT/><OpenEquipment/><Other><End/></Other>"
                     "<AddCustomer/><End/><end/></Any>"));
    EXPECT_EQ(KindsOf(mTutorial->pendingSteps),
              (std::vector<std::string>{"CloseEquipment", "ShowText", "OpenEquipment",
                                        "AddCustomer", "End"}));
    // Both queues hold the same shared pointers, not equal copies: running takes steps out of
    // pendingSteps, while allSteps keeps them.
    EXPECT_EQ(mTutorial->allSteps, mTutorial->pendingSteps);
    // The number tells the two spellings apart: 4 comes from ShowText, whereas 9 would mean that
    // showtext had been taken as a step.
    auto* shown = dynamic_cast<Kite::TutorialShowWindow*>(mTutorial->pendingSteps[1].get());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowID, 4);
}

// Numbers skip leading blanks and stop at the first character that does not fit: ' 12abc' gives
// 12, '3.9' gives 3 and 'x' gives 0. A negative time is kept as it is.
TEST_F(TutorialScript, ShowTextReadsItsAttributesLikeAtoiAndDefaultsTheMissingOnes)
{
    ASSERT_TRUE(Read("<T><ShowText windowID=' 12abc' text='HINT' waitFor='CUSTOMER' time='3.9'/>"
                     "<ShowText/><ShowText time='-2' windowID='x'/></T>"));
    ASSERT_EQ(mTutorial->pendingSteps.size(), 3u);
    // Returns a copy of the step. The cast is to a reference, so a step of another kind throws and
    // fails the test instead of giving null.
    auto at = [this](size_t n) {
        return dynamic_cast<Kite::TutorialShowWindow&>(*mTutorial->pendingSteps[n]);
    };
    EXPECT_EQ(at(0).windowID, 12);
    EXPECT_EQ(at(0).text, "HINT");
    EXPECT_EQ(at(0).waitFor, "CUSTOMER");
    EXPECT_EQ(at(0).time, 3);
    EXPECT_EQ(at(1).windowID, 0);
    EXPECT_EQ(at(1).text, "");
    EXPECT_EQ(at(1).waitFor, "");
    EXPECT_EQ(at(1).time, 0);
    EXPECT_EQ(at(2).time, -2);
    EXPECT_EQ(at(2).windowID, 0);
    // Reading sets up no wait: the first step names CUSTOMER, yet its waitedCustomer stays null,
    // as the customer is looked up only when the step runs.
    for (size_t n = 0; n < 3; ++n) {
        EXPECT_EQ(at(n).elapsed, 0.0f);
        EXPECT_EQ(at(n).waitedMachine, nullptr);
        EXPECT_EQ(at(n).waitedCustomer, nullptr);
    }
}

TEST_F(TutorialScript, OpenEquipmentsFlagsAreTrueOnlyForTheExactWordTrue)
{
    struct Case
    {
        const char* value; // null: no attribute
        bool read;
    };
    const Case cases[] = {{"true", true}, {"True", false}, {"TRUE", false}, {" true", false},
                          {"1", false},   {"", false},     {nullptr, false}};
    for (const Case& c : cases) {
        const std::string attributes =
            c.value ? std::string(" openAll='") + c.value + "' openTreatPlace='" + c.value + "'"
                    : std::string();
        // The button list mixes a semicolon, a blank and an empty entry between two commas: all of
        // them only separate, and the numbers keep their written order, 2, 0, 1.
        ASSERT_TRUE(Read("<T><OpenEquipment equipment='EQUIPMENT_OVEN' buttons='2; 0,,1'" +
                         attributes + "/></T>"));
        auto& step = dynamic_cast<Kite::TutorialOpenEquipment&>(*mTutorial->pendingSteps[0]);
        // A std::string must not be built from a null pointer, so the case without the attribute
        // gets a name of its own.
        const std::string name = c.value ? c.value : "(none)";
        EXPECT_EQ(step.openAll, c.read) << name;
        EXPECT_EQ(step.openTreatPlace, c.read) << name;
        EXPECT_EQ(step.equipment, "EQUIPMENT_OVEN");
        EXPECT_EQ(step.buttons, (std::vector<int>{2, 0, 1}));
    }
    ASSERT_TRUE(Read("<T><OpenEquipment/></T>"));
    auto& bare = dynamic_cast<Kite::TutorialOpenEquipment&>(*mTutorial->pendingSteps[0]);
    EXPECT_EQ(bare.equipment, "");
    EXPECT_TRUE(bare.buttons.empty());
}

// One update only fetches AddCustomer: it becomes currentStep and leaves pendingSteps with End
// alone, while allSteps still has both. That uneven state shows which of the three a failed read
// touches.
TEST_F(TutorialScript, AScriptThatCannotBeReadKeepsTheStepsAndDropsTheRunningOne)
{
    ASSERT_TRUE(Read("<T><AddCustomer/><End/></T>"));
    Run(1);
    ASSERT_NE(mTutorial->currentStep, nullptr);
    // A copy of the shared pointers, so the later comparison proves that the very same step
    // objects are still listed.
    const auto kept = mTutorial->allSteps;

    tinyxml2::XMLDocument empty;
    EXPECT_FALSE(mTutorial->ReadScript(empty)) << "no root element";
    EXPECT_EQ(mTutorial->currentStep, nullptr);
    EXPECT_FALSE(mTutorial->LoadScript("Resources/Tutorial/NoSuchScript.xml"));
    EXPECT_FALSE(mTutorial->LoadScript("../outside.xml"));
    EXPECT_EQ(mTutorial->allSteps, kept);
    EXPECT_EQ(KindsOf(mTutorial->pendingSteps), (std::vector<std::string>{"End"}));

    // A new script replaces the old one entirely, the running step included.
    ASSERT_TRUE(Read("<T/>"));
    EXPECT_TRUE(mTutorial->pendingSteps.empty());
    EXPECT_TRUE(mTutorial->allSteps.empty());
    // With both queues empty there is nothing to fetch, so currentStep stays null however many
    // updates follow.
    Run(3);
    EXPECT_EQ(mTutorial->currentStep, nullptr);
}

TEST_F(TutorialScript, TheSampleScriptsRead)
{
    ASSERT_TRUE(mTutorial->LoadScript("Resources/Tutorial/Tutorial0.xml"));
    EXPECT_EQ(KindsOf(mTutorial->pendingSteps),
              (std::vector<std::string>{"CloseEquipment", "OpenEquipment", "ShowText",
                                        "AddCustomer", "ShowText", "ShowText", "End"}));
    // The oven comes back with its tray: the baked layer can be taken out of it.
    auto& reopened = dynamic_cast<Kite::TutorialOpenEquipment&>(*mTutorial->pendingSteps[1]);
    EXPECT_EQ(reopened.equipment, "EQUIPMENT_OVEN");
    EXPECT_TRUE(reopened.openTreatPlace);
    auto& oven = dynamic_cast<Kite::TutorialShowWindow&>(*mTutorial->pendingSteps[2]);
    EXPECT_EQ(oven.waitFor, "EQUIPMENT_OVEN");
    auto& customer = dynamic_cast<Kite::TutorialShowWindow&>(*mTutorial->pendingSteps[4]);
    EXPECT_EQ(customer.waitFor, "CUSTOMER");

    // The second load replaces the queues that own the steps, so the references taken above must
    // not be used after it.
    ASSERT_TRUE(mTutorial->LoadScript("Resources/Tutorial/Tutorial1.xml"));
    EXPECT_EQ(KindsOf(mTutorial->pendingSteps),
              (std::vector<std::string>{"OpenEquipment", "ShowText", "ShowText", "End"}));
}

} // namespace
} // namespace TutorialTest
