// The worker that decodes pictures ahead: what it keeps is bounded, a new wish
// replaces the last, and what the interface thread takes it never decodes twice.

#include "platform/sdl/PictureWorker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace quillora::testing {
namespace {

// A decoder that makes a picture of a side given by the file's name, notes
// each file it was given, and holds on the file named "held" until let go.
class FakeDecoder {
public:
    sdl::DecodedPicture operator()(const std::string& file)
    {
        std::unique_lock lock(m_mutex);
        m_decoded.push_back(file);
        m_changed.notify_all();
        if (file == "held")
            m_changed.wait(lock, [&] { return m_released; });
        sdl::DecodedPicture picture;
        if (file == "unreadable") {
            picture.read = false;
            return picture;
        }
        int side = file.starts_with("big") ? 2048 : 16;
        picture.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
        return picture;
    }
    void waitUntilBegun(const std::string& file)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return std::find(m_decoded.begin(), m_decoded.end(), file) != m_decoded.end(); });
    }
    void release()
    {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }
    std::vector<std::string> decoded()
    {
        std::lock_guard lock(m_mutex);
        return m_decoded;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_decoded;
    bool m_released = false;
};

struct WorkerTest : ::testing::Test {
    FakeDecoder decoder;
    sdl::PictureWorker worker { [this](const std::string& file) { return decoder(file); } };
};

TEST_F(WorkerTest, WhatIsReadyIsHandedOverOnceAndAFileNotYetBegunIsLeftToTheCaller)
{
    worker.want({ "held", "a", "b" });
    decoder.waitUntilBegun("held");
    // Not begun: the caller decodes it, and the worker no longer does.
    EXPECT_FALSE(worker.take("a"));
    decoder.release();
    // Being decoded: taken once the worker is done with it.
    std::optional<sdl::DecodedPicture> held = worker.take("held");
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->surface);
    worker.waitUntilIdle();
    EXPECT_EQ(decoder.decoded(), (std::vector<std::string> { "held", "b" }));
    ASSERT_TRUE(worker.take("b"));
    EXPECT_FALSE(worker.take("b"));
    EXPECT_EQ(worker.handedOver(), 2u);
    EXPECT_EQ(worker.readyCount(), 0u);
}

TEST_F(WorkerTest, ANewWishLetsGoOfWhatTheLastOneMadeReadyAndWasNeverTaken)
{
    worker.want({ "a", "b", "unreadable" });
    worker.waitUntilIdle();
    EXPECT_EQ(worker.readyCount(), 3u);
    // "b" stays wished for and is not decoded again.
    worker.want({ "b", "c" });
    worker.waitUntilIdle();
    EXPECT_EQ(decoder.decoded(), (std::vector<std::string> { "a", "b", "unreadable", "c" }));
    EXPECT_EQ(worker.readyCount(), 2u);
    EXPECT_FALSE(worker.take("a"));
    std::optional<sdl::DecodedPicture> none = worker.take("unreadable");
    EXPECT_FALSE(none);
    worker.drop();
    EXPECT_EQ(worker.readyCount(), 0u);
    EXPECT_EQ(worker.readyBytes(), 0u);

    // A file being decoded when a wish leaves it out is let go once done.
    worker.want({ "held" });
    decoder.waitUntilBegun("held");
    worker.want({ "d" });
    decoder.release();
    worker.waitUntilIdle();
    EXPECT_EQ(worker.readyCount(), 1u);
    EXPECT_FALSE(worker.take("held"));
    EXPECT_TRUE(worker.take("d"));
}

TEST_F(WorkerTest, AFailureIsHandedOverWithWhatWentWrong)
{
    worker.want({ "unreadable" });
    worker.waitUntilIdle();
    std::optional<sdl::DecodedPicture> failed = worker.take("unreadable");
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->read);
    EXPECT_FALSE(failed->surface);
}

TEST_F(WorkerTest, WhatWaitsAndWhatIsReadyStayWithinTheirBounds)
{
    std::vector<std::string> many;
    for (std::size_t i = 0; i < sdl::PictureWorker::kMaxWaiting + 8; ++i)
        many.push_back("small" + std::to_string(i));
    worker.want(many);
    worker.waitUntilIdle();
    EXPECT_EQ(decoder.decoded().size(), sdl::PictureWorker::kMaxWaiting);
    EXPECT_FALSE(worker.take(many.back()));

    // Each 2048 x 2048 picture takes 16 MB: of two, only the one wished for
    // last stays ready.
    constexpr std::size_t kBig = 2048u * 2048u * 4u;
    ASSERT_GT(2 * kBig, sdl::PictureWorker::kMaxReadyBytes);
    worker.want({ "big1", "big2" });
    worker.waitUntilIdle();
    EXPECT_LE(worker.readyBytes(), sdl::PictureWorker::kMaxReadyBytes);
    EXPECT_EQ(worker.readyBytes(), kBig);
    EXPECT_FALSE(worker.take("big1"));
    EXPECT_TRUE(worker.take("big2"));
}

}
}
