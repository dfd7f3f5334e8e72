/*
 * Compiles QEL statements into line objects by recursive descent over the shared scanner.
 * TCommandCompiler peeks one token, puts it back and passes control to the compiler for BEGIN, IF,
 * CASE, WHILE, REPEAT, FOR or TRY, or to TOtherCompiler for assignments, declarations and calls.
 * Each of these re-reads its own keyword, and nested statements go back through
 * TLineCompiler::Statement. Each line is built inside a QelPart and handed out through SetResult
 * only after the whole construct has parsed. Declarations go into the scope on top of the block
 * stack, which BEGIN pushes and closes.
 */
#include "scripting/qel/QelStatementCompilers.h"

#include <charconv>

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "scripting/qel/QelDebug.h"

namespace lhp {

using namespace lhp::literals;
using namespace lhp::qeltok;

// ---- common ------------------------------------------------------------------------------------------------------

TCommandCompiler* TLineCompiler::CommandCompiler() { return Sub(command_); }
void TLineCompiler::SetCommandCompiler(TCommandCompiler* c) { ReplaceSub(command_, c); }

// Compiles one nested statement by running the command compiler and taking its result as a line; a
// lone ';' gives a null result.
TQelLine* TLineCompiler::Statement() { return RunAs<TQelLine>(CommandCompiler()); }

// Consumes one token. A mismatch fails with code 1, using what as the expected text.
void TLineCompiler::Expect(int code, std::string_view what)
{
    std::string text;
    if (NextToken(text) != code) {
        FailAtToken(1, what);
    }
}

// Compiles statements into block until the end token, which is consumed. Every statement must be
// followed by ';', the last one included, as in "a := 1; b := 2; END".
void TLineCompiler::StatementsUntil(TQelBlock* block, int end)
{
    std::string text;
    while (NextToken(text) != end) {
        PutBack();
        block->AddLine(Statement());
        Expect(Semicolon, ";");
    }
}

void TIfCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != If) {
        FailAtToken(1, "IF");
    }
    // The line stays in QelPart until SetResult takes it. Its line number is where the IF token
    // starts.
    QelPart<TIfLine> line(NewLine<TIfLine, TDBIfLine>(Scanner()->RealLine()));
    line->SetCondition(RunAs<TQelOperator>(ExpressionCompiler()));
    // At compile time, the condition is only checked for whether it may be Boolean.
    if (!qelMayBe(line->Condition(), {TType::_Boolean})) {
        FailAtToken(1, "logický výraz"_cz);
    }
    Expect(Then, "THEN");
    line->SetThenLine(Statement());
    // After the THEN branch, only ELSE or ';' may follow. The ';' is put back for the enclosing
    // statement list, so "IF c THEN a END" fails here.
    const int code = NextToken(text);
    if (code == Else) {
        line->SetElseLine(Statement());
    } else if (code == Semicolon) {
        PutBack();
    } else {
        FailAtToken(1, "ELSE");
    }
    SetResult(line.release());
}

void TWhileCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != While) {
        FailAtToken(1, "WHILE");
    }
    QelPart<TWhileLine> line(NewLine<TWhileLine, TDBWhileLine>(Scanner()->RealLine()));
    line->SetFExpression(RunAs<TQelOperator>(ExpressionCompiler()));
    if (!qelMayBe(line->FExpression(), {TType::_Boolean})) {
        FailAtToken(1, "logický výraz"_cz);
    }
    Expect(Do, "DO");
    line->SetFBlock(Statement());
    SetResult(line.release());
}

void TRepeatCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Repeat) {
        FailAtToken(1, "REPEAT");
    }
    QelPart<TRepeatline> line(NewLine<TRepeatline, TDBRepeatLine>(Scanner()->RealLine()));
    // Each body statement ends with ';', then UNTIL is consumed and the condition follows, as in
    // "REPEAT a := a + 1; UNTIL a > 3".
    StatementsUntil(line.get(), Until);
    line->SetCondition(RunAs<TQelOperator>(ExpressionCompiler()));
    if (!qelMayBe(line->Condition(), {TType::_Boolean})) {
        FailAtToken(1, "logický výraz"_cz);
    }
    SetResult(line.release());
}

void TTryCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Try) {
        FailAtToken(1, "TRY");
    }
    QelPart<TProtectBlock> line(NewLine<TProtectBlock, TDBProtectBlock>(Scanner()->RealLine()));
    // The block unwinds the frame it runs in, so it works on the enclosing block's stacks.
    TQelBlock* outer = TopBlock()->Block.get();
    line->SetStack(outer->Stack());
    if (Debug) {
        line->SetNameStack(outer->NameStack());
    }
    // No scope is pushed here, so names declared inside TRY go into the enclosing scope.
    StatementsUntil(line.get(), End);
    SetResult(line.release());
}

void TBeginCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Begin) {
        FailAtToken(1, "BEGIN");
    }
    Level level(*this);
    QelPart<TQelBlock> block(NewLine<TQelBlock, TDBQelBlock>(Scanner()->RealLine()));
    TQelBlock* outer = TopBlock()->Block.get();
    block->SetStack(outer->Stack());
    if (Debug) {
        block->SetNameStack(outer->NameStack());
    }
    // The new block shares the outer stack, but duplicate-name checks inside BEGIN use only this
    // new scope's Names.
    auto* scope = new TBlockInfo();
    scope->Kind = 0;
    scope->Block = block.get();
    PushBlock(scope);
    try {
        StatementsUntil(block.get(), End);
    } catch (...) {
        CloseBlock();
        throw;
    }
    CloseBlock();
    SetResult(block.release());
}

void TForCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != For) {
        FailAtToken(1, "FOR");
    }
    QelPart<TForLine> line(NewLine<TForLine, TDBForLine>(Scanner()->RealLine()));
    // The loop variable must be an identifier that FindVariable resolves. Any other token, or an
    // unknown name, fails with code 1.
    TNormalVariable* v = NextToken(text) == Identifier ? FindVariable(text) : nullptr;
    if (v == nullptr) {
        FailAtToken(1, "proměnnou"_cz);
    }
    line->SetVariable(v);
    // Only Char and Integer variables can count, and both bounds must then be able to have that
    // same type.
    const TType type = v->GetType();
    if (type != TType::_Char && type != TType::_Integer) {
        FailAtToken(6);
    }
    Expect(Assign, ":=");
    line->SetStartValue(RunAs<TQelOperator>(ExpressionCompiler()));
    if (!qelMayBe(line->StartValue(), {type})) {
        FailAtToken(8);
    }
    const int code = NextToken(text);
    if (code != To && code != Downto) {
        FailAtToken(1, "TO(DOWNTO)");
    }
    // Ascending is 1 for TO and 0 for DOWNTO.
    line->Ascending = code == To ? 1 : 0;
    line->SetEndValue(RunAs<TQelOperator>(ExpressionCompiler()));
    if (!qelMayBe(line->EndValue(), {type})) {
        FailAtToken(8);
    }
    Expect(Do, "DO");
    line->SetBody(Statement());
    SetResult(line.release());
}

void TCaseCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Case) {
        FailAtToken(1, "CASE");
    }
    QelPart<TCaseLine> line(NewLine<TCaseLine, TDBCaseLine>(Scanner()->RealLine()));
    line->SetFExpression(RunAs<TQelOperator>(ExpressionCompiler()));
    // The selector may be Char, Integer, Boolean, String or Float. Labels must be constants.
    if (!qelMayBe(line->FExpression(),
                  {TType::_Char, TType::_Integer, TType::_Boolean, TType::_String, TType::_Float})) {
        FailAtToken(7);
    }
    Expect(Of, "OF");
    for (;;) {
        const int code = NextToken(text);
        TTypeElement* label = nullptr;
        if (code == True || code == False) {
            label = TBooleanElement::CreateValue(code == True);
        } else if (code == IntegerLiteral || code == FloatLiteral) {
            // Every number label is compared as the literal's own value, fraction included.
            double v = 0;
            // from_chars reads the literal's text into a double, so "3" becomes 3.0. A parse error
            // counts as a missing constant.
            const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
            if (r.ec != std::errc()) {
                FailAtToken(1, "konstantu"_cz);
            }
            label = TFloatElement::CreateValue(v);
        } else if (code == StringLiteral) {
            // The label drops its surrounding quotes, so 'ab' becomes ab.
            label = TStringElement::CreateValue(text.substr(1, text.size() - 2));
        } else {
            FailAtToken(1, "konstantu"_cz);
        }
        // The new branch index is the current case count, so values and blocks pair up by
        // position.
        const int i = line->FCaseList()->Count();
        line->SetCaseValue(i, label);
        Expect(Colon, ":");
        line->SetCaseBlock(i, Statement());
        // Nothing consumes a ';' between branches. After a branch statement, the next token must
        // be END, ELSE or the start of the next label, which is put back for the loop. A ';' there
        // is put back and then fails as a label.
        const int next = NextToken(text);
        if (next == End) {
            break;
        }
        if (next == Else) {
            line->SetFElseBlock(Statement());
            break;
        }
        PutBack();
    }
    SetResult(line.release());
}

// ---- other statements --------------------------------------------------------------------------------------------

