#pragma once

#include "platform/core/Engine.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quillora::testing {

// Plays nothing; remembers what it was asked to play.
class RecordingAudio final : public AudioPlayer {
public:
    bool load(std::string_view path) override
    {
        loaded.emplace_back(path);
        return true;
    }
    void play(std::string_view path) override { played.emplace_back(path); }
    void stopAll() override { ++stops; }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    int stops = 0;
};

class RecordingUrls final : public UrlOpener {
public:
    void openUrl(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// Alerts stay up until the test answers them, as a person would.
class ScriptedDialogs final : public Dialogs {
public:
    void showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer) override;

    bool hasAlert() const { return !m_open.empty(); }
    const Alert& alert() const;
    // Presses the button with that label on the alert in front; false if it has none.
    bool answer(const std::string& buttonLabel);
    void dismiss();

    std::vector<Alert> shown;

private:
    struct Open {
        Alert alert;
        std::function<void(AlertAnswer)> onAnswer;
    };
    std::vector<Open> m_open;
};

struct DriverOptions {
    // The screen in pixels; the drawing area takes its shape.
    int screenWidth = 1136;
    int screenHeight = 640;
    std::string platform = "linux";
    std::string model = "Desktop";
    std::uint64_t seed = 1;
    // Empty: the resource folder the build made.
    std::filesystem::path resources;
    // Empty: a fresh folder of the test's own, deleted afterwards.
    std::filesystem::path documents;
    // A stand-in for the resource folder (one that is slow, say); it must
    // outlive the driver. Null: the folder at `resources`.
    const Folder* resourceFolder = nullptr;
    // Keep what each frame draws (see present()); benchmarks, which draw with
    // a canvas of their own, switch it off.
    bool recordFrames = true;
};

// What one frame put on screen, in drawing order.
struct DrawnFrame {
    std::vector<std::string> images;
    std::vector<std::string> texts;
    bool showsImage(std::string_view path) const;
};

// A headless engine on a virtual clock, with recording stand-ins for audio,
// addresses and alerts, and the finger and eyes of a person: it taps objects by
// name through the real hit testing, advances time, and reads what is on screen.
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
    DisplayObject* find(const std::string& name);
    template<typename T>
    T* find(const std::string& name) { return dynamic_cast<T*>(find(name)); }

    // A finger on the centre of the named object. Each gives true when that
    // object was the front-most one to take the touch; a covered object is not
    // reached, but the touch still lands on whatever covers it.
    bool tap(const std::string& name);
    bool press(const std::string& name);
    bool release(const std::string& name);
    // A finger that comes down on the object and moves by (dx, dy) before it lifts.
    bool swipe(const std::string& name, float dx, float dy);

    // Moves the clock on, updates the engine, then presents, as the window's
    // loop does in each of its turns.
    void advance(Millis ms);
    // The stand-in of a frame put on screen: when the engine needs a frame it
    // is drawn into a canvas that keeps what was drawn, then the engine hears
    // that the frame is up. The window's loop does the same after each turn;
    // here advance() and each finger (tap, press, release, swipe) end with it.
    void present();
    // The frames drawn by present() so far, and what the last of them showed.
    int framesDrawn() const { return m_framesDrawn; }
    const DrawnFrame& lastFrame() const { return m_lastFrame; }

    // The platform's clock. Time the app's thread spends busy (a slow read)
    // moves it; the engine follows at its next update.
    VirtualClock& clock() { return m_clock; }

    std::string scene() const;
    bool isShown(const std::string& name);
    std::string imagePath(const std::string& name);
    std::string text(const std::string& name);

    // Draws the whole drawing area with SDL's software renderer at the screen's
    // size and writes it as a PNG.
    bool screenshot(const std::filesystem::path& file);

    RecordingAudio audio;
    RecordingUrls urls;
    ScriptedDialogs dialogs;

private:
    bool touchAt(const std::string& name, bool down, bool up, float dx = 0, float dy = 0);

    DriverOptions m_options;
    std::filesystem::path m_resourcesPath;
    std::filesystem::path m_documents;
    bool m_ownsDocuments = false;
    VirtualClock m_clock;
    Random m_random;
    sdl::SdlLibraries m_libraries;
    std::unique_ptr<sdl::SdlResourceFolder> m_ownResources;
    const Folder* m_resources = nullptr;
    std::unique_ptr<sdl::SdlMedia> m_media;
    std::unique_ptr<Engine> m_engine;
    std::optional<Point> m_held;
    int m_framesDrawn = 0;
    DrawnFrame m_lastFrame;
};

}
