#pragma once

#include <string>

namespace Kite {

// One movie of the movie table: the movie file and the file of its variables (may be empty),
// both inside the data root.
struct MovieEntry
{
    std::string mMoviePath;
    std::string mVariablesPath;
};

} // namespace Kite
