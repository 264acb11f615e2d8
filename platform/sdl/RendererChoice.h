#pragma once

#include <string>

namespace quillora::sdl {

enum class RendererKind { Gpu, Software };

// What the machine says about its graphics, gathered before the window is made.
struct GraphicsProbe {
    // QUILLORA_RENDERER: "gpu" or "software", a developer's override.
    std::string override;
    // SDL_RENDER_DRIVER, when a developer names SDL's render driver.
    std::string sdlRenderDriver;
    // SDL's video driver: "x11", "wayland", "windows", "cocoa", "dummy", ...
    std::string videoDriver;
    // Mesa told to draw in software (LIBGL_ALWAYS_SOFTWARE, or GALLIUM_DRIVER
    // naming llvmpipe, softpipe or swrast).
    bool softwareGlForced = false;
    // A graphics device this user may open: a DRM render node or NVIDIA's device.
    bool gpuDevice = false;
    // The display hands GL to that device directly: on X11 the server offers
    // DRI3, DRI2 or NV-GLX; Xvfb, Xvnc and forwarded displays offer none.
    bool displayDirectGl = false;
};

struct RendererChoice {
    RendererKind kind = RendererKind::Software;
    // One line for the debug log: why this renderer.
    std::string reason;
};

// The GPU renderer where drawing is accelerated; the software renderer onto the
// window's surface where the only GL would be a software one (llvmpipe,
// softpipe, swrast), which costs far more memory, threads and start-up time
// than SDL's own software renderer for the same pictures.
RendererChoice chooseRenderer(const GraphicsProbe& probe);

// Reads the environment and the machine; SDL's video must be started.
GraphicsProbe probeGraphics();

}
