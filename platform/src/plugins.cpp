#include "platform/plugins.h"

#include "platform/paths.h"
#include "platform/plugin_abi.h"

#include <dlfcn.h>

#include <cstring>
#include <exception>


namespace lhp {

const char* pluginAbiTag()
{
    return LHP_PLUGIN_ABI_TAG;
}

bool DlopenPluginLoader::load(const std::string& path, void* registry, std::string& error)
{
    const std::string native = paths::toNative(path).string();
    // Never closed: the registered classes keep pointers into the library.
    void* library = dlopen(native.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        error = why ? why : "cannot load the library";
        return false;
    }
    using AbiFn = const char* (*)();
    using RegisterFn = void (*)(void*);
    auto abi = reinterpret_cast<AbiFn>(dlsym(library, "nbxPluginAbi"));
    auto entry = reinterpret_cast<RegisterFn>(dlsym(library, "nbxRegisterPlugin"));
    if (!abi || !entry) {
        error = "no plug-in entry point (nbxPluginAbi, nbxRegisterPlugin)";
        return false;
    }
    const char* tag = abi();
    if (!tag || std::strcmp(tag, pluginAbiTag()) != 0) {
        error = std::string("plug-in built for another program version (") + (tag ? tag : "") + ")";
        return false;
    }
    try {
        entry(registry);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    } catch (...) {
        error = "the plug-in's registration failed";
        return false;
    }
    return true;
}

} // namespace lhp
