/*
 * Answers with the date from a replaceable source function when one is set, otherwise from the
 * system clock.
 */
#include "game/app/LocalDate.h"

#include <ctime>

namespace Kite {

namespace {

std::function<LocalDate()>& Source()
{
    static std::function<LocalDate()> source;
    return source;
}

} // namespace

LocalDate GetLocalDate()
{
    if (Source())
        return Source()();
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    LocalDate date;
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 108 give January 2008.
    if (localtime_r(&now, &parts) != nullptr) {
        date.day = parts.tm_mday;
        date.month = parts.tm_mon + 1;
        date.year = parts.tm_year + 1900;
    }
    return date;
}

void SetLocalDateSourceForTesting(std::function<LocalDate()> source)
{
    Source() = std::move(source);
}

} // namespace Kite
