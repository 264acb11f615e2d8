#pragma once

#include "platform/core/Text.h"
#include "tests/driver/TestDriver.h"
#include "ui/TopBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace quillora::testing {

// The blue part of a top bar: the bar's box less the orange rule along the
// bottom of its picture.
inline Box blueField(TestDriver& driver, const std::string& bar)
{
    Box field = driver.find(bar + "/bar")->worldBox();
    return { field.x, field.y, field.width, field.height * (1 - TopBar::kRuleDepth) };
}

// What a person checks of a title on its top bar: its drawn box inside the
// bar's blue field and at least a unit clear of its top and of the orange rule,
// centred on the blue field and clear of the back button and the menu icon
// (those of them the bar has); set smaller only when the named size would not
// fit, and then no smaller than it must be (within 5 %).
inline void expectTitleFits(TestDriver& driver, const std::string& bar, float namedSize)
{
    auto* title = driver.find<Text>(bar + "/title");
    ASSERT_NE(title, nullptr);
    Box blue = blueField(driver, bar);
    Box field = { blue.x, blue.y + 1, blue.width, blue.height - 2 };
    Box box = title->worldBox();
    EXPECT_GT(box.height, 0) << "no font set " << title->text();
    EXPECT_GE(box.y, field.y) << title->text();
    EXPECT_LE(box.y + box.height, field.y + field.height) << title->text() << " at size " << title->style().size;
    EXPECT_NEAR(box.centre().y, blue.centre().y, 0.01f);
    EXPECT_NEAR(box.centre().x, field.centre().x, 0.01f);

    DisplayObject* back = driver.find(bar + "/back");
    DisplayObject* icon = driver.find(bar + "/menuIcon");
    float left = back ? back->worldBox().x + back->worldBox().width : field.x;
    float right = icon ? icon->worldBox().x : field.x + field.width;
    EXPECT_GT(box.x, left) << title->text();
    EXPECT_LT(box.x + box.width, right) << title->text();

    EXPECT_LE(title->style().size, namedSize);
    if (title->style().size < namedSize) {
        TextStyle larger = title->style();
        larger.size *= 1.05f;
        Size drawn = driver.engine().stage().assets().measureText(title->text(), larger);
        // Centred, it has on each side the room of its narrower side.
        float halfWidth = std::min(box.centre().x - left, right - box.centre().x);
        float halfHeight = std::min(box.centre().y - field.y, field.y + field.height - box.centre().y);
        EXPECT_TRUE(drawn.height > 2 * halfHeight || drawn.width > 2 * halfWidth)
            << title->text() << " was set at " << title->style().size << " though a larger size fits";
    }
}

}
