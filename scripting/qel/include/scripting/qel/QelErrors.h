#pragma once
// The failures of the Qel language: a number and the Czech text of its table. Run-time errors of statements and
// variables are TRunTimeError (a TRY drops them, the program run reports them); the operators raise plain
// TLangError, which passes both; the compiler raises TCompilerError with the place of the fault.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace lhp {

// Both tables have 25 entries; a code outside 1..25 raises ERangeError("Range check error").
std::string_view qelRunTimeText(int code);
std::string_view qelCompilerText(int code);

namespace qel {
// The run-time codes used by the runtime.
inline constexpr int NotComputable = 1;      // "Nevyčíslitelný výraz"
inline constexpr int NotAVariable = 2;       // "Nevyjádřitelná proměnná"
inline constexpr int TypeMismatch = 3;       // "Typová neshoda"
inline constexpr int NotAnElement = 4;       // "Objekt není TElement"
inline constexpr int BadPropertyName = 5;    // "Špatné jméno property"
inline constexpr int InputNotElement = 8;    // "Input musí být prvek nikoliv hodnota"
inline constexpr int NoTool = 9;             // "Není zadaný žádný nástroj"
inline constexpr int NotBoolean = 10;        // "Není boolean"
inline constexpr int InternalError = 12;     // "Vnitřní chyba"
inline constexpr int BadCaseType = 13;       // "Špatný typ pro case"
inline constexpr int NotAnEntity = 14;       // "Objekt není TEntity"
inline constexpr int BadPropertyType = 15;   // "Nepoužitelný typ property"
inline constexpr int NestingTooDeep = 16;    // "Příliš hluboké vnoření volání"
} // namespace qel

class TLangError : public EFrameworkError {
public:
    explicit TLangError(int code);
    int32_t Code = 0;
    int32_t ErrorLine = -1;  // the source line, filled by the innermost debug statement the error passes

protected:
    TLangError(int code, std::string message);
};

class TRunTimeError : public TLangError {
public:
    explicit TRunTimeError(int code) : TLangError(code) {}
};

class TCompilerError : public TLangError {
public:
    // The entry `code` of the compiler table followed directly by `text`.
    TCompilerError(int code, std::string_view text, int column, int line);
    int32_t SourceLine = 0;
    int32_t SourceColumn = 0;
};

} // namespace lhp
