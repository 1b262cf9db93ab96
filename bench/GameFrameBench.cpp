// One frame of the game itself, against the floors it is held to: the headless game (the 2D
// display at 800 x 600, the null audio device, the built data root, a fixed seed) runs the
// sample career's busiest shop day up to the moment its floor is fullest, with the order
// bubbles up, the heroine walking across the floor, a machine at work and the fireworks running;
// a frame is one update and one drawing, of every widget or of the dirty ones only (the main
// loop's path). The floors in the same binary: one opaque copy of an 800 x 600 picture onto the
// screen (memory bandwidth) and one alpha blit of the shop's background over the whole screen.
// Every case runs several times; the closing table gives the medians, each as a multiple of
// the opaque copy and as its share of the 10 ms between two updates.
#include "bench/BusyShopDay.h"
#include "bench/HeadlessGame.h"
#include "bench/RatioReporter.h"
#include "tests/support/FirstShopDay.h"

#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/LevelManager.h"
#include "game/app/PlayerManager.h"
#include "game/app/ScreenKind.h"
#include "game/app/ZozuElements.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerManager.h"
#include "game/customers/HeroineManager.h"
#include "game/customers/MessageRouter.h"
#include "game/minigames/CopyZozu.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/minigames/VuzevOdado.h"
#include "game/minigames/WeddingZozu.h"
#include "game/minigames/ZozuCreate.h"
#include "game/shopfloor/Equipment.h"
#include "game/shopfloor/EquipmentManager.h"
#include "game/shopfloor/GameScreen.h"
#include "game/toolkit/ImageObjectSingle.h"
#include "game/toolkit/PyroEffects.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using BenchSupport::BusyShopDay;
using BenchSupport::HeadlessGame;
using BenchSupport::StopTheClock;

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// The time between two updates, which a frame shares with everything else.
constexpr double kUpdateSeconds = 0.010;
// The frames timed per repetition of a belt game.
constexpr int kBeltFrames = 100;
// The stand-alone mini-games' day.
constexpr int kMiniGameDay = 18;

HeadlessGame& Game()
{
    static HeadlessGame game(DULCETTA3_BUILT_DATA_ROOT);
    return game;
}

BusyShopDay& ShopDay()
{
    static BusyShopDay day(Game());
    return day;
}

// An opaque 800 x 600 picture and the shop's background, with the screen they are drawn on.
struct Floors
{
    Floors() : mScreen(nullptr), mOpaque(nullptr)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
        mOpaque.SetBits(pixels.data(), kWidth, kHeight, true);
        mOpaque.ForceAlphaFlags(false, false);
        mScreen.SetBits(pixels.data(), kWidth, kHeight, true);
        mScreen.ForceAlphaFlags(false, false);
    }
    Kite::MemoryImage mScreen;
    Kite::MemoryImage mOpaque;
};

Floors& TheFloors()
{
    static Floors floors;
    return floors;
}

