#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

TEST(Startup, ShowsTheSplashForTwoSecondsThenTheHomeScreenWithoutATransition)
{
    TestApp app;
    EXPECT_TRUE(app.isShown("overlay/splash"));
    EXPECT_EQ(app.imagePath("overlay/splash"), "Images/Default.png");
    // Stretched over the whole drawing area, centred.
    Box splash = app.find("overlay/splash")->worldBox();
    Size area = app.engine().contentSize();
    EXPECT_EQ(splash, (Box { 0, 0, area.width, area.height }));
    EXPECT_EQ(app.scene(), "");

    app.advance(1999);
    EXPECT_TRUE(app.isShown("overlay/splash"));
    EXPECT_EQ(app.scene(), "");

    app.advance(1);
    EXPECT_EQ(app.scene(), "hebrewHomeScene");
    EXPECT_FALSE(app.engine().scenes().isTransitioning());
    EXPECT_EQ(app.find("overlay/splash"), nullptr);
}

}
}
