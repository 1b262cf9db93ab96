// The movie table of the movie screens.
#include "game/app/ScreenManager.h"

#include "framework/util/PathUtils.h"
#include "framework/util/StringUtils.h"
#include "game/app/BackImageDesc.h"
#include "platform/log/Log.h"

#include <vector>

namespace Kite {

bool ScreenManager::LoadMovieTable(const std::string& path)
{
    // The old entries go before the file is read, so a failed read leaves the table empty and
    // returns false. Pointers handed out earlier by FindMovie dangle from here on.
    mMovies.clear();
    std::vector<BackImageDesc> entries;
    ReadBackImages(path, false, entries);
    for (const BackImageDesc& entry : entries) {
        if (entry.id.empty())
            continue;
        // An entry may leave xml empty, but path is checked regardless.
        if (!StaysInDataRoot(entry.path) || (!entry.xml.empty() && !StaysInDataRoot(entry.xml))) {
            Platform::DebugOutput(FormatString(
                "The movie \"%s\" of \"%s\" names a file outside the data root; skipped\n",
                entry.id.c_str(), path.c_str()));
            continue;
        }
        mMovies.emplace(entry.id, MovieEntry{entry.path, entry.xml});
    }
    return !mMovies.empty();
}

const MovieEntry* ScreenManager::FindMovie(const std::string& id) const
{
    const auto found = mMovies.find(id);
    // Points into mMovies, so it holds until the next LoadMovieTable.
    return found != mMovies.end() ? &found->second : nullptr;
}

} // namespace Kite
