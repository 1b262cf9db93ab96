#pragma once

#include "game/shopfloor/TutorialElement.h"

namespace Kite {

// An "End" step: the tutorial screen closes its windows and fades out to the next screen of
// the career flow.
class TutorialEnd : public TutorialElement
{
public:
    void Execute() override;
};

} // namespace Kite
