/*
 * Loads the engine's module at run time, finds its entry point by name and hands the engine it
 * opens to the caller.
 */
#include "runtime/net/webkit_engine.h"

#include <dlfcn.h>

namespace wh {

std::unique_ptr<WebKitEngine> loadWebKitEngine(const std::filesystem::path& module,
                                               SDL_Window* window, const WindowGeometry& geometry,
                                               std::string& error) {
    // Never unloaded: the engine's threads and the views' code stay in use until the exit.
    void* handle = ::dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    // RTLD_NOW resolves the module's functions during the load, so a missing one is reported here
    // rather than at its first call.
    if (!handle) {
        const char* why = ::dlerror();
        error = "the web engine " + module.string() + " did not load: " + (why ? why : "?");
        return nullptr;
    }
    auto open = reinterpret_cast<OpenWebKitEngine>(::dlsym(handle, kWebKitEntry));
    if (!open) {
        error = "the web engine " + module.string() + " has no entry " + kWebKitEntry;
        return nullptr;
    }
    // The caller owns the engine; a null from the entry becomes an empty pointer.
    return std::unique_ptr<WebKitEngine>(open(window, geometry, error));
}

}  // namespace wh
