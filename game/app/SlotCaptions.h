#pragma once

#include <string>

namespace Kite {

// The caption templates of the save-slot dialogs, by the element names of
// "Resources/SaveSlotTextConfig.xml".
using SlotCaptionKind = int;
constexpr SlotCaptionKind kSlotCaptionEmptySlot = 0;
constexpr SlotCaptionKind kSlotCaptionExpPack = 1;
constexpr SlotCaptionKind kSlotCaptionStandMiniGame = 2;
constexpr SlotCaptionKind kSlotCaptionLocationComplete = 3;
constexpr SlotCaptionKind kSlotCaptionSubLevelComplete = 4;
constexpr SlotCaptionKind kSlotCaptionGameComplete = 5;

// The text with its first occurrence of the token replaced; the text itself without one.
std::string ReplaceFirstToken(const std::string& text, const std::string& token,
                              const std::string& value);
// Each fills the first occurrence of its tokens, numbers in decimal: "[%LevelName%]",
// "[%SubLevel%]" and "[%Money%]"; "[%LevelName%]" and "[%SubLevel%]"; "[%LevelName%]" and
// "[%Step%]".
std::string FormatSlotCaptionMoney(const std::string& pattern, const std::string& levelName,
                                   int subLevel, int money);
std::string FormatSlotCaptionSubLevel(const std::string& pattern, const std::string& levelName,
                                      int subLevel);
std::string FormatSlotCaptionStep(const std::string& pattern, const std::string& levelName,
                                  int step);

} // namespace Kite
