/*
 * Runs the real app under a private X server and lets a test press keys and read back what the
 * window shows. An XServer forks Xvfb and learns its display; a WindowedApp forks the app on that
 * display and looks up its window by process id. Keys go in through XTest, while state comes back
 * through a report file, polled and parsed into a ShownReport, and through pixels read from the
 * window. Each press records the newest frame seen, so the await that follows takes later frames.
 * Presses and pixel reads need the connection and window that launch sets up; start alone gives
 * neither.
 */
#include "tests/app/RealWindow.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace quillora::testing {
namespace {

using namespace std::chrono_literals;

// Long enough for a sanitized build on a loaded machine; a wait that runs out
// is a fault, reported with what was awaited.
constexpr auto kPatience = 30s;
constexpr auto kPoll = 20ms;

// A file that cannot be opened gives an empty string, which the report parser then rejects, so
// callers can poll before the app has written anything.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Polls with WNOHANG so that the wait can be bounded. False means either that time ran out or that
// waitpid failed, for instance because the child was already reaped; `status` has a meaning only
// when this returns true.
bool waitEnded(pid_t pid, std::chrono::milliseconds patience, int& status)
{
    auto until = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < until) {
        pid_t ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            return true;
        if (ended < 0)
            return false;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

// Gives the process five seconds to end on SIGTERM before SIGKILL. The last waitpid blocks on
// purpose: a killed child must still be reaped or it stays behind as a zombie.
void stop(pid_t pid)
{
    int status = 0;
    ::kill(pid, SIGTERM);
    if (!waitEnded(pid, 5s, status)) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
    }
}

}

// Reads four header lines in fixed order, such as "frame 12", "scene home", "viewport 2 10 0" and
// "settled yes", then any mix of "heard" lines and object lines. One malformed line rejects the
// whole report, so a caller that polls simply tries again.
std::optional<ShownReport> ShownReport::parse(const std::string& text)
{
    ShownReport report;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || std::sscanf(line.c_str(), "frame %ld", &report.frame) != 1)
        return std::nullopt;
    if (!std::getline(lines, line) || !line.starts_with("scene "))
        return std::nullopt;
    // Six is the length of "scene "; the rest of the line is kept whole, spaces included.
    report.scene = line.substr(6);
    if (!std::getline(lines, line)
        || std::sscanf(line.c_str(), "viewport %f %f %f", &report.viewport.scale, &report.viewport.offsetX, &report.viewport.offsetY) != 3)
        return std::nullopt;
    if (!std::getline(lines, line) || !line.starts_with("settled "))
        return std::nullopt;
    report.settled = line == "settled yes";
    while (std::getline(lines, line)) {
        if (line.starts_with("heard ")) {
            char* end = nullptr;
            // strtol leaves `end` at the first character after the count: "heard 3 a/b" gives 3
            // and "a/b". With no space after the number the path stays empty.
            report.heardCount = std::strtol(line.c_str() + 6, &end, 10);
            report.heardPath = end && *end == ' ' ? std::string(end + 1) : std::string();
            continue;
        }
        // An object line is path, tab, four numbers, tab, shown text. Just the first two tabs
        // split it, so the text may itself hold tabs.
        auto first = line.find('\t');
        auto second = first == std::string::npos ? std::string::npos : line.find('\t', first + 1);
        if (second == std::string::npos)
            return std::nullopt;
        Object object;
        object.path = line.substr(0, first);
        if (std::sscanf(line.c_str() + first + 1, "%f %f %f %f", &object.box.x, &object.box.y, &object.box.width, &object.box.height) != 4)
            return std::nullopt;
        object.shows = line.substr(second + 1);
        report.objects.push_back(std::move(object));
    }
    return report;
}

