// Frames that draw only where the stage changed, on a target that keeps its
// pixels as the window's surface does, against whole frames of the same
// state: after every frame of a learner's steps the two must be the same to
// the pixel.

#include "platform/core/Rectangle.h"
#include "platform/core/Text.h"
#include "platform/sdl/FrameDrawer.h"
#include "tests/driver/TestApp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace quillora::testing {
namespace {

// The window's pixels; the app's screen is 1136 x 640, so a window of another
// shape has bars, which the backdrops reach over.
struct WindowShape {
    int width = 0;
    int height = 0;
};

void PrintTo(const WindowShape& shape, std::ostream* out)
{
    *out << shape.width << "x" << shape.height;
}

// A software renderer over a surface of its own, with its own canvas, as the
// window has one over the window's surface.
struct Target {
    Target(TestApp& app, WindowShape shape)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, shape.width, shape.height, 32, SDL_PIXELFORMAT_ARGB8888))
        , renderer(SDL_CreateSoftwareRenderer(surface.get()))
        , folder(app.resources())
        , media(folder)
        , canvas(renderer.get(), media)
    {
        canvas.setViewport(Viewport::fit(app.engine().contentSize(), shape.width, shape.height));
    }

    sdl::SurfacePtr surface;
    sdl::RendererPtr renderer;
    sdl::SdlResourceFolder folder;
    sdl::SdlMedia media;
    sdl::SdlCanvas canvas;
};

// The app with two targets: one drawn as the window draws it, only where the
// stage changed, the other drawn whole in every frame.
class PartialFrames : public ::testing::TestWithParam<WindowShape> {
protected:
    PartialFrames()
        : m_partial(app, GetParam())
        , m_whole(app, GetParam())
        , m_drawer(m_partial.canvas, m_partial.renderer.get())
    {
        frame("the first frame");
    }

    // Draws both targets and compares them; `what` names the step in a failure.
    void frame(const std::string& what)
    {
        sdl::FrameDrawer::Drawn drawn = m_drawer.draw(app.engine(), false);
        SDL_RenderPresent(m_partial.renderer.get());
        if (!drawn.whole)
            ++m_partialFrames;
        m_whole.canvas.beginFrame();
        app.engine().draw(m_whole.canvas);
        m_whole.canvas.endFrame();
        SDL_RenderPresent(m_whole.renderer.get());
        expectSamePixels(what);
    }

    // Runs `ms` of the virtual clock a frame at a time, as the window's loop
    // does, each frame drawn.
    void run(Millis ms, const std::string& what)
    {
        for (Millis passed = 0; passed < ms; passed += Engine::kFrame) {
            app.advance(std::min<Millis>(Engine::kFrame, ms - passed));
            frame(what + " at " + std::to_string(passed) + " ms");
        }
    }

    // From the splash through the quiz settings to a character quiz, by the
    // slides and zooms between them.
    void toTheFirstQuestion()
    {
        run(2600, "the splash and the home screen coming in");
        step([&] { return app.tap("hebrewHomeScene/menu/quiz"); }, "the quiz settings opened");
        run(300, "the slide to the quiz settings");
        step([&] { return app.tap("quizSetting/start"); }, "the quiz started");
        run(300, "the quiz coming in");
    }

    void step(const std::function<bool()>& act, const std::string& what)
    {
        ASSERT_TRUE(act()) << what;
        frame(what);
    }

    void expectSamePixels(const std::string& what)
    {
        int differing = 0;
        int firstX = -1;
        int firstY = -1;
        const int width = m_whole.surface->w;
        for (int y = 0; y < m_whole.surface->h; ++y) {
            const auto* partial = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_partial.surface->pixels) + y * m_partial.surface->pitch);
            const auto* whole = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(m_whole.surface->pixels) + y * m_whole.surface->pitch);
            if (std::memcmp(partial, whole, static_cast<std::size_t>(width) * sizeof(Uint32)) == 0)
                continue;
            for (int x = 0; x < width; ++x) {
                if (partial[x] == whole[x])
                    continue;
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
        EXPECT_EQ(differing, 0) << "after " << what << ", first at (" << firstX << ", " << firstY << ")";
    }

    TestApp app;
    int m_partialFrames = 0;

private:
    Target m_partial;
    Target m_whole;
    sdl::FrameDrawer m_drawer;
};

TEST_P(PartialFrames, AQuizAnswerItsPauseAndTheNextQuestionMatchWholeFrames)
{
    toTheFirstQuestion();
    int before = m_partialFrames;
    for (int bar = 1; bar <= 3; ++bar) {
        std::string name = "quizWord/bar" + std::to_string(bar);
        step([&] { return app.press(name); }, name + " held: the mark");
        step([&] {
            app.release(name);
            return true;
        }, name + " let go");
        run(1200, "the pause after " + name);
    }
    for (const char* key : { "1", "4" }) {
        step([&] {
            app.engine().key(KeyEvent { key });
            return true;
        }, std::string("key ") + key + ": the mark");
        run(1200, std::string("the pause after key ") + key);
    }
    // The answers were drawn in part, or the test tells nothing.
    EXPECT_GT(m_partialFrames, before);
}

