// The scene as the screen manager's current screen on the game's test application: its frame
// step, its level dialogs, its sounds, its ownership, the heroine's services and the screen
// manager's draw-list queues.
#include "tests/game/app/screen_manager/ScreenSwitchFixture.h"
#include "tests/support/LevelOfDays.h"

#include "game/app/ImageObjectCompound.h"
#include "game/app/Level.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/HeroineServices.h"
#include "game/dialogs/DU3Dialog.h"
#include "game/dialogs/DU3DialogTemplate.h"
#include "game/dialogs/UText.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/Scene.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a scene current through the fixture's screen switch, calls its methods directly and reads
// the results from the scene, the application's dialogs and the screen manager. CountedObject
// reports updates and deletions, so ownership is checked by counting. Dialogs are looked up twice,
// in the scene's own handle and by id in the application, because a closed one leaves the first at
// once but the second after a step. The managers reached through Instance() outlast a single test,
// so what a test puts there must be cleared again.
const Kite::Rect kViewport(0, 0, 800, 600);

// An object that counts its updates and its deletions.
class CountedObject : public Dulcetta3HelperLib::ImageObjectSingle
{
public:
    // Keeps a reference to the counter, which must outlive the object because the destructor
    // writes to it.
    explicit CountedObject(int& deleted) : mDeleted(deleted) {}
    ~CountedObject() override { ++mDeleted; }
    void Update(const Kite::Rect& viewport) override
    {
        // The base update still runs, so the object behaves like an ordinary picture and is merely
        // counted on top.
        ImageObjectSingle::Update(viewport);
        ++mUpdates;
    }

    int& mDeleted;
    int mUpdates = 0;
};

// A scene that always loads the sample shop, as the game screen will.
class SampleScene : public Kite::Scene
{
public:
    void LoadResources(const std::string& screenName, const std::string& areaName) override
    {
        (void)areaName;
        // The area is ignored, and an empty screen name becomes "GameScreen"; any other screen
        // name is passed on.
        Scene::LoadResources(screenName.empty() ? "GameScreen" : screenName, "Sweetville");
    }
};

class SceneBase : public ScreenTests::ScreenSwitchTest
{
protected:
    void TearDown() override
    {
        // A test may have pointed this at a level held by a local variable, which is gone by now.
        // It is cleared before the base tear-down so that nothing there can follow the stale
        // pointer.
        Kite::LevelManager::Instance()->mCurrentLevel = nullptr;
        ScreenSwitchTest::TearDown();
    }

    // A sample scene made current through a switch to kind 3.
    SampleScene* MakeSceneCurrent()
    {
        mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
            return kind == 3 ? new SampleScene() : nullptr;
        };
        // Null if the switch ended on some other screen, which is why the callers assert the
        // result before using it.
        auto* scene = dynamic_cast<SampleScene*>(SwitchTo(3));
        // Withdraws the factory, so a later switch in the same test does not get another sample
        // scene from it.
        mMakeScreen = nullptr;
        return scene;
    }

    // Updates of the frame step with a day of 10 s running and 5 of money earned.
    Kite::Scene& RunDay(Kite::Scene& scene, int updates)
    {
        // The last argument is the length of the day in seconds. The clock takes 100 updates for
        // one second.
        scene.mLevelHud.Start(1, 100, 200, 10);
        scene.mLevelHud.AddMoney(5);
        for (int update = 0; update < updates; ++update)
            scene.UpdateScene(kViewport);
        return scene;
    }

    // GoogleTest builds a new fixture for each test, so the count starts at 0.
    int mDeleted = 0;
};

struct FrameCase
{
    const char* name;
    bool active;
    bool tutorial;
    const char* sceneName;
    // After 100 updates of a 10-second day this is 9 if the frame step ticked and 10 if it did
    // not.
    int secondsLeft;
    // 77 is the value set before the run and 5 the money the day earned, so 77 means that the
    // frame step left the result alone.
    int resultMoney;
};