namespace {

// Splits at slashes: "a/b" gives "a" and "b", an empty path gives no parts, and a trailing slash
// adds none. The parts are views into the caller's characters, which must outlive them.
std::vector<std::string_view> partsOf(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto slash = path.find('/');
        parts.push_back(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view {} : path.substr(slash + 1);
    }
    return parts;
}

// As the test driver finds by name: the last name is the object's own, and
// each name before it is that of a group somewhere above it, in order.
bool named(std::string_view path, std::string_view name)
{
    auto have = partsOf(path);
    auto want = partsOf(name);
    if (want.empty() || have.empty() || have.back() != want.back())
        return false;
    // Walks the groups from the top, taking the first match for each wanted name. For
    // "home/list/row/label", the name "list/label" matches although "row" lies between, while
    // "row/list/label" fails because nothing is left to search after "row". The bound `at + 1`
    // keeps the object's own name from counting as a group.
    std::size_t at = 0;
    for (std::size_t i = 0; i + 1 < want.size(); ++i) {
        while (at + 1 < have.size() && have[at] != want[i])
            ++at;
        if (at + 1 >= have.size())
            return false;
        ++at;
    }
    return true;
}

}

// The pointer leads into this report's own vector, so it is good only while the report lives and
// `objects` is unchanged.
const ShownReport::Object* ShownReport::find(std::string_view tail) const
{
    for (const Object& object : objects) {
        if (named(object.path, tail))
            return &object;
    }
    return nullptr;
}

std::vector<int> ShownReport::numbered(std::string_view stem) const
{
    // "missed/card" is split into the groups "missed" and the prefix "card"; a stem without a
    // slash has no groups and matches at any depth.
    auto slash = stem.rfind('/');
    std::string_view groups = slash == std::string_view::npos ? std::string_view {} : stem.substr(0, slash);
    std::string_view prefix = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
    std::vector<int> numbers;
    for (const Object& object : objects) {
        std::string_view own = partsOf(object.path).back();
        // The name must go on after the prefix, and with digits alone: "card12" gives 12, while
        // "card" and "cardTitle" are passed over.
        if (!own.starts_with(prefix) || own.size() == prefix.size())
            continue;
        std::string_view rest = own.substr(prefix.size());
        if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
            continue;
        if (groups.empty() || named(object.path, std::string(groups) + "/" + std::string(own)))
            numbers.push_back(std::stoi(std::string(rest)));
    }
    return numbers;
}

