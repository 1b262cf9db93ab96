#pragma once

#include <array>

namespace Kite {

// The ids under which "Resources/PowerUps/Images.xml" names the pictures of the power-up
// indicators, as the scene's configuration looks them up among its named objects.
struct ChargePictureIds
{
    const char* icon;
    const char* logo;
    std::array<const char*, 4> marks;
};

inline constexpr const char* kSugarBarPictureId = "ID_IMAGE_PUP_SHUGAR_BAR";
inline constexpr const char* kSugarLogoPictureId = "ID_IMAGE_PUP_SHUGAR_LOGO";
inline constexpr ChargePictureIds kBreakTimePictureIds{
    "ID_IMAGE_PUP_ICON_TIME",
    "ID_IMAGE_PUP_TIME_LOGO",
    {{"ID_IMAGE_PUP_TIME_1", "ID_IMAGE_PUP_TIME_2", "ID_IMAGE_PUP_TIME_3", "ID_IMAGE_PUP_TIME_4"}}};
inline constexpr ChargePictureIds kLightningFeetPictureIds{
    "ID_IMAGE_PUP_ICON_FEET",
    "ID_IMAGE_PUP_FEET_LOGO",
    {{"ID_IMAGE_PUP_FEET_1", "ID_IMAGE_PUP_FEET_2", "ID_IMAGE_PUP_FEET_3", "ID_IMAGE_PUP_FEET_4"}}};

// All fourteen, the sugar bar first.
inline constexpr std::array<const char*, 14> kPowerUpPictureIds{{
    kSugarBarPictureId,
    kSugarLogoPictureId,
    kBreakTimePictureIds.icon,
    kBreakTimePictureIds.logo,
    kBreakTimePictureIds.marks[0],
    kBreakTimePictureIds.marks[1],
    kBreakTimePictureIds.marks[2],
    kBreakTimePictureIds.marks[3],
    kLightningFeetPictureIds.icon,
    kLightningFeetPictureIds.logo,
    kLightningFeetPictureIds.marks[0],
    kLightningFeetPictureIds.marks[1],
    kLightningFeetPictureIds.marks[2],
    kLightningFeetPictureIds.marks[3],
}};

} // namespace Kite
