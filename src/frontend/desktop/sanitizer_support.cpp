#include "frontend/desktop/sanitizer_support.h"

#if defined(BUS_SANITIZED)
#include <dlfcn.h>

#include <initializer_list>

// Allocations these libraries hold until the process ends: Mesa's driver and LLVM under it, glvnd's
// vendor libraries, Xlib/xcb, and D-Bus (which SDL 2.26 opens for the video subsystem and never shuts).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libgallium\n"
           "leak:libLLVM\n"
           "leak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libglapi.so\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libdbus-1.so\n";
}

// The list above is expected to match; saying so on every exit would add lines to the game's output.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif

namespace frontend {

void prepare_leak_reports() {
#if defined(BUS_SANITIZED)
    static const bool kept = [] {
        // The driver is unloaded before the report otherwise, and its frames would read "unknown".
        for (const char* lib : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                                "/usr/lib/dri/swrast_dri.so", "libEGL_mesa.so.0", "libGLX_mesa.so.0"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
        return true;
    }();
    (void)kept;
#endif
}

}  // namespace frontend
