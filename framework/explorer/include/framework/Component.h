#pragma once
// The class library's component: a persistent object with a name. The framework's window objects derive from it,
// so a property that holds a window shows the window's name.
#include <string>

#include "framework/reflect.h"

namespace lhp {

class TComponent : public TPersistent {
    NBX_CLASS(TComponent, TPersistent, "Classes")
public:
    Text Name;
};

} // namespace lhp