TEST_P(PartialFrames, APopupOverTheQuizAndItsCloseMatchWholeFrames)
{
    toTheFirstQuestion();
    step([&] { return app.tap("quizWord/menu"); }, "the quit popup opened");
    run(400, "the quit popup coming in");
    ASSERT_TRUE(app.isShown("quizWord/quitPopup"));
    step([&] { return app.press("quizWord/quitPopup/cancel"); }, "cancel held");
    step([&] { return app.release("quizWord/quitPopup/cancel"); }, "cancel let go");
    run(400, "the quit popup going");
    EXPECT_FALSE(app.isShown("quizWord/quitPopup"));
}

TEST_P(PartialFrames, FlashCardStepsAndAHeldButtonMatchWholeFrames)
{
    run(2600, "the splash and the home screen coming in");
    step([&] { return app.tap("hebrewHomeScene/menu/practice"); }, "the practice settings opened");
    run(300, "the slide to the practice settings");
    step([&] { return app.tap("practiceSetting/start"); }, "the cards started");
    run(300, "the cards coming in");
    int before = m_partialFrames;
    for (int card = 0; card < 3; ++card) {
        step([&] { return app.press("practiceWord/next"); }, "next held");
        step([&] { return app.release("practiceWord/next"); }, "next let go: the next card");
        run(300, "the card's step");
    }
    step([&] {
        app.engine().key(KeyEvent { "Left" });
        return true;
    }, "a card back by key");
    run(300, "the card's step back");
    step([&] { return app.tap("practiceWord/hideDetails"); }, "the details hidden");
    run(600, "the details going");
    EXPECT_GT(m_partialFrames, before);
}

// Objects of the test's own over the home screen: each change must repaint
// where the object was as well as where it is.
TEST_P(PartialFrames, MovedFadedHiddenAndRemovedObjectsLeaveNothingBehind)
{
    run(2600, "the splash and the home screen coming in");
    Group& layer = app.engine().overlayLayer();
    auto& box = layer.add<Rectangle>("box", Size { 30, 20 }, Color { 200, 30, 30, 255 });
    box.setPosition(40.3f, 50.6f);
    auto& group = layer.add<Group>("group");
    auto& inner = group.add<Rectangle>("inner", Size { 12, 12 }, Color { 30, 200, 30, 255 });
    inner.setPosition(300, 200);
    auto& words = layer.add<Text>("words", "\u05E9\u05C1\u05B8\u05DC\u05D5\u05B9\u05DD", TextStyle { "AdobeHebrew-Bold", 22 });
    words.setPosition(200.4f, 240.7f);
    auto& narrow = layer.add<Text>("narrow", "Incomprehensibilities", TextStyle { "AdobeHebrew-Bold", 22, 40, TextAlign::Center });
    narrow.setPosition(300.5f, 60.5f);
    frame("three objects added");
    int before = m_partialFrames;
    const std::pair<const char*, std::function<void()>> changes[] = {
        { "a move", [&] { box.setPosition(120.7f, 80.2f); } },
        { "a resize", [&] { box.setSize(Size { 10, 5 }); } },
        { "a fade", [&] { box.setAlpha(0.4f); } },
        { "hiding", [&] { box.setVisible(false); } },
        { "showing", [&] { box.setVisible(true); } },
        { "a move of a group", [&] { group.setPosition(-90.5f, 33.3f); } },
        { "a group scaled", [&] { group.setScale(1.7f); } },
        { "a group hidden", [&] { group.setVisible(false); } },
        { "a child moved while its group is hidden", [&] { inner.setPosition(100, 100); } },
        { "the group shown again", [&] { group.setVisible(true); } },
        { "brought behind", [&] { inner.toFront(); box.toFront(); } },
        // Vowel points stand out of the line box.
        { "another text", [&] { words.setText("\u05D1\u05BC\u05B0\u05E8\u05B5\u05D0\u05E9\u05C1\u05B4\u05D9\u05EA"); } },
        { "a text moved", [&] { words.setPosition(20.2f, 180.9f); } },
        { "a text coloured", [&] { words.setColor(Color { 20, 140, 60, 255 }); } },
        { "a long word in a narrow box moved", [&] { narrow.setPosition(330.5f, 100.5f); } },
        { "a removal", [&] { box.removeSelf(); } },
        { "a group's removal", [&] { group.removeSelf(); } },
    };
    for (const auto& [what, change] : changes) {
        change();
        app.present();
        frame(what);
    }
    EXPECT_EQ(m_partialFrames - before, static_cast<int>(std::size(changes)));
}

INSTANTIATE_TEST_SUITE_P(Shapes, PartialFrames, ::testing::Values(WindowShape { 1136, 640 }, WindowShape { 1024, 768 }, WindowShape { 1400, 600 }),
    [](const ::testing::TestParamInfo<WindowShape>& shape) { return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height); });

}
}
