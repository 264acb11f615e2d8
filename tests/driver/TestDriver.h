#pragma once

#include "platform/core/ContentArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Text.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quillora::testing {

// Plays nothing; remembers what it was asked to do and what it holds decoded.
class RecordingAudio final : public AudioPlayer {
public:
    bool load(std::string_view path) override
    {
        loaded.emplace_back(path);
        decoded.emplace(path);
        calls.push_back("load " + std::string(path));
        return true;
    }
    void play(std::string_view path) override
    {
        played.emplace_back(path);
        decoded.emplace(path);
        calls.push_back("play " + std::string(path));
    }
    void stopAll() override
    {
        ++stops;
        calls.emplace_back("stopAll");
    }
    void unload(std::string_view path) override
    {
        decoded.erase(std::string(path));
        calls.push_back("unload " + std::string(path));
    }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    int stops = 0;
    // What is decoded now: loaded or played and not unloaded since.
    std::set<std::string> decoded;
    // Every call in order: "load <path>", "play <path>", "stopAll", "unload <path>".
    std::vector<std::string> calls;
};

class RecordingUrls final : public UrlOpener {
public:
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return opens;
    }
    std::vector<std::string> opened;
    // False: the stand-in of a system with no program for the address.
    bool opens = true;
};

struct DriverOptions {
    // The screen in pixels; the drawing area takes its shape.
    int screenWidth = 1136;
    int screenHeight = 640;
    // The window in pixels when it has another shape than the screen the app
    // started on (resized, or full screen on another display): the drawing
    // area keeps the screen's shape and screenshot() fits it into the window,
    // with bars beside it. 0: the screen's size.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string platform = "linux";
    std::string model = "Desktop";
    std::uint64_t seed = 1;
    // Empty: the resource folder the build made.
    std::filesystem::path resources;
    // Empty: a fresh folder of the test's own, deleted afterwards.
    std::filesystem::path documents;
    // A stand-in for a platform's native alerts; none: the engine draws its own,
    // which tests see and tap like any other object.
    Dialogs* nativeDialogs = nullptr;
    // A stand-in for the resource folder (one that is slow, say); it must
    // outlive the driver. Null: the folder at `resources`.
    const Folder* resourceFolder = nullptr;
    // Keep what each frame draws (see present()); benchmarks, which draw with
    // a canvas of their own, switch it off.
    bool recordFrames = true;
    // The date when the virtual clock reads 0; it moves with the clock.
    std::chrono::system_clock::time_point wallClockAtZero = std::chrono::sys_days { std::chrono::year { 2026 } / 3 / 2 } + std::chrono::hours { 8 };
};

// The pixels of the whole screen, as a person sees them.
struct Snapshot {
    int width = 0;
    int height = 0;
    // Where the drawing area sits in the pixels.
    Viewport viewport;
    std::vector<Color> pixels;
    Color pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
    // The pixel under a point of the drawing area, in content units.
    Color at(Point content) const;
};

// What one frame put on screen, in drawing order.
struct DrawnFrame {
    std::vector<std::string> images;
    std::vector<std::string> texts;
    bool showsImage(std::string_view path) const;
    bool showsText(std::string_view words) const;
};

// A headless engine on a virtual clock, with recording stand-ins for audio and
// addresses, and the finger and eyes of a person: it taps objects by name
// through the real hit testing, advances time, and reads what is on screen.
// At its end it fails the test if timers or waiting work are still pending
// once every screen is gone.
class TestDriver {
public:
    explicit TestDriver(DriverOptions options = {});
    virtual ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Engine& engine() { return *m_engine; }
    const std::filesystem::path& documents() const { return m_documents; }
    const std::filesystem::path& resources() const { return m_resourcesPath; }
    static std::filesystem::path builtResources();

    // An object by name: "sceneName/child/grandchild", each step a descendant of
    // the one before; the first step may also be "overlay" or any object's name.
    // A step that more than one object answers to fails the test, naming the
    // path of each, and gives null: a finder never picks one of them for you.
    DisplayObject* find(const std::string& name);
    template<typename T>
    T* find(const std::string& name) { return dynamic_cast<T*>(find(name)); }
    // The shown text that reads exactly `text`. None, or more than one (named by
    // their paths), fails the test and gives null.
    Text* findByText(const std::string& text);

