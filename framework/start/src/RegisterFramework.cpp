// The one place that sees every room of the framework: it registers each room's classes in the order the
// golden property list expects.
#include "framework/Devices.h"
#include "framework/E_Class.h"
#include "framework/Elements.h"
#include "framework/IniFileTool.h"
#include "framework/Explorer.h"
#include "framework/FileElements.h"
#include "framework/Geometry.h"
#include "framework/InstanceProperties.h"
#include "framework/Messages.h"
#include "framework/ModelFileTools.h"
#include "framework/Models.h"
#include "framework/Projections.h"
#include "framework/Rectangles.h"
#include "framework/Selectors.h"
#include "framework/InterpretScripts.h"
#include "framework/Interpreters.h"
#include "framework/TextDevices.h"
#include "framework/Timers.h"
#include "framework/Tools.h"
#include "framework/TypeElements.h"

namespace lhp {

void registerFrameworkClasses(TNebixClasses& registry)
{
    registerElementClasses(registry);        // the element model
    registerClassRegistryClasses(registry);  // the registry itself
    registerValueElementClasses(registry);
    registerMessageClasses(registry);
    registerTimerPaletteMemoryClasses(registry);
    registerModelClasses(registry);
    registerToolClasses(registry);
    registerModelFileClasses(registry);
    registerInstancePropertiesClasses(registry);
    registerTextDeviceClasses(registry);
    registerRectangleClasses(registry);
    registerPageClasses(registry);
    registerProjectionClasses(registry);
    registerSelectorClasses(registry);
    registerIniFileToolClasses(registry);
    registerExplorerClasses(registry);
    registerGeometryClasses(registry);
    registerFileElementClasses(registry);
    registerDeviceClasses(registry);
    registerInterpretScriptClasses(registry);
    registerInterpreterClasses(registry);
}

void registerFrameworkClasses()
{
    static bool done = false;
    if (done) return;
    done = true;
    registerFrameworkClasses(E_Class::GlobalRegistry());
}

} // namespace lhp
