#include "tests/driver/TestDriver.h"

#include "platform/core/ContentArea.h"
#include "platform/core/Image.h"
#include "platform/core/ImageButton.h"
#include "platform/core/Text.h"
#include "platform/sdl/SdlCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <sstream>
#include <unistd.h>

namespace quillora::testing {

namespace {

std::filesystem::path freshFolder()
{
    static std::atomic<int> counter { 0 };
    auto folder = std::filesystem::temp_directory_path()
        / ("quillora-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Keeps what is drawn instead of drawing it.
class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(DrawnFrame& frame) : m_frame(frame) {}
    void drawImage(std::string_view path, const Box&, float) override { m_frame.images.emplace_back(path); }
    void fillBox(const Box&, Color, float) override {}
    void drawText(std::string_view text, const TextStyle&, const Box&, float, float) override { m_frame.texts.emplace_back(text); }

private:
    DrawnFrame& m_frame;
};

std::vector<std::string> split(const std::string& name)
{
    std::vector<std::string> parts;
    std::stringstream stream(name);
    std::string part;
    while (std::getline(stream, part, '/'))
        parts.push_back(part);
    return parts;
}

}

bool DrawnFrame::showsImage(std::string_view path) const
{
    return std::find(images.begin(), images.end(), path) != images.end();
}

void ScriptedDialogs::showAlert(Alert alert, std::function<void(AlertAnswer)> onAnswer)
{
    shown.push_back(alert);
    m_open.push_back({ std::move(alert), std::move(onAnswer) });
}

const Alert& ScriptedDialogs::alert() const
{
    return m_open.back().alert;
}

bool ScriptedDialogs::answer(const std::string& buttonLabel)
{
    if (m_open.empty())
        return false;
    const auto& buttons = m_open.back().alert.buttons;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == buttonLabel) {
            Open open = std::move(m_open.back());
            m_open.pop_back();
            open.onAnswer(AlertAnswer { static_cast<int>(i) });
            return true;
        }
    }
    return false;
}

void ScriptedDialogs::dismiss()
{
    if (m_open.empty())
        return;
    Open open = std::move(m_open.back());
    m_open.pop_back();
    open.onAnswer(AlertAnswer {});
}

std::filesystem::path TestDriver::builtResources()
{
    return QUILLORA_RESOURCE_DIR;
}

TestDriver::TestDriver(DriverOptions options)
    : m_options(std::move(options))
    , m_random(m_options.seed)
{
    m_resourcesPath = m_options.resources.empty() ? builtResources() : m_options.resources;
    m_documents = m_options.documents;
    if (m_documents.empty()) {
        m_documents = freshFolder();
        m_ownsDocuments = true;
    }
    m_ownResources = std::make_unique<sdl::SdlResourceFolder>(m_resourcesPath);
    m_resources = m_options.resourceFolder ? m_options.resourceFolder : m_ownResources.get();
    m_media = std::make_unique<sdl::SdlMedia>(*m_resources);
    DeviceInfo device { m_options.platform, m_options.model, m_options.screenWidth, m_options.screenHeight };
    PlatformServices services { m_clock, *m_media, audio, dialogs, urls, m_random, *m_resources, m_documents, device };
    m_engine = std::make_unique<Engine>(services, contentSizeFor(m_options.screenWidth, m_options.screenHeight));
}

TestDriver::~TestDriver()
{
    // Screens cancel their own timers when they go; whatever is still pending
    // once they are gone belongs to nobody and would fire into nothing.
    m_engine->scenes().clear();
    m_engine->releaseDropped();
    if (std::size_t pending = m_engine->scheduler().pendingCount(); pending > 0)
        ADD_FAILURE() << pending << " timer(s) still pending after every screen is gone";
    m_engine.reset();
    m_media.reset();
    if (m_ownsDocuments) {
        std::error_code ignored;
        std::filesystem::remove_all(m_documents, ignored);
    }
}

DisplayObject* TestDriver::find(const std::string& name)
{
    auto parts = split(name);
    if (parts.empty())
        return nullptr;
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
        found = group ? group->findDescendant(parts[next]) : nullptr;
        if (!found)
            return nullptr;
    }
    return found;
}

bool TestDriver::touchAt(const std::string& name, bool down, bool up, float dx, float dy)
{
    Point at;
    DisplayObject* target = nullptr;
    if (down) {
        target = find(name);
        if (!target) {
            ADD_FAILURE() << "no object named \"" << name << "\"";
            return false;
        }
        at = target->worldBox().centre();
    } else if (m_held) {
        at = *m_held;
        target = find(name);
    } else {
        ADD_FAILURE() << "no finger is down on \"" << name << "\"";
        return false;
    }

    auto hits = m_engine->stage().hitTest(at);
    bool blocked = down && m_engine->scenes().isTransitioning();
    bool reached = !blocked && target && !hits.empty() && hits.front() == target;
    if (down) {
        m_engine->touch(TouchPhase::Began, 1, at);
        m_held = at;
    }
    if (dx != 0 || dy != 0) {
        Point end { at.x + dx, at.y + dy };
        m_engine->touch(TouchPhase::Moved, 1, { at.x + dx / 2, at.y + dy / 2 });
        m_engine->touch(TouchPhase::Moved, 1, end);
        at = end;
        m_held = end;
    }
    if (up) {
        m_engine->touch(TouchPhase::Ended, 1, at);
        m_held.reset();
    }
    present();
    return reached;
}

bool TestDriver::tap(const std::string& name) { return touchAt(name, true, true); }
bool TestDriver::press(const std::string& name) { return touchAt(name, true, false); }
bool TestDriver::release(const std::string& name) { return touchAt(name, false, true); }
bool TestDriver::swipe(const std::string& name, float dx, float dy) { return touchAt(name, true, true, dx, dy); }

void TestDriver::advance(Millis ms)
{
    m_clock.set(m_clock.now() + ms);
    m_engine->update();
    present();
}

void TestDriver::present()
{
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
    if (auto* label = find<Text>(name))
        return label->text();
    ADD_FAILURE() << "no text named \"" << name << "\"";
    return {};
}

bool TestDriver::screenshot(const std::filesystem::path& file)
{
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, m_options.screenWidth, m_options.screenHeight, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface)
        return false;
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer)
        return false;
    sdl::SdlCanvas canvas(renderer.get(), *m_media);
    canvas.setViewport(Viewport::fit(m_engine->contentSize(), m_options.screenWidth, m_options.screenHeight));
    canvas.beginFrame();
    m_engine->draw(canvas);
    canvas.endFrame();
    SDL_RenderPresent(renderer.get());
    return IMG_SavePNG(surface.get(), file.string().c_str()) == 0;
}

}
