// Feeds arbitrary bytes to the PNG reader: it must give an image or null, never crash, hang
// or read past what it allocated.
#include "framework/formats/ImageLib.h"
#include "fuzz/FuzzInputFile.h"
#include "fuzz/ImageFuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzSupport::WriteInput(data, size, "input.png");
    FuzzSupport::CheckImage(ImageLib::GetPNGImage(path));
    return 0;
}
