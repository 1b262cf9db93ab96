#pragma once

#include "game/shopfloor/GameTutorialScreen.h"
#include "game/shopfloor/TutorialManager.h"
#include "game/shopfloor/TutorialScreenSeam.h"

#include <string>
#include <vector>

namespace TestSupport {

// The tutorial screen as the script's steps see it, installed with the tutorial manager for
// the object's life: the window and skip calls are logged ("Show 2 HINT", "Close 2", "Skip")
// with the update the test says it is in, and do nothing else. The current screen is the
// screen manager's, or none at all when a test says so.
class RecordingTutorialScreen : public Kite::TutorialScreenSeam
{
public:
    struct Call
    {
        std::string call;
        int update;
        bool operator==(const Call&) const = default;
    };

    RecordingTutorialScreen() { Kite::TutorialManager::Instance()->SetScreenSeam(this); }
    ~RecordingTutorialScreen() override
    {
        Kite::TutorialManager::Instance()->SetScreenSeam(nullptr);
    }
    RecordingTutorialScreen(const RecordingTutorialScreen&) = delete;
    RecordingTutorialScreen& operator=(const RecordingTutorialScreen&) = delete;

    Kite::GameTutorialScreen* CurrentTutorialScreen() override
    {
        return noScreen ? nullptr : TutorialScreenSeam::CurrentTutorialScreen();
    }
    void ShowTutorialWindow(Kite::GameTutorialScreen&, int windowId,
                            const std::string& text) override
    {
        Log("Show " + std::to_string(windowId) + " " + text);
    }
    void CloseTutorialWindow(Kite::GameTutorialScreen&, int windowId) override
    {
        Log("Close " + std::to_string(windowId));
    }
    void SkipTutorial(Kite::GameTutorialScreen&) override { Log("Skip"); }

    // The update the calls are logged with.
    int update = 0;
    // No screen is a tutorial screen.
    bool noScreen = false;
    std::vector<Call> calls;

private:
    void Log(std::string call) { calls.push_back({std::move(call), update}); }
};

} // namespace TestSupport
