// Feeds arbitrary bytes as the two files of the cut scenes, chosen by the first byte: a movie's
// variables file, read by a player on the recording movie back end, or the movie table, read
// into the screen manager. Any variables file leaves the movie loaded (an entry with an empty
// name or value goes to the movie as read), and every movie found stays inside the data root.
#include "framework/util/PathUtils.h"
#include "fuzz/FuzzInputFile.h"
#include "game/app/ScreenManager.h"
#include "game/screens/FlashMoviePlayer.h"
#include "tests/support/FakeMovieBackend.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// A movie file of a few bytes, which the recording back end accepts.
const std::string& MovieFile()
{
    static const std::string path = [] {
        const uint8_t bytes[] = {'F', 'W', 'S', 1};
        return FuzzSupport::WriteInput(bytes, sizeof(bytes), "movie.swf");
    }();
    return path;
}

void ReadVariables(const uint8_t* data, size_t size)
{
    static TestSupport::FakeMovieBackend backend;
    const std::string path = FuzzSupport::WriteInput(data, size, "vars.xml");
    // The calls of the input before are dropped, so that the list does not grow over a run.
    backend.TakeCalls();
    {
        Kite::FlashMoviePlayer player(MovieFile(), path);
        if (!player.IsLoaded())
            __builtin_trap();
    }
}

void ReadMovieTable(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteInput(data, size, "MoviesDef.xml");
    Kite::ScreenManager& screens = *Kite::ScreenManager::Instance();
    const bool loaded = screens.LoadMovieTable(path);
    const Kite::MovieEntry* beginning = screens.FindMovie("ID_MOVIE_BEGINNING");
    if (beginning != nullptr &&
        (!loaded || !Kite::StaysInDataRoot(beginning->mMoviePath) ||
         (!beginning->mVariablesPath.empty() && !Kite::StaysInDataRoot(beginning->mVariablesPath))))
        __builtin_trap();
    if (screens.FindMovie("") != nullptr)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    if (data[0] & 1)
        ReadMovieTable(data + 1, size - 1);
    else
        ReadVariables(data + 1, size - 1);
    return 0;
}
