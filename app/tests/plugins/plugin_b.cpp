// A test plug-in: registers one class through its entry point.
#include "framework/E_Class.h"
#include "framework/Syntax.h"
#include "framework/reflect_builder.h"
#include "platform/plugin_abi.h"

namespace lhp {

class TTestPluginB : public TOwnerElement {
    NBX_CLASS(TTestPluginB, TOwnerElement, "PluginB")
public:
    int32_t Value = 0;
};

NBX_PROPERTIES(TTestPluginB, p) { p.field("Value", &TTestPluginB::Value); }

} // namespace lhp

extern "C" __attribute__((visibility("default"))) const char* nbxPluginAbi() { return LHP_PLUGIN_ABI_TAG; }

extern "C" __attribute__((visibility("default"))) void nbxRegisterPlugin(void* registry)
{
    // A framework routine the program itself does not call: the plug-in must still bind to the program's copy.
    int position = 1;
    lhp::Syntax::SkipBlanks("  PluginB", position);
    if (position == 3) static_cast<lhp::TNebixClasses*>(registry)->AddClass(&lhp::TTestPluginB::staticClassInfo());
}
