#pragma once

#include "game/app/MultiOrder.h"

#include <memory>
#include <string>
#include <vector>

namespace Kite {

class ZozuDescriptor;

// Kinds of arrival entry.
constexpr int kArrivalSingle = 0;
constexpr int kArrivalDouble = 1;
constexpr int kArrivalPhone = 2;

// Who comes into the shop during a day, when, and what they order: plain data that the
// sub-level reader fills and the day start turns into scheduled customers.
class CustomerAppear
{
public:
    // The entry owns the descriptors passed in (either may be null).
    CustomerAppear(const std::string& name, int kind, int difficulty, int time, int cake, int zozu1,
                   bool hasDrink, int drinkID, std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                   std::unique_ptr<ZozuDescriptor> zozuDescriptor1);
    virtual ~CustomerAppear();
    CustomerAppear(const CustomerAppear&) = delete;
    CustomerAppear& operator=(const CustomerAppear&) = delete;

    virtual int GetKind() const { return mKind; }
    virtual const std::string& GetName() const { return mName; }
    // Seconds after the previous entry's arrival (the first: after the start of the day).
    virtual int GetTime() const { return mTime; }
    virtual int GetDifficulty() const { return mDifficulty; }
    virtual bool HasDrink() const { return mHasDrink; }
    virtual int GetDrinkID() const { return mDrinkID; }
    // Layers of the generated cake; 0 for none.
    virtual int GetZozu() const { return mCake; }
    virtual const std::shared_ptr<ZozuDescriptor>& GetZozuDescriptor() const
    {
        return mZozuDescriptor;
    }
    // Layers of a second generated cake; -1 or 0 for none.
    virtual int GetZozu1() const { return mZozu1; }
    // One customer's second fixed cake; of two customers, the partner's fixed cake.
    virtual const std::shared_ptr<ZozuDescriptor>& GetZozuDescriptor1() const
    {
        return mZozuDescriptor1;
    }
    virtual void AddMultiOrder(const MultiOrder& order) { mMultiOrders.push_back(order); }
    virtual const std::vector<MultiOrder>& GetMultiOrders() const { return mMultiOrders; }
    // Seconds before the customer asks for the menu, and of waiting after it.
    virtual float GetExecuteTime1() const { return mExecuteTime1; }
    virtual void SetExecuteTime1(float seconds) { mExecuteTime1 = seconds; }
    virtual float GetExecuteTime2() const { return mExecuteTime2; }
    virtual void SetExecuteTime2(float seconds) { mExecuteTime2 = seconds; }

private:
    int mKind;
    std::string mName;
    int mDifficulty;
    int mTime;
    bool mHasDrink;
    int mDrinkID;
    int mCake;
    std::shared_ptr<ZozuDescriptor> mZozuDescriptor;
    int mZozu1;
    std::shared_ptr<ZozuDescriptor> mZozuDescriptor1;
    std::vector<MultiOrder> mMultiOrders;
    float mExecuteTime1 = 0.0f;
    float mExecuteTime2 = 0.0f;
};

// One customer.
class SingleCustomerAppear : public CustomerAppear
{
public:
    SingleCustomerAppear(const std::string& name, int difficulty, int time, int cake, int zozu1,
                         bool hasDrink, int drinkID, std::unique_ptr<ZozuDescriptor> zozuDescriptor,
                         std::unique_ptr<ZozuDescriptor> zozuDescriptor1);
    ~SingleCustomerAppear() override;
};

} // namespace Kite
