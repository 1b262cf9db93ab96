// Writes the frames of the transition effects, headless, to look at them: each type (all by
// default) over a still old picture, every frame drawn over the new picture into an 800 x 600
// memory image. It writes OUT/typeNN/UUUU.png every K updates and at both reports, and
// OUT/index.txt with the update of each report ("-" for none).
//
//   transitionframes OUT [--type N] [--every K] [--seed S]

#include "framework/app/Random.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/resources/ImageLib.h"
#include "game/screens/TransitionCallback.h"
#include "game/screens/Transitions.h"
#include "platform/folders/Folders.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kUpdateLimit = 2000;

using Pixel = uint32_t (*)(int x, int y);

std::unique_ptr<Kite::MemoryImage> MakeImage(int width, int height, Pixel pixel)
{
    auto image = std::make_unique<Kite::MemoryImage>();
    image->Create(width, height);
    uint32_t* bits = image->GetBits();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bits[y * width + x] = pixel(x, y);
    image->MarkBitsModified();
    image->RecomputeAlphaFlags();
    return image;
}

// The old picture: blue with a light grid; the new one: orange with dark diagonal stripes.
uint32_t OldPixel(int x, int y)
{
    return (x % 50 == 0 || y % 50 == 0) ? 0xFFD0E0FFu : 0xFF2040A0u;
}
uint32_t NewPixel(int x, int y)
{
    return ((x + y) / 20) % 2 ? 0xFFF0A040u : 0xFF804010u;
}
// A five-pointed star on transparent.
uint32_t StarPixel(int x, int y)
{
    const double dx = x - 63.5;
    const double dy = y - 63.5;
    const double angle = std::atan2(dy, dx);
    const double radius = 40.0 + 24.0 * std::cos(5.0 * angle);
    return std::hypot(dx, dy) <= radius ? 0xFFFFFFFFu : 0u;
}
uint32_t OverlayPixel(int x, int y)
{
    return (x < 4 || y < 4 || x >= 124 || y >= 124) ? 0xFFFFD700u : 0u;
}
uint32_t LogoPixel(int x, int y)
{
    return std::hypot(x - 99.5, y - 49.5) < 45 ? 0xFFC03060u : 0u;
}
uint32_t EdgePixel(int, int y)
{
    return 0xFF000000u | static_cast<uint32_t>(y * 8) << 8;
}
uint32_t FillPixel(int x, int y)
{
    return std::hypot(x - 79.5, y - 79.5) < 70 ? 0xFF60C0FFu : 0u;
}
// Four cels of rings in a row.
uint32_t RingPixel(int x, int y)
{
    const double d = std::hypot(x % 128 - 63.5, y - 63.5);
    return d > 50 && d < 62 ? 0xFFFFE070u : 0u;
}

class Recorder : public Kite::TransitionCallback
{
public:
    void TransitionCovered(int, Kite::Transitions* transition) override
    {
        mCovered.push_back(transition->mUpdateCount);
    }
    void TransitionFinished(int, Kite::Transitions* transition) override
    {
        mFinished = transition->mUpdateCount;
    }
    std::vector<int> mCovered;
    int mFinished = -1;
};

struct Fixtures
{
    std::unique_ptr<Kite::MemoryImage> mOld = MakeImage(kWidth, kHeight, OldPixel);
    std::unique_ptr<Kite::MemoryImage> mNew = MakeImage(kWidth, kHeight, NewPixel);
    std::unique_ptr<Kite::MemoryImage> mStar = MakeImage(128, 128, StarPixel);
    std::unique_ptr<Kite::MemoryImage> mOverlay = MakeImage(128, 128, OverlayPixel);
    std::unique_ptr<Kite::MemoryImage> mLogo = MakeImage(200, 100, LogoPixel);
    std::unique_ptr<Kite::MemoryImage> mEdge = MakeImage(kWidth, 32, EdgePixel);
    std::unique_ptr<Kite::MemoryImage> mFill = MakeImage(160, 160, FillPixel);
    std::unique_ptr<Kite::MemoryImage> mRings = MakeImage(512, 128, RingPixel);
};

