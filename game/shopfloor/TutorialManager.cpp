/*
 * Turns a tutorial script into step objects and runs them in order. ReadScript fills pendingSteps
 * through ReadStep, and Step takes them from the front one by one. A step ends by clearing
 * currentStep, which may happen inside its own Execute or Tick.
 */
#include "game/shopfloor/TutorialManager.h"

#include "game/shopfloor/TutorialAddCustomer.h"
#include "game/shopfloor/TutorialCloseEquipment.h"
#include "game/shopfloor/TutorialElement.h"
#include "game/shopfloor/TutorialEnd.h"
#include "game/shopfloor/TutorialOpenEquipment.h"
#include "game/shopfloor/TutorialScreenSeam.h"
#include "game/shopfloor/TutorialShowWindow.h"
#include "game/toolkit/XmlUtils.h"

#include <tinyxml2.h>

#include <cstring>

namespace Kite {

TutorialManager* gTutorialManager = nullptr;

TutorialManager::TutorialManager()
    : mDefaultScreen(std::make_unique<TutorialScreenSeam>()), mScreen(mDefaultScreen.get())
{
}

TutorialManager::~TutorialManager()
{
    currentStep = nullptr;
    pendingSteps.clear();
    allSteps.clear();
}

void TutorialManager::SetScreenSeam(TutorialScreenSeam* seam)
{
    mScreen = seam ? seam : mDefaultScreen.get();
}

bool TutorialManager::LoadScript(const std::string& path)
{
    // Cleared before loading, so the running step is dropped even when the file cannot be read.
    currentStep = nullptr;
    tinyxml2::XMLDocument document;
    if (!XmlLoadDocument(&document, path))
        return false;
    return ReadScript(document);
}

bool TutorialManager::ReadScript(const tinyxml2::XMLDocument& document)
{
    currentStep = nullptr;
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root)
        return false;
    pendingSteps.clear();
    for (const tinyxml2::XMLElement* child = root->FirstChildElement(); child;
         child = child->NextSiblingElement())
        if (std::shared_ptr<TutorialElement> step = ReadStep(*child))
            pendingSteps.push_back(std::move(step));
    // The second list shares ownership, so a step taken off pendingSteps stays alive behind the
    // raw currentStep pointer.
    allSteps = pendingSteps;
    return true;
}

std::shared_ptr<TutorialElement> TutorialManager::ReadStep(const tinyxml2::XMLElement& element)
{
    const char* name = element.Name();
    if (std::strcmp(name, "ShowText") == 0)
        return TutorialShowWindow::Read(element);
    if (std::strcmp(name, "CloseEquipment") == 0)
        return std::make_shared<TutorialCloseEquipment>();
    if (std::strcmp(name, "OpenEquipment") == 0)
        return TutorialOpenEquipment::Read(element);
    if (std::strcmp(name, "AddCustomer") == 0)
        return std::make_shared<TutorialAddCustomer>();
    if (std::strcmp(name, "End") == 0)
        return std::make_shared<TutorialEnd>();
    return nullptr;
}

void TutorialManager::Step()
{
    if (currentStep) {
        if (stepStarted) {
            stepStarted = false;
            currentStep->Execute();
        }
        // Checked again because Execute may already have completed the step and cleared the
        // pointer.
        if (currentStep)
            currentStep->Tick();
        // The next step waits for the next update, so one that completes in Execute takes two
        // updates: one to fetch it, one to run it.
        return;
    }
    if (pendingSteps.empty())
        return;
    currentStep = pendingSteps.front().get();
    pendingSteps.pop_front();
    stepStarted = true;
}

} // namespace Kite
