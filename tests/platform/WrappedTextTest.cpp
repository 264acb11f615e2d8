// A wrapped text is drawn line under line; each line must keep the pixels it
// has when drawn alone, descenders included, whatever line comes after it.

#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillora::testing {
namespace {

Uint8 alphaAt(const SDL_Surface& surface, int x, int y)
{
    Uint32 pixel = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch)[x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface.format, &r, &g, &b, &a);
    return a;
}

TEST(WrappedText, EveryLineKeepsItsDescendersInEveryShippedFont)
{
    sdl::SdlLibraries libraries;
    sdl::SdlResourceFolder folder(TestDriver::builtResources());
    sdl::SdlMedia media(folder);
    // Every file the font table ships, by one of the names that asks for it.
    const char* const fonts[] = {
        "AdobeCaslonPro-Regular.ttf",
        "AdobeCaslonPro-Bold.ttf",
        "AdobeCaslonPro-BoldItalic.ttf",
        "AdobeHebrew-Regular",
        "AdobeHebrew-Bold",
        "Ancient Hebrew",
    };
    constexpr int kPixelSize = 40;
    constexpr int kLines = 4;
    const std::string word = "gjpqy";
    std::string text = word;
    for (int i = 1; i < kLines; ++i)
        text += " " + word;
    for (const char* name : fonts) {
        SCOPED_TRACE(name);
        TextStyle style { name, 10 };
        sdl::SurfacePtr alone = media.renderText(word, style, kPixelSize, 0);
        ASSERT_TRUE(alone);
        // Narrow enough that each line holds one word.
        sdl::SurfacePtr block = media.renderText(text, style, kPixelSize, alone->w + 1);
        ASSERT_TRUE(block);
        ASSERT_EQ(block->w, alone->w);
        ASSERT_GT(block->h, alone->h);
        ASSERT_EQ((block->h - alone->h) % (kLines - 1), 0);
        const int advance = (block->h - alone->h) / (kLines - 1);

        // The word alone has ink below its baseline, or the check says nothing.
        TTF_Font* font = media.font(name, kPixelSize);
        ASSERT_TRUE(font);
        const int baseline = TTF_FontAscent(font);
        int descenderInk = 0;
        for (int y = baseline + 1; y < alone->h; ++y)
            for (int x = 0; x < alone->w; ++x)
                descenderInk += alphaAt(*alone, x, y) > 128;
        ASSERT_GT(descenderInk, 0);

        for (int line = 0; line < kLines; ++line) {
            SCOPED_TRACE("line " + std::to_string(line + 1));
            const int top = line * advance;
            // Lines around it may add ink; none may take any away, but for rounding.
            int lost = 0;
            int lostBelowBaseline = 0;
            for (int y = 0; y < alone->h; ++y) {
                for (int x = 0; x < alone->w; ++x) {
                    if (alphaAt(*block, x, top + y) + 1 < alphaAt(*alone, x, y)) {
                        ++lost;
                        lostBelowBaseline += y > baseline;
                    }
                }
            }
            EXPECT_EQ(lost, 0) << lostBelowBaseline << " of the pixels lost are below the baseline";
        }
    }
}

// A balanced wrap keeps the lines a plain wrap needs but shares the words out
// among them: the widest line comes out narrower, the block as tall, and a
// width just under the balanced one needs another line. A text that fits on
// one line, or is not wrapped, is set alike either way.
TEST(WrappedText, ABalancedWrapKeepsTheLinesAPlainWrapNeedsAndEvensThemOut)
{
    sdl::SdlLibraries libraries;
    sdl::SdlResourceFolder folder(TestDriver::builtResources());
    sdl::SdlMedia media(folder);
    struct Case {
        std::string text;
        float width;
        bool narrower; // the plain wrap leaves a short last line to even out
    };
    const std::vector<Case> cases {
        { "If you enjoy using Quillora, would you mind taking a moment to rate it?", 300, true },
        { "Are you sure you want to quit? Your quiz results will be lost.", 270, true },
        { "Short enough.", 300, false },
        { "One paragraph,\nand a second one that wraps onto a line with a lone word.", 200, true },
        { "Not wrapped at all, however long it is.", 0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle plain { "AdobeHebrew-Regular", 14, c.width, TextAlign::Center };
        TextStyle balanced = plain;
        balanced.balanced = true;
        Size greedy = media.measureText(c.text, plain);
        Size even = media.measureText(c.text, balanced);
        EXPECT_EQ(even.height, greedy.height);
        if (!c.narrower) {
            EXPECT_EQ(even.width, greedy.width);
            continue;
        }
        EXPECT_LT(even.width, greedy.width - 20);
        // Wrapped plainly at the balanced width, the text needs no more lines;
        // a little narrower, it needs one more.
        TextStyle atEven = plain;
        atEven.width = even.width + 0.5f;
        EXPECT_EQ(media.measureText(c.text, atEven).height, greedy.height);
        atEven.width = even.width - 2;
        EXPECT_GT(media.measureText(c.text, atEven).height, greedy.height);
    }
}

}
}
