#pragma once

// The mini-games the map invites to, and the wedding-cake creator the career ends in, played as
// a player plays them: the dialogs answered by their first shown button; the copying game's
// model copied part by part (CopyZozuPlayer), a small wedding cake built and saved
// (WeddingZozuPlayer); on
// the serving game's belt the two cakes an order shows stacked one onto the other, on the
// boxing game's belt three equal pieces stacked and the cake carried to the box hole. Every press
// goes through the widget manager where the thing is drawn, one per reaction time; between two
// presses the hand follows what it carries to where it goes.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/career/CopyZozuPlayer.h"
#include "tests/game/career/WeddingZozuPlayer.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ManagedScreen.h"
#include "game/app/ScreenManager.h"
#include "game/customers/Zozu.h"
#include "game/minigames/CopyZozu.h"
#include "game/minigames/RoruzEVeda.h"
#include "game/minigames/VuzevOdado.h"
#include "game/minigames/WeddingZozu.h"
#include "game/minigames/ZozuConveyor.h"
#include "game/shopfloor/Equipment.h"
#include "game/toolkit/ImageObject.h"
#include "tests/support/HeadlessScreens.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace CareerTests {

class MiniGamePlayer
{
    // The boxing game's draw-list layer of the pieces on the belt.
    static constexpr int kBeltLayer = 4;
    // An ordered cake's element of kind 0 is a layer, of kind 1 its frosting.
    static constexpr int kLayerPart = 0;

public:
    // What the last game's result dialog showed: won or lost, and the money the game paid
    // (the copying game pays for the copy's score).
    struct Outcome
    {
        bool won = false;
        int money = 0;
    };

    // `tick` runs one drawn update: the games hit-test what they drew, and their dialogs open
    // and close over drawn frames.
    MiniGamePlayer(Kite::WidgetManager& manager, std::function<void()> tick)
        : mManager(manager), mHands(manager), mCopying(mHands), mCreating(mHands),
          mTick(std::move(tick))
    {
    }

    static bool IsMiniGame(Kite::ManagedScreen& screen)
    {
        return dynamic_cast<Kite::ZozuConveyor*>(&screen) != nullptr ||
               dynamic_cast<Kite::CreateZozuBase*>(&screen) != nullptr;
    }

    // Plays the game on screen until its screen leaves: "played", then "won" or "lost", each
    // with the game's name, go into the record's mini-games. False when it never ends.
    bool Play(Kite::ManagedScreen& screen, RunRecord& record)
    {
        auto* game = dynamic_cast<Kite::Scene*>(&screen);
        if (game == nullptr)
            return false;
        const std::string name = Name(screen);
        record.miniGames.insert("played " + name);
        Kite::ScreenManager* screens = Kite::ScreenManager::Instance();
        int lastAction = 0;
        // A mini-game lasts two minutes or so: six without an end is a fault.
        const int bound = 6 * 60 * kUpdatesPerSecond;
        for (int update = 0; update < bound; ++update) {
            mTick();
            if (screens->GetCurrentScreen() != &screen)
                return true;
            if (!TestSupport::ScreensSettled() || game->mFadeOut != nullptr)
                continue;
            // The display steps the belt once per frame: the main loop does it itself.
            if (!CareerPlayer::InMainLoop())
                mManager.UpdateFrameSmooth(1.0f);
            if (game->mWinDialog || game->mLoseDialog)
                mOutcome = Outcome{game->mWinDialog && Won(screen), Money(screen)};
            if (game->mWinDialog)
                record.miniGames.insert((Won(screen) ? "won " : "lost ") + name);
            if (auto* copying = dynamic_cast<Kite::CopyZozu*>(&screen); copying && game->mWinDialog)
                record.miniGames.insert(name + " copied to " +
                                        std::to_string(copying->mTotalScore) + "%");
            if (game->mLoseDialog)
                record.miniGames.insert("lost " + name);
            FollowWithTheHand(screen);
            if (update - lastAction < kReactionUpdates)
                continue;
            if (Act(screen))
                lastAction = update;
        }
        ADD_FAILURE() << name << " never ended: " << game->mLevelHud.mMoneyEarned
                      << " money earned, dialogs " << (game->mStartDialog ? "start " : "")
                      << (game->mWinDialog ? "win " : "") << (game->mLoseDialog ? "lose " : "")
                      << (game->mInfoDialog ? "info " : "");
        return false;
    }

