#include "platform/sdl/SdlApplication.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/StageReport.h"
#include "platform/core/LowerCase.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/SingleInstance.h"
#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/FramePacing.h"
#include "platform/sdl/MemoryRest.h"
#include "platform/sdl/PngFile.h"
#include "platform/sdl/QuitWatch.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlKeyEvent.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "platform/sdl/SdlUrlOpener.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <system_error>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace quillora::sdl {

namespace {

class RealClock final : public Clock {
public:
    Millis now() const override { return static_cast<Millis>(SDL_GetTicks64()); }
};

// The one place the app reads the system's date.
class SystemWallClock final : public WallClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

// The resource folder sits beside the executable in the build tree and under
// share/quillora/ of the prefix once installed. SDL gives the folder of the
// executable's real path, so a link to the executable finds the same folder.
std::filesystem::path resourceFolder()
{
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    const std::filesystem::path candidates[] = {
        base / "resources",
        (base / ".." / "share" / "quillora" / "resources").lexically_normal(),
    };
    for (const auto& folder : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) {
            log::debug("sdl", "resources from \"" + folder.string() + "\"");
            return folder;
        }
    }
    log::debug("sdl", "no resource folder beside \"" + base.string() + "\" nor under its share/quillora/");
    return candidates[0];
}

std::filesystem::path documentsFolder()
{
    std::filesystem::path documents;
    if (char* path = SDL_GetPrefPath("Quillora", "Quillora")) {
        documents = path;
        SDL_free(path);
    } else {
        log::debug("sdl", std::string("no documents folder: ") + SDL_GetError());
    }
    return documents;
}

void logToSdl()
{
    log::setSink([](std::string_view line) {
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%.*s", static_cast<int>(line.size()), line.data());
    });
}

bool saveScreenshot(SDL_Renderer* renderer, const std::string& path)
{
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    std::string error;
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0) {
        log::debug("sdl", "cannot read the window's picture: " + std::string(SDL_GetError()));
        return false;
    }
    if (!savePng(shot.get(), path, error)) {
        log::debug("sdl", "cannot save the screenshot \"" + path + "\": " + error);
        return false;
    }
    return true;
}

// Turns SDL's mouse and finger events into the engine's touches. The mouse acts
// as one finger; each screen finger gets an id of its own.
class InputTranslator {
public:
    InputTranslator(SDL_Window* window, Engine& engine, const Viewport& viewport)
        : m_window(window)
        , m_engine(engine)
        , m_viewport(viewport)
    {
    }

    void handle(const SDL_Event& event);

private:
    Point fromWindow(float windowX, float windowY) const;

    SDL_Window* m_window;
    Engine& m_engine;
    const Viewport& m_viewport;
    bool m_mouseDown = false;
    std::map<SDL_FingerID, int> m_fingers;
    int m_nextFinger = 1;
};

Point InputTranslator::fromWindow(float windowX, float windowY) const
{
    // Window coordinates differ from drawable pixels on high-density screens.
    int windowWidth = 1;
    int windowHeight = 1;
    int pixelWidth = 1;
    int pixelHeight = 1;
    SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(SDL_GetRenderer(m_window), &pixelWidth, &pixelHeight);
    float sx = static_cast<float>(pixelWidth) / static_cast<float>(std::max(windowWidth, 1));
    float sy = static_cast<float>(pixelHeight) / static_cast<float>(std::max(windowHeight, 1));
    return m_viewport.toContent(windowX * sx, windowY * sy);
}

