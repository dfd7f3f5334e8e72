#pragma once
namespace lhp {
class TNebixClasses;
// Registers the classes of the data-entry screens' model in their fixed order.
void registerUiClasses(TNebixClasses& registry);
// Into the global registry, once per process.
void registerUiClasses();
} // namespace lhp
