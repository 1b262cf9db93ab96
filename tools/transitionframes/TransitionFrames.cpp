// Writes the frames of the transition effects, headless, to look at them: each type (all by
// default) over the old picture of tests/fixtures/transitions, with that folder's shape,
// overlay, curtain and fill and the game's circle-reveal pictures, every frame drawn over the
// fixtures' new picture into an 800 x 600 memory image. It writes OUT/typeNN/UUUU.png every K
// updates and at both reports, and OUT/index.txt with the update of each report ("-" for none).
//
//   transitionframes OUT [--type N] [--every K] [--seed S]

#include "framework/app/Random.h"
#include "framework/formats/ImageLib.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/memory/MemoryImage.h"
#include "game/app/TransitionCallback.h"
#include "game/app/Transitions.h"
#include "platform/folders/Folders.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Steps each transition type from 0 to 19 without a window and saves what it draws. main reads the
// options, opens the index and, for each chosen type, reseeds the random numbers, loads a fresh
// set of pictures and calls RunType. RunType updates and draws one transition, and learns of its
// progress only through Recorder, which stores the update count of each callback. Those stored
// counts decide which extra frames are written, when the run stops and what goes into the index.
constexpr int kWidth = 800;
constexpr int kHeight = 600;
// Bounds the loop in RunType, so a type that doesn't report its finish still ends, with "-" in the
// index.
constexpr int kUpdateLimit = 2000;

// A picture of the fixture folder or of the effect pictures, cut into cels; null after a
// message when it cannot be read.
std::unique_ptr<Kite::MemoryImage> ReadPicture(const std::string& path, int columns = 1,
                                               int rows = 1)
{
    std::unique_ptr<ImageLib::Image> decoded = ImageLib::GetImage(path, false);
    if (decoded == nullptr) {
        std::fprintf(stderr, "transitionframes: cannot read %s\n", path.c_str());
        return nullptr;
    }
    auto image = std::make_unique<Kite::MemoryImage>();
    image->SetBits(decoded->GetBits(), decoded->mWidth, decoded->mHeight, true);
    image->RecomputeAlphaFlags();
    // The pixels stay one sheet; 4 columns and 2 rows make a cel a quarter of its width and half
    // its height.
    image->mColumns = columns;
    image->mRows = rows;
    return image;
}

// Covered reports go into a list because a transition may send more than one. A negative mFinished
// means the finish hasn't been reported, and RunType loops on that.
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

// The fixture pictures, and the effect pictures the screen manager hands to the circle
// reveals (4 x 2 cels each).
struct Fixtures
{
    // A picture that fails to load leaves a null pointer and the rest are still tried, so one run
    // names each unreadable file. Check IsComplete before using the pictures. The effects macro
    // must be a string literal, since it is joined to the file name at compile time.
    explicit Fixtures(const std::string& folder)
        : mOld(ReadPicture(folder + "/old.png")), mNew(ReadPicture(folder + "/new.png")),
          mStar(ReadPicture(folder + "/star.png")), mOverlay(ReadPicture(folder + "/overlay.png")),
          mLogo(ReadPicture(folder + "/curtain_logo.png")),
          mEdge(ReadPicture(folder + "/curtain_edge.png")),
          mFill(ReadPicture(folder + "/fill.png")),
          mStars(ReadPicture(TRANSITIONFRAMES_EFFECTS "/SwirlStars.png", 4, 2)),
          mClouds(ReadPicture(TRANSITIONFRAMES_EFFECTS "/Clouds.png", 4, 2))
    {
    }
    bool IsComplete() const
    {
        return mOld && mNew && mStar && mOverlay && mLogo && mEdge && mFill && mStars && mClouds;
    }

