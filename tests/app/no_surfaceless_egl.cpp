// Preloaded into a test: EGL without Mesa's surfaceless platform, as some drivers are, while
// every other platform (the Wayland one of Qt's GL widget) works as before.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <dlfcn.h>

extern "C" EGLDisplay eglGetPlatformDisplay(EGLenum platform, void* nativeDisplay, const EGLAttrib* attributes)
{
    if (platform == EGL_PLATFORM_SURFACELESS_MESA)
        return EGL_NO_DISPLAY;
    using TGetPlatformDisplay = EGLDisplay (*)(EGLenum, void*, const EGLAttrib*);
    static const auto real = reinterpret_cast<TGetPlatformDisplay>(dlsym(RTLD_NEXT, "eglGetPlatformDisplay"));
    return real(platform, nativeDisplay, attributes);
}
