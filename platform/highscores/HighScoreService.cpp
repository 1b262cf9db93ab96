/*
 * Creates a high-score service through a replaceable factory kept behind a mutex, or logs a line
 * and returns null while that factory is empty.
 */
#include "platform/highscores/HighScoreService.h"

#include "platform/log/Log.h"

#include <mutex>

namespace Platform {

namespace {

std::mutex& FactoryMutex()
{
    static std::mutex mutex;
    return mutex;
}

HighScoreServiceFactory& Factory()
{
    static HighScoreServiceFactory factory;
    return factory;
}

} // namespace

std::unique_ptr<HighScoreService> CreateHighScoreService()
{
    // The factory is copied under the lock and run outside it, so one that installs another
    // factory does not deadlock on the non-recursive mutex.
    HighScoreServiceFactory factory;
    {
        std::lock_guard<std::mutex> lock(FactoryMutex());
        factory = Factory();
    }
    if (factory)
        return factory();
    DebugOutput("The online high-score service is not installed; only the local high-score "
                "tables are kept\n");
    return nullptr;
}

void SetHighScoreServiceFactoryForTesting(HighScoreServiceFactory factory)
{
    std::lock_guard<std::mutex> lock(FactoryMutex());
    Factory() = std::move(factory);
}

} // namespace Platform
