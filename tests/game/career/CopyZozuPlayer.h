#pragma once

// The copying game played as a player copies the model standing beside the stand: each part of
// the model, in the order it was built, taken from its shelf with a press and put where the
// model shows it: a layer pressed down on the stand, a frosting rubbed over the top layer, a
// tube's stamps piped in one stroke along the model's row, a decoration pressed down where the
// model wears it; then STOP. Presses go through the widget manager where the things are drawn,
// one per reaction time; between two presses the hand carries what it holds to where it goes.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"

#include "framework/widgets/WidgetManager.h"
#include "game/app/ZozuElements.h"
#include "game/customers/TreatInfoTable.h"
#include "game/minigames/CopyZozu.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObject.h"

#include <cstdlib>
#include <optional>
#include <vector>

namespace CareerTests {

class CopyZozuPlayer
{
    // The kinds of the parts in a cake's record.
    static constexpr int kLayer = 0;
    static constexpr int kFrosting = 1;
    static constexpr int kStamp = 2;
    static constexpr int kDecoration = 3;
    // Where a tube's nozzle stamps, from the pointer: up and to the left of it.
    static constexpr int kNozzleDX = 49;
    static constexpr int kNozzleDY = 40;
    // Pixels the hand moves in one update while it pipes or rubs a frosting.
    static constexpr int kStrokeStep = 2;
    // Presses on one part that leave no mark before the part is given up.
    static constexpr int kTries = 3;

    // One part of the model as the hand builds it.
    struct Step
    {
        int type = 0;
        // The layer's catalogue id, or the shelf index of the frosting, tube or decoration.
        int id = 0;
        // The model's offsets in the cake picture: one for a decoration, the stamps of a stroke.
        std::vector<Kite::Point> offsets;
    };

    enum class Phase
    {
        kTake,
        kPut,
        kPressed
    };

public:
    explicit CopyZozuPlayer(CareerPlayer& hands) : mHands(hands) {}

    // One update: the hand carries the held part towards where it goes, or, the button down,
    // strokes along the row it pipes or over the cake it frosts.
    void Follow(Kite::CopyZozu& game)
    {
        if (mPhase == Phase::kPut && game.mHeldItem != nullptr) {
            if (const std::optional<Kite::Point> at = Target(game))
                mHands.Move(*at);
            return;
        }
        if (mPhase != Phase::kPressed || mNext >= mPath.size())
            return;
        const Kite::Point at = mPath[mNext++];
        mHands.Move(at);
    }

    // One press: true when one was sent.
    bool Act(Kite::CopyZozu& game)
    {
        if (game.mFinished || !game.mRunning || !game.mLevelHud.IsClockRunning())
            return false;
        if (mSteps.empty() && !mPlanned) {
            mPlanned = true;
            Plan(game);
        }
        if (mStep >= mSteps.size())
            return PressStop(game);
        const Step& step = mSteps[mStep];
        switch (mPhase) {
        case Phase::kTake:
            return Take(game, step);
        case Phase::kPut:
            return Put(game, step);
        case Phase::kPressed:
            if (mNext < mPath.size())
                return false;
            mHands.Release(mPath.back(), Kite::CLICK_LEFT);
            Finish();
            return true;
        }
        return false;
    }

private:
    // The model's parts, a tube's stamps in a row taken as one stroke.
    void Plan(Kite::CopyZozu& game)
    {
        for (const Kite::ZozuElement& part : game.mModelElements.elements) {
            if (part.type == kStamp && !mSteps.empty() && mSteps.back().type == part.type &&
                mSteps.back().id == part.id) {
                mSteps.back().offsets.emplace_back(part.ox, part.oy);
                continue;
            }
            Step step;
            step.type = part.type;
            step.id = part.id;
            step.offsets.emplace_back(part.ox, part.oy);
            mSteps.push_back(step);
        }
    }

    static int Marks(Kite::CopyZozu& game)
    {
        return static_cast<int>(game.mPlayerElements.elements.size());
    }

    // The shelf item the part comes from.
    static Dulcetta3HelperLib::ImageObject* ShelfItem(Kite::CopyZozu& game, const Step& step)
    {
        const auto pick = [&](auto& shelf) -> Dulcetta3HelperLib::ImageObject* {
            return step.id >= 0 && step.id < static_cast<int>(shelf.size())
                       ? shelf[static_cast<size_t>(step.id)].get()
                       : nullptr;
        };
        if (step.type == kFrosting)
            return pick(game.mFrostingShelf);
        if (step.type == kDecoration)
            return pick(game.mDecorationShelf);
        if (step.type == kStamp)
            return pick(game.mTubeShelf);
        return nullptr;
    }

    bool Take(Kite::CopyZozu& game, const Step& step)
    {
        std::optional<Kite::Point> at;
        if (step.type == kLayer) {
            const auto& entries = game.mCakesCatalogue->entries;
            for (size_t i = 0; i < entries.size() && i < game.mZozuShelf.size(); ++i) {
                if (entries[i].id == step.id)
                    at = CopyZozuBuildTests::ShelfCakePoint(game.mZozuShelf, static_cast<int>(i));
            }
        } else if (step.type == kFrosting) {
            at = CopyZozuBuildTests::ShelfPoint(game.mFrostingShelf, step.id, true);
        } else if (step.type == kDecoration) {
            at = CopyZozuBuildTests::ShelfPoint(game.mDecorationShelf, step.id);
        } else if (step.type == kStamp) {
            at = CopyZozuBuildTests::ShelfPoint(game.mTubeShelf, step.id);
        }
        if (!at || (step.type != kLayer && ShelfItem(game, step) == nullptr)) {
            Finish();
            return false;
        }
        mHands.Click(*at);
        if (game.mHeldItem != nullptr)
            mPhase = Phase::kPut;
        else if (++mTry >= kTries)
            Finish();
        return true;
    }

