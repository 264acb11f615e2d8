/*
 * Decides whether to draw with the GPU or in software, in two steps. probeGraphics gathers
 * environment variables, SDL's video driver and, on Linux, what the device files and the X server
 * allow. chooseRenderer turns that record into a kind and a reason without consulting the machine
 * itself. Its rules run in order and the first match wins, so a developer's override beats
 * anything detected.
 */
#include "platform/sdl/RendererChoice.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#ifdef __linux__
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quillora::sdl {

namespace {

// An unset variable and an empty one both come back as an empty string.
std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isOneOf(const std::string& value, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (value == name)
            return true;
    }
    return false;
}

#ifdef __linux__
// Opening for reading and writing tests this user's permission, which the file's mere presence
// would not show.
bool canOpenForDrawing(const std::filesystem::path& device)
{
    int fd = ::open(device.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool hasGpuDevice()
{
    // With an error code given, a missing /dev/dri makes the loop run zero times instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD") && canOpenForDrawing(entry.path()))
            return true;
    }
    return canOpenForDrawing("/dev/nvidia0");
}

// Asks the X server whether it offers GL straight to the device. libX11 is
// already loaded by SDL's X11 driver; it is reached by name so that building
// needs no X headers.
bool x11OffersDirectGl()
{
    using Display = struct _XDisplay;
    // RTLD_NOLOAD gives a handle only if the library is already loaded. Either dlopen takes a
    // reference, which the dlclose below gives back.
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11)
        x11 = dlopen("libX11.so.6", RTLD_LAZY);
    if (!x11)
        return false;
    auto openDisplay = reinterpret_cast<Display* (*)(const char*)>(dlsym(x11, "XOpenDisplay"));
    auto closeDisplay = reinterpret_cast<int (*)(Display*)>(dlsym(x11, "XCloseDisplay"));
    auto queryExtension = reinterpret_cast<int (*)(Display*, const char*, int*, int*, int*)>(dlsym(x11, "XQueryExtension"));
    bool offered = false;
    if (openDisplay && closeDisplay && queryExtension) {
        // A null name means the display in the DISPLAY variable. This connection is separate from
        // SDL's and closed before returning.
        if (Display* display = openDisplay(nullptr)) {
            int opcode = 0;
            int event = 0;
            int error = 0;
            // The `||` stops asking the server once one extension is found.
            for (const char* extension : { "DRI3", "DRI2", "NV-GLX" })
                offered = offered || queryExtension(display, extension, &opcode, &event, &error) != 0;
            closeDisplay(display);
        }
    }
    dlclose(x11);
    return offered;
}
#endif

}

RendererChoice chooseRenderer(const GraphicsProbe& probe)
{
    if (probe.override == "software")
        return { RendererKind::Software, "QUILLORA_RENDERER=software" };
    if (probe.override == "gpu")
        return { RendererKind::Gpu, "QUILLORA_RENDERER=gpu" };
    if (probe.sdlRenderDriver == "software")
        return { RendererKind::Software, "SDL_RENDER_DRIVER=software" };
    // Any other named driver counts as GPU, even where no device was found: "opengl" is taken at
    // its word.
    if (!probe.sdlRenderDriver.empty())
        return { RendererKind::Gpu, "SDL_RENDER_DRIVER=" + probe.sdlRenderDriver };
    // These systems draw their windows with the GPU; their GL, Direct3D and
    // Metal are never a software rasteriser in practice.
    if (isOneOf(probe.videoDriver, { "windows", "winrt", "cocoa", "uikit", "android" }))
        return { RendererKind::Gpu, "the " + probe.videoDriver + " video driver draws with the GPU" };
    // "dummy" ends here, and so does an empty name. The rules below see only x11, wayland and
    // KMSDRM.
    if (!isOneOf(probe.videoDriver, { "x11", "wayland", "KMSDRM" }))
        return { RendererKind::Software, "no GPU behind the " + probe.videoDriver + " video driver" };
    if (probe.softwareGlForced)
        return { RendererKind::Software, "GL is forced to draw in software" };
    if (!probe.gpuDevice)
        return { RendererKind::Software, "no graphics device to open: GL would be llvmpipe" };
    if (probe.videoDriver == "x11" && !probe.displayDirectGl)
        return { RendererKind::Software, "the X server offers no direct GL (DRI3, DRI2, NV-GLX): GL would be llvmpipe" };
    return { RendererKind::Gpu, "a graphics device the display reaches directly" };
}

GraphicsProbe probeGraphics()
{
    GraphicsProbe probe;
    probe.override = environment("QUILLORA_RENDERER");
    probe.sdlRenderDriver = environment("SDL_RENDER_DRIVER");
    // Null when SDL's video has not started; the name then stays empty, which chooseRenderer
    // answers with software unless an override decides first.
    if (const char* driver = SDL_GetCurrentVideoDriver())
        probe.videoDriver = driver;
    std::string forced = environment("LIBGL_ALWAYS_SOFTWARE");
    // Any value but an empty one, "0" or "false" forces software, so "1" and "yes" both do.
    probe.softwareGlForced = (!forced.empty() && forced != "0" && forced != "false")
        || isOneOf(environment("GALLIUM_DRIVER"), { "llvmpipe", "softpipe", "swrast" });
#ifdef __linux__
    // Elsewhere both device fields stay false, which chooseRenderer does not consult for drivers
    // such as "windows" or "cocoa".
    probe.gpuDevice = hasGpuDevice();
    // Only worth a connection of its own when there is a device to reach.
    probe.displayDirectGl = probe.videoDriver == "x11" ? probe.gpuDevice && x11OffersDirectGl() : probe.gpuDevice;
#endif
    return probe;
}

}
