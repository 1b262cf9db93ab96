/*
 * Holds the arguments of one schedule call together with the later changes made to that same
 * customer, so a test can tell the two apart. Scheduled fills the first group; the second
 * descriptor, the overriding zozu and the extra orders keep their defaults until a recorder writes
 * them.
 */
#pragma once

#include "game/app/DrinkRequest.h"
#include "game/app/ZozuDescriptor.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// One customer as a recording fake of the customer manager was asked to schedule it, with
// what the level manager set on it afterwards.
struct RecordedCustomer
{
    // Shared ownership lets a record be copied, which a unique_ptr member would forbid.
    std::shared_ptr<Kite::ZozuDescriptor> descriptor;
    Kite::DrinkRequest drink;
    std::string name;
    int difficulty = 0;
    int arrivalTime = 0;
    int cake = 0;
    bool partner = false;
    bool kindThree = false;
    int secondZozu = 0;
    float executeTime1 = 0.0f;
    float executeTime2 = 0.0f;
    std::shared_ptr<Kite::ZozuDescriptor> descriptor2;
    // Kept apart from secondZozu so a later override does not hide the scheduled value; -100
    // remains when no override was made.
    int setSecondZozu = -100;
    struct ExtraOrder
    {
        int firstZozu;
        int secondZozu;
        std::shared_ptr<Kite::ZozuDescriptor> first;
        std::shared_ptr<Kite::ZozuDescriptor> second;
        Kite::DrinkRequest drink;
    };
    std::vector<ExtraOrder> extraOrders;

    // The arguments of one schedule call.
    static RecordedCustomer Scheduled(std::unique_ptr<Kite::ZozuDescriptor> descriptor,
                                      const Kite::DrinkRequest& drink, const std::string& name,
                                      int difficulty, int arrivalTime, int cake, bool partner,
                                      bool kindThree, int secondZozu, float executeTime1,
                                      float executeTime2)
    {
        RecordedCustomer customer;
        // The unique_ptr converts to a shared_ptr here, so the record takes over the descriptor.
        customer.descriptor = std::move(descriptor);
        customer.drink = drink;
        customer.name = name;
        customer.difficulty = difficulty;
        customer.arrivalTime = arrivalTime;
        customer.cake = cake;
        customer.partner = partner;
        customer.kindThree = kindThree;
        customer.secondZozu = secondZozu;
        customer.executeTime1 = executeTime1;
        customer.executeTime2 = executeTime2;
        return customer;
    }
};

} // namespace TestSupport
