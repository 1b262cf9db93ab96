#include <gtest/gtest.h>

#include <cstdlib>

// Tests never wait for a person: message boxes log and answer their default.
int main(int argc, char** argv)
{
    setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