    // Where the pointer goes down for the part in the hand.
    std::optional<Kite::Point> Target(Kite::CopyZozu& game) const
    {
        const Step& step = mSteps[mStep];
        if (step.type == kLayer) {
            if (game.mPlayerZozu == nullptr) {
                const Kite::Rect& area = game.mZozuArea;
                return Kite::Point(area.mX + area.mWidth / 2, area.mY + area.mHeight / 2);
            }
            return CopyZozuBuildTests::OpaquePoint(*game.mPlayerZozu);
        }
        if (game.mPlayerZozu == nullptr || game.mHeldItem == nullptr)
            return std::nullopt;
        const int cakeX = static_cast<int>(game.mPlayerZozu->mX);
        const int cakeY = static_cast<int>(game.mPlayerZozu->mY);
        if (step.type == kFrosting)
            return CopyZozuBuildTests::OpaquePoint(*game.mPlayerZozu);
        if (step.type == kDecoration) {
            const Kite::Point offset = step.offsets.front();
            return Kite::Point(cakeX + offset.mX + game.mHeldItem->GetWidth() / 2,
                               cakeY + offset.mY + game.mHeldItem->GetHeight() / 2);
        }
        // A stamp at the offset is piped with the pointer this far from it.
        Dulcetta3HelperLib::ImageObject* stamp =
            step.id < static_cast<int>(game.mPatternPictures.size())
                ? game.mPatternPictures[static_cast<size_t>(step.id)]
                : nullptr;
        if (stamp == nullptr)
            return std::nullopt;
        const Kite::Point offset = step.offsets.front();
        return Kite::Point(cakeX + offset.mX + stamp->GetWidth() / 2 + kNozzleDX,
                           cakeY + offset.mY + stamp->GetHeight() / 2 + kNozzleDY);
    }

    bool Put(Kite::CopyZozu& game, const Step& step)
    {
        const std::optional<Kite::Point> at = Target(game);
        if (game.mHeldItem == nullptr || !at) {
            // The part fell from the hand: it is taken again.
            mPhase = Phase::kTake;
            return false;
        }
        if (step.type == kLayer || step.type == kDecoration) {
            const int before = Marks(game);
            mHands.Click(*at);
            if (Marks(game) > before)
                Finish();
            else if (++mTry >= kTries)
                Finish();
            return true;
        }
        // Piping and frosting: the button goes down, the hand strokes, then lets go.
        mHands.Move(*at);
        mHands.Press(*at, Kite::CLICK_LEFT);
        mPath = StrokeOf(step, *at);
        mNext = 0;
        mPhase = Phase::kPressed;
        return true;
    }

    // The points the hand passes with the button down, from `from` on.
    std::vector<Kite::Point> StrokeOf(const Step& step, Kite::Point from) const
    {
        std::vector<Kite::Point> path = {from};
        const auto lineTo = [&](Kite::Point to) {
            const Kite::Point start = path.back();
            const int dx = to.mX - start.mX;
            const int dy = to.mY - start.mY;
            const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / kStrokeStep);
            for (int s = 1; s <= steps; ++s)
                path.emplace_back(start.mX + dx * s / steps, start.mY + dy * s / steps);
        };
        if (step.type == kFrosting) {
            // A short rub to and fro over the cake.
            for (const int d : {12, -12, 0})
                lineTo(Kite::Point(from.mX + d, from.mY));
            return path;
        }
        for (size_t i = 1; i < step.offsets.size(); ++i)
            lineTo(Kite::Point(from.mX + step.offsets[i].mX - step.offsets[0].mX,
                               from.mY + step.offsets[i].mY - step.offsets[0].mY));
        return path;
    }

    // STOP once the copy is done: the seconds left pay a bonus.
    bool PressStop(Kite::CopyZozu& game)
    {
        Kite::DU3Button* stop = game.mStartStopButton.get();
        if (stop == nullptr || !stop->mVisible || stop->mDisabled || mStopped)
            return false;
        if (game.mHeldItem != nullptr) {
            // A decoration stays in the hand: a right press puts it away first.
            const Kite::Point at = CentreOf(*stop);
            mHands.Move(at);
            mHands.Press(at, Kite::CLICK_RIGHT);
            mHands.Release(at, Kite::CLICK_RIGHT);
            return true;
        }
        mStopped = true;
        mHands.Click(CentreOf(*stop));
        return true;
    }

    // On to the next part, whether this one took or was given up.
    void Finish()
    {
        ++mStep;
        mTry = 0;
        mPhase = Phase::kTake;
        mPath.clear();
    }

    CareerPlayer& mHands;
    std::vector<Step> mSteps;
    bool mPlanned = false;
    size_t mStep = 0;
    Phase mPhase = Phase::kTake;
    int mTry = 0;
    std::vector<Kite::Point> mPath;
    size_t mNext = 0;
    bool mStopped = false;
};

} // namespace CareerTests
