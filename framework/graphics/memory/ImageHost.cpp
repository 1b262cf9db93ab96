/*
 * Keeps one process-wide host pointer, set and read without locking or taking ownership.
 */
#include "framework/graphics/memory/ImageHost.h"

namespace Kite {

namespace {

ImageHost* gRunningHost = nullptr;

} // namespace

ImageHost* ImageHost::GetRunning()
{
    return gRunningHost;
}

void ImageHost::SetRunning(ImageHost* host)
{
    gRunningHost = host;
}

} // namespace Kite
