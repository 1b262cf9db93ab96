/*
 * Builds save-slot captions by replacing one token after another in a template. The formatters
 * nest their calls, so each token is sought in the text that the previous replacement produced.
 */
#include "game/app/SlotCaptions.h"

namespace Kite {

std::string ReplaceFirstToken(const std::string& text, const std::string& token,
                              const std::string& value)
{
    const size_t at = text.find(token);
    // find places an empty token at 0, so without this check the value would be put in front of
    // the text.
    if (token.empty() || at == std::string::npos)
        return text;
    return text.substr(0, at) + value + text.substr(at + token.size());
}

std::string FormatSlotCaptionMoney(const std::string& pattern, const std::string& levelName,
                                   int subLevel, int money)
{
    return ReplaceFirstToken(FormatSlotCaptionSubLevel(pattern, levelName, subLevel), "[%Money%]",
                             std::to_string(money));
}

std::string FormatSlotCaptionSubLevel(const std::string& pattern, const std::string& levelName,
                                      int subLevel)
{
    // "[%LevelName%] - [%SubLevel%]" with "Cafe" and 3 becomes "Cafe - [%SubLevel%]", then "Cafe -
    // 3".
    return ReplaceFirstToken(ReplaceFirstToken(pattern, "[%LevelName%]", levelName), "[%SubLevel%]",
                             std::to_string(subLevel));
}

std::string FormatSlotCaptionStep(const std::string& pattern, const std::string& levelName,
                                  int step)
{
    return ReplaceFirstToken(ReplaceFirstToken(pattern, "[%LevelName%]", levelName), "[%Step%]",
                             std::to_string(step));
}

} // namespace Kite
