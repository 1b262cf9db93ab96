#include "game/screenbase/TrophyNumber.h"

#include <cstddef>

namespace Kite {

namespace {

constexpr const char* kAlbumPrefix = "ID_TROPHY_ALB";
// Where the two characters of the number begin, counted from 0.
constexpr size_t kShelfNumberAt = 10;
constexpr size_t kAlbumNumberAt = 14;
constexpr size_t kNumberLength = 2;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

int TrophyNumberOf(const std::string& id)
{
    const size_t at = id.rfind(kAlbumPrefix, 0) == 0 ? kAlbumNumberAt : kShelfNumberAt;
    int number = 0;
    for (size_t i = at; i < id.size() && i < at + kNumberLength && IsDigit(id[i]); ++i)
        number = number * 10 + (id[i] - '0');
    return number;
}

} // namespace Kite
