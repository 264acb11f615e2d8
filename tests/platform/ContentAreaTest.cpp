/*
 * Checks the arithmetic that turns a screen size into a drawing area, fits that area into a window
 * and picks a picture's density variant. The functions are called directly with literal numbers,
 * and a set of names stands for the shipped files, so neither an engine nor a resource folder is
 * needed.
 */
#include "platform/core/ContentArea.h"

#include <gtest/gtest.h>

#include <set>

namespace quillora {
namespace {

TEST(ContentArea, IsThreeHundredTwentyUnitsHighInTheScreensShape)
{
    EXPECT_EQ(contentSizeFor(1280, 640), (Size { 640, 320 }));
    EXPECT_EQ(contentSizeFor(640, 1280), (Size { 640, 320 })); // a portrait report still gives landscape
    // 1024 * 320 / 768 is about 426.67.
    EXPECT_NEAR(contentSizeFor(1024, 768).width, 426.67f, 0.01f);
    EXPECT_EQ(contentSizeFor(1136, 640).height, 320);
}

TEST(ContentArea, IsScaledUniformlyAndCentredInAnyWindow)
{
    Size area { 568, 320 };
    Viewport same = Viewport::fit(area, 1136, 640);
    EXPECT_FLOAT_EQ(same.scale, 2);
    EXPECT_FLOAT_EQ(same.offsetX, 0);
    EXPECT_FLOAT_EQ(same.offsetY, 0);

    // A taller window letterboxes above and below.
    Viewport tall = Viewport::fit(area, 1136, 800);
    EXPECT_FLOAT_EQ(tall.scale, 2);
    // Width allows a scale of 2 and height 2.5; the smaller wins. The area then takes 640 of 800
    // pixels, and half of the remaining 160 is 80.
    EXPECT_FLOAT_EQ(tall.offsetY, 80);
    // Undoes offset and scale: 568 / 2 = 284 and (400 - 80) / 2 = 160.
    Point centre = tall.toContent(568, 400);
    EXPECT_FLOAT_EQ(centre.x, 284);
    EXPECT_FLOAT_EQ(centre.y, 160);
}

TEST(ImageVariants, FollowThePixelDensityAndFallBackToTheNextSmaller)
{
    struct Case {
        float density;
        std::set<std::string> shipped;
        std::string expected;
    };
    std::vector<Case> cases {
        { 1.0f, { "a.png", "a@2x.png", "a@4x.png" }, "a.png" },
        { 1.49f, { "a.png", "a@2x.png" }, "a.png" },
        { 1.5f, { "a.png", "a@2x.png" }, "a@2x.png" },
        { 2.0f, { "a.png", "a@2x.png", "a@3x.png" }, "a@3x.png" },
        { 2.0f, { "a.png", "a@2x.png" }, "a@2x.png" },
        { 3.0f, { "a.png", "a@2x.png", "a@3x.png", "a@4x.png" }, "a@4x.png" },
        { 3.0f, { "a.png", "a@2x.png" }, "a@2x.png" },
        { 4.0f, { "a@2x.png" }, "a@2x.png" },
        { 1.0f, { "a@2x.png", "a@4x.png" }, "a@2x.png" }, // nothing at or below: the next larger
        { 2.0f, {}, "" },
    };
    for (const auto& c : cases) {
        auto variant = chooseImageVariant("a.png", c.density, [&](const std::string& file) { return c.shipped.contains(file); });
        // No variant at all is compared as an empty name.
        EXPECT_EQ(variant ? variant->file : "", c.expected) << "density " << c.density;
    }
    EXPECT_EQ(variantFileName("Images/Menu/Logo.png", 3), "Images/Menu/Logo@3x.png");
    // The suffix goes before the extension, even after one already in the name.
    EXPECT_EQ(variantFileName("Images/btns/drop@4x.png", 2), "Images/btns/drop@4x@2x.png");
}

}
}
