#pragma once

// The pictures of tests/fixtures/shopday as a scene would hold them: its named objects (the
// sugar bar 267 x 21 at (20, 565) and its logo; the break-time icon, a 40 x 40 disc transparent
// in its corners, at (600, 555) with its logo and four 8 x 8 marks at (32, 2), (32, 12),
// (32, 22) and (32, 32) of its canvas; the clock face 64 x 64 at (100, 10) with its 6 x 28 hand
// pivoting on the face's centre), and its small cake catalogues: two layers (Round 60 x 24,
// Square 50 x 22 with offsets 2, -3), two frostings (Cream with oy -4, Mint with 1, -2) and two
// decorations (Cherry 12 x 12 with oy -2, and 4, -6 on a Square layer; Candle). The pictures
// are loaded through the image manager by their full paths; the objects live as long as this.
#include "game/app/ImageManager.h"
#include "game/customers/TreatCatalogues.h"
#include "game/customers/TreatInfoTable.h"
#include "game/shopfloor/BreakTime.h"
#include "game/shopfloor/CustomClock.h"
#include "game/shopfloor/SugarRash.h"
#include "game/toolkit/ImageObjectSingle.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport {

class ShopDayPictures
{
public:
    using Named = Dulcetta3HelperLib::ImageObjectSingle;

    static std::string Folder() { return std::string(DULCETTA3_TEST_FIXTURES) + "/shopday/"; }

    ShopDayPictures()
    {
        mBar = Object("PowerUps/bar.png", 20, 565);
        mRushLogo = Object("PowerUps/shugar_logo.png", 0, 0);
        mIcon = Object("PowerUps/icon_time.png", 600, 555);
        mTimeLogo = Object("PowerUps/time_logo.png", 0, 0);
        for (int n = 0; n < 4; ++n)
            mMarks[n] = Object("PowerUps/mark.png", 32, 2 + 10 * n);
        mFace = Object("Clock/face.png", 100, 10);
        mHand = Object("Clock/hand.png", 129, 14);
    }

    // A named object showing the picture at (x, y); null when the picture does not load.
    Named* Object(const std::string& picture, int x, int y)
    {
        Kite::Image* image =
            Kite::ImageManager::Instance()->LoadImage(Folder() + picture, "", false);
        if (image == nullptr)
            return nullptr;
        auto object = std::make_unique<Named>();
        object->AddImage(image);
        object->SetPosition(x, y, true);
        mObjects.push_back(std::move(object));
        return mObjects.back().get();
    }

    // The sugar rush with these rules, set up, drawn and reset as the scene's configuration
    // does it.
    void SetUpRush(Kite::SugarRash& rush, int toStart = 10, int plus = 1, int minus = 1,
                   int toWork = 20) const
    {
        rush.mPointsToStart = toStart;
        rush.mPointsPlus = plus;
        rush.mPointsMinus = minus;
        rush.mPointsToWork = toWork;
        rush.Setup(mBar, mRushLogo);
        rush.Redraw();
        rush.Reset();
    }
    // The break-time indicator with its icon, logo and marks, reset and holding `level`.
    void SetUpBreakTime(Kite::BreakTime& indicator, int workTime, int level) const
    {
        indicator.Setup(mIcon, mTimeLogo, mMarks[0], mMarks[1], mMarks[2], mMarks[3], workTime);
        indicator.Reset();
        indicator.SetPoints(level, true);
    }
    // The clock built from the face and the hand as a scene builds it, at home at the face.
    void SetUpClock(Kite::CustomClock& clock) const
    {
        clock.ResetAnimation();
        clock.Clear();
        Kite::Image* face = mFace->GetFrameImage(0, 0);
        Kite::Image* hand = mHand->GetFrameImage(0, 0);
        clock.CreateCanvas(face->GetWidth(), face->GetHeight());
        clock.AddPart(face, 0, 0, 1.0f);
        clock.AddPart(hand, static_cast<int>(mHand->mX - mFace->mX),
                      static_cast<int>(mHand->mY - mFace->mY), 1.0f);
        clock.Recompose();
        clock.SetPosition(static_cast<int>(mFace->mX), static_cast<int>(mFace->mY), false);
    }

    // The cake catalogues into the shop's tables, their pictures by full paths; false when one
    // does not read.
    static bool LoadCakeCatalogues()
    {
        const std::string folder = Folder();
        if (!Kite::gCakesInfo.Load(nullptr, folder + "CakesInfo.xml") ||
            !Kite::gFrostInfo.Load(&Kite::gCakesInfo, folder + "FrostInfo.xml") ||
            !Kite::gDecorInfo.Load(nullptr, folder + "DecorInfo.xml"))
            return false;
        for (Kite::TreatInfoTable* table :
             {&Kite::gCakesInfo, &Kite::gFrostInfo, &Kite::gDecorInfo})
            for (Kite::TreatInfo& entry : table->entries)
                for (std::string& path : entry.imagePaths)
                    path = folder + path;
        return true;
    }
    // The shop's cake tables emptied again.
    static void ClearCakeCatalogues()
    {
        for (Kite::TreatInfoTable* table :
             {&Kite::gCakesInfo, &Kite::gFrostInfo, &Kite::gDecorInfo})
            *table = Kite::TreatInfoTable();
    }

    std::vector<std::unique_ptr<Named>> mObjects;
    Named* mBar = nullptr;
    Named* mRushLogo = nullptr;
    Named* mIcon = nullptr;
    Named* mTimeLogo = nullptr;
    std::array<Named*, 4> mMarks{};
    Named* mFace = nullptr;
    Named* mHand = nullptr;
};

} // namespace TestSupport
