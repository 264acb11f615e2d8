// How long the flash cards take to answer the learner, at 1136 x 640 pixels
// with SDL's software renderer, on the real screen booted headless:
//
//   nextToNewCardDrawn   a next (or previous) key through the buttons' handler:
//                        the deck's step, the face and details swapped, the
//                        recording started (on the driver's stand-in player),
//                        then the frame that shows it.
//   nextToNewCardDrawnAheadDone  the same, the canvas drawing from the app's
//                        media, whose worker has decoded the neighbours' pictures.
//   nextToNewCardDrawnInPart  the same, the frame drawn only where it changed.
//   nextToNewCardDrawnAheadDoneInPart  both, as the window does it.
//   nextWithoutTheFrame  the same step without drawing, the screen's own work.
//   frameDuringFlip      one 16 ms frame of the details flip: the animation
//                        stepped and the screen drawn.
//   playDecodedRecording what starting a recording costs in SDL_mixer, on the
//                        dummy sound device, once it is decoded ahead.
//   prepareForCardStep   the letter audio's prepare after a step with the sound
//                        on, on SDL_mixer and the dummy device: what the
//                        interface thread spends having the next recordings
//                        decoded and the others released.
//
//   build/bench/quillora_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
//       --benchmark_filter='nextTo|nextWithout|frameDuring|playDecoded|prepareFor'

#include "data/AppPreferences.h"
#include "data/SettingsKeys.h"
#include "data/SettingsStore.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/FrameDrawer.h"
#include "platform/sdl/SdlCanvas.h"
#include "practice/LetterAudio.h"
#include "tests/driver/TempFolder.h"
#include "tests/driver/TestApp.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>

namespace quillora {
namespace {

constexpr int kWidth = 1136;
constexpr int kHeight = 640;

// The flash cards of a practice of the 22 letters, sound on with the
// pronunciation selected, and a software canvas the size of the screen.
// With `ahead`, the canvas draws from the app's media, which decodes ahead
// the pictures the screen asks for.
class CardsOnScreen {
public:
    explicit CardsOnScreen(bool ahead = false)
        : m_surface(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888))
        , m_renderer(SDL_CreateSoftwareRenderer(m_surface.get()))
        , m_folder(app.resources())
        , m_media(m_folder)
        , m_canvas(m_renderer.get(), ahead ? app.media() : m_media)
        , m_drawer(m_canvas, m_renderer.get())
    {
        m_canvas.setViewport(Viewport::fit(app.engine().contentSize(), kWidth, kHeight));
        app.skipSplash();
        app.tap("hebrewHomeScene/menu/practice");
        app.tap("practiceSetting/start");
        app.advance(150);
        app.tap("practiceWord/soundControls/soundSwitch");
        ok = app.scene() == "practiceWord" && !app.audio.played.empty();
    }

    // A whole frame, or with `partial` one drawn only where the stage changed.
    void draw()
    {
        m_drawer.draw(app.engine(), !partial);
        SDL_RenderPresent(m_renderer.get());
        benchmark::DoNotOptimize(m_surface->pixels);
    }