// When the pipe, the fork or Xvfb itself fails, the display name stays empty and running() tells
// the caller so; nothing is thrown.
XServer::XServer(int width, int height)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the pipe's write end across exec, so its number can be handed to Xvfb as
    // the -displayfd argument.
    std::string fd = std::to_string(pipeFds[1]);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(pipeFds[0]);
        int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
            static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    if (m_pid < 0) {
        ::close(pipeFds[0]);
        return;
    }
    // Xvfb writes its display's number once it listens.
    std::string number;
    char c = 0;
    // Blocks until the newline or the end of the pipe. The parent has closed its own write end by
    // now; otherwise an Xvfb that failed to start would leave this read waiting forever instead of
    // returning 0.
    while (::read(pipeFds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(pipeFds[0]);
    if (!number.empty())
        m_display = ":" + number;
}

XServer::~XServer()
{
    if (m_pid > 0)
        stop(m_pid);
}

WindowedApp::WindowedApp(const XServer& server, std::filesystem::path home)
    : WindowedApp(server, home, home)
{
}

WindowedApp::WindowedApp(const XServer& server, std::filesystem::path home, std::filesystem::path own)
    : m_displayName(server.display())
    , m_home(std::move(home))
    , m_own(std::move(own))
{
    // Both folders must exist before start, which sets permissions on one, changes into the other
    // and has the log and report written there.
    std::filesystem::create_directories(m_home);
    std::filesystem::create_directories(m_own);
}

WindowedApp::~WindowedApp()
{
    // The app is ended before the connection closes. A pid of -1 means it was already reaped, and
    // then no signal may be sent, since the system can give the number to another process.
    if (m_pid > 0)
        stop(m_pid);
    if (m_display)
        XCloseDisplay(m_display);
}

bool WindowedApp::start()
{
    // A report left by an earlier run would otherwise pass for the new one's. The frame counts go
    // back to 0 for the same reason: the new process counts its own frames, and a high old mark
    // would hide them.
    std::filesystem::remove(m_own / "stage.txt");
    m_before = 0;
    m_lastSeen = 0;
    m_window = 0;
    // The app's single-instance socket goes here, in a folder of the user's alone.
    std::filesystem::permissions(m_own, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    // Expects no earlier app of this object to be running still, since m_pid holds a single
    // process and is overwritten here.
    m_pid = ::fork();
    if (m_pid == 0) {
        std::string home = m_home.string();
        std::string own = m_own.string();
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_DATA_HOME", home.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", own.c_str(), 1);
        ::setenv("DISPLAY", m_displayName.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("QUILLORA_STAGE_REPORT", (m_own / "stage.txt").c_str(), 1);
        // The X libraries keep memory to the process's end; the app's own leaks
        // are checked by the headless tests.
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        // The exit codes 126 and 127 mark a failure before the app's own code ran; the parent
        // notices it as an ended process in await.
        if (::chdir(home.c_str()) != 0)
            ::_exit(126);
        // Appending keeps the output of earlier runs, so a test that restarts the app has both in
        // one log.
        int out = ::open((m_own / "app.log").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        ::dup2(out, 1);
        ::dup2(out, 2);
        ::execl(QUILLORA_APP, QUILLORA_APP, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (m_pid < 0) {
        ADD_FAILURE() << "cannot start the app";
        return false;
    }
    return true;
}

bool WindowedApp::launch()
{
    if (!start())
        return false;
    // The connection is opened once and kept through kill and close, so a relaunch uses it again.
    if (!m_display)
        m_display = XOpenDisplay(m_displayName.c_str());
    if (!m_display) {
        ADD_FAILURE() << "cannot reach the X server " << m_displayName;
        return false;
    }
    // Any report will do here. The window is searched for after it, because a window may not exist
    // yet right after the fork.
    if (!await("the first frame", [](const ShownReport&) { return true; }))
        return false;
    m_window = findWindow();
    if (!m_window) {
        ADD_FAILURE() << "no window of the app's on " << m_displayName << "\n" << log();
        return false;
    }
    bringForward();
    return true;
}

bool WindowedApp::kill()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    ::kill(m_pid, SIGKILL);
    // The wait has no time limit, as SIGKILL cannot be caught; reaping here also lets start run
    // again at once on the same home.
    bool ended = ::waitpid(m_pid, &status, 0) == m_pid;
    m_pid = -1;
    m_window = 0;
    return ended;
}

void WindowedApp::bringForward()
{
    if (!m_display || !m_window)
        return;
    // With no window manager the keys go to the window under the pointer.
    XWindowAttributes attributes;
    // The size is needed to put the pointer in the middle of the window, wherever the window lies.
    XGetWindowAttributes(m_display, m_window, &attributes);
    XRaiseWindow(m_display, m_window);
    XWarpPointer(m_display, None, m_window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
    XSetInputFocus(m_display, m_window, RevertToPointerRoot, CurrentTime);
    // Waits until the server has handled the requests. Without it, keys sent over another copy's
    // connection could overtake the change of focus.
    XSync(m_display, False);
}

bool WindowedApp::close()
{
    if (m_pid <= 0)
        return false;
    int status = 0;
    ::kill(m_pid, SIGTERM);
    bool ended = waitEnded(m_pid, kPatience, status);
    // An app that outstays the wait is still forced to end, so none is left running, but the
    // result stays false.
    if (!ended)
        stop(m_pid);
    m_pid = -1;
    m_window = 0;
    // `ended` is tested first because `status` holds no exit code when the wait ran out. An end by
    // signal also counts as unclean.
    EXPECT_TRUE(ended && WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the app did not end cleanly\n" << log();
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The app's top window: the one whose _NET_WM_PID is the app's.
unsigned long WindowedApp::findWindow()
{
    // True asks for the atom only if it already exists; when it does not, no window can carry the
    // property.
    Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root = DefaultRootWindow(m_display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    unsigned long found = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        // Xlib hands over format 32 items as longs, even where a long has 64 bits, hence the cast.
        // Type, count and process id must all fit, so windows of another copy on the same display
        // are passed over.
        if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) == Success
            && data && items == 1 && format == 32 && static_cast<pid_t>(*reinterpret_cast<unsigned long*>(data)) == m_pid)
            found = children[i];
        if (data)
            XFree(data);
    }
    if (children)
        XFree(children);
    return found;
}

// Returns the first report that is newer than the last press and that `until` accepts. Reports may
// be skipped, since the file holds just the latest one at each look.
std::optional<ShownReport> WindowedApp::await(const std::string& what, const std::function<bool(const ShownReport&)>& until)
{
    auto deadline = std::chrono::steady_clock::now() + kPatience;
    std::optional<ShownReport> last;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // Checking the process on each round fails the test at once after a crash, rather than
        // after the full patience. The call reaps the child, so m_pid must be cleared.
        if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            ADD_FAILURE() << "the app ended while waiting for " << what << "\n" << log();
            return std::nullopt;
        }
        if (auto report = ShownReport::parse(readFile(m_own / "stage.txt")); report && report->frame > m_before) {
            // Counted even when `until` refuses the report, so that the next press knows how far
            // the app had drawn.
            m_lastSeen = std::max(m_lastSeen, report->frame);
            if (until(*report))
                return report;
            last = std::move(report);
        }
        std::this_thread::sleep_for(kPoll);
    }
    std::string lastSeen = last ? last->scene : "nothing";
    ADD_FAILURE() << "waited in vain for " << what << "; the window showed " << lastSeen << "\n" << log();
    return std::nullopt;
}

std::optional<ShownReport> WindowedApp::awaitScene(const std::string& scene)
{
    return await("the " + scene + " screen, settled", [&](const ShownReport& report) { return report.scene == scene && report.settled; });
}

void WindowedApp::press(const std::string& key)
{
    KeySym symbol = XStringToKeysym(key.c_str());
    // Only the key itself is sent, with no modifiers: a symbol that needs Shift arrives as its
    // key's plain one. An unknown name gives 0 and ends the method before anything is sent.
    KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
    ASSERT_NE(code, 0) << "no key " << key;
    // Reads the report again just before the key. If the last await saw frame 40 and the app has
    // since reached 43, the mark becomes 43 and the next await needs 44 or later.
    if (auto report = ShownReport::parse(readFile(m_own / "stage.txt")))
        m_lastSeen = std::max(m_lastSeen, report->frame);
    m_before = m_lastSeen;
    std::vector<char> before;
    if (m_pressTimes)
        before = grab(m_timedReport, m_timedBox);
    // The clock starts after the first grab, so the cost of that grab is not in the measured time.
    const auto sent = std::chrono::steady_clock::now();
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XSync(m_display, False);
    if (!m_pressTimes || before.empty())
        return;
    // There is no sleep between grabs, so the time is as fine as one grab takes.
    while (std::chrono::steady_clock::now() < sent + 2s) {
        if (grab(m_timedReport, m_timedBox) != before) {
            m_pressTimes->push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
            return;
        }
    }
    m_pressTimes->push_back(-1);
}

std::optional<ShownReport> WindowedApp::lastShown() const
{
    return ShownReport::parse(readFile(m_own / "stage.txt"));
}

// The vector is borrowed and must outlive the timing; passing null ends it. The report and box are
// copied.
void WindowedApp::timePresses(std::vector<double>* times, const ShownReport& report, const Box& box)
{
    m_pressTimes = times;
    m_timedReport = report;
    m_timedBox = box;
}

namespace {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;
};

// Turns content units into window pixels, cutting off fractions. With scale 2 and offset 10, 0, a
// box at 5, 3 sized 20 by 0 becomes 20, 6 sized 40 by 1; the lower bound of 1 keeps an empty box
// readable.
PixelRect pixelsOf(const Viewport& view, const Box& box)
{
    return { static_cast<int>(view.offsetX + box.x * view.scale), static_cast<int>(view.offsetY + box.y * view.scale),
        std::max(1, static_cast<int>(box.width * view.scale)), std::max(1, static_cast<int>(box.height * view.scale)) };
}

}

std::vector<char> WindowedApp::grab(const ShownReport& report, const Box& box)
{
    const PixelRect area = pixelsOf(report.viewport, box);
    XImage* image = XGetImage(m_display, m_window, area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        return {};
    // The bytes are copied before XDestroyImage, which frees the image's data too. Rows are taken
    // at their stored length, which can include padding.
    std::vector<char> pixels(image->data, image->data + static_cast<std::ptrdiff_t>(image->bytes_per_line) * image->height);
    XDestroyImage(image);
    return pixels;
}

bool WindowedApp::inked(const ShownReport& report, const Box& box)
{
    const PixelRect area = pixelsOf(report.viewport, box);
    XImage* image = XGetImage(m_display, m_window, area.x, area.y, static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!image)
        return false;
    // The scan ends at the second colour. A box filled evenly with one colour therefore counts as
    // empty, whatever that colour is.
    std::set<unsigned long> colours;
    for (int row = 0; row < area.height && colours.size() < 2; ++row) {
        for (int column = 0; column < area.width && colours.size() < 2; ++column)
            colours.insert(XGetPixel(image, column, row));
    }
    XDestroyImage(image);
    return colours.size() > 1;
}

bool WindowedApp::focus(const std::string& tail, const std::string& key)
{
    std::string seen;
    // Sixteen presses are the limit for a round. Each waits for a newer frame before the next, so
    // a move is not judged by the picture before it.
    for (int presses = 0; presses < 16; ++presses) {
        press(key);
        // A move of the focus draws a frame; the frame that shows it is awaited.
        auto report = await("the focus to move", [](const ShownReport&) { return true; });
        if (!report)
            return false;
        if (focusedOn(*report, tail))
            return true;
        if (const auto* top = report->find("focusFrame/top"))
            seen += "\n  the frame's top at " + std::to_string(top->box.x) + " " + std::to_string(top->box.y) + " " + std::to_string(top->box.width);
    }
    const ShownReport::Object* target = nullptr;
    if (auto report = ShownReport::parse(readFile(m_own / "stage.txt")))
        target = report->find(tail);
    ADD_FAILURE() << key << " never reached " << tail << (target ? "" : ", which is not shown") << seen;
    return false;
}

bool focusedOn(const ShownReport& report, std::string_view tail)
{
    const ShownReport::Object* target = report.find(tail);
    const ShownReport::Object* top = report.find("focusFrame/top");
    const ShownReport::Object* bottom = report.find("focusFrame/bottom");
    if (!target || !top || !bottom)
        return false;
    // A group has no size of its own: its box is that of what it holds.
    Box t = target->box;
    // For a group the boxes of the visible objects below it are joined. If none has a size, the
    // group's own box is used as it stands.
    if (t.width <= 0 || t.height <= 0) {
        // The closing slash keeps "list/card12" out when the target is "list/card1".
        std::string inside = target->path + "/";
        bool any = false;
        for (const ShownReport::Object& object : report.objects) {
            if (!object.path.starts_with(inside) || object.box.width <= 0 || object.box.height <= 0)
                continue;
            if (!any) {
                t = object.box;
                any = true;
                continue;
            }
            // The far edges are taken before x and y move. Joining x 10, width 20 with x 5, width
            // 10 gives far edge 30, then x 5 and width 25; moving x first would lose the
            // right-hand part.
            float farRight = std::max(t.x + t.width, object.box.x + object.box.width);
            float farBottom = std::max(t.y + t.height, object.box.y + object.box.height);
            t.x = std::min(t.x, object.box.x);
            t.y = std::min(t.y, object.box.y);
            t.width = farRight - t.x;
            t.height = farBottom - t.y;
        }
    }
    // The frame's bars lie just outside the target's box: the top bar above
    // it, the bottom one below, both as wide as it and a little more.
    constexpr float kSlack = 8;
    auto near = [&](float a, float b) { return std::abs(a - b) < kSlack; };
    // For a target at 100, 100 sized 200 by 50, a top bar at 96, 92 sized 208 by 4 has its edges
    // within 4 units, and a bottom bar at y 150 fits as well. The last two tests keep the bars on
    // their own sides, with one unit of overlap allowed below.
    return near(top->box.x, t.x) && near(top->box.x + top->box.width, t.x + t.width) && near(top->box.y + top->box.height, t.y)
        && near(bottom->box.y, t.y + t.height) && top->box.y <= t.y && bottom->box.y >= t.y + t.height - 1;
}

std::string WindowedApp::log() const
{
    std::string text = readFile(m_own / "app.log");
    // Keeps a failure's message short by showing the last 4000 bytes, where the latest run's
    // output stands.
    constexpr std::size_t kTail = 4000;
    return "the app's output ends:\n" + (text.size() > kTail ? text.substr(text.size() - kTail) : text);
}

}
