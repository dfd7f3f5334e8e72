/*
 * Parses QEL expressions by recursive descent into TQelOperator trees. The chain runs expression,
 * simple expression, term, factor and path, and each level is a compiler whose sub-compilers are
 * children run through RunAs. A relation may appear at most once in an expression, while adding
 * and multiplying operators fold to the left. Each nested construct creates a Level, so deep
 * nesting fails with error 22. A new operator node must report a type through HasType, or
 * compilation fails with error 8. Paths build element, owner, index, property and tool steps on
 * top of a starting value, and tool and routine calls check their arguments against the tool's
 * properties or the routine's parameters.
 */
#include "scripting/qel/QelExprCompilers.h"

#include <charconv>
#include <cstring>

#include "framework/E_Class.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"

namespace lhp {

using namespace lhp::literals;
using namespace lhp::qeltok;

namespace {

TQelConst* constOf(TTypeElement* v)
{
    // Wraps a value element in a constant operator for the tree.
    auto* c = new TQelConst();
    c->SetConstValue(v);
    return c;
}

template <class T> TQelTwoPtrOperator* binary()
{
    return new T();
}

// The operator of a token at the level, or none.
TQelTwoPtrOperator* relationOf(int code)
{
    switch (code) {
    case Equal: return binary<TQelRovno>();
    case Less: return binary<TQelMensi>();
    case Greater: return binary<TQelVetsi>();
    case LessEqual: return binary<TQelMensiRovno>();
    case GreaterEqual: return binary<TQelVetsiRovno>();
    case NotEqual: return binary<TQelRuzne>();
    default: return nullptr;
    }
}

TQelTwoPtrOperator* addingOf(int code)
{
    // Returns nullptr for any token other than these, which is how FoldLeft knows the chain has
    // ended.
    switch (code) {
    case Or: return binary<TQelOr>();
    case Plus: return binary<TQelPlus>();
    case Minus: return binary<TQelMinus>();
    default: return nullptr;
    }
}

TQelTwoPtrOperator* multiplyingOf(int code)
{
    switch (code) {
    case And: return binary<TQelAnd>();
    case Mod: return binary<TQelMod>();
    case Div: return binary<TQelDiv>();
    case Star: return binary<TQelKrat>();
    case Slash: return binary<TQelDeleno>();
    default: return nullptr;
    }
}

// Drops the first and last characters, so 'ab' becomes ab.
std::string unquoted(const std::string& literal) { return literal.substr(1, literal.size() - 2); }

} // namespace

// ---- expression ---------------------------------------------------------------------------------------------------

TSimpleExpCompiler* TExpressionCompiler::SimpleExpCompiler() { return Sub(simple_); }
void TExpressionCompiler::SetSimpleExpCompiler(TSimpleExpCompiler* c) { ReplaceSub(simple_, c); }

void TExpressionCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    QelPart<TQelOperator> left(RunAs<TQelOperator>(SimpleExpCompiler()));
    std::string text;
    // Allows only one relation: in a = b = c, parsing stops after a = b and leaves = c to the
    // caller.
    const int code = NextToken(text);
    QelPart<TQelTwoPtrOperator> op(relationOf(code));
    if (!op) {
        // Returns the token so that the caller sees it.
        PutBack();
        SetResult(left.release());
        return;
    }
    op->SetOperand(left.release());
    op->SetRightOperand(RunAs<TQelOperator>(SimpleExpCompiler()));
    if (!op->HasType()) {
        FailAtScan(8);
    }
    SetResult(op.release());
}