    // A finger on the centre of the named object (of what a group shows). Each
    // gives true when that object, or one inside it, was the front-most one to
    // take the touch; a covered object is not reached, but the touch still lands
    // on whatever covers it.
    bool tap(const std::string& name);
    bool press(const std::string& name);
    bool release(const std::string& name);
    // A tap (dx, dy) content units away from the centre of the named object, for
    // the parts of an object that its centre does not show.
    bool tapAt(const std::string& name, float dx, float dy);
    // A finger that comes down on the object and moves by (dx, dy) before it lifts.
    bool swipe(const std::string& name, float dx, float dy);
    // The same move spread over `over` milliseconds in steps of a frame, the
    // virtual clock advancing with the finger, for handlers that look at how fast
    // it moves.
    bool swipe(const std::string& name, float dx, float dy, Millis over);

    // Moves the virtual clock on and runs what falls due, then presents, as the
    // window's loop does in each of its turns; the replies of waiting work come
    // at its end, unless they are held.
    void advance(Millis ms);
    // The stand-in of a frame put on screen: when the engine needs a frame it
    // is drawn into a canvas that keeps what was drawn, then the engine hears
    // that the frame is up. The window's loop does the same after each turn;
    // here advance() and each finger (tap, press, release, swipe) end with it.
    void present();
    // The frames drawn by present() so far, and what the last of them showed.
    int framesDrawn() const { return m_framesDrawn; }
    const DrawnFrame& lastFrame() const { return m_lastFrame; }

    // The learner closes the window: the engine hears that the app is ending,
    // as the window's loop tells it when SDL reports the close. Nothing of the
    // app is driven after it; the test looks at what was kept.
    void closeWindow() { m_engine->appEnding(); }

    // The platform's clock. Time the app's thread spends busy (a slow read)
    // moves it; the engine follows at its next update.
    VirtualClock& clock() { return m_clock; }
    // The platform's date, which moves with its clock; shift() jumps it days ahead.
    VirtualWallClock& wallClock() { return m_wallClock; }

    // Held replies wait until deliverReplies(), at a moment the test chooses.
    void holdReplies(bool hold) { m_holdReplies = hold; }
    std::size_t pendingReplies() { return m_engine->replies().size(); }
    void deliverReplies() { m_engine->deliverReplies(); }
    // For work done by real peers (a local web service, the loopback sign-in):
    // waits in real time, at most `limit`, delivering each reply as it comes
    // and presenting, until `done` holds. The virtual clock stays where it is.
    // False, with the test failed, when `done` still does not hold at the limit.
    bool awaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = std::chrono::seconds(10));

    std::string scene() const;
    bool isShown(const std::string& name);
    // The named object's box on screen, in content units; no such object fails
    // the test and gives an empty box.
    Box bounds(const std::string& name);
    std::string imagePath(const std::string& name);
    // A text's words, or a text button's label.
    std::string text(const std::string& name);

    // Draws the whole window with SDL's software renderer, the drawing area
    // fitted into it as the window's loop fits it: as pixels (null when SDL
    // cannot make them), or written as a PNG.
    sdl::SurfacePtr capture();
    bool screenshot(const std::filesystem::path& file);
    // Where the named object's pixels land on screen, in content units: it is
    // drawn alone, where it stands, at the screen's size, and the box holds every
    // pixel it covers at least half. A text's ink, not its line box: what a
    // person sees of it. Nothing when it draws nothing or there is no such object.
    std::optional<Box> inkBox(const std::string& name);
    // The same drawing, kept in memory; empty when it cannot be drawn.
    Snapshot snapshot();

    // The media's worker decodes the pictures a screen asks for ahead on a
    // thread; what is drawn is the same whether it has finished or not, so a
    // test need not wait for it. One that looks at what is ready waits here.
    void waitForPictures() { m_media->waitForDecodingAhead(); }
    sdl::SdlMedia& media() { return *m_media; }

    RecordingAudio audio;
    RecordingUrls urls;
    // Real HTTP, for tests against peers of their own on 127.0.0.1.
    net::CurlHttpClient http;

private:
    // The finger comes down `offset` from the centre of the named object; whether
    // that object was reached, or nothing when there is no such object.
    std::optional<bool> fingerDown(const std::string& name, Point offset = {});
    void fingerMove(Point to);
    void fingerUp();
    bool reaches(const DisplayObject* target, Point at) const;

    DriverOptions m_options;
    std::filesystem::path m_resourcesPath;
    std::filesystem::path m_documents;
    bool m_ownsDocuments = false;
    VirtualClock m_clock;
    VirtualWallClock m_wallClock;
    Random m_random;
    sdl::SdlLibraries m_libraries;
    std::unique_ptr<sdl::SdlResourceFolder> m_ownResources;
    const Folder* m_resources = nullptr;
    std::unique_ptr<sdl::SdlMedia> m_media;
    std::unique_ptr<Engine> m_engine;
    std::optional<Point> m_held;
    bool m_holdReplies = false;
    int m_framesDrawn = 0;
    DrawnFrame m_lastFrame;
};

}