TEST_F(SceneBase, TheFrameStepTicksWhileActiveOrInTheTutorial)
{
    const FrameCase cases[] = {
        {"active", true, false, "GameScreen", 9, 5},
        {"inactive", false, false, "GameScreen", 10, 77},
        {"inactive tutorial", false, true, "GameScreen", 9, 5},
        {"the shop keeps its money", true, false, "ShopScreen", 9, 77},
    };
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    for (const FrameCase& frame : cases) {
        SCOPED_TRACE(frame.name);
        mApp.mActive = frame.active;
        scene->mTutorial = frame.tutorial;
        scene->mSceneName = frame.sceneName;
        scene->mResultMoney = 77;
        auto* object = new CountedObject(mDeleted);
        scene->mDrawList.Add(object, 0);
        RunDay(*scene, 100);
        EXPECT_EQ(scene->mLevelHud.mSecondsLeft, frame.secondsLeft);
        EXPECT_EQ(scene->mResultMoney, frame.resultMoney);
        EXPECT_EQ(object->mUpdates, 100) << "the objects update whatever the window";
        // Takes the object out again, so the next case counts the updates of its own object only.
        scene->mDrawList.RemoveAndDelete(object);
    }
    mApp.mActive = true;
}

TEST_F(SceneBase, APlainSceneLoadsAndDrawsButNeverTicks)
{
    mMakeScreen = [](Kite::ScreenKind kind) -> Kite::Screen* {
        return kind == 3 ? new Kite::Scene() : nullptr;
    };
    Kite::ManagedScreen* screen = SwitchTo(3);
    auto* scene = dynamic_cast<Kite::Scene*>(screen);
    ASSERT_NE(scene, nullptr);
    scene->mLevelHud.Start(1, 100, 200, 10);
    // 150 updates would have taken a second off the day. The plain scene's Update does not reach
    // the frame step, which the other tests get by calling UpdateScene themselves.
    for (int update = 0; update < 150; ++update)
        scene->Update();
    EXPECT_EQ(scene->mLevelHud.mSecondsLeft, 10);
    EXPECT_EQ(scene->mLevelHud.mTickCounter, 0);
}

TEST_F(SceneBase, OneConfirmationServesTheThreeQuestions)
{
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(scene->IsSceneLoaded());
    scene->ShowConfirmDialog(8);
    Kite::DU3Dialog* dialog = scene->mConfirmDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mApp.GetDialog(8), dialog);
    // Taken while the dialog is open, so that asking the same question again can be seen to add no
    // second one.
    const size_t open = mScreens->GetDialogs().size();
    scene->ShowConfirmDialog(8);
    EXPECT_EQ(scene->mConfirmDialog.Get(), dialog);
    EXPECT_EQ(mScreens->GetDialogs().size(), open) << "shown once";
    // Another question reuses the same dialog object: its id changes from 8 to 9, and the
    // application must find it under 9 alone.
    scene->ShowConfirmDialog(9);
    EXPECT_EQ(scene->mConfirmDialog.Get(), dialog);
    EXPECT_EQ(dialog->mId, 9);
    EXPECT_EQ(mApp.GetDialog(9), dialog);
    EXPECT_EQ(mApp.GetDialog(8), nullptr) << "registered once, under its new id";
    // 5 is not one of the questions, so the open dialog keeps its id.
    scene->ShowConfirmDialog(5);
    EXPECT_EQ(dialog->mId, 9);
    scene->CloseConfirmDialog();
    EXPECT_FALSE(scene->mConfirmDialog);
    // The scene drops its handle at once, but the application forgets the dialog only after a
    // step.
    Step();
    EXPECT_EQ(mApp.GetDialog(9), nullptr);
}

TEST_F(SceneBase, TheMenuWaitsForTheOptions)
{
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    scene->ShowOptionsDialog();
    ASSERT_TRUE(scene->mOptionsDialog);
    // While the options are open the request is dropped, not kept for later: the menu has to be
    // asked for again after they close.
    scene->ShowMenuDialog();
    EXPECT_FALSE(scene->mMenuDialog);
    scene->CloseOptionsDialog();
    EXPECT_FALSE(scene->mOptionsDialog);
    scene->ShowMenuDialog();
    ASSERT_TRUE(scene->mMenuDialog);
    EXPECT_EQ(scene->mMenuDialog->mId, 4);
    // With false the dialog is created and held by the scene but not registered with the
    // application, so looking it up by id finds nothing.
    scene->ShowInfoDialog(false);
    ASSERT_TRUE(scene->mInfoDialog);
    EXPECT_EQ(mApp.GetDialog(5), nullptr) << "built, not shown";
    scene->CloseInfoDialog();
    EXPECT_FALSE(scene->mInfoDialog);
}

