// The floor for the window measurement on Wayland: a bare xdg-shell window with an EGL window
// surface, maximized, drawing the program's frame ten times a second and nothing else.
// Usage: bench_wayland_cpu none|9.3 [seconds]; prints "shown" at its first frame and "frames N" at its end.
#include "AnimationTimer.h"
#include "Frame.h"
#include "RenderSetup.h"
#include "xdg-shell-client-protocol.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct TWindow
{
    wl_compositor* Compositor = nullptr;
    xdg_wm_base* Shell = nullptr;
    wl_surface* Surface = nullptr;
    xdg_surface* ShellSurface = nullptr;
    xdg_toplevel* Toplevel = nullptr;
    wl_egl_window* EglWindow = nullptr;
    int Width = 1920;
    int Height = 1080;
    bool Configured = false;
    bool Closed = false;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/)
{
    auto* window = static_cast<TWindow*>(data);
    if (std::strcmp(interface, wl_compositor_interface.name) == 0)
        window->Compositor = static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
    else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0)
        window->Shell = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
}
void GlobalRemoved(void* /*data*/, wl_registry* /*registry*/, uint32_t /*name*/) {}
const wl_registry_listener registryListener = {Global, GlobalRemoved};

void Ping(void* /*data*/, xdg_wm_base* shell, uint32_t serial)
{
    xdg_wm_base_pong(shell, serial);
}
const xdg_wm_base_listener shellListener = {Ping};

void SurfaceConfigure(void* data, xdg_surface* surface, uint32_t serial)
{
    xdg_surface_ack_configure(surface, serial);
    static_cast<TWindow*>(data)->Configured = true;
}
const xdg_surface_listener surfaceListener = {SurfaceConfigure};

void ToplevelConfigure(void* data, xdg_toplevel* /*toplevel*/, int32_t width, int32_t height, wl_array* /*states*/)
{
    auto* window = static_cast<TWindow*>(data);
    if (width <= 0 || height <= 0)
        return;
    window->Width = width;
    window->Height = height;
    if (window->EglWindow != nullptr)
        wl_egl_window_resize(window->EglWindow, width, height, 0, 0);
}
void ToplevelClose(void* data, xdg_toplevel* /*toplevel*/)
{
    static_cast<TWindow*>(data)->Closed = true;
}
// Bound at version 1: the later events (bounds, capabilities) never come.
const xdg_toplevel_listener toplevelListener = {ToplevelConfigure, ToplevelClose, nullptr, nullptr};

int Fail(const char* what)
{
    std::fprintf(stderr, "bench_wayland_cpu: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    const bool turning = argc > 1 && std::strcmp(argv[1], "9.3") == 0;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 13;

    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr)
        return Fail("no Wayland display (WAYLAND_DISPLAY)");
    TWindow window;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &window);
    wl_display_roundtrip(display);
    if (window.Compositor == nullptr || window.Shell == nullptr)
        return Fail("the compositor offers no wl_compositor or xdg_wm_base");
    xdg_wm_base_add_listener(window.Shell, &shellListener, nullptr);
    window.Surface = wl_compositor_create_surface(window.Compositor);
    window.ShellSurface = xdg_wm_base_get_xdg_surface(window.Shell, window.Surface);
    xdg_surface_add_listener(window.ShellSurface, &surfaceListener, &window);
    window.Toplevel = xdg_surface_get_toplevel(window.ShellSurface);
    xdg_toplevel_add_listener(window.Toplevel, &toplevelListener, &window);
    xdg_toplevel_set_title(window.Toplevel, "Projekt MORVENTA");
    xdg_toplevel_set_maximized(window.Toplevel);
    wl_surface_commit(window.Surface);
    while (!window.Configured && wl_display_dispatch(display) != -1) {
    }

    EGLDisplay eglDisplay = eglGetPlatformDisplay(EGL_PLATFORM_WAYLAND_KHR, display, nullptr);
    if (eglDisplay == EGL_NO_DISPLAY || eglInitialize(eglDisplay, nullptr, nullptr) != EGL_TRUE ||
        eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
        return Fail("no desktop OpenGL through EGL on Wayland");
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                       EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 0,
                                       EGL_DEPTH_SIZE, 24, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (eglChooseConfig(eglDisplay, configAttributes, &config, 1, &configs) != EGL_TRUE || configs == 0)
        return Fail("no EGL config with 8-bit colour and a depth buffer");
    const EGLint contextAttributes[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(eglDisplay, config, EGL_NO_CONTEXT, contextAttributes);
    window.EglWindow = wl_egl_window_create(window.Surface, window.Width, window.Height);
    EGLSurface eglSurface = eglCreatePlatformWindowSurface(eglDisplay, config, window.EglWindow, nullptr);
    if (context == EGL_NO_CONTEXT || eglSurface == EGL_NO_SURFACE ||
        eglMakeCurrent(eglDisplay, eglSurface, eglSurface, context) != EGL_TRUE)
        return Fail("no EGL window surface with a compatibility context");
    // A frame callback never blocks a tick, as it never does in the program.
    eglSwapInterval(eglDisplay, 0);

    TViewState state;
    TContextObjects fonts;
    SetUpRendering(state, fonts);
    if (turning) {
        state.Fall = 11;
        SelectMotion(state, 2);
    }
    const auto start = std::chrono::steady_clock::now();
    auto nextTick = start;
    long frames = 0;
    while (!window.Closed && std::chrono::steady_clock::now() - start < std::chrono::seconds(seconds)) {
        AdvanceAngle(state);
        RenderFrame(state, {1, 10, 0, 0}, fonts, {window.Width, window.Height, false});
        eglSwapBuffers(eglDisplay, eglSurface);
        if (++frames == 1) {
            std::printf("shown\n");
            std::fflush(stdout);
        }
        nextTick += std::chrono::milliseconds(100);
        // The compositor's events until the next tick: pings, configures, released buffers.
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(nextTick - std::chrono::steady_clock::now());
            while (wl_display_prepare_read(display) != 0)
                wl_display_dispatch_pending(display);
            wl_display_flush(display);
            pollfd descriptor{wl_display_get_fd(display), POLLIN, 0};
            if (left.count() <= 0 || poll(&descriptor, 1, static_cast<int>(left.count())) <= 0) {
                wl_display_cancel_read(display);
                break;
            }
            wl_display_read_events(display);
            wl_display_dispatch_pending(display);
        }
    }
    std::printf("frames %ld\n", frames);
    fonts.Release();
    eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroySurface(eglDisplay, eglSurface);
    eglDestroyContext(eglDisplay, context);
    eglTerminate(eglDisplay);
    wl_egl_window_destroy(window.EglWindow);
    xdg_toplevel_destroy(window.Toplevel);
    xdg_surface_destroy(window.ShellSurface);
    wl_surface_destroy(window.Surface);
    wl_display_disconnect(display);
    return 0;
}
