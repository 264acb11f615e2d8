#include "platform/sdl/SdlApplication.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlCanvas.h"
#include "platform/sdl/SdlLibraries.h"
#include "platform/sdl/SdlMedia.h"
#include "platform/sdl/SdlResourceFolder.h"
#include "platform/sdl/SdlUrlOpener.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>

namespace quillora::sdl {

namespace {

class RealClock final : public Clock {
public:
    Millis now() const override { return static_cast<Millis>(SDL_GetTicks64()); }
};

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::filesystem::path resourceFolder()
{
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "resources";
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
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0
        || IMG_SavePNG(shot.get(), path.c_str()) != 0) {
        log::debug("sdl", "cannot save the screenshot \"" + path + "\": " + SDL_GetError());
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
            settings.width = width;
            settings.height = height;
        }
    }
    if (const char* model = std::getenv("QUILLORA_DEVICE_MODEL"))
        settings.model = model;
    if (const char* shot = std::getenv("QUILLORA_SCREENSHOT"))
        settings.screenshotPath = shot;
    if (const char* after = std::getenv("QUILLORA_SCREENSHOT_AFTER_MS"))
        settings.screenshotAfterMs = std::max(0, std::atoi(after));
    return settings;
}

int runApplication(const WindowSettings& settings, const std::function<std::shared_ptr<void>(Engine&)>& start)
{
    logToSdl();
    // Touch screens send finger events; the mouse copies SDL makes of them are ignored.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        log::debug("sdl", std::string("cannot start SDL: ") + SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        SdlLibraries libraries;
        WindowPtr window(SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            settings.width, settings.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
        if (!window) {
            log::debug("sdl", std::string("cannot open a window: ") + SDL_GetError());
            SDL_Quit();
            return 1;
        }
        RendererPtr renderer(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        bool paced = static_cast<bool>(renderer);
        if (!renderer)
            renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        if (!renderer) {
            log::debug("sdl", std::string("cannot draw into the window: ") + SDL_GetError());
            SDL_Quit();
            return 1;
        }

        int pixelWidth = 0;
        int pixelHeight = 0;
        SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight);
        // The drawing area keeps the shape of the window it started in; later
        // resizes letterbox it.
        Size content = contentSizeFor(pixelWidth, pixelHeight);

        SdlResourceFolder resources(resourceFolder());
        SdlMedia media(resources);
        SdlAudio audio(resources);
        SdlUrlOpener urls;
        RealClock clock;
        Random random(SDL_GetPerformanceCounter());
        DeviceInfo device { lowerCase(SDL_GetPlatform()), settings.model, pixelWidth, pixelHeight };
        // Alerts are drawn by the engine in the window, where the app runs on under them.
        PlatformServices services { clock, media, audio, urls, random, resources, documentsFolder(), device };

        Engine engine(services, content);
        // A reply from a worker thread wakes the loop; SDL_PushEvent is safe from any thread.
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
        SdlCanvas canvas(renderer.get(), media);
        Viewport viewport = Viewport::fit(content, pixelWidth, pixelHeight);
        canvas.setViewport(viewport);
        InputTranslator input(window.get(), engine, viewport);

        std::shared_ptr<void> app = start(engine);
        Millis screenshotAt = settings.screenshotPath.empty() ? -1 : clock.now() + settings.screenshotAfterMs;

        bool running = true;
        while (running) {
            Millis frameStart = clock.now();
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
                    running = false;
                } else if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetRendererOutputSize(renderer.get(), &pixelWidth, &pixelHeight);
                    viewport = Viewport::fit(content, pixelWidth, pixelHeight);
                    canvas.setViewport(viewport);
                } else if (event.type == SDL_KEYDOWN) {
                    SDL_Keycode key = event.key.keysym.sym;
                    bool altEnter = key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT);
                    if (key == SDLK_F11 || altEnter) {
                        bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                        SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                    } else {
                        engine.key(KeyEvent { SDL_GetKeyName(key), event.key.repeat != 0 });
                    }
                } else {
                    input.handle(event);
                }
            }
            engine.update();

            canvas.clear();
            engine.draw(canvas);
            if (screenshotAt >= 0 && clock.now() >= screenshotAt) {
                status = saveScreenshot(renderer.get(), settings.screenshotPath) ? 0 : 1;
                running = false;
            }
            SDL_RenderPresent(renderer.get());
            if (!paced) {
                Millis spent = clock.now() - frameStart;
                if (spent < Engine::kFrame)
                    SDL_Delay(static_cast<Uint32>(Engine::kFrame - spent));
            }
        }
        app.reset();
    }
    SDL_Quit();
    return status;
}

}