TTermCompiler* TOtherCompiler::TermCompiler() { return Sub(term_); }
void TOtherCompiler::SetTermCompiler(TTermCompiler* c) { ReplaceSub(term_, c); }
TFuncCallerCompiler* TOtherCompiler::CallCompiler() { return Sub(call_); }
void TOtherCompiler::SetCallCompiler(TFuncCallerCompiler* c) { ReplaceSub(call_, c); }

// Takes ownership of target at once, so it is freed if building the line fails. The scanner
// position before the expression is kept so that an incompatible value is reported at the
// expression's start.
TAssignLine* TOtherCompiler::Assignment(TVariable* target, int32_t lineNumber)
{
    QelPart<TVariable> owned(target);
    TAssignLine* line = nullptr;
    if (Debug) {
        auto* d = new TDBAssignLine();
        d->SetLineNumber(lineNumber);
        line = d;
    } else {
        line = new TAssignLine();
    }
    QelPart<TAssignLine> result(line);
    line->SetTarget(owned.release());
    const int32_t afterLine = Scanner()->GetLine();
    const int32_t afterPos = Scanner()->Pos;
    line->SetExpression(RunAs<TQelOperator>(ExpressionCompiler()));
    if (!qelAssignCompatible(line->Target(), line->Expression())) {
        FailAt(8, {}, afterLine, afterPos);
    }
    return result.release();
}

// Compiles "a, b: TYPE", with an optional ":= expr" allowed for a single name. Each name is first
// added as Integer and retyped once the type word is read. Returns an assignment line when there
// is an initializer and nullptr otherwise, because a bare declaration makes no line.
TQelLine* TOtherCompiler::Declaration(std::string name, int32_t nameLine, int32_t namePos)
{
    TBlockInfo* scope = TopBlock();
    TQelBlock* block = scope->Block.get();
    std::vector<int> indices;
    std::string text;
    for (;;) {
        const std::string key = qelNameKey(name);
        // A name already in this scope fails with code 11 at that name. Names are compared by
        // their qelNameKey keys.
        if (scope->NameIndex(key) >= 0) {
            FailAt(11, {}, nameLine, namePos);
        }
        // Once the scope holds kQelMaxVariables names, one more fails with code 5.
        if (static_cast<int>(scope->Names.size()) >= kQelMaxVariables) {
            FailAt(5, {}, nameLine, namePos);
        }
        indices.push_back(block->AddVar(TType::_Integer, {}, key));
        scope->Names.push_back(key);
        // The token after the name: "," or ":".
        const int code = NextToken(text);
        if (code == Colon) {
            break;
        }
        // After a comma, the next token must be a name, and its position becomes the error
        // position for the checks that follow.
        if (NextToken(name) != Identifier) {
            FailAtToken(1, "název proměnné"_cz);
        }
        SaveTokenPosition(nameLine, namePos);
        // The token after each further name must be ',' or ':', and it is put back for the loop
        // head.
        const int after = NextToken(text);
        if (after != Comma && after != Colon) {
            FailAtToken(1, ":");
        }
        PutBack();
    }
    TType type = TType::_Integer;
    std::string typeName;
    const int code = NextToken(text);
    // qelTypeWord fills type and typeName. Its result 10 fails with code 10, and any other
    // non-zero result fails with code 3.
    const int verdict = qelTypeWord(code, text, type, typeName);
    if (verdict == 10) {
        FailAtToken(10);
    }
    if (verdict != 0) {
        FailAtToken(3);
    }
    for (int i : indices) {
        block->SetVarType(i, type);
        block->SetVarTypeName(i, typeName);
    }
    // Only a single name may take an initializer. With several names, the following token is read
    // and put back unchanged, so a ':=' there is left for the caller's ';' check.
    if (indices.size() == 1) {
        if (NextToken(text) == Assign) {
            auto* target = new TNormalVariable();
            target->Block = block;
            target->VarIndex = indices[0];
            return Assignment(target, Scanner()->RealLine());
        }
    } else {
        NextToken(text);
    }
    PutBack();
    return nullptr;
}

void TOtherCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    const int code = NextToken(text);
    int32_t line = 0;
    int32_t pos = 0;
    // line and pos receive the position of the first token, which is used for rewinding and for
    // errors.
    SaveTokenPosition(line, pos);
    if (code == Identifier) {
        // A call statement needs '(' right after the name and a declared procedure. The name is
        // put back so the call compiler reads it itself.
        if (PeekChar() == '(' && IsProcedureDeclared(text)) {
            PutBack();
            QelPart<TQelOperator> call(RunAs<TQelOperator>(CallCompiler()));
            TExprLine* l = Debug ? static_cast<TExprLine*>(new TDBExprLine()) : new TExprLine();
            l->SetLineNumber(Scanner()->RealLine());
            l->SetExpression(call.release());
            SetResult(l);
            return;
        }
        std::string next;
        const int after = NextToken(next);
        // An identifier followed by ',' or ':' starts a declaration. The put-back hands that
        // separator to Declaration's first read.
        if (after == Comma || after == Colon) {
            PutBack();
            SetResult(Declaration(text, line, pos));
            return;
        }
    }
    // All other forms re-parse from the first token and drop the lookahead read above.
    RewindTo(line, pos);
    QelPart<TQelOperator> term(RunAs<TQelOperator>(TermCompiler()));
    // A variable term makes an assignment and must be followed by ':='. release passes the target
    // to Assignment, which owns it from then on.
    if (auto* target = as<TVariable>(term.get())) {
        if (NextToken(text) != Assign) {
            FailAtToken(1, ":=");
        }
        term.release();
        SetResult(Assignment(target, Scanner()->RealLine()));
        return;
    }
    // Tool and procedure calls may stand alone as expression statements. Any other term, such as a
    // bare constant, fails at the statement start.
    if (as<TToolOperator>(term.get()) != nullptr || as<TProcCaller>(term.get()) != nullptr) {
        TExprLine* l = Debug ? static_cast<TExprLine*>(new TDBExprLine()) : new TExprLine();
        l->SetLineNumber(Scanner()->RealLine());
        l->SetExpression(term.release());
        SetResult(l);
        return;
    }
    FailAt(3, {}, line, pos);
}

// ---- dispatcher --------------------------------------------------------------------------------------------------

TForCompiler* TCommandCompiler::ForCompiler() { return Sub(for_); }
void TCommandCompiler::SetForCompiler(TForCompiler* c) { ReplaceSub(for_, c); }
TIfCompiler* TCommandCompiler::IfCompiler() { return Sub(if_); }
void TCommandCompiler::SetIfCompiler(TIfCompiler* c) { ReplaceSub(if_, c); }
TWhileCompiler* TCommandCompiler::WhileCompiler() { return Sub(while_); }
void TCommandCompiler::SetWhileCompiler(TWhileCompiler* c) { ReplaceSub(while_, c); }
TRepeatCompiler* TCommandCompiler::RepeatCompiler() { return Sub(repeat_); }
void TCommandCompiler::SetRepeatCompiler(TRepeatCompiler* c) { ReplaceSub(repeat_, c); }
TCaseCompiler* TCommandCompiler::CaseCompiler() { return Sub(case_); }
void TCommandCompiler::SetCaseCompiler(TCaseCompiler* c) { ReplaceSub(case_, c); }
TTryCompiler* TCommandCompiler::TryCompiler() { return Sub(try_); }
void TCommandCompiler::SetTryCompiler(TTryCompiler* c) { ReplaceSub(try_, c); }
TBeginCompiler* TCommandCompiler::BeginCompiler() { return Sub(begin_); }
void TCommandCompiler::SetBeginCompiler(TBeginCompiler* c) { ReplaceSub(begin_, c); }
TOtherCompiler* TCommandCompiler::OtherCompiler() { return Sub(other_); }
void TCommandCompiler::SetOtherCompiler(TOtherCompiler* c) { ReplaceSub(other_, c); }

void TCommandCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    Level level(*this);
    std::string text;
    // One token of lookahead picks the compiler and is then put back, so the chosen compiler reads
    // its own keyword.
    const int code = NextToken(text);
    PutBack();
    TCompiler* c = nullptr;
    switch (code) {
    case Begin: c = BeginCompiler(); break;
    case If: c = IfCompiler(); break;
    case Case: c = CaseCompiler(); break;
    case While: c = WhileCompiler(); break;
    case Repeat: c = RepeatCompiler(); break;
    case For: c = ForCompiler(); break;
    case Try: c = TryCompiler(); break;
    // An empty statement gives a null result and leaves the ';' for the enclosing list.
    case Semicolon: return;
    // Running out of text where a statement is expected fails with code 17.
    case EndOfText: FailAtToken(17);
    // Every other token, identifiers included, goes to TOtherCompiler.
    default: c = OtherCompiler(); break;
    }
    SetResult(Run(c));
}

NBX_PROPERTIES(TLineCompiler, p) {}
NBX_PROPERTIES(TForCompiler, p) {}
NBX_PROPERTIES(TIfCompiler, p) {}
NBX_PROPERTIES(TWhileCompiler, p) {}
NBX_PROPERTIES(TRepeatCompiler, p) {}
NBX_PROPERTIES(TCaseCompiler, p) {}
NBX_PROPERTIES(TTryCompiler, p) {}
NBX_PROPERTIES(TBeginCompiler, p) {}
NBX_PROPERTIES(TOtherCompiler, p) {}
NBX_PROPERTIES(TCommandCompiler, p) {}

} // namespace lhp
