#pragma once
// Plug-in libraries and other programs. A plug-in is a shared library exporting two C functions:
//   const char* nbxPluginAbi();            the build's ABI tag (pluginAbiTag() of the build it was made with)
//   void nbxRegisterPlugin(void* registry); registers its classes with the class registry it is given
// It is loaded once and never unloaded: its classes stay registered for the whole run.
#include <string>
#include <vector>

namespace lhp {

// The ABI tag of this build: project version and compiler.
const char* pluginAbiTag();

class PluginLoader {
public:
    virtual ~PluginLoader() = default;
    // Loads the library (a native path as CP1250 text) and calls its entry with `registry`. Answers false with a
    // message when the library cannot be loaded, lacks an entry, carries another ABI tag or its entry fails.
    virtual bool load(const std::string& path, void* registry, std::string& error) = 0;
};

// dlopen with every symbol resolved at load time, so a library with unresolved symbols fails here.
class DlopenPluginLoader : public PluginLoader {
public:
    bool load(const std::string& path, void* registry, std::string& error) override;
};

// Starting another program; never waited on.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Texts are CP1250; answers whether the program started.
    virtual bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                               const std::string& workingDirectory) = 0;
};

} // namespace lhp