    const Outcome& LastOutcome() const { return mOutcome; }

private:
    static std::string Name(Kite::ManagedScreen& screen)
    {
        if (dynamic_cast<Kite::CopyZozu*>(&screen) != nullptr)
            return Kite::CopyZozu::kScreenName;
        if (dynamic_cast<Kite::WeddingZozu*>(&screen) != nullptr)
            return "WeddingZozu";
        if (dynamic_cast<Kite::RoruzEVeda*>(&screen) != nullptr)
            return Kite::RoruzEVeda::kGameName;
        return Kite::VuzevOdado::kGameName;
    }

    // The copying game's result shows whatever the copy was worth: won when it pays.
    static bool Won(Kite::ManagedScreen& screen)
    {
        auto* copying = dynamic_cast<Kite::CopyZozu*>(&screen);
        return copying == nullptr || copying->mMoney > 0;
    }

    static int Money(Kite::ManagedScreen& screen)
    {
        if (auto* copying = dynamic_cast<Kite::CopyZozu*>(&screen))
            return copying->mMoney;
        return dynamic_cast<Kite::Scene&>(screen).mLevelHud.GetNetMoney();
    }

    static Kite::Point CentreOf(Dulcetta3HelperLib::ImageObject& object)
    {
        return object.GetOpaqueCenter();
    }

    // The game's dialogs, in the order they are answered.
    static std::vector<const Kite::DialogHandle*> Dialogs(Kite::ManagedScreen& screen)
    {
        auto& game = dynamic_cast<Kite::Scene&>(screen);
        std::vector<const Kite::DialogHandle*> dialogs = {&game.mInfoDialog, &game.mStartDialog,
                                                          &game.mWinDialog, &game.mLoseDialog};
        if (auto* conveyor = dynamic_cast<Kite::ZozuConveyor*>(&screen))
            dialogs.insert(dialogs.begin(), &conveyor->mFirstTimeDialog);
        if (auto* building = dynamic_cast<Kite::CreateZozuBase*>(&screen))
            dialogs.insert(dialogs.begin(), &building->mScreenDialog);
        return dialogs;
    }

    static bool DialogShown(Kite::ManagedScreen& screen)
    {
        for (const Kite::DialogHandle* dialog : Dialogs(screen)) {
            if (*dialog)
                return true;
        }
        return false;
    }

    bool Act(Kite::ManagedScreen& screen)
    {
        for (const Kite::DialogHandle* dialog : Dialogs(screen)) {
            if (*dialog && !(*dialog)->mZoomingIn)
                return AnswerDialog(*dialog);
            if (*dialog)
                return false;
        }
        if (auto* copying = dynamic_cast<Kite::CopyZozu*>(&screen))
            return mCopying.Act(*copying);
        if (auto* creator = dynamic_cast<Kite::WeddingZozu*>(&screen))
            return mCreating.Act(*creator);
        // A carried cake is put down where it goes.
        auto& conveyor = dynamic_cast<Kite::ZozuConveyor&>(screen);
        if (conveyor.mCarriedZozu != nullptr) {
            const std::optional<Kite::Point> at = Destination(conveyor);
            if (!at)
                return false;
            mHands.Click(*at);
            return true;
        }
        if (auto* serving = dynamic_cast<Kite::RoruzEVeda*>(&screen))
            return Serve(*serving);
        if (auto* boxing = dynamic_cast<Kite::VuzevOdado*>(&screen))
            return Box(*boxing);
        return false;
    }

    // The dialog's first shown button, pressed: a poor copy's result shows only its last.
    bool AnswerDialog(const Kite::DialogHandle& dialog)
    {
        for (int b = 0; b < dialog->GetButtonCount(); ++b) {
            if (dialog->GetButton(b)->mVisible)
                return mHands.AnswerDialog(dialog, b);
        }
        return false;
    }