void BM_OpaqueCopy(benchmark::State& state)
{
    Floors& floors = TheFloors();
    const Kite::Rect all(0, 0, kWidth, kHeight);
    for (auto _ : state) {
        floors.mScreen.Blt(&floors.mOpaque, 0, 0, all, Kite::Color::White, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OpaqueCopy);

void BM_BackgroundAlphaBlit(benchmark::State& state)
{
    Floors& floors = TheFloors();
    auto* back = dynamic_cast<Dulcetta3HelperLib::ImageObjectSingle*>(
        ShopDay().mShop->mNamedObjects.at("ID_IMAGE_BACK").get());
    auto* picture =
        back != nullptr ? dynamic_cast<Kite::MemoryImage*>(back->GetFrameImage(0, 0)) : nullptr;
    if (picture == nullptr)
        return state.SkipWithError("the shop's background is no memory picture");
    const Kite::Rect all(0, 0, picture->GetWidth(), picture->GetHeight());
    for (auto _ : state) {
        floors.mScreen.Blt(picture, 0, 0, all, Kite::Color::White, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BackgroundAlphaBlit);

// Times the shop's frames; the counters give the share of frames in which the heroine walked
// and a machine worked.
void RunShopFrames(benchmark::State& state, bool everything)
{
    BusyShopDay& day = ShopDay();
    HeadlessGame& game = Game();
    int walking = 0;
    int working = 0;
    for (auto _ : state) {
        day.KeepBusy(kWidth, kHeight);
        game.Frame(everything);
        walking += Kite::HeroineManager::Instance()->walking ? 1 : 0;
        working += BusyShopDay::AMachineWorks() ? 1 : 0;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["customers"] = BusyShopDay::CustomersOnFloor();
    state.counters["walking"] = walking / frames;
    state.counters["machine_works"] = working / frames;
}

void BM_ShopDayFullDraw(benchmark::State& state)
{
    RunShopFrames(state, true);
}
BENCHMARK(BM_ShopDayFullDraw)->Unit(benchmark::kMicrosecond);

void BM_ShopDayDirtyDraw(benchmark::State& state)
{
    RunShopFrames(state, false);
}
BENCHMARK(BM_ShopDayDirtyDraw)->Unit(benchmark::kMicrosecond);

// A mini-game opened as the main menu's buttons open it (the stand-alone game's day `day` of
// mini-game level `level`), its start dialog answered when it has one.
template <class MiniGame>
MiniGame* OpenMiniGame(Kite::ScreenKind kind, int level, int day, bool startDialog)
{
    HeadlessGame& game = Game();
    Kite::LevelManager* levels = Kite::LevelManager::Instance();
    if (kind == Kite::kScreenWeddingZozu) {
        levels->mGameMode = Kite::kGameModeStandaloneMiniGame;
    } else if (!levels->SetGameMode(Kite::kGameModeStandaloneMiniGame, level, day, 0)) {
        HeadlessGame::Fail("no stand-alone mini-game day");
    }
    Kite::PlayerManager::Instance()->SetCurrentProgress(0, 0);
    HeadlessGame::Screens()->RequestScreen(kind);
    MiniGame* shown = nullptr;
    game.RunUntil("the mini-game", [&] {
        shown = dynamic_cast<MiniGame*>(HeadlessGame::Screens()->GetCurrentScreen());
        return shown != nullptr && TestSupport::ScreensSettled() && shown->mTransition == nullptr;
    });
    if (startDialog) {
        game.RunUntil("its start dialog", [&] { return static_cast<bool>(shown->mStartDialog); });
        shown->OnDialogButton(Kite::Scene::START_DIALOG_ID, 0);
        game.RunUntil("its start", [&] { return !shown->mStartDialog; });
    }
    return shown;
}

// A belt game with its belt full: updated, with the smooth steps that move the belt, until
// no cake has joined the belt for two seconds.
template <class BeltGame> BeltGame* FullBelt(Kite::ScreenKind kind, int level)
{
    BeltGame* belt = OpenMiniGame<BeltGame>(kind, level, kMiniGameDay, true);
    int count = -1;
    int still = 0;
    Game().RunUntil("a full belt", [&] {
        Game().Widgets().UpdateFrameSmooth(1.0f);
        still = belt->GetEntryCount() == count ? still + 1 : 0;
        count = belt->GetEntryCount();
        return count > 0 && still >= 200;
    });
    std::fprintf(stderr, "belt of %d cakes\n", count);
    StopTheClock(*belt);
    return belt;
}

// The copying game's model, half of it built on the player's cake.
Kite::ZozuElements HalfOf(const Kite::ZozuElements& model)
{
    Kite::ZozuElements half = model;
    half.elements.resize((model.elements.size() + 1) / 2);
    return half;
}

// The copying game with half its model built on the player's cake, opened once.
Kite::CopyZozu* HalfBuiltCopy()
{
    static Kite::CopyZozu* copy = [] {
        auto* game = OpenMiniGame<Kite::CopyZozu>(Kite::kScreenCopyZozu, 1, kMiniGameDay, true);
        game->mPlayerElements = HalfOf(game->mModelElements);
        game->BuildZozu(game->mPlayerZozu, game->mPlayerElements);
        StopTheClock(*game);
        return game;
    }();
    return copy;
}

void RunFrames(benchmark::State& state)
{
    HeadlessGame& game = Game();
    for (auto _ : state)
        game.Frame(false);
}

void BM_RoruzEVedaFrame(benchmark::State& state)
{
    static Kite::RoruzEVeda* belt = FullBelt<Kite::RoruzEVeda>(Kite::kScreenRoruzEVeda, 0);
    RunFrames(state);
    state.counters["cakes"] = belt->GetEntryCount();
}
// The belts move on between frames and the boxing game's cakes cost lives at the belt's end:
// a bounded run of frames per repetition keeps the belt full while it is timed.
BENCHMARK(BM_RoruzEVedaFrame)->Iterations(kBeltFrames)->Unit(benchmark::kMicrosecond);

void BM_VuzevOdadoFrame(benchmark::State& state)
{
    static Kite::VuzevOdado* belt = FullBelt<Kite::VuzevOdado>(Kite::kScreenVuzevOdado, 2);
    RunFrames(state);
    state.counters["cakes"] = belt->GetEntryCount();
}
BENCHMARK(BM_VuzevOdadoFrame)->Iterations(kBeltFrames)->Unit(benchmark::kMicrosecond);

void BM_CopyZozuFrame(benchmark::State& state)
{
    Kite::CopyZozu* copy = HalfBuiltCopy();
    RunFrames(state);
    state.counters["parts"] = static_cast<double>(copy->mPlayerElements.elements.size());
}
BENCHMARK(BM_CopyZozuFrame)->Unit(benchmark::kMicrosecond);

// The wedding-cake creator building the same half cake as the copying game.
void BM_WeddingZozuFrame(benchmark::State& state)
{
    static Kite::WeddingZozu* wedding = [] {
        const Kite::ZozuElements half = HalfBuiltCopy()->mPlayerElements;
        auto* game = OpenMiniGame<Kite::WeddingZozu>(Kite::kScreenWeddingZozu, 0, 0, false);
        game->mDescription = half;
        game->BuildZozu(game->mPlayerZozu, half);
        StopTheClock(*game);
        return game;
    }();
    if (HeadlessGame::Screens()->GetCurrentScreen() != wedding)
        return state.SkipWithError("the wedding-cake creator is not shown");
    RunFrames(state);
    state.counters["parts"] = static_cast<double>(wedding->mDescription.elements.size());
}
BENCHMARK(BM_WeddingZozuFrame)->Unit(benchmark::kMicrosecond);

struct Case
{
    const char* label;
    const char* name;
    // The goal as a multiple of the opaque copy, and as a share of the update; 0 for none.
    double copies;
    double share;
};

void PrintTable(const BenchSupport::RatioReporter& reporter)
{
    const std::vector<Case> cases = {
        {"opaque copy 800x600 (floor)", "BM_OpaqueCopy", 0, 0},
        {"background alpha blit 800x600", "BM_BackgroundAlphaBlit", 0, 0},
        {"busy shop day, full draw", "BM_ShopDayFullDraw", 8, 0.15},
        {"busy shop day, dirty draw", "BM_ShopDayDirtyDraw", 0, 0.05},
        {"serving game, belt full", "BM_RoruzEVedaFrame/iterations:100", 8, 0},
        {"boxing game, belt full", "BM_VuzevOdadoFrame/iterations:100", 8, 0},
        {"copying game, cake half built", "BM_CopyZozuFrame", 8, 0},
        {"wedding cake, half built", "BM_WeddingZozuFrame", 8, 0},
    };
    const double floor = reporter.SecondsPerIteration("BM_OpaqueCopy");
    std::printf("\n%-34s %10s %10s %8s %10s\n", "case", "median us", "x copy", "% 10ms", "goal");
    for (const Case& c : cases) {
        const double seconds = reporter.SecondsPerIteration(c.name);
        if (seconds <= 0 || floor <= 0)
            continue;
        std::string goal;
        if (c.copies > 0)
            goal += "<=" + std::to_string(static_cast<int>(c.copies)) + "x ";
        if (c.share > 0)
            goal += "<=" + std::to_string(static_cast<int>(c.share * 100)) + "%";
        std::printf("%-34s %10.1f %10.2f %7.1f%% %10s\n", c.label, seconds * 1e6, seconds / floor,
                    100 * seconds / kUpdateSeconds, goal.c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    return BenchSupport::RunWithRepetitions(argc, argv, false, PrintTable);
}
