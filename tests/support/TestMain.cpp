#include "tests/support/AfterEachTest.h"
#include "tests/support/RefusingHostResolver.h"
#include "tests/support/TemporaryHome.h"

#include "framework/util/PathUtils.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Runs what the program's headers registered to run after each test (AfterEachTest.h).
class AfterEachTestListener : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo&) override
    {
        for (const auto& step : TestSupport::AfterEachTest())
            step();
    }
};

} // namespace

// Tests never wait for a person: message boxes log and answer their default. Nor do they ask
// the name service: every name is refused and recorded unless a test scripts it, so no test
// reaches an address outside 127.0.0.1.
int main(int argc, char** argv)
{
    setenv("DULCETTA3_NONINTERACTIVE", "1", 1);
    Platform::SetHostResolver(&TestSupport::TestBinaryResolver());
    // Saves, settings and caches of every test, and of the programs it starts, go to a folder
    // of this run's own, removed at exit, never into the user's home.
    static const TestSupport::TemporaryHome home;
    // Tests hand the readers their fixtures, the sample content, the data root the build laid
    // out and the files they wrote by absolute paths; the readers refuse any other path outside
    // the data root.
    Kite::AllowReadingFolder(DULCETTA3_TEST_FIXTURES);
    Kite::AllowReadingFolder(DULCETTA3_SOURCE_DIR "/data");
    Kite::AllowReadingFolder(DULCETTA3_BUILD_DIR);
    Kite::AllowReadingFolder("/tmp");
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new AfterEachTestListener);
    return RUN_ALL_TESTS();
}