// Builds a left-leaning tree, so 1 - 2 - 3 becomes (1 - 2) - 3 = -4. The operand compiler is rerun
// for each right-hand side.
template <class OperatorOf, class Operand>
TQelOperator* TCompiler::FoldLeft(TQelOperator* first, OperatorOf operatorOf, Operand* operand)
{
    QelPart<TQelOperator> result(first);
    std::vector<std::unique_ptr<Level>> chain;
    std::string text;
    for (;;) {
        QelPart<TQelTwoPtrOperator> op(operatorOf(NextToken(text)));
        if (!op) {
            PutBack();
            break;
        }
        // Each operator adds a Level that is held in chain until the function returns, so a long
        // chain of operators counts against the depth limit.
        chain.push_back(std::make_unique<Level>(*this));
        op->SetOperand(result.release());
        result.reset(op.release());
        static_cast<TQelTwoPtrOperator*>(result.get())->SetRightOperand(RunAs<TQelOperator>(operand));
        if (!result->HasType()) {
            FailAtScan(8);
        }
    }
    return result.release();
}

// ---- simple expression -------------------------------------------------------------------------------------------

TTermCompiler* TSimpleExpCompiler::TermCompiler() { return Sub(term_); }
void TSimpleExpCompiler::SetTermCompiler(TTermCompiler* c) { ReplaceSub(term_, c); }

void TSimpleExpCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    int code = NextToken(text);
    // A leading plus is consumed and dropped, while a leading minus wraps only the first term.
    const bool negative = code == Minus;
    if (code != Plus && code != Minus) {
        PutBack();
    }
    QelPart<TQelOperator> result;
    {
        // The Level exists only for a minus, and the inner block ends it once the first term is
        // parsed.
        std::unique_ptr<Level> sign = negative ? std::make_unique<Level>(*this) : nullptr;
        result.reset(RunAs<TQelOperator>(TermCompiler()));
    }
    // The sign belongs to the first term only, so -2 + 3 is 1.
    if (negative) {
        auto* neg = new TQelUnMinus();
        neg->SetOperand(result.release());
        result.reset(neg);
        if (!neg->HasType()) {
            FailAtScan(8);
        }
    }
    result.reset(FoldLeft(result.release(), addingOf, TermCompiler()));
    if (!result->HasType()) {
        FailAtScan(8);
    }
    SetResult(result.release());
}

// ---- term --------------------------------------------------------------------------------------------------------

TFactorCompiler* TTermCompiler::FactorCompiler() { return Sub(factor_); }
void TTermCompiler::SetFactorCompiler(TFactorCompiler* c) { ReplaceSub(factor_, c); }

void TTermCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    // Multiplying operators fold left over factors, so 8 / 2 * 2 becomes (8 / 2) * 2 = 8.
    SetResult(FoldLeft(RunAs<TQelOperator>(FactorCompiler()), multiplyingOf, FactorCompiler()));
}

// ---- factor ------------------------------------------------------------------------------------------------------

TExpressionCompiler* TFactorCompiler::ExpressionCompiler() { return Sub(expression_); }
void TFactorCompiler::SetExpressionCompiler(TExpressionCompiler* c) { ReplaceSub(expression_, c); }
TPathCompiler* TFactorCompiler::PathCompiler() { return Sub(path_); }
void TFactorCompiler::SetPathCompiler(TPathCompiler* c) { ReplaceSub(path_, c); }

void TFactorCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    SetResult(Factor());
}

