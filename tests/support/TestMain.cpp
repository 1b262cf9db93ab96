#include "tests/support/RefusingHostResolver.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Tests never wait for a person: message boxes log and answer their default. Nor do they ask
// the name service: every name is refused and recorded unless a test scripts it, so no test
// reaches an address outside 127.0.0.1.
int main(int argc, char** argv)
{
    setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
    Platform::SetHostResolver(&TestSupport::TestBinaryResolver());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
