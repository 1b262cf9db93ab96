#pragma once

// A player's hands building a cake on a cake-building screen (the copying game's stand, the
// wedding-cake creator's counter) part by part: each part taken from its shelf with a press and
// put where it goes: a layer pressed down on the cake (over the middle of the building area
// while it has none), a frosting rubbed over the top layer, a tube's stamps piped in one stroke
// along their row, a decoration pressed down where its offset puts it, or on the middle of the
// cake without one. One press per reaction time; between two presses the hand carries what it
// holds to where it goes. A press in the application's main loop takes at the next update, so
// what a press did is looked at before the next one.
#include "tests/game/career/CareerPlayer.h"
#include "tests/game/minigames/copy_zozu_build/ShelfPoints.h"

#include "game/app/ZozuElements.h"
#include "game/customers/TreatInfoTable.h"
#include "game/dialogs/DU3Button.h"
#include "game/minigames/CreateZozuBase.h"
#include "game/minigames/ZozuCreate.h"
#include "game/toolkit/ImageObject.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace CareerTests {

class CakeBuilder
{
public:
    // The kinds of the parts in a cake's record.
    static constexpr int kLayer = 0;
    static constexpr int kFrosting = 1;
    static constexpr int kStamp = 2;
    static constexpr int kDecoration = 3;

    // One part of the cake as the hand builds it.
    struct Part
    {
        int type = 0;
        // The layer's catalogue id, or the shelf index of the frosting, tube or decoration.
        int id = 0;
        // The offsets in the cake picture: one for a decoration (none: the cake's middle), the
        // stamps of a stroke.
        std::vector<Kite::Point> offsets;
    };

    explicit CakeBuilder(CareerPlayer& hands) : mHands(hands) {}

    // The parts of a cake's record, in its order; a tube's stamps in a row are one stroke.
    static std::vector<Part> PartsOf(const Kite::ZozuElements& cake)
    {
        std::vector<Part> parts;
        for (const Kite::ZozuElement& element : cake.elements) {
            if (element.type == kStamp && !parts.empty() && parts.back().type == element.type &&
                parts.back().id == element.id) {
                parts.back().offsets.emplace_back(element.ox, element.oy);
                continue;
            }
            parts.push_back(Part{element.type, element.id, {Kite::Point(element.ox, element.oy)}});
        }
        return parts;
    }

    void Plan(std::vector<Part> parts)
    {
        mParts = std::move(parts);
        mPlanned = true;
    }
    bool Planned() const { return mPlanned; }
    // Every part has been built or given up.
    bool Done() const { return mPlanned && mPart >= mParts.size(); }

    // One update: the hand carries the part it took towards where it goes, or, the button
    // down, strokes along the row it pipes or over the cake it frosts.
    void Follow(Kite::CreateZozuBase& game)
    {
        const bool carrying = mPhase == Phase::kPut || (mPhase == Phase::kTake && mPressed);
        if (carrying && game.mHeldItem != nullptr) {
            if (const std::optional<Kite::Point> at = Target(game))
                mHands.Move(*at);
            return;
        }
        if (mPhase != Phase::kStroking || mNext >= mPath.size())
            return;
        mHands.Move(mPath[mNext++]);
    }

    // One press towards the next part, after a look at what the press before did; `record` is
    // the screen's record of what the cake has been given. True when a press was sent.
    bool Act(Kite::CreateZozuBase& game, const Kite::ZozuElements& record)
    {
        LookAtLastPress(game, record);
        if (Done())
            return false;
        const Part& part = mParts[mPart];
        switch (mPhase) {
        case Phase::kTake:
            return Take(game, part);
        case Phase::kPut:
            return Put(game, part, record);
        case Phase::kStroking:
            if (mNext < mPath.size())
                return false;
            mHands.Release(mPath.back(), Kite::CLICK_LEFT);
            Finish();
            return true;
        }
        return false;
    }

    // The screen's button pressed once the hands are empty: a part left in the hand (a
    // decoration stays there after it is put on) is put away with a right press first.
    bool PressWithEmptyHands(Kite::CreateZozuBase& game, Kite::DU3Button& button)
    {
        const Kite::Point at = CentreOf(button);
        if (game.mHeldItem != nullptr) {
            mHands.Move(at);
            mHands.Press(at, Kite::CLICK_RIGHT);
            mHands.Release(at, Kite::CLICK_RIGHT);
            return true;
        }
        mHands.Click(at);
        return true;
    }

private:
    // Where a tube's nozzle stamps, from the pointer: up and to the left of it.
    static constexpr int kNozzleDX = 49;
    static constexpr int kNozzleDY = 40;
    // Pixels the hand moves in one update while it pipes or rubs a frosting.
    static constexpr int kStrokeStep = 2;
    // Presses on one part that leave no mark before the part is given up.
    static constexpr int kTries = 3;

    enum class Phase
    {
        kTake,
        kPut,
        kStroking
    };

    // What the last press did: a part taken goes on to be put, a part put on is done; a press
    // that did neither is tried again a few times (a part that fell from the hand is taken
    // again), then the part is given up.
    void LookAtLastPress(Kite::CreateZozuBase& game, const Kite::ZozuElements& record)
    {
        if (!mPressed)
            return;
        mPressed = false;
        if (mPhase == Phase::kTake && game.mHeldItem != nullptr)
            mPhase = Phase::kPut;
        else if (mPhase == Phase::kPut && Marks(record) > mMarksBefore)
            Finish();
        else if (++mTry >= kTries)
            Finish();
        else if (game.mHeldItem == nullptr)
            mPhase = Phase::kTake;
    }

    static int Marks(const Kite::ZozuElements& record)
    {
        return static_cast<int>(record.elements.size());
    }