void InputTranslator::handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
            return;
        m_mouseDown = true;
        m_engine.touch(TouchPhase::Began, 0, fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !m_mouseDown)
            return;
        m_engine.touch(TouchPhase::Moved, 0, fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !m_mouseDown)
            return;
        m_mouseDown = false;
        m_engine.touch(TouchPhase::Ended, 0, fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int windowWidth = 1;
        int windowHeight = 1;
        SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
        Point position = fromWindow(event.tfinger.x * static_cast<float>(windowWidth), event.tfinger.y * static_cast<float>(windowHeight));
        if (event.type == SDL_FINGERDOWN) {
            int id = m_nextFinger++;
            m_fingers[event.tfinger.fingerId] = id;
            m_engine.touch(TouchPhase::Began, id, position);
            return;
        }
        auto it = m_fingers.find(event.tfinger.fingerId);
        if (it == m_fingers.end())
            return;
        if (event.type == SDL_FINGERMOTION) {
            m_engine.touch(TouchPhase::Moved, it->second, position);
        } else {
            int id = it->second;
            m_fingers.erase(it);
            m_engine.touch(TouchPhase::Ended, id, position);
        }
        return;
    }
    default:
        return;
    }
}

}

WindowSettings windowSettingsFromEnvironment()
{
    WindowSettings settings;
    if (const char* size = std::getenv("QUILLORA_WINDOW_SIZE")) {
        int width = 0;
        int height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) {
            settings.width = std::max(width, WindowSettings::kMinimumWidth);
            settings.height = std::max(height, WindowSettings::kMinimumHeight);
            if (settings.width != width || settings.height != height)
                log::debug("sdl", "the window size " + std::string(size) + " is below the smallest, " +
                    std::to_string(WindowSettings::kMinimumWidth) + "x" + std::to_string(WindowSettings::kMinimumHeight) + "; using " +
                    std::to_string(settings.width) + "x" + std::to_string(settings.height));
        }
    }
    if (const char* model = std::getenv("QUILLORA_DEVICE_MODEL"))
        settings.model = model;
    if (const char* shot = std::getenv("QUILLORA_SCREENSHOT"))
        settings.screenshotPath = shot;
    if (const char* after = std::getenv("QUILLORA_SCREENSHOT_AFTER_MS"))
        settings.screenshotAfterMs = std::max(0, std::atoi(after));
    if (const char* report = std::getenv("QUILLORA_STAGE_REPORT"))
        settings.stageReportPath = report;
    return settings;
}

namespace {

// The times of the steps from the start to the first frame on screen, for the
// debug log: where start-up time goes is the first question about it.
class StartupSteps {
public:
    void step(const char* name)
    {
        auto now = std::chrono::steady_clock::now();
        if (m_line.size() < 200) {
            char part[64];
            std::snprintf(part, sizeof part, "%s%s %.1f", m_line.empty() ? "" : ", ", name,
                std::chrono::duration<double, std::milli>(now - m_last).count());
            m_line += part;
        }
        m_last = now;
    }
    void report() const
    {
        double total = std::chrono::duration<double, std::milli>(m_last - m_start).count();
        char end[48];
        std::snprintf(end, sizeof end, "; first present at %.1f ms", total);
        log::debug("startup", "steps in ms: " + m_line + end);
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point m_last = m_start;
    std::string m_line;
};

// A GPU renderer needs its window made for it (GL, Metal); making the window
// with the right flags at once spares SDL making it again.
struct GpuDriver {
    int index = -1;
    Uint32 windowFlags = 0;
};

std::optional<GpuDriver> findGpuDriver()
{
    const char* wanted = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) != 0 || !(info.flags & SDL_RENDERER_ACCELERATED))
            continue;
        std::string name = info.name;
        if (wanted && *wanted && name != wanted)
            continue;
        GpuDriver driver { i, 0 };
        if (name.starts_with("opengl"))
            driver.windowFlags = SDL_WINDOW_OPENGL;
        else if (name == "metal")
            driver.windowFlags = SDL_WINDOW_METAL;
        return driver;
    }
    return std::nullopt;
}

struct Display {
    WindowPtr window;
    RendererPtr renderer;
    // Presenting waits for the display, which paces the frames.
    bool vsync = false;
    // SDL's software renderer, drawing into the window's own surface, which
    // keeps its pixels from one frame to the next.
    bool software = false;
};

