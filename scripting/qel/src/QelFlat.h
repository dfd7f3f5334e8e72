#pragma once
// The flat run form of Qel programs: each block's lines translated once into small nodes that evaluate scalars
// without value elements, with the nesting guards checked against a precomputed level instead of counted. Routines
// whose variables are all scalars and whose bodies translate whole run with their frame in native slots. Whatever
// the translation does not know is handed to the tree walk with the nesting count it would have had.
#include "scripting/qel/QelProgram.h"

namespace lhp::qelflat {

// Runs a block's flat lines; false (nothing run) when the block's line count is not the one translated.
bool runBody(Body& body, TQelBlock& block, int lineCount);

// Makes the flat form of a program's blocks and attaches it to them.
Store* translate(TQelProgram& program);
uint64_t storeGeneration(const Store& store);

// Every frame of a program was freed (its stack emptied): flat lines still running look their slots up again.
void framesFreed();

} // namespace lhp::qelflat
