#include "framework/formats/ImageLib.h"
#include "framework/formats/ImageLibFile.h"
#include "framework/formats/PakInterface.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include <jerror.h>

// libjpeg reports fatal errors through the error manager's exit routine, which by default ends
// the process. Ours prints the library's message and returns to the reader's or writer's
// recovery point by longjmp. As with PNG, the functions that set a recovery point own no object
// with a destructor: their caller holds everything and releases it on either path.

namespace ImageLib {

namespace {

struct ErrorManager
{
    jpeg_error_mgr mStandard;
    jmp_buf mRecovery;
};

[[noreturn]] void ExitToRecoveryPoint(j_common_ptr info)
{
    (*info->err->output_message)(info);
    longjmp(reinterpret_cast<ErrorManager*>(info->err)->mRecovery, 1);
}

void UseErrorManager(jpeg_common_struct* info, ErrorManager& errors)
{
    info->err = jpeg_std_error(&errors.mStandard);
    errors.mStandard.error_exit = ExitToRecoveryPoint;
}

// The library's standard file source, reading through the pack layer.
constexpr size_t kSourceBufferSize = 4096;

struct PakSource
{
    jpeg_source_mgr mPublic;
    PakFile* mFile;
    JOCTET* mBuffer;
    boolean mStartOfFile;
    boolean mAtEnd; // a read found the end: later ones would find nothing either
};

void InitSource(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<PakSource*>(info->src);
    source->mStartOfFile = TRUE;
    source->mAtEnd = FALSE;
}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<PakSource*>(info->src);
    int count = source->mAtEnd ? 0
                               : Kite::PakRead(source->mBuffer, 1,
                                               static_cast<int>(kSourceBufferSize), source->mFile);
    if (count <= 0) {
        source->mAtEnd = TRUE;
        if (source->mStartOfFile)
            ERREXIT(info, JERR_INPUT_EMPTY);
        // A truncated file: an end-of-image marker lets the library finish with what it has.
        WARNMS(info, JWRN_JPEG_EOF);
        source->mBuffer[0] = 0xFF;
        source->mBuffer[1] = JPEG_EOI;
        count = 2;
    }
    source->mPublic.next_input_byte = source->mBuffer;
    source->mPublic.bytes_in_buffer = static_cast<size_t>(count);
    source->mStartOfFile = FALSE;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    while (count > static_cast<long>(source->bytes_in_buffer)) {
        count -= static_cast<long>(source->bytes_in_buffer);
        FillInputBuffer(info);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<size_t>(count);
}

void TermSource(j_decompress_ptr) {}

void UsePakSource(j_decompress_ptr info, PakFile* file)
{
    if (info->src == nullptr) {
        auto* source = static_cast<PakSource*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, sizeof(PakSource)));
        source->mBuffer = static_cast<JOCTET*>((*info->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(info), JPOOL_PERMANENT, kSourceBufferSize));
        info->src = &source->mPublic;
    }
    auto* source = reinterpret_cast<PakSource*>(info->src);
    source->mPublic.init_source = InitSource;
    source->mPublic.fill_input_buffer = FillInputBuffer;
    source->mPublic.skip_input_data = SkipInputData;
    source->mPublic.resync_to_restart = jpeg_resync_to_restart;
    source->mPublic.term_source = TermSource;
    source->mPublic.bytes_in_buffer = 0;
    source->mPublic.next_input_byte = nullptr;
    source->mFile = file;
    source->mAtEnd = FALSE;
}

// What the reader's recovery point needs, all owned outside the function that sets it.
struct JpegReading
{
    jpeg_decompress_struct mInfo;
    ErrorManager mErrors;
    PakFile* mFile = nullptr;
    std::unique_ptr<uint32_t[]> mBits;
    int mWidth = 0;
    int mHeight = 0;
};

