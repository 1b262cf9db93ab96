// Feeds arbitrary bytes to the day reader as a sub-level file: a file that does not parse
// gives no day; a day holds no more arrivals than the file has elements, its allowed treats
// are unique and not negative, its wait times are finite, and every order look survives its
// text form.
#include "fuzz/FuzzInputFile.h"
#include "game/app/DoubleCustomerAppear.h"
#include "game/app/LevelManager.h"
#include "game/app/MultiOrder.h"
#include "game/app/SubLevel.h"
#include "game/app/ZozuDescriptor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

void CheckLook(const std::shared_ptr<Kite::ZozuDescriptor>& look)
{
    if (!look)
        return;
    const std::string text = Kite::ZozuDescriptor::FormatIdList(look->shape);
    if (Kite::ZozuDescriptor::ParseIdList(text) != look->shape)
        __builtin_trap();
}

void CheckOrders(const std::vector<Kite::MultiOrder>& orders)
{
    for (const Kite::MultiOrder& order : orders) {
        CheckLook(order.firstDescriptor);
        CheckLook(order.secondDescriptor);
    }
}

void CheckIds(const std::vector<int>& ids)
{
    for (size_t n = 0; n < ids.size(); ++n)
        if (ids[n] < 0 || std::count(ids.begin(), ids.end(), ids[n]) != 1)
            __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    const std::string path = FuzzSupport::WriteInput(data, size, "SubLevel.xml");
    Kite::LevelManager manager;
    const std::unique_ptr<Kite::SubLevel> day = manager.ReadSubLevelFile(path.c_str());
    if (!day)
        return 0;
    // Every arrival is an element of its own, at least "<a/>".
    if (static_cast<size_t>(day->GetArrivalCount()) * 4 > size)
        __builtin_trap();
    CheckIds(day->GetAllowedCakes());
    CheckIds(day->GetAllowedFrostings());
    for (int n = 0; n < day->GetArrivalCount(); ++n) {
        const Kite::CustomerAppear* entry = day->GetArrival(n);
        if (entry == nullptr || entry->GetKind() < 0 || entry->GetKind() > 2 ||
            !std::isfinite(entry->GetExecuteTime1()) || !std::isfinite(entry->GetExecuteTime2()))
            __builtin_trap();
        CheckLook(entry->GetZozuDescriptor());
        CheckLook(entry->GetZozuDescriptor1());
        CheckOrders(entry->GetMultiOrders());
        if (const auto* pair = dynamic_cast<const Kite::DoubleCustomerAppear*>(entry)) {
            if (pair->GetPartnerMultiOrders().size() != pair->GetMultiOrders().size())
                __builtin_trap();
            CheckOrders(pair->GetPartnerMultiOrders());
        }
    }
    // A copy shares the arrivals.
    Kite::SubLevel copy;
    copy = *day;
    if (copy.GetArrivalCount() != day->GetArrivalCount() ||
        (day->GetArrivalCount() > 0 && copy.GetArrival(0) != day->GetArrival(0)))
        __builtin_trap();
    return 0;
}