    // The shelf item the part comes from.
    static Dulcetta3HelperLib::ImageObject* ShelfItem(Kite::CreateZozuBase& game, const Part& part)
    {
        const auto pick = [&](auto& shelf) -> Dulcetta3HelperLib::ImageObject* {
            return part.id >= 0 && part.id < static_cast<int>(shelf.size())
                       ? shelf[static_cast<size_t>(part.id)].get()
                       : nullptr;
        };
        if (part.type == kFrosting)
            return pick(game.mFrostingShelf);
        if (part.type == kDecoration)
            return pick(game.mDecorationShelf);
        if (part.type == kStamp)
            return pick(game.mTubeShelf);
        return nullptr;
    }

    bool Take(Kite::CreateZozuBase& game, const Part& part)
    {
        std::optional<Kite::Point> at;
        if (part.type == kLayer) {
            const auto& entries = game.mCakesCatalogue->entries;
            for (size_t i = 0; i < entries.size() && i < game.mZozuShelf.size(); ++i) {
                if (entries[i].id == part.id)
                    at = CopyZozuBuildTests::ShelfCakePoint(game.mZozuShelf, static_cast<int>(i));
            }
        } else if (ShelfItem(game, part) != nullptr) {
            at = part.type == kFrosting
                     ? CopyZozuBuildTests::ShelfPoint(game.mFrostingShelf, part.id, true)
                 : part.type == kDecoration
                     ? CopyZozuBuildTests::ShelfPoint(game.mDecorationShelf, part.id)
                     : CopyZozuBuildTests::ShelfPoint(game.mTubeShelf, part.id);
        }
        if (!at) {
            Finish();
            return false;
        }
        mHands.Click(*at);
        mPressed = true;
        return true;
    }

    // Where the pointer goes down for the part in the hand.
    std::optional<Kite::Point> Target(Kite::CreateZozuBase& game) const
    {
        const Part& part = mParts[mPart];
        Kite::ZozuCreate* cake = game.mPlayerZozu;
        const bool bare = cake == nullptr || cake->CountLayers() == 0;
        if (part.type == kLayer && bare) {
            const Kite::Rect& area = game.mZozuArea;
            return Kite::Point(area.mX + area.mWidth / 2, area.mY + area.mHeight / 2);
        }
        if (bare || game.mHeldItem == nullptr)
            return std::nullopt;
        if (part.type == kLayer || part.type == kFrosting ||
            (part.type == kDecoration && part.offsets.empty()))
            return CopyZozuBuildTests::OpaquePoint(*cake);
        const int cakeX = static_cast<int>(cake->mX);
        const int cakeY = static_cast<int>(cake->mY);
        if (part.type == kDecoration) {
            const Kite::Point offset = part.offsets.front();
            return Kite::Point(cakeX + offset.mX + game.mHeldItem->GetWidth() / 2,
                               cakeY + offset.mY + game.mHeldItem->GetHeight() / 2);
        }
        // A stamp at the offset is piped with the pointer this far from it.
        Dulcetta3HelperLib::ImageObject* stamp =
            part.id < static_cast<int>(game.mPatternPictures.size())
                ? game.mPatternPictures[static_cast<size_t>(part.id)]
                : nullptr;
        if (stamp == nullptr || part.offsets.empty())
            return std::nullopt;
        const Kite::Point offset = part.offsets.front();
        return Kite::Point(cakeX + offset.mX + stamp->GetWidth() / 2 + kNozzleDX,
                           cakeY + offset.mY + stamp->GetHeight() / 2 + kNozzleDY);
    }

    bool Put(Kite::CreateZozuBase& game, const Part& part, const Kite::ZozuElements& record)
    {
        const std::optional<Kite::Point> at = Target(game);
        if (game.mHeldItem == nullptr || !at) {
            // The part fell from the hand, or has nowhere to go: it is taken again.
            if (++mTry >= kTries)
                Finish();
            else
                mPhase = Phase::kTake;
            return false;
        }
        if (part.type == kLayer || part.type == kDecoration) {
            mMarksBefore = Marks(record);
            mHands.Click(*at);
            mPressed = true;
            return true;
        }
        // Piping and frosting: the button goes down, the hand strokes, then lets go.
        mHands.Move(*at);
        mHands.Press(*at, Kite::CLICK_LEFT);
        mPath = StrokeOf(part, *at);
        mNext = 0;
        mPhase = Phase::kStroking;
        return true;
    }

    // The points the hand passes with the button down, from `from` on.
    static std::vector<Kite::Point> StrokeOf(const Part& part, Kite::Point from)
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
        if (part.type == kFrosting) {
            // A short rub to and fro over the cake.
            for (const int d : {12, -12, 0})
                lineTo(Kite::Point(from.mX + d, from.mY));
            return path;
        }
        for (size_t i = 1; i < part.offsets.size(); ++i)
            lineTo(Kite::Point(from.mX + part.offsets[i].mX - part.offsets[0].mX,
                               from.mY + part.offsets[i].mY - part.offsets[0].mY));
        return path;
    }

    // On to the next part, whether this one took or was given up.
    void Finish()
    {
        ++mPart;
        mTry = 0;
        mPressed = false;
        mPhase = Phase::kTake;
        mPath.clear();
    }

    CareerPlayer& mHands;
    std::vector<Part> mParts;
    bool mPlanned = false;
    size_t mPart = 0;
    Phase mPhase = Phase::kTake;
    // A press was sent whose outcome has not been looked at yet.
    bool mPressed = false;
    int mMarksBefore = 0;
    int mTry = 0;
    std::vector<Kite::Point> mPath;
    size_t mNext = 0;
};

} // namespace CareerTests