TEST_F(SceneBase, OnlyTheYesNoQuestionOpensFromItsTemplate)
{
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    scene->ShowTemplateDialog(2000, "ignored");
    // -1 asks whether a template dialog of any id is open; any other value must match the open
    // one's id.
    EXPECT_FALSE(scene->IsTemplateDialogOpen(-1));
    EXPECT_EQ(mApp.GetDialog(2000), nullptr);
    scene->ShowTemplateDialog(2001, "Really?");
    Kite::DU3Dialog* dialog = scene->mTemplateDialog.Get();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(mApp.GetDialog(2001), dialog);
    // Guards the two text lookups below, which need indices 0 and 1.
    ASSERT_GE(dialog->GetTextCount(), 2);
    EXPECT_EQ(dialog->GetText(0)->mText, "");
    EXPECT_EQ(dialog->GetText(1)->mText, "Really?");
    EXPECT_TRUE(scene->IsTemplateDialogOpen(2001));
    EXPECT_TRUE(scene->IsTemplateDialogOpen(-1));
    EXPECT_FALSE(scene->IsTemplateDialogOpen(4));
    scene->CloseTemplateDialog(2001);
    EXPECT_FALSE(scene->IsTemplateDialogOpen(2001));
}

TEST_F(SceneBase, AnEmptySoundIdPlaysTheLevelsMusic)
{
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    // Discards the sound commands collected while the scene was loaded, so the comparison below
    // sees just the three calls of this test.
    TakeCommands();
    // Without a current level there is no music to fall back on, and the command goes out with an
    // empty id.
    scene->PlaySoundOnce("");
    std::shared_ptr<Kite::Level> level = TestSupport::MakeLevelOfDays(0, 1);
    level->musicID = "MUSIC_SWEETVILLE";
    Kite::LevelManager::Instance()->mCurrentLevel = level.get();
    scene->PlaySoundOnce("");
    scene->PlaySoundOnce("SOUND_BELL");
    EXPECT_EQ(TakeCommands(), (std::vector<std::string>{"PLAY,,ITER", "PLAY,MUSIC_SWEETVILLE,ITER",
                                                        "PLAY,SOUND_BELL,ITER"}));
}

TEST_F(SceneBase, TheSceneDeletesEachOfItsObjectsOnce)
{
    auto scene = std::make_unique<Kite::Scene>();
    // The list gets the raw pointer before the object moves into the map. Moving a unique_ptr does
    // not move the object, so list and map then refer to the same one, which must be deleted once.
    auto inList = std::make_unique<CountedObject>(mDeleted);
    scene->mDrawList.Add(inList.get(), 0);
    scene->mNamedObjects["ID_IN_LIST"] = std::move(inList);
    scene->mNamedObjects["ID_ASIDE"] = std::make_unique<CountedObject>(mDeleted);
    scene->mRepeatedObjects.push_back(std::make_unique<CountedObject>(mDeleted));
    scene->mUpgradeEffects["ID_EFFECT"] = std::make_unique<CountedObject>(mDeleted);
    auto cuckoo = std::make_unique<CountedObject>(mDeleted);
    scene->mDrawList.Add(cuckoo.get(), 255);
    scene->mCuckoo = std::move(cuckoo);
    scene->mClock = std::make_unique<Kite::CustomClock>();
    scene->mDrawList.Add(scene->mClock.get(), 255);
    auto* animation = new Dulcetta3HelperLib::ImageObjectCompound();
    scene->mBackgroundAnimations.push_back(animation);
    scene->mDrawList.Add(animation, 3);
    scene->mBackgroundAnimations.push_back(new Dulcetta3HelperLib::ImageObjectCompound());
    // Handed over for later deletion with no update following, so the scene's destructor has to
    // take care of it.
    scene->DeleteLater(new CountedObject(mDeleted));
    scene->mTutorialHints[1] = std::make_unique<Kite::TutorialHint>();
    scene->mInfoTemplate = std::make_shared<Kite::DU3DialogTemplate>();
    // Built but not shown, so the dialog is still in the scene's hands when the scene goes.
    scene->ShowInfoDialog(false);
    ASSERT_TRUE(scene->mInfoDialog);
    scene.reset();
    // In the list, aside, repeated, effect, cuckoo and deferred make six. A leaked object would
    // give fewer and a double deletion more; the clock and the animations are not counted objects.
    EXPECT_EQ(mDeleted, 6);
}

