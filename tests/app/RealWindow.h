#pragma once

#include "platform/core/ContentArea.h"
#include "platform/core/Geometry.h"

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Xlib's types, kept out of the tests that include this.
struct _XDisplay;

namespace quillora::testing {

// What the app's window showed at its last frame, as the app's stage report
// gives it: the screen, and each object a person could see.
struct ShownReport {
    struct Object {
        std::string path;
        Box box;
        // Its text or its picture's path.
        std::string shows;
    };

    long frame = 0;
    std::string scene;
    Viewport viewport;
    // The engine had no more frames to draw: nothing was sliding or fading.
    bool settled = false;
    // The recordings the app was asked to play so far, and the last of them.
    long heardCount = 0;
    std::string heardPath;
    std::vector<Object> objects;

    // Nothing for a report that is not whole.
    static std::optional<ShownReport> parse(const std::string& text);

    // The first object whose path ends in "/" + `tail`; null when none shows.
    const Object* find(std::string_view tail) const;
    bool shows(std::string_view tail) const { return find(tail) != nullptr; }
    // The objects whose path ends in "/" + `stem` and a number, by that number
    // in the order shown: "missed/card" finds "…/missed/card12".
    std::vector<int> numbered(std::string_view stem) const;
};

// A fresh X server of its own (Xvfb), on a display number it picks, gone with
// this object.
class XServer {
public:
    XServer(int width, int height);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    bool running() const { return !m_display.empty(); }
    const std::string& display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The real app in a real window on `server`, its home in `home`: keys go in
// through the X server, as a keyboard's would, and what it shows comes back
// through its stage report and the window's own pixels.
class WindowedApp {
public:
    WindowedApp(const XServer& server, std::filesystem::path home);
    // A copy of its own beside another on the same home: its single-instance
    // socket, stage report and output live in `own`, so that the two run
    // together on the same stores.
    WindowedApp(const XServer& server, std::filesystem::path home, std::filesystem::path own);
    ~WindowedApp();
    WindowedApp(const WindowedApp&) = delete;
    WindowedApp& operator=(const WindowedApp&) = delete;

    // Starts the app; false, with the test failed, when its window does not show.
    bool launch();
    // Starts the app and returns at once, without waiting for its window.
    bool start();
    // Ends the app at once with SIGKILL, as a crash or a killed task would,
    // wherever it stands; true once it is gone.
    bool kill();
    // Raises the app's window and gives it the keys, from another copy's.
    void bringForward();
    // Asks the app to end as the desktop does (SIGTERM) and waits; false when it
    // does not end cleanly.
    bool close();

    // The last report that `until` accepts, waited for up to half a minute;
    // nothing, with the test failed saying `what` was awaited, when none came.
    std::optional<ShownReport> await(const std::string& what, const std::function<bool(const ShownReport&)>& until);
    // The next settled report of `scene`.
    std::optional<ShownReport> awaitScene(const std::string& scene);

    // Presses and releases a key by its X name ("Return", "Down", "1"). The
    // next await takes only frames drawn after it.
    void press(const std::string& key);
    // Presses `key` (Tab by default) until the focus frame stands around the
    // object `tail`; false, with the test failed, when a round of the focus
    // order passes it by.
    bool focus(const std::string& tail, const std::string& key = "Tab");

    // Whether the window's pixels inside `box` (content units) hold more than
    // one colour, that is, whether something is drawn there.
    bool inked(const ShownReport& report, const Box& box);

    // While `times` is set, each press waits until the window's pixels inside
    // `box` (content units of `report`'s viewport) change, and adds the
    // milliseconds from the key going in to that change there, or -1 when they
    // stay the same for two seconds. For measuring, not
    // for tests: a test waits for what the window shows, not for a time.
    void timePresses(std::vector<double>* times, const ShownReport& report = {}, const Box& box = {});

    pid_t pid() const { return m_pid; }
    // The app's last stage report, whatever frame it is of; nothing before the first.
    std::optional<ShownReport> lastShown() const;

    const std::filesystem::path& home() const { return m_home; }
    bool running() const { return m_pid > 0; }
    std::filesystem::path documents() const { return m_home / "Quillora" / "Quillora"; }
    // The app's output, for a failure's message.
    std::string log() const;

private:
    unsigned long findWindow();

    std::string m_displayName;
    std::filesystem::path m_home;
    std::filesystem::path m_own;
    pid_t m_pid = -1;
    _XDisplay* m_display = nullptr;
    unsigned long m_window = 0;
    // The window's pixels inside `box`, as the X server holds them.
    std::vector<char> grab(const ShownReport& report, const Box& box);

    // The last frame seen when the last key went in.
    long m_before = 0;
    long m_lastSeen = 0;
    std::vector<double>* m_pressTimes = nullptr;
    ShownReport m_timedReport;
    Box m_timedBox;
};

// Whether the keyboard's focus frame stands around the object `tail`.
bool focusedOn(const ShownReport& report, std::string_view tail);

}
