#pragma once
// Canonical form of an operator tree for test expectations: fully parenthesised, upper-case operators, typed
// constants (5, 5.5, 's', NIL, $VAR for a shared variable), property paths as the parser stored them.
#include "framework/Operators.h"

#include <charconv>
#include <string>
#include <string_view>

namespace lhp::test {

inline std::string_view operatorWord(const TOperator& op)
{
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"TRovnoOperator", "="}, {"TRuzneOperator", "<>"}, {"TMensiOperator", "<"}, {"TVetsiOperator", ">"},
        {"TMensiRovnoOperator", "<="}, {"TVetsiRovnoOperator", ">="}, {"TPlusOperator", "+"},
        {"TMinusOperator", "-"}, {"TKratOperator", "*"}, {"TDelenoOperator", "/"}, {"TModOperator", "MOD"},
        {"TDivOperator", "DIV"}, {"TAndOperator", "AND"}, {"TOrOperator", "OR"}, {"TIsOperator", "IS"},
        {"TNotOperator", "NOT"}, {"TUnMinusOperator", "NEG"}, {"TClassIsOperator", "CLASS"},
        {"TIsAncestorOperator", "ANCESTOR"}, {"TPropExistsOperator", "EXISTSPROP"}, {"TRoundOperator", "ROUND"},
        {"TTruncOperator", "TRUNC"}, {"TCosOperator", "COS"}, {"TSinOperator", "SIN"},
        {"TArcTanOperator", "ARCTAN"}, {"TExpOperator", "EXP"}, {"TFracOperator", "FRAC"}, {"TLnOperator", "LN"},
        {"TSqrOperator", "SQR"}, {"TSqrtOperator", "SQRT"}, {"TOddOperator", "ODD"}, {"TAbsValOperator", "ABS"},
        {"TNaBooleanOperator", "TOBOOLEAN"}, {"TNaCharOperator", "TOCHAR"}, {"TNaByteOperator", "TOBYTE"},
        {"TNaFloatOperator", "TOFLOAT"}, {"TNaStringOperator", "TOSTRING"}, {"TNaIntegerOperator", "TOINTEGER"},
        {"TCondition", "CONDITION"},
    };
    if (auto* substr = as<TSubstrOperator>(&op)) {
        static constexpr std::string_view kModes[] = {"CONTAINSTEXT", "STARTSTEXT", "ENDSTEXT"};
        return kModes[substr->Mode % 3];
    }
    for (const auto& [cls, word] : kWords) {
        if (op.ClassName() == cls) {
            return word;
        }
    }
    return op.ClassName();
}

inline std::string printConstant(const TConstOperator& op)
{
    const TTypeElement* v = op.Constant();
    if (v == nullptr) {
        return "?";
    }
    if (op.IsVariable()) {
        return "$" + v->GetName();
    }
    switch (v->Typ()) {
    case TType::_String: return "'" + v->GetAsString() + "'";
    case TType::_Pointer: return v->GetAsPointer() == nullptr ? "NIL" : "PTR";
    case TType::_Float: {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, v->GetAsFloat());
        return std::string(buf, r.ptr);
    }
    default: return v->GetAsString();
    }
}

inline std::string printTree(const TOperator* op)
{
    if (op == nullptr) {
        return "?";
    }
    if (auto* c = as<TConstOperator>(op)) {
        return printConstant(*c);
    }
    if (auto* read = as<TReadPropOperator>(op)) {
        return read->Path();
    }
    std::string s = "(" + std::string(operatorWord(*op));
    for (const TOperator* operand : {op->FirstOperand(), op->SecondOperand()}) {
        if (operand != nullptr) {
            s += " " + printTree(operand);
        }
    }
    return s + ")";
}

} // namespace lhp::test