TQelOperator* TFactorCompiler::Factor()
{
    std::string text;
    const int code = NextToken(text);
    switch (code) {
    case Not: {
        // Not takes a single factor, so not a = b parses as (not a) = b.
        Level level(*this);
        QelPart<TQelNot> op(new TQelNot());
        op->SetOperand(Factor());
        if (!op->HasType()) {
            FailAtScan(8);
        }
        return op.release();
    }
    case True:
    case False:
        return constOf(TBooleanElement::CreateValue(code == True));
    case IntegerLiteral: {
        int64_t v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        // Reads into 64 bits so that values above INT32_MAX can be detected. For example,
        // 2147483648 fails with error 1.
        if (r.ec != std::errc() || v > INT32_MAX) {
            FailAtToken(1, "celé číslo"_cz);
        }
        return constOf(TIntegerElement::CreateValue(static_cast<int32_t>(v)));
    }
    case FloatLiteral: {
        double v = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
        if (r.ec == std::errc::result_out_of_range) {
            // Below the smallest double is zero; beyond the largest is no number.
            const std::size_t e = text.find_first_of("eE");
            // Only an exponent with a minus sign counts as underflow: 1e-400 becomes 0 while 1e400
            // fails with error 3.
            if (e == std::string::npos || e + 1 >= text.size() || text[e + 1] != '-') {
                FailAtToken(3);
            }
            v = 0;
        } else if (r.ec != std::errc()) {
            FailAtToken(3);
        }
        return constOf(TFloatElement::CreateValue(v));
    }
    case StringLiteral: {
        const std::string inner = unquoted(text);
        // A single-quoted literal of at most three characters becomes a Char: 'a' gives a and ''
        // gives '\0'. All other literals become strings.
        if (text[0] == '\'' && text.size() <= 3) {
            return constOf(TCharElement::CreateValue(AnsiChar(inner.empty() ? '\0' : inner[0])));
        }
        return constOf(TStringElement::CreateValue(inner));
    }
    case LParen: {
        Level level(*this);
        QelPart<TQelOperator> e(RunAs<TQelOperator>(ExpressionCompiler()));
        // Parentheses must be closed right after the inner expression.
        if (NextToken(text) != RParen) {
            FailAtScan(1, ")");
        }
        return e.release();
    }
    case Nil:
    case Dot:
    case LBracket:
    case ElementDivider:
    case OwnerDivider:
    case Identifier:
        // Gives the token back so that the path compiler reads the path from its first token.
        PutBack();
        return RunAs<TQelOperator>(PathCompiler());
    default:
        // FailAtToken always throws, so control never reaches the end of the function.
        FailAtToken(3);
    }
}

// ---- path --------------------------------------------------------------------------------------------------------

TToolCompiler* TPathCompiler::ToolCompiler() { return Sub(tool_); }
void TPathCompiler::SetToolCompiler(TToolCompiler* c) { ReplaceSub(tool_, c); }
TFuncCallerCompiler* TPathCompiler::CallCompiler() { return Sub(call_); }
void TPathCompiler::SetCallCompiler(TFuncCallerCompiler* c) { ReplaceSub(call_, c); }
TTermCompiler* TPathCompiler::TermCompiler() { return Sub(term_); }
void TPathCompiler::SetTermCompiler(TTermCompiler* c) { ReplaceSub(term_, c); }

namespace {

TNormalVariable* activeElement(TCompiler& c)
{
    auto* v = new TNormalVariable();
    // Refers to slot 2 of the bottom block. This is the implicit start of paths that begin with a
    // step token or with a bare name.
    v->Block = c.BlockAt(0)->Block.get();
    v->VarIndex = 2;
    return v;
}

} // namespace

TQelOperator* TPathCompiler::NameStep(TQelOperator* pathSoFar, int step)
{
    QelPart<TQelOperator> path(pathSoFar);
    TPreCompiler* s = Scanner();
    const int32_t nameLine = s->GetLine();
    const int32_t namePos = s->Pos;
    const std::string_view what = step == Dot ? "název property"_cz : "jméno prvku"_cz;
    std::string text;
    const int code = NextToken(text);
    // The name must begin exactly where the scanner stood after the step token, so no blank may
    // follow the step. The name is an identifier or a quoted string with at least one character
    // between the quotes.
    if (s->RealLine() != nameLine || s->RealPos() != namePos || (code != Identifier && code != StringLiteral) ||
        (code == StringLiteral && text.size() <= 2)) {
        FailAt(1, what, nameLine, namePos);
    }
    const std::string name = code == Identifier ? text : unquoted(text);
    if (step == Dot) {
        // A tool call when "(" follows, blanks allowed (the tool compiler then wants it right after the name);
        // otherwise the scanner goes back to just after the name, so the next step is seen there.
        const int32_t afterLine = s->GetLine();
        const int32_t afterPos = s->Pos;
        std::string next;
        if (NextToken(next) == LParen) {
            // Rewinds to the name so that the tool compiler reads the name itself.
            RewindTo(nameLine, namePos);
            QelPart<TToolOperator> tool(RunAs<TToolOperator>(ToolCompiler()));
            tool->SetOperand(path.release());
            return tool.release();
        }
        RewindTo(afterLine, afterPos);
        auto* prop = new TPropVariable();
        prop->PropertyName = name;
        prop->SetObjectOperator(path.release());
        return prop;
    }
    // A dot step is handled above. OwnerDivider gives an owner lookup, and any other step gives an
    // element lookup by name.
    TElementOperator* op = step == OwnerDivider ? new TOwnerOperator() : new TElementOperator();
    op->ElementName = name;
    op->SetOperand(path.release());
    return op;
}

void TPathCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    TPreCompiler* s = Scanner();
    std::string text;
    int code = NextToken(text);
    int32_t line = 0;
    int32_t pos = 0;
    SaveTokenPosition(line, pos);
    QelPart<TQelOperator> path;
    bool checkStart = false;
    switch (code) {
    case Nil:
        path.reset(constOf(TPointerElement::CreateValue(nullptr)));
        checkStart = true;
        break;
    case Dot:
    case LBracket:
    case ElementDivider:
    case OwnerDivider:
    case OwnerBracket:
        path.reset(activeElement(*this));
        // Rewinds so that the step loop below reads the leading step token.
        RewindTo(line, pos);
        break;
    case Identifier: {
        const bool paren = PeekChar() == '(';
        // A declared routine followed by "(" becomes a call. If "(" follows but no routine is
        // declared, variable lookup is skipped and the name becomes a tool call on the active
        // element.
        if (paren && IsRoutineDeclared(text)) {
            PutBack();
            path.reset(RunAs<TQelOperator>(CallCompiler()));
            checkStart = true;
        } else if (TNormalVariable* v = paren ? nullptr : FindVariable(text)) {
            path.reset(v);
            checkStart = true;
        } else {
            RewindTo(line, pos);
            path.reset(NameStep(activeElement(*this), Dot));
        }
        break;
    }
    default:
        FailAtToken(3);
    }
    for (;;) {
        const char c = PeekChar();
        // Only the first character of each divider is compared here. The full token is then
        // checked, and it is put back if it is not a step.
        if (c == '\0' || (c != '.' && c != '[' && c != s->ElementDivider()[0] && c != s->OwnerDivider()[0])) {
            break;
        }
        code = NextToken(text);
        if (code != Dot && code != LBracket && code != OwnerBracket && code != ElementDivider &&
            code != OwnerDivider) {
            PutBack();
            break;
        }
        // Only nil, call and variable starts are checked, once, at the first step: the start must
        // possibly be a pointer or _Other, or error 9 follows. Paths that start at the active
        // element skip this check.
        if (checkStart) {
            checkStart = false;
            if (!qelMayBe(path.get(), {TType::_Pointer, TType::_Other})) {
                FailAtToken(9);
            }
        }
        if (code == LBracket || code == OwnerBracket) {
            Level level(*this);
            // The index is a term, so a[i * 2] parses but a[i + 1] fails with error 1 expecting
            // "]" unless it is written in parentheses.
            QelPart<TQelOperator> index(RunAs<TQelOperator>(TermCompiler()));
            if (!qelMayBe(index.get(), {TType::_Integer, TType::_Byte})) {
                FailAtToken(8);
            }
            if (NextToken(text) != RBracket) {
                FailAtScan(1, "]");
            }
            TElementByNumberOperator* op =
                code == OwnerBracket ? new TOwnerByNumberOperator() : new TElementByNumberOperator();
            op->SetOperand(path.release());
            op->SetPositionIndex(index.release());
            path.reset(op);
        } else {
            path.reset(NameStep(path.release(), code));
        }
    }
    SetResult(path.release());
}

// ---- with expression, tool call, routine call --------------------------------------------------------------------

