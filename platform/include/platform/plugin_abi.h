#pragma once
// The ABI tag a plug-in compiles in and the program compares: project version and compiler.
#include "platform/abi_version.h"

#define LHP_PLUGIN_ABI_TAG "lhp " LHP_ABI_VERSION " " __VERSION__
