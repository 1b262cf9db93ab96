#include "framework/util/PathUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Tests never wait for a person: message boxes log and answer their default.
int main(int argc, char** argv)
{
    setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
    // Tests hand the readers their fixtures and the files they wrote by absolute paths; the
    // readers refuse any other path outside the data root.
    Kite::AllowReadingFolder(DULCETTA3_TEST_FIXTURES);
    Kite::AllowReadingFolder("/tmp");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
