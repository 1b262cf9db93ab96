#pragma once

#include "framework/app/Buffer.h"
#include "framework/app/DemoMarker.h"
#include "framework/app/DemoRecordKind.h"

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace DemoTest {

// Builds demo files byte by byte, so that each test states exactly what its file holds.
class DemoFile
{
public:
    DemoFile& U32(uint32_t value) { return Bytes(value, 4); }
    DemoFile& U16(uint32_t value) { return Bytes(value, 2); }
    DemoFile& Text(const std::string& text)
    {
        mBytes.insert(mBytes.end(), text.begin(), text.end());
        return *this;
    }
    DemoFile& Raw(const std::vector<uint8_t>& bytes)
    {
        mBytes.insert(mBytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // The header up to and including the product version text.
    DemoFile& Header(const std::string& productVersion, uint32_t version = 2, uint32_t seed = 77)
    {
        return U32(Kite::kDemoFileMagic)
            .U32(version)
            .U32(seed)
            .U16(static_cast<uint32_t>(productVersion.size()))
            .Text(productVersion);
    }
    DemoFile& Markers(const std::vector<Kite::DemoMarker>& markers)
    {
        Kite::Buffer block;
        block.WriteLong(static_cast<int>(markers.size()));
        for (const Kite::DemoMarker& marker : markers) {
            block.WriteString(marker.mName);
            block.WriteLong(marker.mUpdate);
        }
        U32(static_cast<uint32_t>(block.GetDataByteCount()));
        return Raw(
            std::vector<uint8_t>(block.GetData(), block.GetData() + block.GetDataByteCount()));
    }
    DemoFile& Stream(const Kite::Buffer& stream)
    {
        return Raw(
            std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetDataByteCount()));
    }

    void Save(const std::string& path) const
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(mBytes.data()),
                  static_cast<std::streamsize>(mBytes.size()));
    }

    std::vector<uint8_t> mBytes;

private:
    DemoFile& Bytes(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            mBytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return *this;
    }
};

// Appends a record's timing header to a hand-made stream.
inline void Header(Kite::Buffer& stream, int delta, bool isShort, int kind)
{
    stream.WriteBits(delta, 4);
    stream.WriteBits(isShort ? 1 : 0, 1);
    stream.WriteBits(kind, isShort ? 1 : 5);
}

} // namespace DemoTest

namespace DemoTest {

// A stream as a headless application without registry key records it: the display mode at
// update 0, nothing but idle records until `closeAt`, and the close there.
inline Kite::Buffer QuietRun(int closeAt)
{
    Kite::Buffer stream;
    Header(stream, 0, false, Kite::DEMO_DISPLAY_MODE);
    stream.WriteByte(1);
    stream.WriteByte(100);
    int last = 0;
    while (closeAt - last > 15) {
        Header(stream, 15, false, Kite::DEMO_IDLE);
        last += 15;
    }
    Header(stream, closeAt - last, false, Kite::DEMO_CLOSE);
    return stream;
}

} // namespace DemoTest
