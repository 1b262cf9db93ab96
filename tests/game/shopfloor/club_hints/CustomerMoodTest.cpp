// A customer coming in passes its mood (its and its partner's interaction) to the others on
// the floor, with a sound when one of them is still there to hear it.
#include "game/app/SoundCommand.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/CustomerState.h"
#include "game/customers/CustomerTemplate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A customer in a fixed state that records the mood changes it is told.
class MoodCustomer : public Kite::Customer
{
public:
    // The base is built before mState is set, so the interaction has to reach it through the
    // template argument.
    MoodCustomer(int interaction, int state) : Customer(TemplateOf(interaction)), mState(state) {}
    int GetState() override { return mState; }
    void ChangeHearts(int delta) override { mChanges.push_back(delta); }

    // Static, because it runs while the base is still to be constructed and no member may be used
    // yet.
    static Kite::CustomerTemplate TemplateOf(int interaction)
    {
        Kite::CustomerTemplate type;
        type.interaction = interaction;
        return type;
    }

    int mState;
    std::vector<int> mChanges;
};

struct MoodCase
{
    const char* name;
    int interaction;
    int partnerInteraction; // no partner when 0
    std::vector<int> otherStates;
    std::vector<std::string> sounds;
};

class CustomerMood : public ::testing::TestWithParam<MoodCase>
{
protected:
    void SetUp() override
    {
        // The observer is global and captures this fixture, so TearDown has to remove it before
        // the fixture is destroyed.
        Kite::SetSoundCommandObserver(
            [this](const std::string& command) { mSounds.push_back(command); });
    }
    void TearDown() override
    {
        Kite::SetSoundCommandObserver(nullptr);
        // The floor holds plain pointers to customers that lived in the test body. They are gone
        // by now, so the list is emptied without touching them.
        mManager->mFloor.clear();
    }

    Kite::CustomerManager* mManager = Kite::CustomerManager::Instance();
    std::vector<std::string> mSounds;
};

TEST_P(CustomerMood, ReachesEveryOtherCustomer)
{
    const MoodCase& c = GetParam();
    MoodCustomer entering(c.interaction, Kite::IDLE_NEXT);
    if (c.partnerInteraction != 0)
        entering.SetPartner(new MoodCustomer(c.partnerInteraction, Kite::IDLE_NEXT));
    std::vector<std::unique_ptr<MoodCustomer>> others;
    for (int state : c.otherStates) {
        // An interaction of 5 equals none of the moods in the table, so a listener's own value
        // passed on by mistake would show.
        others.push_back(std::make_unique<MoodCustomer>(5, state));
        mManager->mFloor.push_back(others.back().get());
    }
    // The floor lists the newcomer too: it is not told its own mood.
    mManager->mFloor.push_back(&entering);

    mManager->BroadcastMood(&entering);

    EXPECT_EQ(mSounds, c.sounds);
    // The partner's interaction is added to the newcomer's: 1 and -3 give -2, which plays the sad
    // sound although the newcomer alone is cheerful.
    const int mood = c.interaction + c.partnerInteraction;
    // Comparing with a list of one entry also proves that each customer is told exactly once,
    // whatever its state.
    for (const auto& other : others)
        EXPECT_EQ(other->mChanges, std::vector<int>{mood}) << "leaving ones ignore it themselves";
    EXPECT_TRUE(entering.mChanges.empty());
    if (auto* partner = static_cast<MoodCustomer*>(entering.GetPartner()))
        EXPECT_TRUE(partner->mChanges.empty());
}

using Kite::AWAY1;
using Kite::AWAY2;
using Kite::GONE;
using Kite::HAPPY;
using Kite::IDLE;

// The sound needs a listener who is not leaving and a mood other than 0. One idle customer beside
// a leaving one is enough. With only leaving ones the mood 2 is still passed on, silently, and a
// mood of 0 arrives as a change of 0.
INSTANTIATE_TEST_SUITE_P(
    Moods, CustomerMood,
    ::testing::Values(MoodCase{"Cheerful", 1, 0, {IDLE, AWAY1}, {"PLAY,SOUND_MAKEHAPPY"}},
                      MoodCase{"WithPartner", 1, 2, {HAPPY}, {"PLAY,SOUND_MAKEHAPPY"}},
                      MoodCase{"PartnerTurnsItSad", 1, -3, {IDLE}, {"PLAY,SOUND_MAKESAD"}},
                      MoodCase{"Sad", -2, 0, {GONE, IDLE}, {"PLAY,SOUND_MAKESAD"}},
                      MoodCase{"NobodyStaysToHear", 2, 0, {AWAY1, AWAY2, GONE}, {}},
                      MoodCase{"Indifferent", 0, 0, {IDLE}, {}}),
    [](const ::testing::TestParamInfo<MoodCase>& info) { return std::string(info.param.name); });

// The newcomer is on the list itself, so a floor that is not empty does not yet mean that there is
// a listener.
TEST_F(CustomerMood, AloneOnTheFloorItPlaysNoSound)
{
    MoodCustomer entering(3, Kite::IDLE_NEXT);
    mManager->mFloor.push_back(&entering);
    mManager->BroadcastMood(&entering);
    EXPECT_TRUE(mSounds.empty());
    EXPECT_TRUE(entering.mChanges.empty());
}

} // namespace
