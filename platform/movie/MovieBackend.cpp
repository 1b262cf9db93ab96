/*
 * Hands out the installed movie back end, or a shared null one, built on first use, while none is
 * installed.
 */
#include "platform/movie/MovieBackend.h"

#include "platform/movie/NullMovieBackend.h"

namespace Platform {

namespace {

MovieBackend* gInstalled = nullptr;

} // namespace

MovieBackend& GetMovieBackend()
{
    static NullMovieBackend nullBackend;
    return gInstalled != nullptr ? *gInstalled : nullBackend;
}

void SetMovieBackend(MovieBackend* backend)
{
    gInstalled = backend;
}

} // namespace Platform
