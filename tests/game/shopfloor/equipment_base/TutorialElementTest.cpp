/*
 * Checks that a tutorial step stays the manager's current step through Execute and Tick, and that
 * its Complete call sets the manager's pointer back to null.
 */
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialManager.h"

#include <gtest/gtest.h>

namespace {

using Kite::TutorialElement;
using Kite::TutorialManager;

TEST(TutorialElement, CompleteClearsTheManagersCurrentStep)
{
    TutorialManager* manager = TutorialManager::Instance();
    EXPECT_EQ(manager->currentStep, nullptr);

    TutorialElement step;
    manager->currentStep = &step;
    step.Execute();
    step.Tick();
    EXPECT_EQ(manager->currentStep, &step);

    step.Complete();
    EXPECT_EQ(manager->currentStep, nullptr);
}

} // namespace
