#pragma once

#include "framework/graphics/memory/MemoryImage.h"
#include "tests/support/TestApplication.h"

#include <memory>
#include <mutex>

namespace TestSupport {

// A headless application with a fake display whose screen format is 32-bit X8R8G8B8 or
// 16-bit 5-6-5, for the image code: memory images made while it exists join its image set.
class ImageTestApplication : public TestApplication
{
public:
    enum class Format
    {
        X8R8G8B8,
        R5G6B5,
    };

    explicit ImageTestApplication(Format format = Format::X8R8G8B8)
    {
        mDisplayInterface = std::make_unique<FakeDisplay>();
        SetFormat(format);
    }

    void SetFormat(Format format)
    {
        if (format == Format::X8R8G8B8)
            Display().SetPixelFormat(32, 0xFF0000, 0xFF00, 0xFF);
        else
            Display().SetPixelFormat(16, 0xF800, 0x07E0, 0x001F);
    }

    bool IsRegistered(Kite::MemoryImage* image)
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        return mMemoryImages.count(image) != 0;
    }
    size_t RegisteredCount()
    {
        std::lock_guard<std::recursive_mutex> lock(DisplayLock());
        return mMemoryImages.size();
    }
};

} // namespace TestSupport