    // This struct owns the pictures; RunType hands out raw pointers, so it must outlive the
    // transition.
    std::unique_ptr<Kite::MemoryImage> mOld;
    std::unique_ptr<Kite::MemoryImage> mNew;
    std::unique_ptr<Kite::MemoryImage> mStar;
    std::unique_ptr<Kite::MemoryImage> mOverlay;
    std::unique_ptr<Kite::MemoryImage> mLogo;
    std::unique_ptr<Kite::MemoryImage> mEdge;
    std::unique_ptr<Kite::MemoryImage> mFill;
    std::unique_ptr<Kite::MemoryImage> mStars;
    std::unique_ptr<Kite::MemoryImage> mClouds;
};

// The frame must be exactly kWidth x kHeight, as that many pixels are read. They are copied
// because the output image takes over its buffer while the frame keeps its own.
bool WriteFrame(const Kite::MemoryImage& frame, const std::string& path)
{
    const uint32_t* bits = const_cast<Kite::MemoryImage&>(frame).GetBits();
    auto copy = std::make_unique<uint32_t[]>(size_t(kWidth) * kHeight);
    std::copy(bits, bits + size_t(kWidth) * kHeight, copy.get());
    ImageLib::Image out(kWidth, kHeight, std::move(copy));
    return ImageLib::WritePNGImage(path, out);
}

// Padded(7, 2) gives "07"; longer text is returned unchanged. The size test comes first because
// the unsigned subtraction would otherwise wrap round.
std::string Padded(int value, int digits)
{
    std::string text = std::to_string(value);
    return std::string(text.size() < size_t(digits) ? digits - text.size() : 0, '0') + text;
}

// A frame that can't be written makes the result false but doesn't stop the run.
bool RunType(int type, int every, Fixtures& fixtures, const std::string& out, std::ofstream& index)
{
    Recorder recorder;
    Kite::Transitions transition(&recorder, type, 18, fixtures.mOld.get());
    transition.SetShapeImages(fixtures.mStar.get(), fixtures.mOverlay.get());
    transition.SetFillImage(fixtures.mFill.get());
    transition.SetCurtain(fixtures.mLogo.get(), fixtures.mEdge.get(), Kite::Color(255, 240, 245));
    // The screen manager's scales: 2.95 for the stars, 1.8 for the clouds.
    const bool stars = type != 17;
    transition.mEffectImage = stars ? fixtures.mStars.get() : fixtures.mClouds.get();
    transition.mEffectScale = stars ? 2.95f : 1.8f;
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
    // Pass 0 draws the state before any update. The finish is tested at the top, so the update
    // that reports it still gets its frame.
    for (int n = 0; n <= kUpdateLimit && recorder.mFinished < 0; ++n) {
        if (n > 0)
            transition.Update();
        // With K at 50, frames 0, 50 and 100 are written, and a report during update 73 adds
        // 0073.png.
        const bool report = recorder.mCovered.size() != coveredSeen || recorder.mFinished >= 0;
        coveredSeen = recorder.mCovered.size();
        if (n % every != 0 && !report)
            continue;
        Kite::MemoryImage frame;
        frame.Create(kWidth, kHeight);
        {
            // The inner scope destroys the Graphics before WriteFrame reads the pixels. The new
            // picture goes down first, so the transition covers it.
            Kite::Graphics g(&frame);
            g.DrawImage(fixtures.mNew.get(), 0, 0);
            transition.Draw(&g);
        }
        ok &= WriteFrame(frame, folder + "/" + Padded(n, 4) + ".png");
    }
    // A type 4 covered at 60 and finished at 120 gives "4 60 120"; several covered counts are
    // joined by commas.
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
    // A negative value selects all types.
    int only = -1;
    int every = 50;
    unsigned seed = 1;
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const int value = std::atoi(argv[i + 1]);
        // Range checks are part of the match, so "--every 0" ends in the error branch and RunType
        // never divides by zero.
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
    // The folder must exist first, since opening the stream doesn't create it.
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
        // Seeding inside the loop starts a type from the same random state whether it runs alone
        // or after others.
        Kite::SRand(seed);
        Fixtures fixtures(TRANSITIONFRAMES_FIXTURES);
        if (!fixtures.IsComplete())
            return 1;
        ok &= RunType(type, every, fixtures, out, index);
    }
    return ok ? 0 : 1;
}
