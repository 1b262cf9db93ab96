/*
 * Stands in for the customer, equipment and player sides of a level manager, so a test can see
 * what the manager asks of them and in what order. RecordingLevelSeams owns one log and three
 * seams and plugs them into the manager in its constructor; from then on the manager's commands
 * append lines to that log, and some also keep their arguments. Queries are answered from public
 * fields, which a test can fill beforehand. The destructor unplugs the seams, so the manager must
 * outlive the object.
 */
#pragma once

#include "game/app/CustomerSeam.h"
#include "game/app/EquipmentSeam.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerSeam.h"
#include "game/app/ZozuDescriptor.h"
#include "tests/support/RecordedCustomer.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// The customer manager as the level manager sees it, recording every call by name into a
// log it may share with the other seams.
class RecordingCustomerSeam : public Kite::CustomerSeam
{
public:
    explicit RecordingCustomerSeam(std::vector<std::string>& log) : mLog(log) {}

    void SetOrderForExistingZozu(int count) override
    {
        mLog.push_back("SetOrderForExistingZozu " + std::to_string(count));
        mOrderForExistingZozu = count;
    }
    void SetMaxCustomers(int count) override
    {
        mLog.push_back("SetMaxCustomers " + std::to_string(count));
        mMaxCustomers = count;
    }
    void RemoveAllCustomers() override
    {
        mLog.push_back("RemoveAllCustomers");
        // Only the recorded customers go; the log and the prepared mSchedule stay.
        mScheduled.clear();
    }
    void ScheduleCustomer(std::unique_ptr<Kite::ZozuDescriptor> descriptor,
                          const Kite::DrinkRequest& drink, const std::string& name, int difficulty,
                          int arrivalTime, int cake, bool partner, bool kindThree, int secondZozu,
                          float executeTime1, float executeTime2) override
    {
        mLog.push_back("ScheduleCustomer " + name);
        // Ownership of the descriptor moves into the record, which becomes the target of the
        // SetLast and AddLast calls until the next customer is scheduled.
        mScheduled.push_back(RecordedCustomer::Scheduled(
            std::move(descriptor), drink, name, difficulty, arrivalTime, cake, partner, kindThree,
            secondZozu, executeTime1, executeTime2));
    }
    void SetLastOrderDescriptor2(std::unique_ptr<Kite::ZozuDescriptor> descriptor) override
    {
        mLog.push_back("SetLastOrderDescriptor2");
        // With nothing scheduled the call is still logged, but the descriptor is dropped.
        if (!mScheduled.empty())
            mScheduled.back().descriptor2 = std::move(descriptor);
    }
    void SetLastSecondZozu(int zozu) override
    {
        mLog.push_back("SetLastSecondZozu " + std::to_string(zozu));
        if (!mScheduled.empty())
            mScheduled.back().setSecondZozu = zozu;
    }
    void AddLastExtraOrder(int firstZozu, int secondZozu,
                           const std::shared_ptr<Kite::ZozuDescriptor>& first,
                           const std::shared_ptr<Kite::ZozuDescriptor>& second,
                           const Kite::DrinkRequest& drink) override
    {
        mLog.push_back("AddLastExtraOrder");
        // Extra orders pile up in call order on the newest customer, sharing the descriptors with
        // the caller.
        if (!mScheduled.empty())
            mScheduled.back().extraOrders.push_back({firstZozu, secondZozu, first, second, drink});
    }
    // Logged only: mScheduled keeps its full length, so customers scheduled before the trim stay
    // visible to the test.
    void TrimScheduleToCapacity() override { mLog.push_back("TrimScheduleToCapacity"); }
    bool DescribeScheduledCustomer(int index, Kite::ScheduledCustomerDescription& out) override
    {
        // Valid indices run from 0 to size - 1: with two descriptions, index 2 answers false and
        // leaves the output untouched. This query is not logged.
        if (index < 0 || index >= static_cast<int>(mSchedule.size()))
            return false;
        out = mSchedule[static_cast<size_t>(index)];
        return true;
    }
    void FilterTemplatesForLevel(const std::vector<int>& completedLevels) override
    {
        // Only the number of levels is logged, so {3, 5, 8} gives "FilterTemplatesForLevel 3".
        mLog.push_back("FilterTemplatesForLevel " + std::to_string(completedLevels.size()));
    }

