#pragma once

#include "framework/app/KiteAppBase.h"

namespace TestSupport {

// Turns the application to playing back the demo stream it holds from its first record, as
// an application that has just read the stream from a demo file: recording off, playback on,
// the stream read from its start and no record's header read yet.
inline void ReplayFromStart(Kite::KiteAppBase& app)
{
    app.mRecordingDemo = false;
    app.mPlayingDemo = true;
    app.mDemoBuffer.mReadBitPos = 0;
    app.mLastDemoUpdate = 0;
    app.mDemoNeedsHeader = true;
}

} // namespace TestSupport