std::optional<Display> openDisplay(const WindowSettings& settings, StartupSteps& steps)
{
    RendererChoice choice = chooseRenderer(probeGraphics());
    std::optional<GpuDriver> gpu = choice.kind == RendererKind::Gpu ? findGpuDriver() : std::nullopt;
    if (choice.kind == RendererKind::Gpu && !gpu)
        choice = { RendererKind::Software, "no accelerated render driver in SDL" };
    if (choice.kind == RendererKind::Software) {
        // The software renderer draws straight into the window's own pixels;
        // without this SDL would put a GL texture behind them.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    log::debug("sdl", std::string(choice.kind == RendererKind::Gpu ? "GPU" : "software") + " renderer: " + choice.reason);
    steps.step("probe");

    Display display;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (gpu ? gpu->windowFlags : 0);
    display.window.reset(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        settings.width, settings.height, flags));
    if (!display.window) {
        log::debug("sdl", std::string("cannot open a window: ") + SDL_GetError());
        return std::nullopt;
    }
    SDL_SetWindowMinimumSize(display.window.get(), WindowSettings::kMinimumWidth, WindowSettings::kMinimumHeight);
    steps.step("window");
    if (gpu) {
        display.renderer.reset(SDL_CreateRenderer(display.window.get(), gpu->index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!display.renderer)
            log::debug("sdl", std::string("no GPU renderer, drawing in software: ") + SDL_GetError());
    }
    if (display.renderer) {
        SDL_RendererInfo info;
        display.vsync = SDL_GetRendererInfo(display.renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    } else {
        display.renderer.reset(SDL_CreateRenderer(display.window.get(), -1, SDL_RENDERER_SOFTWARE));
        display.software = true;
    }
    if (!display.renderer) {
        log::debug("sdl", std::string("cannot draw into the window: ") + SDL_GetError());
        return std::nullopt;
    }
    steps.step("renderer");
    return display;
}

// Whole or not at all: the reader never sees half a report.
void writeStageReport(const std::string& path, const std::string& report)
{
    std::string partial = path + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << report;
        if (!out.flush()) {
            log::debug("sdl", "cannot write the stage report to \"" + partial + "\"");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(partial, path, error);
    if (error)
        log::debug("sdl", "cannot put the stage report in place: " + error.message());
}

// The files of the pictures the first frame draws, in the variants the
// window's planned size wants.
std::vector<std::string> firstPictureFiles(const WindowSettings& settings, SdlMedia& media)
{
    std::vector<std::string> files;
    Size content = contentSizeFor(settings.width, settings.height);
    float scale = Viewport::fit(content, settings.width, settings.height).scale;
    for (const std::string& path : settings.firstPictures) {
        if (auto variant = media.variantToDraw(path, scale))
            files.push_back(variant->file);
    }
    return files;
}

void keepPicturesInMappingsOfTheirOwn()
{
#if defined(__GLIBC__) && defined(M_MMAP_THRESHOLD)
    // Pictures' pixels are large buffers that come and go with the screens. A
    // fixed threshold keeps each in a mapping of its own, so letting one go
    // gives its memory back at once instead of leaving it in the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

// The desktop ties a window to its menu entry by the window's class on X11
// and its app id on Wayland, which SDL takes from these variables when its
// video starts, and otherwise from the executable's name. Setting them makes
// the class the app's own, whatever the executable is called; a class already
// in the environment is the user's choice and stays.
void nameTheWindowClass(const std::string& windowClass)
{
    if (windowClass.empty())
        return;
    for (const char* variable : { "SDL_VIDEO_X11_WMCLASS", "SDL_VIDEO_WAYLAND_WMCLASS" }) {
        if (SDL_setenv(variable, windowClass.c_str(), 0) != 0)
            log::debug("sdl", std::string("cannot set ") + variable);
    }
}

// When SDL's video starts on X11, libX11 opens an input method, which reads
// and parses the locale's whole Compose table, thousands of sequences, before
// the window can open. The app takes no composed text: keys come as key
// events, and of typed text only "?", which no sequence makes. An empty table
// spares that time; a table the user names in the environment stays. The
// input method is open once SDL has started, and the variable goes again, so
// that a browser or mail program the app starts composes as the user's own.
class EmptyComposeTable {
public:
    EmptyComposeTable()
        : m_set(!SDL_getenv("XCOMPOSEFILE") && SDL_setenv("XCOMPOSEFILE", "/dev/null", 0) == 0)
    {
    }
    ~EmptyComposeTable()
    {
        if (m_set)
            ::unsetenv("XCOMPOSEFILE");
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    bool m_set;
};

bool startSdl(const WindowSettings& settings)
{
    nameTheWindowClass(settings.windowClass);
    // Touch screens send finger events; the mouse copies SDL makes of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    const EmptyComposeTable composeTable;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log::debug("sdl", std::string("cannot start SDL: ") + SDL_GetError());
        return false;
    }
    return true;
}

// A reply from a worker thread wakes the loop; SDL_PushEvent is safe from any thread.
void wakeOnReplies(Engine& engine)
{
    Uint32 wakeEvent = SDL_RegisterEvents(1);
    if (wakeEvent == static_cast<Uint32>(-1)) {
        log::debug("sdl", std::string("no event of its own for replies: ") + SDL_GetError());
        wakeEvent = SDL_USEREVENT;
    }
    engine.setWakeHandler([wakeEvent] {
        SDL_Event wake {};
        wake.type = wakeEvent;
        SDL_PushEvent(&wake);
    });
}

struct Pixels {
    int width = 0;
    int height = 0;
};

Pixels outputSize(SDL_Renderer* renderer)
{
    Pixels pixels;
    SDL_GetRendererOutputSize(renderer, &pixels.width, &pixels.height);
    return pixels;
}

// The platform's services, made before the engine and gone after it.
struct SdlServices {
    SdlServices(const WindowSettings& settings, SdlResourceFolder& resources, SdlMedia& media, Pixels screen)
        : audio(resources)
        , random(SDL_GetPerformanceCounter())
        // Alerts are drawn by the engine in the window, where the app runs on under them.
        , services { clock, wallClock, media, audio, urls, http, random, resources, documentsFolder(),
              DeviceInfo { lowerCase(SDL_GetPlatform()), settings.model, screen.width, screen.height } }
    {
    }

    SdlAudio audio;
    SdlUrlOpener urls;
    // Its destructor stops every request still running.
    net::CurlHttpClient http;
    RealClock clock;
    SystemWallClock wallClock;
    Random random;
    PlatformServices services;
};

// The app in its open window: the engine on the platform's services, and the
// loop that feeds it events and frames. The members are made in the order
// they stand and go in the reverse one, the app first.
class WindowSession {
public:
    WindowSession(const WindowSettings& settings, const Display& display, SdlResourceFolder& resources, SdlMedia& media,
        StartupSteps& steps, std::unique_ptr<net::SingleInstance> instance);

    // Builds the app on the engine and runs the loop until the window is
    // closed or the screenshot is taken; gives the exit status.
    int run(const std::function<std::shared_ptr<void>(Engine&)>& start);

private:
    bool waitForEvent(SDL_Event& event) const;
    PacingState pacingNow() const;
    void takeEvents(SDL_Event& event, bool got);
    bool handle(const SDL_Event& event);
    void fitToWindow();
    void keyDown(const SDL_KeyboardEvent& event);
    void typed(const SDL_TextInputEvent& event);
    void drawFrame(Millis now, bool shoot);
    void present(const FrameDrawer::Drawn& drawn);
    void answerLaterLaunches();
    void comeForward();
    void restAudioWhenQuiet();

    const WindowSettings& m_settings;
    SdlMedia& m_media;
    StartupSteps& m_steps;
    SDL_Window* const m_window;
    SDL_Renderer* const m_renderer;
    const Pixels m_pixels;
    // The drawing area keeps the shape of the window it started in; later
    // resizes letterbox it.
    const Size m_content;
    SdlServices m_platform;
    Engine m_engine;
    SdlCanvas m_canvas;
    FrameDrawer m_frames;
    // Frames draw and present only what changed; the GPU path, whose back
    // buffer keeps nothing, draws every frame whole.
    bool m_partialFrames;
    Viewport m_viewport;
    InputTranslator m_input;

    // Made before the app starts, so that no request to quit goes unheard.
    QuitWatch m_quit;
    const Millis m_frameInterval;
    Millis m_lastFrameAt = 0;
    // The window's pixels must be drawn again after it was shown, exposed or resized.
    bool m_windowNeedsFrame = true;
    bool m_firstPresent = true;
    long m_framesReported = 0;
    bool m_running = true;
    std::optional<Millis> m_screenshotAt;
    int m_status = 0;
    std::shared_ptr<void> m_app;
    // The event a later launch's request arrives as; 0 when none is heard.
    Uint32 m_raiseEvent = 0;
    // Until the audio device rests after the last recording ended.
    std::optional<TimerId> m_audioRest;
    // What the screens freed goes back to the system when nothing is drawn.
    MemoryRest m_rest;
    // Nothing was left to draw after the last frame; the loop starts so.
    bool m_restedSinceFrame = true;
    // Last, so that it stops answering first: its thread pushes SDL events.
    std::unique_ptr<net::SingleInstance> m_instance;
};

WindowSession::WindowSession(const WindowSettings& settings, const Display& display, SdlResourceFolder& resources,
    SdlMedia& media, StartupSteps& steps, std::unique_ptr<net::SingleInstance> instance)
    : m_settings(settings)
    , m_media(media)
    , m_steps(steps)
    , m_window(display.window.get())
    , m_renderer(display.renderer.get())
    , m_pixels(outputSize(m_renderer))
    , m_content(contentSizeFor(m_pixels.width, m_pixels.height))
    , m_platform(settings, resources, media, m_pixels)
    , m_engine(m_platform.services, m_content)
    , m_canvas(m_renderer, media)
    , m_frames(m_canvas, m_renderer)
    , m_partialFrames(display.software)
    , m_viewport(Viewport::fit(m_content, m_pixels.width, m_pixels.height))
    , m_input(m_window, m_engine, m_viewport)
    // 0 where presenting waits for the display, which paces the frames.
    , m_frameInterval(display.vsync ? 0 : Engine::kFrame)
    , m_instance(std::move(instance))
{
    wakeOnReplies(m_engine);
    answerLaterLaunches();
    m_canvas.setViewport(m_viewport);
    m_steps.step("services");
}

int WindowSession::run(const std::function<std::shared_ptr<void>(Engine&)>& start)
{
    m_app = start(m_engine);
    m_steps.step("app start");
    if (!m_settings.screenshotPath.empty())
        m_screenshotAt = m_platform.clock.now() + m_settings.screenshotAfterMs;

    // One turn: wait for an event, a timer or the next frame's time; take
    // every event; update; draw only when something changed. Any event,
    // a user event pushed from another thread too, ends the wait.
    m_lastFrameAt = m_platform.clock.now() - m_frameInterval;
    while (m_running && !m_quit.requested()) {
        if (!(m_engine.needsFrame() || m_windowNeedsFrame)) {
            m_rest.resting();
            m_restedSinceFrame = true;
        }
        SDL_Event event;
        bool got = waitForEvent(event);
        takeEvents(event, got);
        if (!m_running)
            break;
        m_engine.update();

        const PacingState pacing = pacingNow();
        bool shoot = m_screenshotAt && pacing.now >= *m_screenshotAt;
        if (!shoot && !frameDue(pacing))
            continue;
        drawFrame(pacing.now, shoot);
        m_rest.drew();
        m_restedSinceFrame = false;
    }
    // The window was closed (SDL_QUIT, which SDL also raises on SIGINT and
    // SIGTERM, heard by the watch even when the queue had no room for it) or
    // the screenshot taken: the app hears that it ends while its
    // screens are still there to keep what they keep.
    m_engine.appEnding();
    return m_status;
}

PacingState WindowSession::pacingNow() const
{
    return { .now = m_platform.clock.now(), .frameNeeded = m_engine.needsFrame() || m_windowNeedsFrame, .lastFrameAt = m_lastFrameAt,
        .frameInterval = m_frameInterval, .restedSinceFrame = m_restedSinceFrame, .nextTimerDue = m_engine.nextTimerDue(),
        .deadline = m_screenshotAt };
}

// Whether an event came before the next timer, frame or screenshot was due.
bool WindowSession::waitForEvent(SDL_Event& event) const
{
    std::optional<Millis> sleep = sleepBeforeNextTurn(pacingNow());
    return !sleep ? SDL_WaitEvent(&event) == 1
        : *sleep > 0   ? SDL_WaitEventTimeout(&event, static_cast<int>(std::min<Millis>(*sleep, 1 << 30))) == 1
                       : SDL_PollEvent(&event) == 1;
}

// The event that ended the wait, if one did, and every one queued behind it,
// until a request to quit: the input still queued before it, a flood maybe, is
// left untaken.
void WindowSession::takeEvents(SDL_Event& event, bool got)
{
    m_running = m_running && !m_quit.requested();
    while (got && m_running) {
        m_windowNeedsFrame = m_windowNeedsFrame || event.type == SDL_WINDOWEVENT || event.type == SDL_RENDER_TARGETS_RESET
            || event.type == SDL_RENDER_DEVICE_RESET;
        m_running = handle(event) && !m_quit.requested();
        got = m_running && SDL_PollEvent(&event) == 1;
    }
}

// A later launch's request comes from the instance's thread; the window is
// brought forward on this one, in the loop's turn.
void WindowSession::answerLaterLaunches()
{
    if (!m_instance)
        return;
    m_raiseEvent = SDL_RegisterEvents(1);
    if (m_raiseEvent == static_cast<Uint32>(-1)) {
        m_raiseEvent = 0;
        log::debug("sdl", std::string("no event of its own for later launches, which are not heard: ") + SDL_GetError());
        return;
    }
    m_instance->serve([event = m_raiseEvent] {
        SDL_Event raise {};
        raise.type = event;
        SDL_PushEvent(&raise);
    });
}

void WindowSession::comeForward()
{
    if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
        SDL_RestoreWindow(m_window);
    SDL_RaiseWindow(m_window);
    m_windowNeedsFrame = true;
    log::debug("sdl", "a later launch asked for the window; it comes forward");
}

// A recording ended. When nothing else plays, the device rests a moment
// later, unless the next recording comes first: on the flash cards one
// follows another, and each opening would delay its sound.
void WindowSession::restAudioWhenQuiet()
{
    constexpr Millis kQuietBeforeRest = 3000;
    if (!m_platform.audio.quiet())
        return;
    if (m_audioRest)
        m_engine.scheduler().cancel(*m_audioRest);
    m_audioRest = m_engine.scheduler().after(kQuietBeforeRest, [this] {
        m_audioRest.reset();
        if (m_platform.audio.quiet()) {
            m_platform.audio.rest();
            log::debug("audio", "the audio device rests while nothing plays");
        }
    });
}

// False when the event closes the window.
bool WindowSession::handle(const SDL_Event& event)
{
    if (QuitWatch::isQuit(event))
        return false;
    if (m_raiseEvent != 0 && event.type == m_raiseEvent) {
        comeForward();
        return true;
    }
    if (SdlAudio::endedEvent() != 0 && event.type == SdlAudio::endedEvent()) {
        restAudioWhenQuiet();
        return true;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        fitToWindow();
    else if (event.type == SDL_RENDER_DEVICE_RESET)
        m_canvas.releaseTextures();
    else if (event.type == SDL_KEYDOWN)
        keyDown(event.key);
    else if (event.type == SDL_TEXTINPUT)
        typed(event.text);
    else
        m_input.handle(event);
    return true;
}

void WindowSession::fitToWindow()
{
    Pixels window = outputSize(m_renderer);
    m_viewport = Viewport::fit(m_content, window.width, window.height);
    m_canvas.setViewport(m_viewport);
}

void WindowSession::keyDown(const SDL_KeyboardEvent& event)
{
    switch (windowKeyAction(event)) {
    case WindowKeyAction::ToggleFullScreen: {
        bool full = SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    case WindowKeyAction::ForTheApp:
        m_engine.key(keyEventFrom(event));
        return;
    case WindowKeyAction::Nothing:
        return;
    }
}

// SDL starts taking text with the window on a desktop; of what is typed only
// the characters that stand for a key reach the engine.
void WindowSession::typed(const SDL_TextInputEvent& event)
{
    if (std::optional<KeyEvent> key = keyEventFrom(event))
        m_engine.key(*key);
}

// Draws and presents a frame, the window's picture saved first when it is
// the screenshot's time.
void WindowSession::drawFrame(Millis now, bool shoot)
{
    m_lastFrameAt = now;
    // A window shown, exposed or resized, a new viewport or a renderer reset
    // (all of which raise m_windowNeedsFrame) and the screenshot want every pixel.
    bool whole = !m_partialFrames || m_windowNeedsFrame || shoot;
    m_windowNeedsFrame = false;
    FrameDrawer::Drawn drawn = m_frames.draw(m_engine, whole);
    if (m_firstPresent)
        m_steps.step("first frame");
    if (shoot) {
        m_status = saveScreenshot(m_renderer, m_settings.screenshotPath) ? 0 : 1;
        m_running = false;
    }
    present(drawn);
    if (m_firstPresent) {
        m_steps.step("present");
        m_steps.report();
        m_firstPresent = false;
        m_media.dropDecodedAhead();
    }
    m_engine.framePresented();
    if (!m_settings.stageReportPath.empty())
        writeStageReport(m_settings.stageReportPath,
            describeShown(m_engine, m_viewport, ++m_framesReported,
                std::to_string(m_platform.audio.playsAsked()) + " " + m_platform.audio.lastAsked()));
}

void WindowSession::present(const FrameDrawer::Drawn& drawn)
{
    if (drawn.whole) {
        SDL_RenderPresent(m_renderer);
        return;
    }
    if (drawn.rects.empty() || (SDL_GetWindowFlags(m_window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)))
        return;
    // The software renderer presents by copying its whole surface to the
    // screen; the rectangles drawn are copied alone, once the renderer has
    // drawn what it queued.
    SDL_RenderFlush(m_renderer);
    if (SDL_UpdateWindowSurfaceRects(m_window, drawn.rects.data(), static_cast<int>(drawn.rects.size())) == 0)
        return;
    log::debug("sdl", std::string("cannot show part of the window, showing whole frames from now on: ") + SDL_GetError());
    m_partialFrames = false;
    SDL_RenderPresent(m_renderer);
}

}

int runApplication(const WindowSettings& settings, const std::function<std::shared_ptr<void>(Engine&)>& start,
    std::unique_ptr<net::SingleInstance> instance)
{
    StartupSteps steps;
    keepPicturesInMappingsOfTheirOwn();
    logToSdl();
    SdlLibraries libraries;
    SdlResourceFolder resources(resourceFolder());
    SdlMedia media(resources);
    // The splash decodes while SDL starts and the window opens.
    media.decodeAhead(firstPictureFiles(settings, media));
    steps.step("decode started");
    if (!startSdl(settings))
        return 1;
    steps.step("SDL");

    int status = 1;
    if (std::optional<Display> display = openDisplay(settings, steps)) {
        WindowSession session(settings, *display, resources, media, steps, std::move(instance));
        status = session.run(start);
    }
    SDL_Quit();
    return status;
}

}
