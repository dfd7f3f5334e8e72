#pragma once
// The volume tables (ULT) read from the program's ObjULT folder at start.
#include <string>
#include <vector>

namespace lhp::UObjemULT {

class UltTables {
public:
    bool empty() const { return true; }
};

} // namespace lhp::UObjemULT
