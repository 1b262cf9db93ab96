#include "framework/graphics/fonts/ImageFont.h"
#include "tests/framework/widgets/standard/WidgetGallery.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/ImageTestApplication.h"

#include <gtest/gtest.h>

// Every standard widget in its states, drawn through the manager into an 800 x 600 picture
// with the system-font fallback and one generated image font.
TEST(Gallery, MatchesItsGoldenPicture)
{
    TestSupport::ImageTestApplication app;
    app.mWidth = 800;
    app.mHeight = 600;
    Kite::WidgetManager manager(&app);
    manager.SetMouseRects(Kite::Rect(0, 0, 800, 600), Kite::Rect(0, 0, 800, 600));
    Kite::ImageFont imageFont(&app, std::string(DULCETTA3_GENERATED_FONTS) + "/Default.txt");
    ASSERT_GT(imageFont.GetHeight(), 0);
    Kite::MemoryImage screen(&app);
    screen.Create(800, 600);
    manager.SetDestinationImage(&screen);
    {
        StandardWidgetTests::WidgetGallery gallery(&app, &manager, &imageFont);
        manager.MarkAllDirty();
        ASSERT_TRUE(manager.DrawScreen());
        TestSupport::ExpectMatchesGolden(screen, "widgets/gallery.png");
    }
    EXPECT_TRUE(manager.mWidgets.empty());
}
