#include "framework/graphics/D3DInterface.h"

#include "framework/graphics/DirectXErrorString.h"
#include "platform/display/Direct3DResults.h"

namespace Kite {

std::string gLast3DError;
bool gD3DRenderTargetFailed = false;

D3DInterface::~D3DInterface()
{
    Cleanup();
}

bool D3DInterface::InitFromDisplay(DDInterface* display)
{
    Cleanup();
    mDisplay = display;
    return InitDevice();
}

bool D3DInterface::InitDevice()
{
    // No hardware device exists in this build.
    CheckDirect3DResult(Platform::D3DERR_INVALID_DEVICE, "CreateDevice HAL (no 3D device)");
    return false;
}

void D3DInterface::Cleanup()
{
    mSceneBegun = false;
}

bool D3DInterface::PreDraw()
{
    return false;
}

void D3DInterface::EndScene()
{
    mSceneBegun = false;
}

void D3DInterface::ApplyDrawMode(int) {}
void D3DInterface::SetLinearFilter(bool) {}

bool D3DInterface::PrepareImageTexture(MemoryImage*)
{
    return false;
}

void D3DInterface::RemoveMemoryImage(MemoryImage*) {}

bool D3DInterface::ReadTextureBits(MemoryImage*)
{
    return false;
}

void D3DInterface::Blt(Image*, float, float, const Rect&, const Color&, int, bool) {}
void D3DInterface::BltFloatClipped(Image*, float, float, const Rect&, const Rect&, const Color&,
                                   int)
{
}
void D3DInterface::BltMirrored(Image*, float, float, const Rect&, const Color&, int) {}
void D3DInterface::StretchBlt(Image*, const Rect&, const Rect&, const Rect&, const Color&, int,
                              bool, bool)
{
}
void D3DInterface::BltRotated(Image*, float, float, const Rect*, const Color&, int, float, float,
                              const Rect&, double)
{
}
void D3DInterface::BltTransformed(Image*, const Rect*, const Color&, int, const Rect&,
                                  const KiteMatrix3&, bool, float, float, bool)
{
}
void D3DInterface::DrawTrianglesTextured(Image*, const TriangleVertex (*)[3], int, const Color&,
                                         int, float, float, bool)
{
}
void D3DInterface::DrawLine(double, double, double, double, const Color&, int) {}
void D3DInterface::FillRect(const Rect&, const Color&, int) {}
void D3DInterface::FillPolygon(const Point*, int, const Rect*, const Color&, int, int, int) {}

bool D3DInterface::CheckDirect3DResult(int result, const std::string& callName)
{
    if (result >= 0)
        return false;
    gLast3DError = callName + ": " + GetDirectXErrorString(result);
    return true;
}

} // namespace Kite