TExpressionCompiler* TWithExprCompiler::ExpressionCompiler() { return Sub(expression_); }
void TWithExprCompiler::SetExpressionCompiler(TExpressionCompiler* c) { ReplaceSub(expression_, c); }

void TToolCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    int code = NextToken(text);
    // The tool name is an identifier or a quoted string. The T prefix is added, and the class must
    // inherit from TTool, or error 13 follows.
    if (code != Identifier && code != StringLiteral) {
        FailAtToken(3);
    }
    std::string name = code == Identifier ? text : unquoted(text);
    if (name.empty()) {
        FailAtToken(1, "název nástoje"_cz);
    }
    U_string::AddTPrefix(name);
    const ClassInfo* cls = E_Class::FindElementClass(name);
    if (cls == nullptr || !cls->inheritsFrom(&TTool::staticClassInfo())) {
        FailAtToken(13);
    }
    QelPart<TToolOperator> tool(new TToolOperator());
    tool->ToolClass = cls;
    if (PeekChar() != '(') {
        FailAtScan(1, "(");
    }
    NextToken(text);
    Level level(*this);
    // An empty argument list is allowed.
    if (NextToken(text) == RParen) {
        SetResult(tool.release());
        return;
    }
    PutBack();
    int positional = 0;
    // One flag per property index, so each property can be given at most once (error 12).
    std::vector<bool> used(static_cast<std::size_t>(cls->propCount()) + 1, false);
    for (;;) {
        code = NextToken(text);
        int32_t line = 0;
        int32_t pos = 0;
        SaveTokenPosition(line, pos);
        // An empty argument, as in a leading comma or ",,", fails with error 1.
        if (code == Comma) {
            FailAtToken(1, "název property"_cz);
        }
        std::string prop;
        bool named = false;
        if (code == Identifier) {
            std::string next;
            // An identifier followed by a colon names a property. Otherwise the scanner is rewound
            // so that the identifier is read again as the start of the expression.
            named = NextToken(next) == Colon;
            if (named) {
                prop = text;
            }
        }
        if (!named) {
            RewindTo(line, pos);
            // A new probe instance is created for each positional argument only to ask for its
            // argument name. The counter advances only for unnamed arguments, so in Tool(a, x: b,
            // c) the arguments a and c take positions 0 and 1.
            QelPart<TElement> probe(static_cast<TElement*>(cls->create()));
            auto* probeTool = as<TTool>(probe.get());
            prop = probeTool != nullptr ? probeTool->GetArgName(positional) : std::string();
            ++positional;
        }
        // An empty or unknown property name fails with error 14 at the argument's start.
        const int index = prop.empty() ? -1 : cls->indexOfProp(prop);
        if (index < 0) {
            FailAt(14, {}, line, pos);
        }
        if (used[static_cast<std::size_t>(index)]) {
            FailAt(12, {}, line, pos);
        }
        used[static_cast<std::size_t>(index)] = true;
        // Inputs are numbered from property index + 1.
        tool->AddInput(index + 1, RunAs<TQelOperator>(ExpressionCompiler()));
        code = NextToken(text);
        if (code == RParen) {
            break;
        }
        if (code != Comma) {
            FailAtToken(1, ",");
        }
    }
    SetResult(tool.release());
}