bool ReadJpeg(JpegReading& reading)
{
    jpeg_decompress_struct* const info = &reading.mInfo;
    UseErrorManager(reinterpret_cast<jpeg_common_struct*>(info), reading.mErrors);
    if (setjmp(reading.mErrors.mRecovery))
        return false;
    jpeg_create_decompress(info);
    UsePakSource(info, reading.mFile);
    jpeg_read_header(info, TRUE);
    // Only grey and RGB output is read; CMYK and YCCK would come out in wrong colours.
    if (!IsAcceptableImageSize(info->image_width, info->image_height) ||
        (info->out_color_space != JCS_GRAYSCALE && info->out_color_space != JCS_RGB))
        return false;
    // Grey and RGB both come out as blue, green, red and an opaque alpha byte, that is
    // 0xAARRGGBB words, which the library writes straight into the picture's rows.
    info->out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    if (info->output_components != 4 ||
        !IsAcceptableImageSize(info->output_width, info->output_height))
        return false;

    const int width = static_cast<int>(info->output_width);
    reading.mBits = AllocatePixels(width, static_cast<int>(info->output_height));
    reading.mWidth = width;
    reading.mHeight = static_cast<int>(info->output_height);
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            reading.mBits.get() + static_cast<size_t>(info->output_scanline) * width);
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
    }
    jpeg_finish_decompress(info);
    return true;
}

// libjpeg's memory destination: it allocates the buffer with malloc and we free it.
struct JpegWriting
{
    jpeg_compress_struct mInfo;
    ErrorManager mErrors;
    const Image* mImage = nullptr;
    std::vector<JSAMPLE> mRow;
    unsigned char* mBuffer = nullptr;
    unsigned long mSize = 0;

    ~JpegWriting() { std::free(mBuffer); }
};

bool EncodeJpeg(JpegWriting& writing)
{
    jpeg_compress_struct* const info = &writing.mInfo;
    const Image& image = *writing.mImage;
    UseErrorManager(reinterpret_cast<jpeg_common_struct*>(info), writing.mErrors);
    if (setjmp(writing.mErrors.mRecovery))
        return false;
    jpeg_create_compress(info);
    // A size the library refuses (0, negative, above its limit) fails at the start below.
    info->image_width = static_cast<JDIMENSION>(image.mWidth);
    info->image_height = static_cast<JDIMENSION>(image.mHeight);
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    jpeg_set_defaults(info);
    info->optimize_coding = TRUE;
    jpeg_set_quality(info, 80, TRUE);
    jpeg_mem_dest(info, &writing.mBuffer, &writing.mSize);
    jpeg_start_compress(info, TRUE);

    JSAMPROW rowPointer = writing.mRow.data();
    while (info->next_scanline < info->image_height) {
        const uint32_t* pixels =
            image.mBits.get() + static_cast<size_t>(info->next_scanline) * image.mWidth;
        JSAMPLE* out = writing.mRow.data();
        for (int x = 0; x < image.mWidth; ++x, out += 3) {
            out[0] = static_cast<JSAMPLE>(pixels[x] >> 16);
            out[1] = static_cast<JSAMPLE>(pixels[x] >> 8);
            out[2] = static_cast<JSAMPLE>(pixels[x]);
        }
        jpeg_write_scanlines(info, &rowPointer, 1);
    }
    jpeg_finish_compress(info);
    return true;
}

} // namespace

std::unique_ptr<Image> DecodeJPEGImage(PakFile* file)
{
    JpegReading reading;
    std::memset(&reading.mInfo, 0, sizeof(reading.mInfo));
    std::memset(&reading.mErrors, 0, sizeof(reading.mErrors));
    reading.mFile = file;
    const bool decoded = ReadJpeg(reading);
    jpeg_destroy_decompress(&reading.mInfo);
    if (!decoded || !reading.mBits)
        return nullptr;
    return std::make_unique<Image>(reading.mWidth, reading.mHeight, std::move(reading.mBits));
}

std::unique_ptr<Image> GetJPEGImage(const std::string& path)
{
    return DecodeFile(path, DecodeJPEGImage);
}

bool WriteJPEGImage(const std::string& path, const Image& image, Platform::FileAccess access)
{
    if (!image.mBits && image.GetPixelCount() > 0)
        return false;
    JpegWriting writing;
    std::memset(&writing.mInfo, 0, sizeof(writing.mInfo));
    std::memset(&writing.mErrors, 0, sizeof(writing.mErrors));
    writing.mImage = &image;
    // Rows are written only once the library has accepted the size.
    if (image.mWidth > 0 && image.mWidth <= JPEG_MAX_DIMENSION)
        writing.mRow.resize(static_cast<size_t>(image.mWidth) * 3);
    const bool encoded = EncodeJpeg(writing);
    jpeg_destroy_compress(&writing.mInfo);
    if (!encoded)
        return false;
    return ReplaceImageFile(
        path, std::string(reinterpret_cast<const char*>(writing.mBuffer), writing.mSize), access);
}

} // namespace ImageLib
