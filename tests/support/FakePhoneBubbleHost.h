#pragma once

#include "game/customers/PhoneBubbleHost.h"
#include "game/customers/Treat.h"

#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

// A telephone as its order bubble sees it: every answer scripted, every call the bubble makes
// on it logged in order ("PostRequest", "OnBoxingFinished", "HitTest 10 20").
class FakePhoneBubbleHost : public Kite::PhoneBubbleHost
{
public:
    // --- Scripting ---
    std::shared_ptr<Kite::Treat> orderTreat;
    int hearts = 0;
    int phase = 0;
    bool marked = false;
    bool acceptsClick = true;
    // Whether a point lies on the telephone.
    bool hit = false;

    // --- What was asked ---
    std::vector<std::string> calls;

    int Count(const std::string& call) const
    {
        int found = 0;
        for (const std::string& made : calls)
            found += made == call ? 1 : 0;
        return found;
    }

    std::shared_ptr<Kite::Treat> GetOrderTreat() override { return orderTreat; }
    int GetHearts() override { return hearts; }
    int GetPhase() override { return phase; }
    bool IsMarked() override { return marked; }
    bool AcceptsClick() override { return acceptsClick; }
    void PostRequest() override { calls.push_back("PostRequest"); }
    bool HitTest(int x, int y) override
    {
        calls.push_back("HitTest " + std::to_string(x) + " " + std::to_string(y));
        return hit;
    }
    void OnBoxingFinished() override { calls.push_back("OnBoxingFinished"); }
};

} // namespace TestSupport
