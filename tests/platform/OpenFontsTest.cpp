// The fonts a media object keeps open have a bound: past it the font asked
// for longest ago is closed, and a text that asks for it again gets it
// opened again, measuring and setting as it did.

#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

constexpr const char* kFont = "AdobeCaslonPro-Regular.ttf";
constexpr int kFirstSize = 10;

struct Metrics {
    int height = 0;
    int ascent = 0;
    int width = 0;
};

Metrics metricsAt(sdl::SdlMedia& media, int pixelSize)
{
    TTF_Font* font = media.font(kFont, pixelSize);
    if (!font)
        return {};
    Metrics metrics { TTF_FontHeight(font), TTF_FontAscent(font), 0 };
    TTF_SizeUTF8(font, "Aleph", &metrics.width, nullptr);
    return metrics;
}

class OpenFonts : public ::testing::Test {
protected:
    sdl::SdlLibraries libraries;
    sdl::SdlResourceFolder folder { TestDriver::builtResources() };
    sdl::SdlMedia media { folder };
};

TEST_F(OpenFonts, PastTheBoundTheFontAskedForLongestAgoIsClosed)
{
    const int bound = static_cast<int>(sdl::SdlMedia::kMaxOpenFonts);
    for (int size = kFirstSize; size < kFirstSize + bound; ++size)
        ASSERT_TRUE(media.font(kFont, size)) << size;
    ASSERT_EQ(media.openFonts(), sdl::SdlMedia::kMaxOpenFonts);
    ASSERT_EQ(media.fontsOpened(), sdl::SdlMedia::kMaxOpenFonts);

    // The first is asked for again, so the second is now the oldest, and
    // goes when one more size is opened.
    ASSERT_TRUE(media.font(kFont, kFirstSize));
    ASSERT_TRUE(media.font(kFont, kFirstSize + bound));
    EXPECT_EQ(media.openFonts(), sdl::SdlMedia::kMaxOpenFonts);
    EXPECT_EQ(media.fontsOpened(), sdl::SdlMedia::kMaxOpenFonts + 1);

    struct Case {
        int size;
        std::size_t opensMore;
    };
    const Case cases[] = {
        { kFirstSize, 0 },             // kept: it was asked for again
        { kFirstSize + bound, 0 },     // kept: the newest
        { kFirstSize + bound - 1, 0 }, // kept
        { kFirstSize + 1, 1 },         // closed, and opened again
    };
    for (const Case& c : cases) {
        std::size_t before = media.fontsOpened();
        EXPECT_TRUE(media.font(kFont, c.size)) << c.size;
        EXPECT_EQ(media.fontsOpened() - before, c.opensMore) << "size " << c.size;
        EXPECT_LE(media.openFonts(), sdl::SdlMedia::kMaxOpenFonts);
    }
}

TEST_F(OpenFonts, AFontOpenedAgainMeasuresAndSetsAsItDid)
{
    const int bound = static_cast<int>(sdl::SdlMedia::kMaxOpenFonts);
    sdl::SdlMedia fresh(folder);
    // Twice round more sizes than the bound keeps: every size is closed and opened again.
    for (int round = 0; round < 2; ++round) {
        for (int size = kFirstSize; size < kFirstSize + bound + 4; ++size) {
            SCOPED_TRACE("size " + std::to_string(size) + ", round " + std::to_string(round + 1));
            Metrics kept = metricsAt(media, size);
            Metrics first = metricsAt(fresh, size);
            ASSERT_GT(kept.height, 0);
            EXPECT_EQ(kept.height, first.height);
            EXPECT_EQ(kept.ascent, first.ascent);
            EXPECT_EQ(kept.width, first.width);
            EXPECT_LE(media.openFonts(), sdl::SdlMedia::kMaxOpenFonts);
        }
    }
    EXPECT_EQ(media.fontsOpened(), 2 * (sdl::SdlMedia::kMaxOpenFonts + 4));

    // A set text is the same whichever of the two opened its font.
    TextStyle style { kFont, 12 };
    for (int size : { kFirstSize, kFirstSize + bound + 3 }) {
        sdl::SurfacePtr kept = media.renderText("Aleph, Bet", style, size, 0);
        sdl::SurfacePtr first = fresh.renderText("Aleph, Bet", style, size, 0);
        ASSERT_TRUE(kept && first);
        EXPECT_EQ(kept->w, first->w);
        EXPECT_EQ(kept->h, first->h);
    }
}

}
}
