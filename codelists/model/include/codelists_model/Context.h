#pragma once
// What the code lists share program-wide: the one table session, the MZD tables and the volume tables. The
// program makes one at start; tests make their own and install it for a scope. Without one installed a default
// serves (its own session, the built-in MZD table, no volume tables).
#include "codelists/ult.h"
#include "codelists/vrattab.h"
#include "tables/session.h"

#include <cstdint>

namespace lhp::codelists {

// The lower limits of the numbers designating non-forest land, other land and the remaining areas; 0 until read.
struct NumberingLimits {
    int32_t bezlesi = 0;
    int32_t jine = 0;
    int32_t ostatni = 0;
};

class CodeListContext {
public:
    CodeListContext();
    ~CodeListContext();
    CodeListContext(const CodeListContext&) = delete;
    CodeListContext& operator=(const CodeListContext&) = delete;

    tables::TableSession& session() { return session_; }
    vrattab::MzdTables& mzd() { return mzd_; }
    UObjemULT::UltTables& ult() { return ult_; }
    NumberingLimits& limits() { return limits_; }

private:
    tables::TableSession session_;
    vrattab::MzdTables mzd_;
    UObjemULT::UltTables ult_;
    NumberingLimits limits_;
};

CodeListContext& context();

class ScopedCodeListContext {
public:
    explicit ScopedCodeListContext(CodeListContext& context);
    ~ScopedCodeListContext();
    ScopedCodeListContext(const ScopedCodeListContext&) = delete;
    ScopedCodeListContext& operator=(const ScopedCodeListContext&) = delete;

private:
    CodeListContext* previous_;
};

} // namespace lhp::codelists
