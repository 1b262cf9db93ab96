#pragma once

#include "framework/widgets/WidgetManager.h"
#include "tests/support/TestApplication.h"

#include <memory>

namespace TestSupport {

// A headless application whose widget root is a real widget manager, with an 800 x 600 screen
// that the fake display shows in a `shownWidth` x `shownHeight` rectangle at the origin (a
// larger one makes window positions reach the widgets remapped).
class WidgetTestApplication : public TestApplication
{
public:
    explicit WidgetTestApplication(int shownWidth = 800, int shownHeight = 600)
    {
        mWidgetManager = std::make_unique<Kite::WidgetManager>(this);
        mWidth = 800;
        mHeight = 600;
        mWindowed = true;
        mSetUpDisplay = [shownWidth, shownHeight](FakeDisplay& display) {
            display.mDrawWidth = 800;
            display.mDrawHeight = 600;
            display.mPresentationRect = Kite::Rect(0, 0, shownWidth, shownHeight);
        };
    }
};

} // namespace TestSupport