TEST_F(SceneBase, TheHeroineAsksTheCurrentScene)
{
    Kite::HeroineServices& services = Kite::GetHeroineServices();
    // Makes a screen current that is not a scene, for which the shoe level must fall back to 0.
    SwitchTo(2);
    EXPECT_EQ(services.GetShoeLevel(), 0) << "no scene";
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    scene->mShoesIndex = 3;
    EXPECT_EQ(services.GetShoeLevel(), 3);
    Kite::HeroineManager* heroine = Kite::HeroineManager::Instance();
    heroine->arrived = false;
    services.ReportArrival();
    EXPECT_TRUE(heroine->arrived);
    ASSERT_NE(heroine->heroine, nullptr);
    // The manager is shared between tests, so its actions are cleared before the next one can meet
    // them.
    heroine->ClearActions();
}

TEST_F(SceneBase, TheQueuedChangesReachTheCurrentScene)
{
    Kite::Scene* scene = MakeSceneCurrent();
    ASSERT_NE(scene, nullptr);
    auto* added = new CountedObject(mDeleted);
    auto* doomed = new CountedObject(mDeleted);
    auto* removed = new CountedObject(mDeleted);
    auto* loose = new CountedObject(mDeleted);
    scene->mDrawList.Add(doomed, 0);
    scene->mDrawList.Add(removed, 0);
    // Queueing changes nothing yet; the list and the objects stay as they are until the queues are
    // applied.
    mScreens->QueueAddToScene(added, 2);
    mScreens->QueueRemoveAndDeleteFromScene(doomed);
    // This one was not added to the list, yet queueing it for deletion hands it over all the same.
    mScreens->QueueRemoveAndDeleteFromScene(loose);
    mScreens->QueueRemoveFromScene(removed);
    mScreens->ApplyQueuedDrawListChanges();
    EXPECT_EQ(scene->mDrawList.GetLayer(added), 2);
    EXPECT_FALSE(scene->mDrawList.Contains(removed));
    EXPECT_EQ(mDeleted, 2) << "the doomed one and the one the list did not hold";
    // The list holds plain pointers, so the object leaves it before it is deleted. The removed one
    // is already out and still belongs to the test.
    scene->mDrawList.Remove(added);
    delete added;
    delete removed;
}

TEST_F(SceneBase, WithAnotherScreenCurrentTheQueuedObjectsGo)
{
    SwitchTo(2);
    int kept = 0;
    // Lives on the stack with a counter of its own: taking an object out of a scene must not
    // delete it, even when no scene is current.
    CountedObject removed(kept);
    mScreens->QueueAddToScene(new CountedObject(mDeleted), 1);
    mScreens->QueueRemoveAndDeleteFromScene(new CountedObject(mDeleted));
    mScreens->QueueRemoveFromScene(&removed);
    mScreens->ApplyQueuedDrawListChanges();
    // The object meant to be added counts as well: with no scene to receive it, the manager
    // deletes it.
    EXPECT_EQ(mDeleted, 2);
    // A second pass over queues that were not emptied would delete the same two objects again.
    mScreens->ApplyQueuedDrawListChanges();
    EXPECT_EQ(mDeleted, 2) << "the queues are empty";
    EXPECT_EQ(kept, 0);
}

} // namespace
