#pragma once

#include "game/app/ManagerSingleton.h"

#include <deque>
#include <memory>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
} // namespace tinyxml2

namespace Kite {

class TutorialElement;
class TutorialManager;
class TutorialScreenSeam;
extern TutorialManager* gTutorialManager;

// The in-level tutorial's script and its runner: the steps of a script file, run one at a
// time while the tutorial screen plays a day. A step is fetched on one update and executed on
// the next, then ticked on every update until it completes.
class TutorialManager : public ManagerSingleton<TutorialManager, &gTutorialManager>
{
public:
    TutorialManager();
    // Empties both step lists.
    ~TutorialManager();

    // Drops the running step and reads the script file at `path` in place of the loaded one.
    // False, with the step lists as they were, when the file cannot be read or parsed.
    bool LoadScript(const std::string& path);
    // The same from a parsed script: a root element of any name whose child elements, in
    // order, are the steps; children of other names are skipped. False, and the lists as they
    // were, without a root element.
    bool ReadScript(const tinyxml2::XMLDocument& document);
    // One step for an element of the script; null for a name that is no step.
    static std::shared_ptr<TutorialElement> ReadStep(const tinyxml2::XMLElement& element);

    // One update: the fetched step executes, the current one ticks; with none current, the
    // next step is fetched.
    void Step();

    // What the steps ask of the tutorial screen; the screen's own calls unless a test put
    // another in its place (null restores them).
    TutorialScreenSeam& Screen() { return *mScreen; }
    void SetScreenSeam(TutorialScreenSeam* seam);

    // The step being run (not owned); null when none. A machine or customer holding a step
    // completes it when it is used, which clears this.
    TutorialElement* currentStep = nullptr;
    // The steps not yet started, in script order.
    std::deque<std::shared_ptr<TutorialElement>> pendingSteps;
    // Every step of the loaded script; keeps the steps alive while they run.
    std::deque<std::shared_ptr<TutorialElement>> allSteps;
    // currentStep has been fetched and not yet executed.
    bool stepStarted = false;

private:
    std::unique_ptr<TutorialScreenSeam> mDefaultScreen;
    TutorialScreenSeam* mScreen = nullptr;
};

} // namespace Kite
