#pragma once

#include <functional>
#include <vector>

namespace TestSupport {

// What runs at the end of every test of a program, after its fixture has gone: the test
// program's main calls each in turn. A header that keeps state between tests (the game's
// managers) registers its reset here, so that no test meets what the one before it left. The
// list itself needs no test framework, so a benchmark may share such a header.
inline std::vector<std::function<void()>>& AfterEachTest()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

} // namespace TestSupport