    testing::TestApp app { { .screenWidth = kWidth, .screenHeight = kHeight } };
    bool ok = false;
    bool partial = false;

private:
    sdl::SurfacePtr m_surface;
    sdl::RendererPtr m_renderer;
    sdl::SdlResourceFolder m_folder;
    sdl::SdlMedia m_media;
    sdl::SdlCanvas m_canvas;
    sdl::FrameDrawer m_drawer;
};

// Steps up the deck and down again, so that no step meets the completion
// popup; with `drawn`, each step is followed by the frame that shows it. With
// `aheadDone`, the worker has decoded what the last step asked for before the
// next step is timed; with `partial`, the frame is drawn only where it changed.
void stepThroughTheDeck(benchmark::State& state, bool drawn, bool aheadDone = false, bool partial = false)
{
    CardsOnScreen cards(aheadDone);
    cards.partial = partial;
    if (!cards.ok) {
        state.SkipWithError("the flash cards did not open");
        return;
    }
    int position = 1;
    bool forward = true;
    auto step = [&] {
        if (position == 22)
            forward = false;
        else if (position == 1)
            forward = true;
        cards.app.engine().key(KeyEvent { forward ? "Right" : "Left" });
        position += forward ? 1 : -1;
        if (drawn)
            cards.draw();
    };
    // One walk first, so that every face and details picture has been decoded once.
    for (int i = 0; i < 44; ++i)
        step();
    const auto playsBefore = cards.app.audio.played.size();
    for (auto _ : state) {
        if (aheadDone) {
            state.PauseTiming();
            cards.app.waitForPictures();
            state.ResumeTiming();
        }
        step();
    }
    if (cards.app.audio.played.size() - playsBefore != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("a step played no recording");
}

void nextToNewCardDrawn(benchmark::State& state)
{
    stepThroughTheDeck(state, true);
    state.SetLabel("deck step, face and details swap, recording started, frame drawn");
}
BENCHMARK(nextToNewCardDrawn)->Unit(benchmark::kMillisecond);

// The same where the neighbouring cards' pictures were decoded ahead.
void nextToNewCardDrawnAheadDone(benchmark::State& state)
{
    stepThroughTheDeck(state, true, true);
    state.SetLabel("deck step, face and details swap, recording started, frame drawn, pictures decoded ahead");
}
BENCHMARK(nextToNewCardDrawnAheadDone)->Unit(benchmark::kMillisecond);

void nextToNewCardDrawnInPart(benchmark::State& state)
{
    stepThroughTheDeck(state, true, false, true);
    state.SetLabel("deck step, face and details swap, recording started, frame drawn where it changed");
}
BENCHMARK(nextToNewCardDrawnInPart)->Unit(benchmark::kMillisecond);

void nextToNewCardDrawnAheadDoneInPart(benchmark::State& state)
{
    stepThroughTheDeck(state, true, true, true);
    state.SetLabel("deck step as the window does it: pictures decoded ahead, frame drawn where it changed");
}
BENCHMARK(nextToNewCardDrawnAheadDoneInPart)->Unit(benchmark::kMillisecond);

// The same without the frame, to tell the screen's own work from the drawing.
void nextWithoutTheFrame(benchmark::State& state)
{
    stepThroughTheDeck(state, false);
    state.SetLabel("deck step, face and details swap, recording started");
}
BENCHMARK(nextWithoutTheFrame)->Unit(benchmark::kMicrosecond);

void frameDuringFlip(benchmark::State& state)
{
    CardsOnScreen cards;
    if (!cards.ok) {
        state.SkipWithError("the flash cards did not open");
        return;
    }
    cards.draw();
    Millis intoFlip = 300;
    for (auto _ : state) {
        // A new flip whenever the last one has ended, the other way round.
        if (intoFlip >= 300) {
            state.PauseTiming();
            cards.app.engine().key(KeyEvent { "D" });
            intoFlip = 0;
            state.ResumeTiming();
        }
        cards.app.advance(Engine::kFrame);
        intoFlip += Engine::kFrame;
        cards.draw();
    }
    state.SetLabel("animation stepped and frame drawn, 1136x640, software renderer");
}
BENCHMARK(frameDuringFlip)->Unit(benchmark::kMillisecond);

void playDecodedRecording(benchmark::State& state)
{
    // The dummy device plays without a sound card, through the same mixer.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    sdl::SdlResourceFolder resources(testing::TestDriver::builtResources());
    sdl::SdlAudio player(resources);
    const std::string first = LetterAudio::fileOf(1, RecordingKind::Pronunciation);
    const std::string second = LetterAudio::fileOf(2, RecordingKind::Pronunciation);
    if (!player.load(first) || !player.load(second)) {
        state.SkipWithError("no sound device or no recordings");
        return;
    }
    bool which = false;
    for (auto _ : state) {
        // As a step does: stop what plays, then start the next.
        player.stopAll();
        player.play(which ? first : second);
        which = !which;
    }
    player.stopAll();
    state.SetLabel("stop and play of a decoded MP3, SDL_mixer on the dummy device");
}
BENCHMARK(playDecodedRecording)->Unit(benchmark::kMicrosecond);

void prepareForCardStep(benchmark::State& state)
{
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    sdl::SdlResourceFolder resources(testing::TestDriver::builtResources());
    testing::TempFolder documents;
    DiskFolder documentFolder(documents.path());
    SettingsStore settings(documentFolder);
    AppPreferences preferences(documentFolder);
    sdl::SdlAudio player(resources);
    if (!settings.save(settingsKey::isMuted, 0) || !preferences.write(settingsKey::selectedSoundButton, 1)) {
        state.SkipWithError("the settings cannot be written");
        return;
    }
    LetterAudio letters(player, settings, preferences);
    letters.initializeSoundState();
    // The 22 letters in order, a step at a time, each with its two neighbours.
    int card = 1;
    letters.prepare(card, std::array { 2 });
    for (auto _ : state) {
        card = card % 22 + 1;
        // A learner's step comes long after the decoder has done with the last.
        state.PauseTiming();
        (void)player.waitUntilIdle();
        letters.playCard(card);
        state.ResumeTiming();
        letters.prepare(card, std::array { card == 1 ? 22 : card - 1, card % 22 + 1 });
    }
    player.stopAll();
    if (player.playsAsked() != static_cast<long>(state.iterations()))
        state.SkipWithError("a step played no recording");
    state.SetLabel("prepare after a step: three recordings of the card, one of each neighbour");
}
BENCHMARK(prepareForCardStep)->Unit(benchmark::kMillisecond);

}
}
