// What the window's media write to the debug log about a font table that is
// not the one shipped.

#include "platform/core/Log.h"
#include "platform/core/TextStyle.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "tests/driver/CleanLog.h"
#include "tests/driver/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace quillora::testing {
namespace {

// A garbage table names fonts with raw bytes, terminal escapes, a carriage
// return and a name of a hundred kilobytes: the log quotes each name cut
// short and escaped, in lines a person can read, and says what it skipped.
TEST(FontTableLog, AGarbageTableIsQuotedInTheLogCutShortAndEscaped)
{
    struct Case {
        const char* what;
        std::string table;
        const char* says; // a part of what the log must say
    };
    const Case cases[] = {
        {"control bytes and a carriage return in a file's name",
            std::string("Face\tbad\x1b[31m\rname\x01\xff.ttf\n", 25), "bad\\x1b[31m\\rname\\x01\\xff.ttf"},
        {"a name of a hundred kilobytes", "Face\t" + std::string(100 << 10, 'n') + "\n", "more bytes"},
        {"lines without a tab", std::string("\x01\x02\x03 no tab here\n\xfe\xfe\n", 19), "no font"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder resources;
        std::filesystem::create_directories(resources.path() / "Fonts");
        std::ofstream(resources.path() / "Fonts/fonts.tsv", std::ios::binary) << c.table;
        sdl::SdlLibraries libraries;
        sdl::SdlResourceFolder folder { resources.path() };
        sdl::SdlMedia media { folder };
        log::LogCapture log;
        (void)media.measureText("Quiz", TextStyle { "AdobeHebrew-Bold", 20 });
        EXPECT_TRUE(everyLogLineIsClean(log.text(), 400));
        EXPECT_TRUE(log.contains(c.says)) << ::testing::PrintToString(log.text().substr(0, 400));
    }
}

}
}
