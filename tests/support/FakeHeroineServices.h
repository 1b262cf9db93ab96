#pragma once

// The heroine's shop-floor services for tests: installed while it lives, it counts the arrivals
// she reports and answers the shoe level the test sets.
#include "game/customers/HeroineServices.h"

namespace TestSupport {

class FakeHeroineServices : public Kite::HeroineServices
{
public:
    FakeHeroineServices() { Kite::SetHeroineServices(this); }
    ~FakeHeroineServices() override { Kite::SetHeroineServices(nullptr); }
    FakeHeroineServices(const FakeHeroineServices&) = delete;
    FakeHeroineServices& operator=(const FakeHeroineServices&) = delete;

    void ReportArrival() override { ++mArrivals; }
    int GetShoeLevel() override { return mShoeLevel; }

    int mArrivals = 0;
    int mShoeLevel = 0;
};

} // namespace TestSupport