    // Where the carried cake goes, followed by the pointer between two presses.
    void FollowWithTheHand(Kite::ManagedScreen& screen)
    {
        if (auto* copying = dynamic_cast<Kite::CopyZozu*>(&screen)) {
            mCopying.Follow(*copying);
            return;
        }
        if (auto* creator = dynamic_cast<Kite::WeddingZozu*>(&screen)) {
            mCreating.Follow(*creator);
            return;
        }
        auto* conveyor = dynamic_cast<Kite::ZozuConveyor*>(&screen);
        if (conveyor == nullptr || conveyor->mCarriedZozu == nullptr)
            return;
        if (const std::optional<Kite::Point> at = Destination(*conveyor))
            mHands.Move(*at);
    }

    std::optional<Kite::Point> Destination(Kite::ZozuConveyor& conveyor)
    {
        if (auto* serving = dynamic_cast<Kite::RoruzEVeda*>(&conveyor)) {
            if (Kite::Zozu* bottom = FindServingCake(*serving, mWanted, serving->mCarriedZozu))
                return CentreOf(*bottom);
            if (serving->mTrash != nullptr)
                return CentreOf(*serving->mTrash);
            return std::nullopt;
        }
        auto& boxing = dynamic_cast<Kite::VuzevOdado&>(conveyor);
        Kite::Zozu* carried = boxing.mCarriedZozu;
        if (carried->CountLayers() >= 3) {
            auto hole = boxing.mNamedObjects.find("ID_IMAGE_BOX_HOLE");
            if (hole == boxing.mNamedObjects.end())
                return std::nullopt;
            Dulcetta3HelperLib::ImageObject& box = *hole->second;
            return Kite::Point(static_cast<int>(box.mX) + box.GetWidth() / 2,
                               static_cast<int>(box.mY) + box.GetHeight() / 2);
        }
        if (Kite::Zozu* base = FindBoxingBase(boxing, carried))
            return CentreOf(*base);
        return std::nullopt;
    }

    // --- The serving game ---

    // A whole, unserved belt cake of the (layer, frosting) pair that a press can reach: away
    // from the window's edges and from the trash, and not `besides`.
    static Kite::Zozu* FindServingCake(Kite::RoruzEVeda& game, const std::vector<int>& pair,
                                       const Kite::Zozu* besides)
    {
        if (pair.size() != 2)
            return nullptr;
        for (Kite::Zozu* cake : game.GetEntries()) {
            if (cake == nullptr || cake == besides || cake->mFadingOut || cake->mAlpha < 255 ||
                game.mBeltDrawList.GetLayer(cake) < 0)
                continue;
            const Kite::ZozuIdList ids = cake->GetElementIds();
            if (ids.size() != 2 || ids[0] != pair[0] || ids[1] != pair[1])
                continue;
            const Kite::Point centre = cake->GetOpaqueCenter();
            const bool nearTrash = centre.mX > 190 && centre.mX < 350 && centre.mY > 290;
            if (centre.mX > 60 && centre.mX < 740 && centre.mY > 250 && centre.mY < 550 &&
                !nearTrash)
                return cake;
        }
        return nullptr;
    }

    // The ordered cake as the belt cakes it is stacked from, bottom first: each layer with
    // the frosting on it.
    static std::vector<std::vector<int>>
    BeltCakesOf(const Kite::ServingGameCustomers::OrderedCake& order)
    {
        std::vector<std::vector<int>> cakes;
        for (size_t e = 0; e < order.ids.size() && e < order.kinds.size(); ++e) {
            if (order.kinds[e] == kLayerPart)
                cakes.push_back({order.ids[e]});
            else if (!cakes.empty() && cakes.back().size() == 1)
                cakes.back().push_back(order.ids[e]);
        }
        return cakes;
    }

