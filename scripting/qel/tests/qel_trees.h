/*
 * Builds Qel run trees by hand: each helper allocates an operator, line or block with new and
 * attaches its operands through setters, so bigger trees are built by nesting calls. program()
 * creates the root block with its predefined variables, nested() and routine() add blocks that
 * share the outer block's stacks, and call() maps arguments to frame slots. sexpr walks an
 * operator tree recursively, choosing each node's form by runtime type tests and falling back to
 * the class name.
 */
#pragma once
// Hand-built Qel trees for tests and benchmarks: operators, variables, paths, tool calls, routine calls, blocks
// and statement lines, and a printer that shows an operator tree as an S-expression:
//   plus(var(3),1)  lt('a',"x")  prop(Value,child(N,prop(ObjectModel,var(0))))  call(Fakt,minus(var(0),1))
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "framework/TypeElements.h"
#include "scripting/qel/QelDebug.h"
#include "scripting/qel/QelOperators.h"
#include "scripting/qel/QelProgram.h"
#include "scripting/qel/QelVariables.h"

namespace lhp::qeltrees {

// The text of a run-time error as the runtime reports it.
inline std::string msgOf(int code) { return std::string(qelRunTimeText(code)); }

using Op = TQelOperator*;

// ---- constants -------------------------------------------------------------------------------------------------

inline TQelConst* constOf(TTypeElement* v)
{
    // Every constant helper below goes through here, so all constants are TQelConst operators that
    // hold a value element.
    auto* c = new TQelConst();
    c->SetConstValue(v);
    return c;
}
inline TQelConst* constant(int32_t v) { return constOf(TIntegerElement::CreateValue(v)); }
inline TQelConst* constant(double v) { return constOf(TFloatElement::CreateValue(v)); }
inline TQelConst* constant(bool v) { return constOf(TBooleanElement::CreateValue(v)); }
inline TQelConst* ch(char v) { return constOf(TCharElement::CreateValue(AnsiChar(v))); }
inline TQelConst* str(const std::string& v) { return constOf(TStringElement::CreateValue(v)); }
inline TQelConst* byteConst(uint8_t v) { return constOf(TByteElement::CreateValue(v)); }
inline TQelConst* pointer(TElement* e) { return constOf(TPointerElement::CreateValue(e)); }

// ---- operators -------------------------------------------------------------------------------------------------

template <class T> T* one(Op operand)
{
    auto* op = new T();
    op->SetOperand(operand);
    return op;
}
template <class T> T* two(Op l, Op r)
{
    auto* op = new T();
    op->SetOperand(l);
    op->SetRightOperand(r);
    return op;
}
// The trailing underscore in not_, and_ and or_ avoids the C++ alternative tokens not, and and or.
inline Op neg(Op a) { return one<TQelUnMinus>(a); }
inline Op not_(Op a) { return one<TQelNot>(a); }
inline Op plus(Op l, Op r) { return two<TQelPlus>(l, r); }
inline Op minus(Op l, Op r) { return two<TQelMinus>(l, r); }
inline Op times(Op l, Op r) { return two<TQelKrat>(l, r); }
inline Op divide(Op l, Op r) { return two<TQelDeleno>(l, r); }
inline Op div(Op l, Op r) { return two<TQelDiv>(l, r); }
inline Op mod(Op l, Op r) { return two<TQelMod>(l, r); }
inline Op and_(Op l, Op r) { return two<TQelAnd>(l, r); }
inline Op or_(Op l, Op r) { return two<TQelOr>(l, r); }
inline Op eq(Op l, Op r) { return two<TQelRovno>(l, r); }
inline Op ne(Op l, Op r) { return two<TQelRuzne>(l, r); }
inline Op lt(Op l, Op r) { return two<TQelMensi>(l, r); }
inline Op gt(Op l, Op r) { return two<TQelVetsi>(l, r); }
inline Op le(Op l, Op r) { return two<TQelMensiRovno>(l, r); }
inline Op ge(Op l, Op r) { return two<TQelVetsiRovno>(l, r); }

// ---- variables and paths ---------------------------------------------------------------------------------------

inline TNormalVariable* var(TQelBlock* block, int index)
{
    // var and ref set the same two fields; they differ only in the operator class, which sexpr
    // prints as var(n) or ref(n).
    auto* v = new TNormalVariable();
    v->Block = block;
    v->VarIndex = index;
    return v;
}
inline TCalledVariable* ref(TQelBlock* block, int index)
{
    auto* v = new TCalledVariable();
    v->Block = block;
    v->VarIndex = index;
    return v;
}
inline TPropVariable* prop(const std::string& name, Op object)
{
    auto* v = new TPropVariable();
    v->PropertyName = name;
    v->SetObjectOperator(object);
    return v;
}
inline TElementOperator* child(const std::string& name, Op path)
{
    auto* op = new TElementOperator();
    op->ElementName = name;
    op->SetOperand(path);
    return op;
}
inline TOwnerOperator* owner(const std::string& name, Op path)
{
    auto* op = new TOwnerOperator();
    op->ElementName = name;
    op->SetOperand(path);
    return op;
}
// The position is given first and the path second, the same order in which sexpr prints
// at(position,path).
inline TElementByNumberOperator* at(Op position, Op path)
{
    auto* op = new TElementByNumberOperator();
    op->SetPositionIndex(position);
    op->SetOperand(path);
    return op;
}
inline TOwnerByNumberOperator* ownerAt(Op position, Op path)
{
    auto* op = new TOwnerByNumberOperator();
    op->SetPositionIndex(position);
    op->SetOperand(path);
    return op;
}
// A tool call: the tool class, the input (may be none) and (property index from 1, value) pairs.
inline TToolOperator* tool(const ClassInfo* cls, Op input, std::initializer_list<std::pair<int, Op>> inputs = {})
{
    auto* op = new TToolOperator();
    op->ToolClass = cls;
    op->SetOperand(input);
    // Inputs are added in list order. The indices count from 1, which is why the printer looks up
    // prop(PropIndex - 1).
    for (const auto& [index, value] : inputs) {
        op->AddInput(index, value);
    }
    return op;
}

// An argument of a call: a value, or a reference to a caller's variable (a VAR parameter).
struct Arg {
    // val sets only value and byRef sets only reference; call tells them apart by checking
    // reference.
    Op value = nullptr;
    TVariable* reference = nullptr;
};
inline Arg val(Op v) { return Arg{v, nullptr}; }
inline Arg byRef(TVariable* v) { return Arg{nullptr, v}; }

// A call of `proc`; arguments bind to slots 0, 1, ... of its frame in order, except that a function's RESULT slot
// (index Calls) is skipped.
inline TProcCaller* call(TQelProc* proc, std::initializer_list<Arg> args)
{
    auto* c = new TProcCaller();
    c->SetProcedure(proc);
    int index = 0;
    for (const Arg& a : args) {
        // For a function with Calls = 1, the arguments a and b go to slots 0 and 2, skipping the
        // RESULT slot at 1.
        if (as<TQelFunc>(proc) != nullptr && index == proc->Calls) {
            ++index;
        }
        if (a.reference != nullptr) {
            // A reference is passed as a pointer constant to the variable operator itself; sexpr
            // unwraps it to print the variable instead of "@name".
            TParametr* p = c->AddParameter(index, pointer(a.reference));
            p->NextElement(a.reference);  // the parameter owns the variable operator it refers to
        } else {
            c->AddParameter(index, a.value);
        }
        ++index;
    }
    return c;
}

// ---- blocks and lines ------------------------------------------------------------------------------------------

// A program with WORLD, MAINTOOL and ACTIVEELEMENT (debug: the debug classes with names).
template <class P = TQelProgram> P* program()
{
    auto* p = new P();
    p->SetName("PROGRAM");
    // The three predefined pointers take slots 0, 1 and 2 in this order, so user variables start
    // at index 3.
    p->AddVar(TType::_Pointer, "TELEMENT", "WORLD");
    p->AddVar(TType::_Pointer, "TTOOL", "MAINTOOL");
    p->AddVar(TType::_Pointer, "TELEMENT", "ACTIVEELEMENT");
    return p;
}

// A nested block or routine sharing the stacks of `outer`.
template <class B> B* nested(TQelBlock* outer, const std::string& name = {})
{
    auto* b = new B();
    if (!name.empty()) {
        b->SetName(name);
    }
    // The nested block shares the outer block's stack. The name stack is copied only when the
    // outer block has one, as the debug classes do.
    b->SetStack(outer->Stack());
    if (TStringListElement* names = outer->NameStack()) {
        b->SetNameStack(names);
    }
    return b;
}
// A routine declared in `scope` (which owns it).
template <class P> P* routine(TQelProc* scope, const std::string& name, int calls = 0)
{
    P* p = nested<P>(scope, name);
    // Calls is set before the routine is added to its scope.
    p->Calls = calls;
    scope->AddSubProcedure(p);
    return p;
}

template <class L = TAssignLine> L* assign(TVariable* target, Op e)
{
    auto* l = new L();
    l->SetTarget(target);
    l->SetExpression(e);
    return l;
}
template <class L = TExprLine> L* exprLine(Op e)
{
    auto* l = new L();
    l->SetExpression(e);
    return l;
}
template <class L = TIfLine> L* ifLine(Op c, TQelLine* thenLine, TQelLine* elseLine = nullptr)
{
    auto* l = new L();
    l->SetCondition(c);
    l->SetThenLine(thenLine);
    l->SetElseLine(elseLine);
    return l;
}
template <class L = TForLine> L* forLine(TVariable* v, Op from, Op to, TQelLine* body, bool ascending = true)
{
    auto* l = new L();
    l->SetVariable(v);
    l->SetStartValue(from);
    l->SetEndValue(to);
    l->SetBody(body);
    // The direction is stored as 1 for TO and 0 for DOWNTO.
    l->Ascending = ascending ? 1 : 0;
    return l;
}
template <class L = TWhileLine> L* whileLine(Op c, TQelLine* body)
{
    auto* l = new L();
    l->SetFExpression(c);
    l->SetFBlock(body);
    return l;
}
inline TQelBlock* lines(TQelBlock* b, std::initializer_list<TQelLine*> ls)
{
    for (TQelLine* l : ls) {
        b->AddLine(l);
    }
    return b;
}

// ---- the printer -----------------------------------------------------------------------------------------------

inline std::string sexpr(TQelOperator* op);

inline std::string valueText(const TTypeElement* v)
{
    // A missing value prints as "none", as a missing operator does in sexpr.
    if (v == nullptr) {
        return "none";
    }
    switch (v->Typ()) {
    case TType::_Boolean:
        return v->GetAsBoolean() ? "TRUE" : "FALSE";
    case TType::_Char:
        return "'" + v->GetAsString() + "'";
    case TType::_String:
        return "\"" + v->GetAsString() + "\"";
    case TType::_Float: {
        char buffer[32];
        // "%.15g" prints an integral float without a point, so ".0" is added: 2.0 prints as "2.0",
        // while 2.5 stays "2.5".
        std::snprintf(buffer, sizeof buffer, "%.15g", v->GetAsFloat());
        std::string s = buffer;
        if (s.find_first_of(".,E") == std::string::npos) {
            s += ".0";
        }
        return s;
    }
    case TType::_Pointer: {
        const TElement* e = v->GetAsPointer();
        // A pointer prints as "@" followed by the target element's name, or "nil" when there is no
        // target.
        return e != nullptr ? "@" + e->GetName() : "nil";
    }
    default:
        return v->GetAsString();
    }
}

inline std::string sexprTwo(const char* name, TQelPtrOperator* op, TQelOperator* right)
{
    return std::string(name) + "(" + sexpr(op->Operand()) + "," + sexpr(right) + ")";
}

inline std::string sexpr(TQelOperator* op)
{
    if (op == nullptr) {
        return "none";
    }
    // The type tests run in this order and the first match decides the form, so TCalledVariable is
    // tested before TNormalVariable, owner before child and ownerAt before at.
    if (auto* c = as<TQelConst>(op)) {
        return valueText(c->ConstValue());
    }
    if (auto* v = as<TCalledVariable>(op)) {
        return "ref(" + std::to_string(v->VarIndex) + ")";
    }
    if (auto* v = as<TNormalVariable>(op)) {
        return "var(" + std::to_string(v->VarIndex) + ")";
    }
    if (auto* v = as<TPropVariable>(op)) {
        return "prop(" + v->PropertyName + "," + sexpr(v->ObjectOperator()) + ")";
    }
    if (auto* o = as<TOwnerOperator>(op)) {
        return "owner(" + o->ElementName + "," + sexpr(o->Operand()) + ")";
    }
    if (auto* o = as<TElementOperator>(op)) {
        return "child(" + o->ElementName + "," + sexpr(o->Operand()) + ")";
    }
    if (auto* o = as<TOwnerByNumberOperator>(op)) {
        return "ownerAt(" + sexpr(o->PositionIndex()) + "," + sexpr(o->Operand()) + ")";
    }
    if (auto* o = as<TElementByNumberOperator>(op)) {
        return "at(" + sexpr(o->PositionIndex()) + "," + sexpr(o->Operand()) + ")";
    }
    if (auto* t = as<TToolOperator>(op)) {
        std::string s = "tool(" + std::string(t->ToolClass != nullptr ? t->ToolClass->name() : "none") + "," +
                        sexpr(t->Operand());
        const int n = t->InputInfos()->Count();
        for (int i = 0; i < n; ++i) {
            TToolInputInfo* info = t->InputInfo(i);
            // A tool input is labeled with its property's name; when the class or the property is
            // missing, its 1-based number is printed instead.
            const PropInfo* p = t->ToolClass != nullptr ? t->ToolClass->prop(info->PropIndex - 1) : nullptr;
            s += "," + (p != nullptr ? p->name : std::to_string(info->PropIndex)) + "=" + sexpr(info->Operator());
        }
        return s + ")";
    }
    if (auto* c = as<TProcCaller>(op)) {
        std::string s = "call(" + (c->Procedure() != nullptr ? c->Procedure()->GetName() : std::string("none"));
        const int n = c->Parameters()->Count();
        for (int i = 0; i < n; ++i) {
            auto* p = as<TParametr>(c->Parameters()->GetElement(i));
            auto* k = as<TQelConst>(p->Operator());
            // A by-reference parameter is a constant pointing to a TVariable, which prints as that
            // variable (for example ref(0)); any other parameter prints its operator.
            TElement* target = k != nullptr && k->ConstValue() != nullptr ? k->ConstValue()->GetAsPointer() : nullptr;
            s += "," + (as<TVariable>(target) != nullptr ? sexpr(static_cast<TVariable*>(target)) : sexpr(p->Operator()));
        }
        return s + ")";
    }
    if (auto* o = as<TQelUnMinus>(op)) {
        return "neg(" + sexpr(o->Operand()) + ")";
    }
    if (auto* o = as<TQelNot>(op)) {
        return "not(" + sexpr(o->Operand()) + ")";
    }
    // Binary operators are matched by their exact class info, so a class not in this table falls
    // through to its class name.
    static const std::vector<std::pair<const ClassInfo*, const char*>> names = {
        {&TQelPlus::staticClassInfo(), "plus"},         {&TQelMinus::staticClassInfo(), "minus"},
        {&TQelKrat::staticClassInfo(), "times"},        {&TQelDeleno::staticClassInfo(), "divide"},
        {&TQelDiv::staticClassInfo(), "div"},           {&TQelMod::staticClassInfo(), "mod"},
        {&TQelOr::staticClassInfo(), "or"},             {&TQelAnd::staticClassInfo(), "and"},
        {&TQelRovno::staticClassInfo(), "eq"},          {&TQelRuzne::staticClassInfo(), "ne"},
        {&TQelMensi::staticClassInfo(), "lt"},          {&TQelVetsi::staticClassInfo(), "gt"},
        {&TQelMensiRovno::staticClassInfo(), "le"},     {&TQelVetsiRovno::staticClassInfo(), "ge"},
    };
    if (auto* t = as<TQelTwoPtrOperator>(op)) {
        for (const auto& [cls, name] : names) {
            if (&t->classInfo() == cls) {
                return sexprTwo(name, t, t->RightOperand());
            }
        }
    }
    // Any operator without a form of its own prints as its class name.
    return std::string(op->ClassName());
}

} // namespace lhp::qeltrees
