#pragma once

#include "framework/graphics/fonts/FontHost.h"

namespace Kite {

class SoundManager;

// What the resource manager needs of the application beside its images, display and fonts:
// the sound manager that sound resources load into. The application implements it.
class ResourceHost : public FontHost
{
public:
    // Null while the application has no sound manager.
    virtual SoundManager* GetSoundManager() const = 0;
};

} // namespace Kite