    // The top cake of an order the bubbles show is taken when its bottom cake rides the belt
    // too; carried, it goes onto the bottom one, or into the trash when that has gone.
    bool Serve(Kite::RoruzEVeda& game)
    {
        for (const auto& order : game.Customers().FloorOrders()) {
            const std::vector<std::vector<int>> cakes = BeltCakesOf(order);
            if (cakes.size() != 2)
                continue;
            Kite::Zozu* lower = FindServingCake(game, cakes[0], nullptr);
            Kite::Zozu* upper = FindServingCake(game, cakes[1], lower);
            if (lower == nullptr || upper == nullptr)
                continue;
            mWanted = cakes[0];
            const Kite::Point at = CentreOf(*upper);
            mHands.Click(at);
            return true;
        }
        return false;
    }

    // --- The boxing game ---

    static bool OnTheBelt(Kite::VuzevOdado& game, Kite::Zozu* piece)
    {
        if (piece == nullptr || game.mBeltDrawList.GetLayer(piece) != kBeltLayer)
            return false;
        const Kite::Point centre = piece->GetOpaqueCenter();
        return centre.mX > 20 && centre.mX < 780 && centre.mY > 20 && centre.mY < 560;
    }

    // The belt cake the carried piece goes onto: one of its kind, the highest stack first.
    static Kite::Zozu* FindBoxingBase(Kite::VuzevOdado& game, Kite::Zozu* carried)
    {
        Kite::Zozu* base = nullptr;
        for (Kite::Zozu* piece : game.GetEntries()) {
            if (piece == carried || !OnTheBelt(game, piece) || !game.CanStackCakes(carried, piece))
                continue;
            if (base == nullptr || piece->CountLayers() > base->CountLayers())
                base = piece;
        }
        return base;
    }

    // Whether the piece's kind is one a hole still wants.
    static bool Wanted(Kite::VuzevOdado& game, Kite::Zozu* piece)
    {
        for (size_t i = 0; i < game.mHoleModels.size() && i < game.mBoxedCounts.size(); ++i) {
            if (game.mBoxedCounts[i] >= game.mHoleCapacities[i])
                continue;
            const Kite::ZozuIdList model = game.mHoleModels[i]->GetElementIds();
            const Kite::ZozuIdList ids = piece->GetElementIds();
            if (model.size() >= 2 && ids.size() >= 2 && model[0] == ids[0] && model[1] == ids[1])
                return true;
        }
        return false;
    }

    // A full cake on the belt is taken, else a piece of a kind three of which ride the belt
    // (one a hole wants first); carried, a full cake goes to the box hole, a piece onto a
    // belt cake of its kind.
    bool Box(Kite::VuzevOdado& game)
    {
        std::vector<Kite::Zozu*> shown;
        for (Kite::Zozu* piece : game.GetEntries()) {
            if (OnTheBelt(game, piece))
                shown.push_back(piece);
        }
        Kite::Zozu* pick = nullptr;
        int rank = -1;
        for (Kite::Zozu* piece : shown) {
            if (piece->CountLayers() >= 3) {
                pick = piece;
                break;
            }
            int layers = 0;
            for (Kite::Zozu* other : shown) {
                if (other->EqualsIfPresent(piece) || piece->EqualsIfPresent(other) ||
                    game.CanStackCakes(other, piece))
                    layers += other->CountLayers();
            }
            // A single piece is carried onto a begun stack, never the stack onto it.
            if (layers < 3 || piece->CountLayers() > 1)
                continue;
            const int score = (Wanted(game, piece) ? 2 : 0) + (layers > 3 ? 1 : 0);
            if (score > rank) {
                rank = score;
                pick = piece;
            }
        }
        if (pick == nullptr)
            return false;
        mHands.Click(CentreOf(*pick));
        return true;
    }

    Kite::WidgetManager& mManager;
    CareerPlayer mHands;
    CopyZozuPlayer mCopying;
    WeddingZozuPlayer mCreating;
    std::function<void()> mTick;
    Outcome mOutcome;
    // The serving game: the (layer, frosting) of the bottom cake the carried one goes onto.
    std::vector<int> mWanted;
};

} // namespace CareerTests
