/*
 * Holds one process-wide pointer to the installed CodeListContext. context() returns it, or a
 * fallback made on first use when none is installed. ScopedCodeListContext installs one and
 * restores the previous one on destruction, so scopes must end in reverse order.
 */
#include "codelists_model/Context.h"

namespace lhp::codelists {

namespace {
CodeListContext*& installed()
{
    static CodeListContext* current = nullptr;
    return current;
}
} // namespace

CodeListContext::CodeListContext() = default;
CodeListContext::~CodeListContext() = default;

CodeListContext& context()
{
    if (CodeListContext* c = installed()) return *c;
    static CodeListContext fallback;
    return fallback;
}

ScopedCodeListContext::ScopedCodeListContext(CodeListContext& context) : previous_(installed())
{
    installed() = &context;
}

ScopedCodeListContext::~ScopedCodeListContext() { installed() = previous_; }

} // namespace lhp::codelists
