#pragma once

// The phone and the TV on the machine kinds' headless game: bodies and channel strips of
// generated solid pictures, scripted customers on the customer manager's floor, the sound
// commands and the heroine's requests recorded.
#include "tests/game/shopfloor/machine_kinds/MachineKindsFixture.h"
#include "tests/support/ScriptedCustomer.h"
#include "tests/support/SolidImage.h"

#include "framework/graphics/Graphics.h"
#include "game/customers/CustomerManager.h"
#include "game/shopfloor/Phone.h"
#include "game/shopfloor/TV.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace PhoneTv {

using namespace MachineKinds;

class PhoneTvTest : public MachineKindsTest
{
protected:
    void TearDown() override
    {
        Kite::CustomerManager::Instance()->mFloor.clear();
        mCustomers.clear();
        MachineKindsTest::TearDown();
    }

    // A solid picture the fixture keeps; `rows` cel rows of `celHeight` each, row r in
    // colours[r] (the last colour repeated).
    Kite::MemoryImage* Strip(int width, int celHeight, std::vector<uint32_t> colours)
    {
        const int rows = static_cast<int>(colours.size());
        auto image = TestSupport::MakeSolidImage(&mApp, width, celHeight * rows, colours[0]);
        uint32_t* bits = image->GetBits();
        for (int row = 0; row < rows; ++row)
            std::fill(bits + row * celHeight * width, bits + (row + 1) * celHeight * width,
                      colours[static_cast<size_t>(row)]);
        image->MarkBitsModified();
        image->RecomputeAlphaFlags();
        image->mRows = rows;
        mPictures.push_back(std::move(image));
        return mPictures.back().get();
    }
    Kite::MemoryImage* Solid(int width, int height, uint32_t colour)
    {
        return Strip(width, height, {colour});
    }

    // A customer on the floor with the script; the fixture keeps it.
    TestSupport::ScriptedCustomer& FloorCustomer(const TestSupport::CustomerScript& script = {})
    {
        mCustomers.push_back(std::make_unique<TestSupport::ScriptedCustomer>(script));
        Kite::CustomerManager::Instance()->mFloor.push_back(mCustomers.back().get());
        return *mCustomers.back();
    }

    // A drawing target of one colour.
    static std::unique_ptr<Kite::MemoryImage> Target(int width, int height, uint32_t colour)
    {
        auto target = std::make_unique<Kite::MemoryImage>();
        std::vector<uint32_t> bits(static_cast<size_t>(width * height), colour);
        target->SetBits(bits.data(), width, height, true);
        return target;
    }
    static uint32_t PixelAt(Kite::MemoryImage& image, int x, int y)
    {
        return image.GetBits()[y * image.mWidth + x] | 0xFF000000u;
    }

    std::vector<std::unique_ptr<Kite::MemoryImage>> mPictures;
    std::vector<std::unique_ptr<TestSupport::ScriptedCustomer>> mCustomers;
};

} // namespace PhoneTv