namespace {

// The argument rule of a value parameter of type t.
bool valueArgumentFits(TQelOperator* arg, TType t)
{
    // An argument whose possible types include _Other passes for every parameter type listed here.
    // Float accepts integer and byte, integer accepts byte, and string accepts char.
    switch (t) {
    case TType::_Boolean: return qelMayBe(arg, {TType::_Boolean, TType::_Other});
    case TType::_Char: return qelMayBe(arg, {TType::_Char, TType::_Other});
    case TType::_Float: return qelMayBe(arg, {TType::_Float, TType::_Integer, TType::_Byte, TType::_Other});
    case TType::_String: return qelMayBe(arg, {TType::_String, TType::_Char, TType::_Other});
    case TType::_Integer: return qelMayBe(arg, {TType::_Integer, TType::_Byte, TType::_Other});
    case TType::_Pointer: return qelMayBe(arg, {TType::_Pointer, TType::_Other});
    default: return false;
    }
}

bool referenceArgumentFits(TNormalVariable* v, const TVarCompileInfo& p)
{
    // Stricter than the value rules because it compares the variable's declared type. Float
    // accepts an integer variable, string accepts a char variable, and a pointer's class must
    // inherit from the parameter's class.
    const TType declared = v->GetType();
    switch (p.Type) {
    case TType::_Boolean: return declared == TType::_Boolean;
    case TType::_Char: return declared == TType::_Char;
    case TType::_Float: return declared == TType::_Float || declared == TType::_Integer;
    case TType::_String: return declared == TType::_String || declared == TType::_Char;
    case TType::_Integer: return declared == TType::_Integer;
    case TType::_Pointer: {
        if (declared != TType::_Pointer) {
            return false;
        }
        const ClassInfo* have = E_Class::FindElementClass(v->GetTypeName());
        const ClassInfo* want = E_Class::FindElementClass(p.ClassName);
        return have != nullptr && want != nullptr && have->inheritsFrom(want);
    }
    default: return false;
    }
}

} // namespace

void TFuncCallerCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Identifier) {
        FailAtToken(1, "identifikátor procedury"_cz);
    }
    // Functions are included in the lookup. An unknown name fails with error 15.
    TProcHeaderInfo* header = FindHeader(text, false);
    if (header == nullptr) {
        FailAtToken(15);
    }
    if (PeekChar() != '(') {
        FailAtScan(1, "(");
    }
    NextToken(text);
    Level level(*this);
    QelPart<TProcCaller> caller(new TProcCaller());
    caller->SetProcedure(header->Routine.get());
    const int n = header->Count();
    // Arguments are matched to parameters in header order, and their count must equal the
    // parameter count exactly. Too few arguments fail at the expected "," or ")".
    for (int i = 0; i < n; ++i) {
        TVarCompileInfo* p = header->Param(i);
        if (p->Kind == 1) {
            const int code = NextToken(text);
            // A parameter of Kind 1 accepts only a known variable name, and anything else fails
            // with error 1.
            QelPart<TNormalVariable> v(code == Identifier ? FindVariable(text) : nullptr);
            if (!v) {
                FailAtToken(1, "proměnnou"_cz);
            }
            if (!referenceArgumentFits(v.get(), *p)) {
                FailAtScan(8);
            }
            // The constant refers to the variable operator and keeps it among its children.
            auto* arg = constOf(TPointerElement::CreateValue(v.get()));
            arg->NextElement(v.release());
            caller->AddParameter(p->VarIndex, arg);
        } else {
            QelPart<TQelOperator> arg(RunAs<TQelOperator>(ExpressionCompiler()));
            if (!valueArgumentFits(arg.get(), p->Type)) {
                FailAtScan(8);
            }
            caller->AddParameter(p->VarIndex, arg.release());
        }
        // Requires a comma between arguments but none after the last one.
        if (i + 1 < n && NextToken(text) != Comma) {
            FailAtScan(1, ",");
        }
    }
    if (NextToken(text) != RParen) {
        FailAtScan(1, ")");
    }
    SetResult(caller.release());
}

NBX_PROPERTIES(TExpressionCompiler, p) {}
NBX_PROPERTIES(TSimpleExpCompiler, p) {}
NBX_PROPERTIES(TTermCompiler, p) {}
NBX_PROPERTIES(TFactorCompiler, p) {}
NBX_PROPERTIES(TPathCompiler, p) {}
NBX_PROPERTIES(TWithExprCompiler, p) {}
NBX_PROPERTIES(TToolCompiler, p) {}
NBX_PROPERTIES(TFuncCallerCompiler, p) {}

} // namespace lhp
