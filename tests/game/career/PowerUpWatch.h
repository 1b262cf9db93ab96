#pragma once

// What a shop day's power-ups did, as the player sees it on the floor: a sugar rush running;
// during break time every waiting customer keeping all hearts; during lightning feet the
// heroine covering more ground in an update than she does on foot that day. Each effect seen
// goes into the record's power-ups once.
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/PersonTamsel.h"
#include "game/shopfloor/GameScreen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace CareerTests {

class PowerUpWatch
{
    // A step longer than this is the heroine put somewhere, not a walk.
    static constexpr float kLongestStep = 40.0f;

public:
    void Look(Kite::GameScreen& shop, std::set<std::string>& seen)
    {
        if (shop.mSugarRush.mState == Kite::SugarRash::STATE_RUSH)
            seen.insert("sugar rush");
        LookAtTheBreak(shop, seen);
        LookAtTheHeroine(shop, seen);
    }

private:
    void LookAtTheBreak(Kite::GameScreen& shop, std::set<std::string>& seen)
    {
        const auto& floor = Kite::CustomerManager::Instance()->mFloor;
        if (!shop.mBreakTime.mActive || !Kite::CustomerManager::Instance()->mPatienceFrozen) {
            if (!mHearts.empty() && !mHeartLost)
                seen.insert("break time held the customers' patience");
            mHearts.clear();
            mHeartLost = false;
            return;
        }
        for (Kite::Customer* customer : floor) {
            if (customer->GetState() != Kite::IDLE || customer->IsOrderServed())
                continue;
            const auto [at, first] = mHearts.emplace(customer, customer->GetHearts());
            if (!first && customer->GetHearts() < at->second)
                mHeartLost = true;
        }
    }

    void LookAtTheHeroine(Kite::GameScreen& shop, std::set<std::string>& seen)
    {
        Kite::PersonTamsel* heroine = Kite::HeroineManager::Instance()->heroine.get();
        if (heroine == nullptr)
            return;
        const float step = std::hypot(heroine->mX - mLastX, heroine->mY - mLastY);
        mLastX = heroine->mX;
        mLastY = heroine->mY;
        if (step > kLongestStep)
            return;
        float& longest = shop.mLightningFeet.mActive ? mQuick : mOnFoot;
        longest = std::max(longest, step);
        if (mOnFoot > 0.0f && mQuick > mOnFoot)
            seen.insert("lightning feet quickened the heroine");
    }

    // The hearts of each customer waiting at the counter when the break found them.
    std::map<const Kite::Customer*, int> mHearts;
    bool mHeartLost = false;
    float mLastX = 0.0f;
    float mLastY = 0.0f;
    float mOnFoot = 0.0f;
    float mQuick = 0.0f;
};

} // namespace CareerTests
