// A test plug-in: registers one class through its entry point.
#include "framework/E_Class.h"
#include "framework/reflect_builder.h"
#include "platform/plugin_abi.h"
#include "platform/version.h"

namespace lhp {

class TTestPluginA : public TOwnerElement {
    NBX_CLASS(TTestPluginA, TOwnerElement, "PluginA")
public:
    int32_t Value = 0;
};

NBX_PROPERTIES(TTestPluginA, p) { p.field("Value", &TTestPluginA::Value); }

} // namespace lhp

extern "C" __attribute__((visibility("default"))) const char* nbxPluginAbi() { return LHP_PLUGIN_ABI_TAG; }

extern "C" __attribute__((visibility("default"))) void nbxRegisterPlugin(void* registry)
{
    // A platform routine the program itself does not call: the plug-in must still bind to the program's copy.
    const lhp::TFileVersion version;
    if (!version.error().empty()) static_cast<lhp::TNebixClasses*>(registry)->AddClass(&lhp::TTestPluginA::staticClassInfo());
}