bool WriteFrame(const Kite::MemoryImage& frame, const std::string& path)
{
    const uint32_t* bits = const_cast<Kite::MemoryImage&>(frame).GetBits();
    auto copy = std::make_unique<uint32_t[]>(size_t(kWidth) * kHeight);
    std::copy(bits, bits + size_t(kWidth) * kHeight, copy.get());
    ImageLib::Image out(kWidth, kHeight, std::move(copy));
    return ImageLib::WritePNGImage(path, out);
}

std::string Padded(int value, int digits)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < size_t(digits) ? digits - text.size() : 0, '0') + text;
}

bool RunType(int type, int every, Fixtures& fixtures, const std::string& out, std::ofstream& index)
{
    Recorder recorder;
    Kite::Transitions transition(&recorder, type, 18, fixtures.mOld.get());
    transition.SetShapeImages(fixtures.mStar.get(), fixtures.mOverlay.get());
    transition.SetFillImage(fixtures.mFill.get());
    transition.SetCurtain(fixtures.mLogo.get(), fixtures.mEdge.get(), Kite::Color(255, 240, 245));
    fixtures.mRings->mColumns = 4;
    transition.mEffectImage = fixtures.mRings.get();
    transition.mEffectScale = 1.8f;
    if (type == 18) {
        transition.mPicture = fixtures.mStar.get();
        transition.mFadeInSteps = 70;
        transition.mHoldSteps = 30;
        transition.mTotalSteps = 110;
    }
    const std::string folder = out + "/type" + Padded(type, 2);
    Platform::CreateFolders(folder);
    bool ok = true;
    size_t coveredSeen = recorder.mCovered.size();
    for (int n = 0; n <= kUpdateLimit && recorder.mFinished < 0; ++n) {
        if (n > 0)
            transition.Update();
        const bool report = recorder.mCovered.size() != coveredSeen || recorder.mFinished >= 0;
        coveredSeen = recorder.mCovered.size();
        if (n % every != 0 && !report)
            continue;
        Kite::MemoryImage frame;
        frame.Create(kWidth, kHeight);
        {
            Kite::Graphics g(&frame);
            g.DrawImage(fixtures.mNew.get(), 0, 0);
            transition.Draw(&g);
        }
        ok &= WriteFrame(frame, folder + "/" + Padded(n, 4) + ".png");
    }
    index << type << ' ';
    if (recorder.mCovered.empty())
        index << '-';
    for (size_t i = 0; i < recorder.mCovered.size(); ++i)
        index << (i ? "," : "") << recorder.mCovered[i];
    index << ' ';
    if (recorder.mFinished < 0)
        index << '-';
    else
        index << recorder.mFinished;
    index << '\n';
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: transitionframes OUT [--type N] [--every K] [--seed S]\n");
        return 2;
    }
    const std::string out = argv[1];
    int only = -1;
    int every = 50;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        if (option == "--type" && value >= 0 && value <= 19)
            only = value;
        else if (option == "--every" && value > 0)
            every = value;
        else if (option == "--seed")
            seed = static_cast<unsigned>(value);
        else {
            std::fprintf(stderr, "transitionframes: bad option %s %s\n", argv[i], argv[i + 1]);
            return 2;
        }
    }
    Platform::CreateFolders(out);
    std::ofstream index(out + "/index.txt");
    if (!index) {
        std::fprintf(stderr, "transitionframes: cannot write %s/index.txt\n", out.c_str());
        return 1;
    }
    bool ok = true;
    for (int type = 0; type <= 19; ++type) {
        if (only >= 0 && type != only)
            continue;
        Kite::SRand(seed);
        Fixtures fixtures;
        ok &= RunType(type, every, fixtures, out, index);
    }
    return ok ? 0 : 1;
}
