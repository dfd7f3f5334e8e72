#pragma once
// Published-property access by name as text (unit U_props): free functions over any reflective object.
// Reading never raises (failures read "Err Ord Value", "Err Value" or the empty text); writing never raises
// (failures show "Error filling property <name> by string <text>" through the notifier and keep the value).
// Property names compare with ASCII letters folded; the first match in property-index order counts.
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/reflect.h"

namespace lhp::U_props {

std::string GetPropValueByName(TPersistent* object, std::string_view name);
bool SetPropValueByName(TPersistent* object, std::string_view name, std::string_view text);
std::string GetPropValueByIndex(TPersistent* object, int index);
void SetPropValueByIndex(TPersistent* object, int index, std::string_view text);
std::string GetPropValueAsString(TPersistent* object, const PropInfo* info);
void SetPropValueFromString(TPersistent* object, const PropInfo* info, std::string_view text);

int IndexOfProp(const TPersistent* object, std::string_view name);
int GetPropCount(const TPersistent* object);
std::string GetPropName(const TPersistent* object, int index);  // empty outside 0..count-1

TPersistent* GetObjectPropByName(TPersistent* object, std::string_view name);
TPersistent* GetObjectProp(TPersistent* object, const PropInfo* info);
bool SetObjectPropByName(TPersistent* object, std::string_view name, TPersistent* value);

std::string MethodToText(const MethodRef& method);  // "code;data"
MethodRef TextToMethod(std::string_view text);

} // namespace lhp::U_props
