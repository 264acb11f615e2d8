/*
 * Checks the mailto address a message is turned into, and the result and log line when nothing
 * opens it.
 */
#include "platform/core/Log.h"
#include "platform/core/MailComposer.h"
#include "tests/driver/TestDriver.h"

#include <gtest/gtest.h>

namespace quillora::testing {
namespace {

TEST(MailComposer, OpensAMailtoAddressWithTheSubjectAndBodyPercentEncoded)
{
    RecordingUrls urls;
    MailComposer composer(urls);
    // The body holds a bare \n and a \r\n, and both come out as %0D%0A, so each line end is one
    // CRLF.
    EXPECT_TRUE(composer.compose("My result & more?",
        "Learning Hebrew with Quillora! I Scored 85% on the name quiz in 1:15, Give it a try! https://quillora.app/?a=1&b=2#top\n"
        "שלום\r\nend"));
    ASSERT_EQ(urls.opened.size(), 1u);
    EXPECT_EQ(urls.opened[0],
        "mailto:?subject=My%20result%20%26%20more%3F"
        "&body=Learning%20Hebrew%20with%20Quillora%21%20I%20Scored%2085%25%20on%20the%20name%20quiz%20in%201%3A15%2C"
        "%20Give%20it%20a%20try%21%20https%3A%2F%2Fquillora.app%2F%3Fa%3D1%26b%3D2%23top%0D%0A"
        "%D7%A9%D7%9C%D7%95%D7%9D%0D%0Aend");
}

TEST(MailComposer, SaysSoWhenNoProgramTakesTheMessage)
{
    log::LogCapture log;
    RecordingUrls urls;
    urls.opens = false;
    MailComposer composer(urls);
    EXPECT_FALSE(composer.compose("Quillora", "a private result"));
    EXPECT_EQ(urls.opened.size(), 1u);
    EXPECT_TRUE(log.contains("mailComposer"));
    // The log line names the composer but must leave out the message, which is the user's own
    // text.
    EXPECT_FALSE(log.contains("private"));
}

}
}
