/*
 * Counts live ComboWritingScope objects, so comboIsWriting() is true while at least one scope is
 * open, nested ones included.
 */
#include "codelists_model/ComboWriting.h"

namespace lhp::codelists {

namespace {
int writingDepth = 0;
}

bool comboIsWriting() { return writingDepth > 0; }

ComboWritingScope::ComboWritingScope() { ++writingDepth; }

ComboWritingScope::~ComboWritingScope() { --writingDepth; }

} // namespace lhp::codelists
