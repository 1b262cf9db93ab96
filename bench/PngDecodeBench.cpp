// Decoding a 1024 x 1024 RGBA PNG (a gradient with noise, so that it compresses like real art)
// through our reader and through libpng's simplified API from the same file. Both run libpng's
// inflate and filters, so a ratio well above 1 points at our read path.
#include "bench/RatioReporter.h"
#include "framework/formats/ImageLib.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

namespace {

// Generates one picture, writes it as a PNG into a fresh temporary folder and times two decoders
// on that file, each iteration opening and decoding it again. Both benchmarks take the path from
// Picture(), called before their timed loops, so making the file is never timed. main then asks
// the reporter for the ratio by the two benchmarks' names.
constexpr int kSize = 1024;

class TestPicture
{
public:
    TestPicture()
    {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/dulcetta3-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            std::abort();
        mFolder = pattern;
        mPath = mFolder + "/picture.png";
        auto bits = std::make_unique<uint32_t[]>(static_cast<size_t>(kSize) * kSize);
        std::mt19937 noise(1234);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                // One noise value, 0 to 15, is shared by the channels of a pixel. The colour sums
                // wrap at the mask: x = 1023 with n = 15 gives 255 + 15 = 270, stored as 14.
                const uint32_t n = noise() & 0x0F;
                const uint32_t r = (x / 4 + n) & 0xFF;
                const uint32_t g = (y / 4 + n) & 0xFF;
                const uint32_t b = ((x + y) / 8 + n) & 0xFF;
                // The left half is opaque. On the right, alpha falls with y to no less than 255 -
                // 127 - 15 = 113, so it never wraps.
                const uint32_t a = x < kSize / 2 ? 255 : (255 - y / 8 - n) & 0xFF;
                bits[static_cast<size_t>(y) * kSize + x] = (a << 24) | (r << 16) | (g << 8) | b;
            }
        }
        const ImageLib::Image image(kSize, kSize, std::move(bits));
        if (!ImageLib::WritePNGImage(mPath, image))
            std::abort();
    }
    ~TestPicture()
    {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
};

const TestPicture& Picture()
{
    static const TestPicture picture;
    return picture;
}

void BM_GetPNGImage(benchmark::State& state)
{
    const std::string& path = Picture().Path();
    for (auto _ : state) {
        std::unique_ptr<ImageLib::Image> image = ImageLib::GetPNGImage(path);
        if (!image)
            state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(image.get());
    }
}
BENCHMARK(BM_GetPNGImage)->Unit(benchmark::kMillisecond);

// Reference: libpng's simplified API decoding to BGRA, the same memory layout as ours.
void BM_LibpngSimplified(benchmark::State& state)
{
    const std::string& path = Picture().Path();
    for (auto _ : state) {
        png_image image = {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, path.c_str())) {
            state.SkipWithError("begin failed");
            break;
        }
        image.format = PNG_FORMAT_BGRA;
        // The size depends on the format set above as well as on the header: 1024 x 1024 x 4 bytes
        // here.
        auto buffer = std::make_unique<png_byte[]>(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, buffer.get(), 0, nullptr))
            state.SkipWithError("finish failed");
        benchmark::DoNotOptimize(buffer.get());
    }
}
BENCHMARK(BM_LibpngSimplified)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions.
    reporter.PrintRatio("1024 x 1024 RGBA PNG decode", "BM_GetPNGImage", "BM_LibpngSimplified");
    benchmark::Shutdown();
    return 0;
}
