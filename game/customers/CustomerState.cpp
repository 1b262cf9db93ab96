/*
 * Translates between customer states and animation ids by searching one table in either direction,
 * so a new pair needs only one row.
 */
#include "game/customers/CustomerState.h"

#include <array>
#include <utility>

namespace Kite {

namespace {

// The size must match the rows: a missing row would leave a null name, which the string comparison
// below must not meet.
constexpr std::array<std::pair<CustomerState, const char*>, 12> kIds{{
    {HAPPY, "ID_HAPPY"},
    {IDLE, "ID_IDLE"},
    {UPSET, "ID_UPSET"},
    {MENU, "ID_MENU"},
    {EATING, "ID_EATING"},
    {DRINKING, "ID_DRINKING"},
    {EATCUSTOMER, "ID_EATCUSTOMER"},
    {AWAY1, "ID_AWAY1"},
    {AWAY2, "ID_AWAY2"},
    {STEALINGLEFT, "ID_STEALINGLEFT"},
    {STEALINGRIGHT, "ID_STEALINGRIGHT"},
    {SPECIAL, "ID_SPECIAL"},
}};

} // namespace

CustomerState CustomerStateFromAnimationId(const std::string& id)
{
    for (const auto& [state, name] : kIds)
        if (id == name)
            return state;
    return NONE;
}

std::string AnimationIdOfCustomerState(int state)
{
    // Both variants become IDLE before the search because they have no rows of their own.
    if (state == IDLE_FREED || state == IDLE_NEXT)
        state = IDLE;
    for (const auto& [known, name] : kIds)
        if (known == state)
            return name;
    return {};
}

} // namespace Kite