    std::vector<std::string>& mLog;
    std::vector<RecordedCustomer> mScheduled;
    // What DescribeScheduledCustomer answers.
    std::vector<Kite::ScheduledCustomerDescription> mSchedule;
    int mOrderForExistingZozu = -1;
    int mMaxCustomers = -1;
};

// Logs changes to the allowed treats and keeps the lists itself, so the getters return what the
// manager added; the getters leave no line in the log.
class RecordingEquipmentSeam : public Kite::EquipmentSeam
{
public:
    explicit RecordingEquipmentSeam(std::vector<std::string>& log) : mLog(log) {}

    void LoadSpecialEquipmentTemplates() override
    {
        mLog.push_back("LoadSpecialEquipmentTemplates");
    }
    void ClearAllowedTreats() override
    {
        mLog.push_back("ClearAllowedTreats");
        mCakes.clear();
        mFrostings.clear();
    }
    void AddAllowedCakes(const std::vector<int>& ids) override
    {
        mLog.push_back("AddAllowedCakes");
        // Appends without removing duplicates: {1, 2} followed by {2} gives {1, 2, 2}.
        mCakes.insert(mCakes.end(), ids.begin(), ids.end());
    }
    void AddAllowedFrostings(const std::vector<int>& ids) override
    {
        mLog.push_back("AddAllowedFrostings");
        mFrostings.insert(mFrostings.end(), ids.begin(), ids.end());
    }
    std::vector<int> GetAllowedCakes() override { return mCakes; }
    std::vector<int> GetAllowedFrostings() override { return mFrostings; }
    void StoreFridgeCakes() override { mLog.push_back("StoreFridgeCakes"); }

    std::vector<std::string>& mLog;
    std::vector<int> mCakes;
    std::vector<int> mFrostings;
};

// The setters only write to the log, so progress reported by the manager does not change what
// GetCompletedLevels answers; the two queries are not logged.
class RecordingPlayerSeam : public Kite::PlayerSeam
{
public:
    explicit RecordingPlayerSeam(std::vector<std::string>& log) : mLog(log) {}

    bool HasCurrentPlayer() override { return mHasPlayer; }
    std::vector<int> GetCompletedLevels() override { return mCompleted; }
    void SetCurrentCareerLevel(int levelId) override
    {
        mLog.push_back("SetCurrentCareerLevel " + std::to_string(levelId));
    }
    void SetCurrentSubLevel(int subLevel) override
    {
        mLog.push_back("SetCurrentSubLevel " + std::to_string(subLevel));
    }
    void AddLevelPlayed(int levelId) override
    {
        mLog.push_back("AddLevelPlayed " + std::to_string(levelId));
    }
    void SetCurrentProgress(int levelId, int subLevel) override
    {
        mLog.push_back("SetCurrentProgress " + std::to_string(levelId) + " " +
                       std::to_string(subLevel));
    }

    std::vector<std::string>& mLog;
    bool mHasPlayer = true;
    std::vector<int> mCompleted;
};

// The three recording seams on a level manager for the length of a test, sharing one log.
class RecordingLevelSeams
{
public:
    explicit RecordingLevelSeams(Kite::LevelManager& manager)
        : mManager(manager), mCustomers(mLog), mEquipment(mLog), mPlayers(mLog)
    {
        manager.SetCustomerSeam(&mCustomers);
        manager.SetEquipmentSeam(&mEquipment);
        manager.SetPlayerSeam(&mPlayers);
    }
    ~RecordingLevelSeams()
    {
        // Clears the seams rather than putting back any that were set before.
        mManager.SetCustomerSeam(nullptr);
        mManager.SetEquipmentSeam(nullptr);
        mManager.SetPlayerSeam(nullptr);
    }
    // A copy's seams would still write to the original's log, and its destructor would unplug the
    // original's seams from the manager.
    RecordingLevelSeams(const RecordingLevelSeams&) = delete;
    RecordingLevelSeams& operator=(const RecordingLevelSeams&) = delete;

    Kite::LevelManager& mManager;
    // Declared before the seams, so it is built before and destroyed after the objects that refer
    // to it.
    std::vector<std::string> mLog;
    RecordingCustomerSeam mCustomers;
    RecordingEquipmentSeam mEquipment;
    RecordingPlayerSeam mPlayers;
};

} // namespace TestSupport
