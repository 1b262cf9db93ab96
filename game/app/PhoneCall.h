#pragma once

#include "game/app/CustomerAppear.h"

namespace Kite {

// A telephone order: named "Phone", no second cake, no drink, no second descriptor.
class PhoneCall : public CustomerAppear
{
public:
    PhoneCall(int time, int difficulty, int cake, std::unique_ptr<ZozuDescriptor> zozuDescriptor);
    ~PhoneCall() override;
};

} // namespace Kite
