/*
 * Drives a real engine without a window: a named object is looked up, a finger is aimed at it
 * through hit testing, the virtual clock is moved, and what was drawn is read back. The gestures
 * go through fingerDown(), fingerMove() and fingerUp(), which share m_held, the point where the
 * finger is now. Gestures and advance() end in present(), which keeps the frame's images and texts
 * as strings, while capture() and inkBox() render pixels in software. The engine is built on the
 * clock, media and folders held here, so those are set up before it and outlive it.
 */
#include "tests/driver/TestDriver.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"
#include "platform/core/TextButton.h"
#include "platform/sdl/SdlCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace quillora::testing {

namespace {

// The process id separates test programs running at once, and the atomic counter separates drivers
// within one program: process 4121 gets "quillora-test-4121-0", then "quillora-test-4121-1".
std::filesystem::path freshFolder()
{
    static std::atomic<int> counter { 0 };
    auto folder = std::filesystem::temp_directory_path()
        / ("quillora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids come round again, so a folder left by an earlier run may bear this name; its
    // files must not look like stored progress.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Keeps what is drawn instead of drawing it.
class RecordingCanvas final : public Canvas {
public:
    // The frame is held by reference and filled as drawing goes on, so it must outlive the canvas.
    explicit RecordingCanvas(DrawnFrame& frame) : m_frame(frame) {}
    void drawImage(std::string_view path, const Box&, float) override { m_frame.images.emplace_back(path); }
    // Filled shapes leave no trace in the frame: a test that cares about them has to look at
    // pixels.
    void fillBox(const Box&, Color, float) override {}
    void fillRoundedRows(const Box&, float, float, float, Color, float) override {}
    void drawText(std::string_view text, const TextStyle&, const Box&, float, float) override { m_frame.texts.emplace_back(text); }

private:
    DrawnFrame& m_frame;
};

// "quizWord/list/row" gives three parts and an empty name gives none. A slash at the end adds
// nothing, but a leading or doubled slash gives an empty part, which find() then looks up as a
// name.
std::vector<std::string> split(const std::string& name)
{
    std::vector<std::string> parts;
    std::stringstream stream(name);
    std::string part;
    while (std::getline(stream, part, '/'))
        parts.push_back(part);
    return parts;
}

std::string pathsOf(const std::vector<DisplayObject*>& objects)
{
    std::string joined;
    for (const DisplayObject* object : objects)
        joined += (joined.empty() ? "\"" : ", \"") + object->path() + "\"";
    return joined;
}

// Walks depth first and enters hidden groups too; whether a text counts is left to its own
// isShown().
void collectShownTexts(const Group& group, const std::string& text, std::vector<DisplayObject*>& found)
{
    for (const auto& child : group.children()) {
        if (auto* inner = dynamic_cast<const Group*>(child.get()))
            collectShownTexts(*inner, text, found);
        else if (auto* label = dynamic_cast<const Text*>(child.get()); label && label->text() == text && label->isShown())
            found.push_back(child.get());
    }
}

// Where a finger aims at an object: the middle of its box, or of what a group shows.
Box aimBox(const DisplayObject& object)
{
    // A group's own box may differ from what it shows, and its middle could miss its content. A
    // group without a content box falls back to its world box.
    if (auto* group = dynamic_cast<const Group*>(&object)) {
        if (auto box = group->contentBox())
            return *box;
    }
    return object.worldBox();
}

}

// Compares whole paths, so part of a path does not match.
bool DrawnFrame::showsImage(std::string_view path) const
{
    return std::find(images.begin(), images.end(), path) != images.end();
}

// The words must equal one drawn text exactly; a phrase split over two drawText() calls is not
// found.
bool DrawnFrame::showsText(std::string_view words) const
{
    return std::find(texts.begin(), texts.end(), words) != texts.end();
}

std::filesystem::path TestDriver::builtResources()
{
    return QUILLORA_RESOURCE_DIR;
}

// Members are initialised in the order the class declares them, so m_options has taken over the
// argument before the wall clock and the random source read from it. Keep m_options declared ahead
// of them.
TestDriver::TestDriver(DriverOptions options)
    : m_options(std::move(options))
    , m_wallClock(m_clock, m_options.wallClockAtZero)
    , m_random(m_options.seed)
{
    m_resourcesPath = m_options.resources.empty() ? builtResources() : m_options.resources;
    m_documents = m_options.documents;
    if (m_documents.empty()) {
        m_documents = freshFolder();
        // Marks the folder for deletion in the destructor; a folder passed in by the test stays,
        // so that a later launch can find it again.
        m_ownsDocuments = true;
    }
    m_ownResources = std::make_unique<sdl::SdlResourceFolder>(m_resourcesPath);
    // Has to be settled before the media and the services below, which are both given
    // *m_resources.
    m_resources = m_options.resourceFolder ? m_options.resourceFolder : m_ownResources.get();
    m_media = std::make_unique<sdl::SdlMedia>(*m_resources);
    DeviceInfo device { m_options.platform, m_options.model, m_options.screenWidth, m_options.screenHeight };
    PlatformServices services { m_clock, m_wallClock, *m_media, audio, urls, http, m_random, *m_resources, m_documents, device, m_options.nativeDialogs };
    // The drawing area takes its shape from the screen, not from windowWidth and windowHeight,
    // which matter just to capture().
    m_engine = std::make_unique<Engine>(services, contentSizeFor(m_options.screenWidth, m_options.screenHeight));
    // The density that snapshots draw at, so pictures asked for ahead are the ones they draw.
    m_media->setPixelsPerUnit(Viewport::fit(m_engine->contentSize(), m_options.screenWidth, m_options.screenHeight).scale);
}

// Members of a derived class, such as the app in TestApp, are already destroyed when this runs.
TestDriver::~TestDriver()
{
    // Screens cancel their own timers when they go; whatever is still pending
    // once they are gone belongs to nobody and would fire into nothing.
    m_engine->scenes().clear();
    m_engine->releaseDropped();
    // ADD_FAILURE records the failure and carries on, so the teardown below still takes place.
    if (std::size_t pending = m_engine->scheduler().pendingCount(); pending > 0)
        ADD_FAILURE() << pending << " timer(s) still pending after every screen is gone";
    if (std::size_t pending = m_engine->pendingWork().pendingCount(); pending > 0)
        ADD_FAILURE() << pending << " job(s) of waiting work still pending after every screen is gone";
    // The engine was given references to the media, so it goes first.
    m_engine.reset();
    m_media.reset();
    if (m_ownsDocuments) {
        // With an error code remove_all reports a failed deletion instead of throwing, which in a
        // destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_documents, ignored);
    }
}

DisplayObject* TestDriver::find(const std::string& name)
{
    auto parts = split(name);
    if (parts.empty())
        return nullptr;
    // Without a loaded screen of that name the search starts at the stage and the first part is
    // looked up like the rest. With one, "home/list" starts at the screen's content and looks up
    // just "list", and "home" alone gives the content itself.
    const Group* from = &m_engine->stage();
    std::size_t next = 0;
    // A screen's name starts at its content, not at an older picture of it.
    if (Scene* scene = m_engine->scenes().loadedScene(parts[0]); scene && scene->hasContent()) {
        from = &scene->view();
        next = 1;
    }
    DisplayObject* found = const_cast<Group*>(from);
    for (; next < parts.size(); ++next) {
        auto* group = dynamic_cast<Group*>(found);
        if (!group)
            return nullptr;
        auto matches = group->findDescendants(parts[next]);
        if (matches.size() > 1) {
            ADD_FAILURE() << "\"" << name << "\" is ambiguous: \"" << parts[next] << "\" names " << pathsOf(matches);
            return nullptr;
        }
        // A missing object gives null without failing the test, so isShown() can ask about things
        // that are gone; callers that need the object report it themselves.
        if (matches.empty())
            return nullptr;
        found = matches.front();
    }
    return found;
}

Text* TestDriver::findByText(const std::string& text)
{
    std::vector<DisplayObject*> matches;
    collectShownTexts(m_engine->stage(), text, matches);
    // The cast holds because collectShownTexts() puts nothing but Text objects in the list.
    if (matches.size() == 1)
        return static_cast<Text*>(matches.front());
    if (matches.empty())
        ADD_FAILURE() << "no shown text reads \"" << text << "\"";
    else
        ADD_FAILURE() << "more than one shown text reads \"" << text << "\": " << pathsOf(matches);
    return nullptr;
}

// Looks at the front-most hit alone and climbs its parents, so a button counts as reached when the
// label inside it is hit. An object further down the hit list is covered and gives false.
bool TestDriver::reaches(const DisplayObject* target, Point at) const
{
    if (!target)
        return false;
    auto hits = m_engine->stage().hitTest(at);
    for (const DisplayObject* object = hits.empty() ? nullptr : hits.front(); object; object = object->parent()) {
        if (object == target)
            return true;
    }
    return false;
}

// Three outcomes: nothing when the name is not found (the test fails and no touch is sent), false
// when the touch was sent but something else was in front, true when the object took it.
std::optional<bool> TestDriver::fingerDown(const std::string& name, Point offset)
{
    DisplayObject* target = find(name);
    if (!target) {
        ADD_FAILURE() << "no object named \"" << name << "\"";
        return std::nullopt;
    }
    Point centre = aimBox(*target).centre();
    Point at { centre.x + offset.x, centre.y + offset.y };
    // A finger that comes down while the screens move reaches nothing.
    bool reached = !m_engine->scenes().isTransitioning() && reaches(target, at);
    // Whether the object is reached has to be worked out before this call, since the handlers it
    // runs may move or remove the target.
    m_engine->touch(TouchPhase::Began, 1, at);
    m_held = at;
    return reached;
}

void TestDriver::fingerMove(Point to)
{
    m_engine->touch(TouchPhase::Moved, 1, to);
    m_held = to;
}

// A finger must be down: m_held is read without a check. It lifts where the last move left it.
void TestDriver::fingerUp()
{
    m_engine->touch(TouchPhase::Ended, 1, *m_held);
    m_held.reset();
}

bool TestDriver::tap(const std::string& name) { return tapAt(name, 0, 0); }

bool TestDriver::tapAt(const std::string& name, float dx, float dy)
{
    auto reached = fingerDown(name, { dx, dy });
    // Tests whether there is an answer, not the answer itself: a covered object still gets the
    // whole tap, finger up included, and the result is false.
    if (!reached)
        return false;
    fingerUp();
    present();
    return *reached;
}

// Leaves the finger down, so a test can advance the clock or look at the pressed state before
// release().
bool TestDriver::press(const std::string& name)
{
    bool reached = fingerDown(name).value_or(false);
    present();
    return reached;
}

bool TestDriver::release(const std::string& name)
{
    if (!m_held) {
        ADD_FAILURE() << "no finger is down on \"" << name << "\"";
        return false;
    }
    // Judged at the finger's place, before the lift can change the screen. If the object is gone
    // by now, find() gives null and the result is false, yet the finger still lifts.
    bool reached = reaches(find(name), *m_held);
    fingerUp();
    present();
    return reached;
}

bool TestDriver::swipe(const std::string& name, float dx, float dy)
{
    auto reached = fingerDown(name);
    if (!reached)
        return false;
    // A copy, because fingerMove() overwrites m_held and both moves are measured from the start. A
    // dx of 100 is reported at 50 and then at 100, with no virtual time passing.
    Point from = *m_held;
    fingerMove({ from.x + dx / 2, from.y + dy / 2 });
    fingerMove({ from.x + dx, from.y + dy });
    fingerUp();
    present();
    return *reached;
}

bool TestDriver::swipe(const std::string& name, float dx, float dy, Millis over)
{
    auto reached = fingerDown(name);
    if (!reached)
        return false;
    Point from = *m_held;
    for (Millis elapsed = 0; elapsed < over;) {
        // The last step is cut short to end exactly at `over`. If a frame were 16 ms, a swipe over
        // 40 would take steps of 16, 16 and 8, with the finger at 0.4, 0.8 and all of the way.
        Millis step = std::min(Engine::kFrame, over - elapsed);
        // Time moves before the finger does, so a handler reads the new time along with the new
        // place. Timers falling due on the way run too.
        advance(step);
        elapsed += step;
        float done = static_cast<float>(elapsed) / static_cast<float>(over);
        fingerMove({ from.x + dx * done, from.y + dy * done });
    }
    // The loop does not run for a duration of zero or less; this one move still carries the finger
    // the full distance.
    if (over <= 0)
        fingerMove({ from.x + dx, from.y + dy });
    fingerUp();
    present();
    return *reached;
}

void TestDriver::advance(Millis ms)
{
    // The clock jumps by the whole of `ms` at once, and the engine catches up in the single call
    // that follows.
    m_clock.set(m_clock.now() + ms);
    if (m_holdReplies)
        m_engine->advanceTime();
    else
        m_engine->update();
    present();
}

bool TestDriver::awaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Replies are delivered before `done` is asked, and `done` before the limit, so the
        // condition is checked at least once even with a limit of zero.
        if (pendingReplies() > 0) {
            m_engine->deliverReplies();
            present();
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end) {
            ADD_FAILURE() << "still not done after " << limit.count() << " ms of waiting for replies";
            return false;
        }
        // A peer on this machine answers within milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void TestDriver::present()
{
    // When no frame is needed, m_lastFrame keeps what the previous one showed and the count stays,
    // but the engine is still told below that the frame is up.
    if (m_options.recordFrames && m_engine->needsFrame()) {
        m_lastFrame = {};
        RecordingCanvas canvas(m_lastFrame);
        m_engine->draw(canvas);
        ++m_framesDrawn;
    }
    m_engine->framePresented();
}

std::string TestDriver::scene() const
{
    return m_engine->scenes().shownSceneName();
}

bool TestDriver::isShown(const std::string& name)
{
    DisplayObject* object = find(name);
    return object && object->isShown();
}

Box TestDriver::bounds(const std::string& name)
{
    DisplayObject* object = find(name);
    if (!object) {
        ADD_FAILURE() << "no object named \"" << name << "\"";
        return {};
    }
    return object->worldBox();
}

// Reads the picture a button shows at the moment, or a plain image's path. A missing object passes
// through both casts as null and ends in the same failure as one of another type.
std::string TestDriver::imagePath(const std::string& name)
{
    DisplayObject* object = find(name);
    if (auto* button = dynamic_cast<ImageButton*>(object))
        return button->shownImagePath();
    if (auto* image = dynamic_cast<Image*>(object))
        return image->imagePath();
    ADD_FAILURE() << "no image named \"" << name << "\"";
    return {};
}

std::string TestDriver::text(const std::string& name)
{
    DisplayObject* object = find(name);
    if (auto* label = dynamic_cast<Text*>(object))
        return label->text();
    if (auto* button = dynamic_cast<TextButton*>(object))
        return button->label();
    ADD_FAILURE() << "no text named \"" << name << "\"";
    return {};
}

sdl::SurfacePtr TestDriver::capture()
{
    // Width and height fall back to the screen's separately.
    int width = m_options.windowWidth > 0 ? m_options.windowWidth : m_options.screenWidth;
    int height = m_options.windowHeight > 0 ? m_options.windowHeight : m_options.screenHeight;
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return nullptr;
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return nullptr;
    sdl::SdlCanvas canvas(renderer.get(), *m_media);
    canvas.setViewport(Viewport::fit(m_engine->contentSize(), width, height));
    canvas.beginFrame();
    m_engine->draw(canvas);
    canvas.endFrame();
    // SDL may queue drawing commands; presenting makes sure they have reached the surface before
    // its pixels are read.
    SDL_RenderPresent(renderer.get());
    return surface;
}

bool TestDriver::screenshot(const std::filesystem::path& file)
{
    sdl::SurfacePtr surface = capture();
    // IMG_SavePNG gives 0 on success.
    return surface && IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

std::optional<Box> TestDriver::inkBox(const std::string& name)
{
    DisplayObject* object = find(name);
    if (!object)
        return std::nullopt;
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, m_options.screenWidth, m_options.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return std::nullopt;
    SDL_FillRect(surface.get(), nullptr, 0);
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return std::nullopt;
    Viewport viewport = Viewport::fit(m_engine->contentSize(), m_options.screenWidth, m_options.screenHeight);
    {
        sdl::SdlCanvas canvas(renderer.get(), *m_media);
        canvas.setViewport(viewport);
        // Clear, not the frame's background, so only the object's own pixels count.
        SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 0);
        SDL_RenderClear(renderer.get());
        // Drawing starts from the parent's world transform, so the object lands where it stands on
        // screen although nothing around it is drawn.
        object->draw(canvas, object->parent() ? object->parent()->worldTransform() : Transform {}, 1);
        SDL_RenderPresent(renderer.get());
    }
    // The edges start inside out, so the first inked pixel sets all four, and a right edge still
    // at -1 means nothing was drawn.
    int left = surface->w;
    int top = surface->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        // The pitch is a row's length in bytes and may include padding, so the row is found in
        // bytes before it is read as 32-bit pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // The top byte of an ARGB pixel is its alpha; a pixel left clear is skipped.
            if ((row[x] >> 24) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return std::nullopt;
    Point from = viewport.toContent(static_cast<float>(left), static_cast<float>(top));
    // The last inked pixel is part of the box, hence the 1 added. Columns 10 to 19 span 10 to 20,
    // which at a scale of 2 without an offset is 5 to 10 in content units.
    Point to = viewport.toContent(static_cast<float>(right + 1), static_cast<float>(bottom + 1));
    return Box { from.x, from.y, to.x - from.x, to.y - from.y };
}

Snapshot TestDriver::snapshot()
{
    Snapshot shot;
    sdl::SurfacePtr surface = capture();
    if (!surface) {
        ADD_FAILURE() << "cannot draw the screen: " << SDL_GetError();
        return shot;
    }
    shot.width = surface->w;
    shot.height = surface->h;
    // Fitted to the surface's real size, as in capture(), so at() maps points the way they were
    // drawn.
    shot.viewport = Viewport::fit(m_engine->contentSize(), shot.width, shot.height);
    shot.pixels.reserve(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
    for (int y = 0; y < shot.height; ++y) {
        // Pixels are stored row by row without padding, the order pixel() indexes. A value of
        // 0xFF336699 becomes red 0x33, green 0x66 and blue 0x99, with alpha set to 255.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < shot.width; ++x)
            shot.pixels.push_back({ static_cast<std::uint8_t>(row[x] >> 16), static_cast<std::uint8_t>(row[x] >> 8), static_cast<std::uint8_t>(row[x]), 255 });
    }
    return shot;
}

Color Snapshot::at(Point content) const
{
    // A pixel covers the span from its number up to the next: with an offset of 100 and a scale of
    // 2, content x 10.3 gives 120.6, which is pixel 120.
    int x = static_cast<int>(std::floor(viewport.offsetX + content.x * viewport.scale));
    int y = static_cast<int>(std::floor(viewport.offsetY + content.y * viewport.scale));
    // A point on the right or bottom edge can map to one past the last pixel; clamping takes the
    // edge pixel instead.
    return pixel(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
}

}
