/*
 * Compiles source text into program trees by recursive descent over the scanner's tokens.
 * TProgramCompiler reads the PROGRAM header, registers three predefined pointer variables,
 * delegates each PROCEDURE or FUNCTION to TFuncDeclarationCompiler and parses the main body with
 * the command compiler. A declaration compiler registers the routine's header before parsing its
 * body, so the body can refer to the routine by name. It lays out its frame with VAR parameters
 * first and recurses into nested declarations. Results are held in QelPart until parsing succeeds,
 * and ScopeGuard closes each pushed scope on every exit.
 */
#include "scripting/qel/QelProgramCompiler.h"

#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "scripting/qel/QelDebug.h"

namespace lhp {

using namespace lhp::literals;
using namespace lhp::qeltok;

TFuncDeclarationCompiler* TFuncDeclarationCompiler::DeclarationCompiler() { return Sub(declaration_); }
void TFuncDeclarationCompiler::SetDeclarationCompiler(TFuncDeclarationCompiler* c) { ReplaceSub(declaration_, c); }
TCommandCompiler* TFuncDeclarationCompiler::CommandCompiler() { return Sub(command_); }
void TFuncDeclarationCompiler::SetCommandCompiler(TCommandCompiler* c) { ReplaceSub(command_, c); }

void TFuncDeclarationCompiler::Body(TQelBlock* block)
{
    std::string text;
    // Each statement must be followed by a semicolon, including the last one before END. "x := 1;
    // END" parses, but "x := 1 END" fails at the END.
    while (NextToken(text) != End) {
        // The peeked token belongs to the statement, so it is given back before the command
        // compiler reads it.
        PutBack();
        block->AddLine(RunAs<TQelLine>(CommandCompiler()));
        if (NextToken(text) != Semicolon) {
            FailAtToken(1, ";");
        }
    }
}

namespace {

// Scopes pushed while a routine or the program is compiled are closed on every exit.
class ScopeGuard {
public:
    explicit ScopeGuard(TCompiler& c) : c_(c) {}
    ~ScopeGuard() { c_.CloseBlock(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;

private:
    TCompiler& c_;
};

} // namespace

void TFuncDeclarationCompiler::Execute()
{
    TTool::Execute();
    SetResult(nullptr);
    std::string text;
    const int kind = NextToken(text);
    if (kind != Procedure && kind != Function) {
        FailAtToken(1, "PROCEDURE nebo FUNCTION");
    }
    const bool function = kind == Function;
    std::string name;
    if (NextToken(name) != Identifier) {
        FailAtToken(1, function ? "jmeno funkce" : "jmeno procedury");
    }
    if (IsRoutineDeclared(name)) {
        FailAtScan(21);
    }
    // The header is registered before the parameters and body, so the body, and routines declared
    // after it, can refer to this routine by name.
    TOwnerEntity* headers = ProcHeaders();
    TProcHeaderInfo* header = function ? new TFuncHeaderInfo() : new TProcHeaderInfo();
    header->Name = qelNameKey(name);
    headers->NextElement(header);
    // Records the header count with this routine's own header included; nested routines' headers
    // added later are removed after the body.
    const int ownHeaders = headers->Count();

    TQelProc* routine = nullptr;
    if (function) {
        routine = Debug ? static_cast<TQelProc*>(new TDBQelFunc()) : new TQelFunc();
    } else {
        routine = Debug ? static_cast<TQelProc*>(new TDBQelProc()) : new TQelProc();
    }
    // Until release at the end, the routine is owned here, so a failure anywhere below frees it.
    QelPart<TQelProc> owned(routine);
    routine->SetName(name);
    header->Routine = routine;
    TQelBlock* outer = TopBlock()->Block.get();
    if (Debug) {
        // A name stack is attached only in debug mode; otherwise name operations on the routine do
        // nothing.
        routine->SetNameStack(outer->NameStack());
    }
    // Every routine shares the enclosing block's value stack; frames are told apart by Base at run
    // time.
    routine->SetStack(outer->Stack());
    if (function) {
        // Functions put a RESULT entry at header index 0, ahead of any parameter.
        auto* result = new TVarCompileInfo();
        result->Name = "RESULT";
        SaveTokenPosition(result->DeclLine, result->DeclPos);
        header->NextElement(result);
    }
    auto* scope = new TProcInfo();
    scope->Kind = 0;
    scope->Block = routine;
    PushBlock(scope);
    ScopeGuard closeScope(*this);

    // Parameters, then the result type.
    auto typeOf = [&](TType& type, std::string& typeName) {
        const int code = NextToken(text);
        const int verdict = qelTypeWord(code, text, type, typeName);
        // Verdict 10 gets its own error; any other nonzero verdict is reported as a missing type
        // identifier.
        if (verdict == 10) {
            FailAtToken(10);
        }
        if (verdict != 0) {
            FailAtToken(1, "identifikátor typu"_cz);
        }
    };
    int code = NextToken(text);
    if (code == LParen) {
        code = NextToken(text);
        if (code != RParen) {
            PutBack();
            for (;;) {
                code = NextToken(text);
                // A leading VAR makes every name of this group by reference, as in "VAR a, b:
                // INTEGER".
                const uint8_t byReference = code == Var ? 1 : 0;
                if (code != Var) {
                    PutBack();
                }
                const int groupStart = header->Count();
                for (;;) {
                    if (NextToken(text) != Identifier) {
                        FailAtToken(1, "identifikátor proměnné"_cz);
                    }
                    const std::string key = qelNameKey(text);
                    // A parameter name already in the header, RESULT included, fails with error
                    // 21.
                    for (int i = 0; i < header->Count(); ++i) {
                        if (header->Param(i)->Name == key) {
                            FailAtToken(21);
                        }
                    }
                    auto* p = new TVarCompileInfo();
                    p->Name = key;
                    p->Kind = byReference;
                    SaveTokenPosition(p->DeclLine, p->DeclPos);
                    header->NextElement(p);
                    code = NextToken(text);
                    if (code == Colon) {
                        break;
                    }
                    if (code != Comma) {
                        FailAtToken(1, ":");
                    }
                }
                TType type = TType::_Integer;
                std::string typeName;
                typeOf(type, typeName);
                // Names in a group are read before the type, so the type is written back to every
                // entry from groupStart on.
                for (int i = groupStart; i < header->Count(); ++i) {
                    header->Param(i)->Type = type;
                    header->Param(i)->ClassName = typeName;
                }
                code = NextToken(text);
                if (code == RParen) {
                    break;
                }
                if (code != Semicolon) {
                    FailAtToken(1, ")");
                }
            }
        }
        code = NextToken(text);
    }
    if (function) {
        if (code != Colon) {
            FailAtToken(1, ":");
        }
        auto* f = static_cast<TFuncHeaderInfo*>(header);
        typeOf(f->ResultType, f->ResultClassName);
        // The result type goes to index 0, the RESULT entry.
        header->Param(0)->Type = f->ResultType;
        header->Param(0)->ClassName = f->ResultClassName;
        code = NextToken(text);
    }
    if (code != Semicolon) {
        FailAtToken(1, ";");
    }

    // The frame: VAR parameters first, then RESULT and the value parameters.
    int calls = 0;
    // Pass 1 places the VAR parameters, and pass 0 places the rest in header order, so "FUNCTION
    // f(VAR a; b)" gives a at 0, RESULT at 1, b at 2. Since calls only counts pass-1 entries, it
    // ends as the number of VAR parameters, here 1.
    for (int pass = 1; pass >= 0; --pass) {
        for (int i = 0; i < header->Count(); ++i) {
            TVarCompileInfo* p = header->Param(i);
            if (p->Kind != pass) {
                continue;
            }
            if (static_cast<int>(scope->Names.size()) >= kQelMaxVariables) {
                FailAt(5, {}, p->DeclLine, p->DeclPos);
            }
            // VAR parameters get a "+" after their name in the variable info; the scope keeps the
            // plain key.
            p->VarIndex = routine->AddVar(p->Type, p->ClassName, p->Kind == 1 ? p->Name + "+" : p->Name);
            scope->Names.push_back(p->Name);
            calls += pass;
        }
    }
    scope->VarCount = calls;
    routine->Calls = calls;
    if (function) {
        // RESULT is dropped from the header once it has a slot, so the header lists only the
        // callable parameters.
        header->FreeAt(0);
    }

    // Nested routines, then the body.
    for (code = NextToken(text); code == Procedure || code == Function; code = NextToken(text)) {
        PutBack();
        routine->AddSubProcedure(RunAs<TQelProc>(DeclarationCompiler()));
        if (NextToken(text) != Semicolon) {
            FailAtScan(1, ";");
        }
    }
    if (code != Begin) {
        FailAtToken(1, "BEGIN");
    }
    routine->SetLineNumber(Scanner()->RealLine());
    Body(routine);
    // Headers of nested routines are removed here, so those routines are visible only within this
    // routine's body.
    while (headers->Count() > ownHeaders) {
        headers->FreeAt(headers->Count() - 1);
    }
    SetResult(owned.release());
}

void TProgramCompiler::SetSourceLines(const std::vector<std::string>& lines) { Scanner()->SetSourceLines(lines); }

const std::vector<std::string>& TProgramCompiler::SourceLines() { return Scanner()->SourceLines(); }

void TProgramCompiler::Execute()
{
    TTool::Execute();
    // Headers, scopes and any earlier result are cleared, so each run starts empty.
    SetProcHeaders(nullptr);
    SetBlocks(nullptr);
    SetResult(nullptr);
    std::string text;
    if (NextToken(text) != Program) {
        FailAtScan(1, "PROGRAM");
    }
    TPreCompiler* s = Scanner();
    // The position after PROGRAM is saved so that a missing program name is reported there.
    const int32_t afterLine = s->GetLine();
    const int32_t afterPos = s->Pos;
    QelPart<TQelProgram> program(Debug ? new TDBQelProgram() : new TQelProgram());
    std::string name;
    const int code = NextToken(name);
    program->SetName(name);
    if (code != Identifier) {
        FailAt(1, "jméno programu"_cz, afterLine, afterPos);
    }
    const int separator = NextToken(text);
    s->StartProgress("Compiling: " + name, 0, s->LineCount());
    if (separator != Semicolon) {
        FailAtToken(1, ";");
    }
    auto* scope = new TProcInfo();
    scope->Kind = 3;
    scope->Block = program.get();
    PushBlock(scope);
    ScopeGuard closeScope(*this);
    // Registered before any routine, these take variable slots 0 to 2, the slots RunProgram fills
    // at run time.
    const char* predefined[][2] = {{"WORLD", "TELEMENT"}, {"MAINTOOL", "TTOOL"}, {"ACTIVEELEMENT", "TELEMENT"}};
    for (const auto& [var, type] : predefined) {
        program->AddVar(TType::_Pointer, type, var);
        scope->Names.emplace_back(var);
    }
    int next = NextToken(text);
    for (; next == Procedure || next == Function; next = NextToken(text)) {
        PutBack();
        program->AddSubProcedure(RunAs<TQelProc>(DeclarationCompiler()));
        if (NextToken(text) != Semicolon) {
            FailAtScan(1, ";");
        }
    }
    if (next != Begin) {
        FailAtToken(1, "BEGIN");
    }
    program->SetLineNumber(s->RealLine());
    Body(program.get());
    // The '.' is checked with PeekChar, then consumed as a token, and only end of text may follow
    // it.
    if (PeekChar() != '.') {
        FailAtScan(1, ".");
    }
    NextToken(text);
    if (NextToken(text) != EndOfText) {
        FailAtToken(1, "konec souboru");
    }
    SetResult(program.release());
}

NBX_PROPERTIES(TFuncDeclarationCompiler, p) {}
NBX_PROPERTIES(TProgramCompiler, p) {}

} // namespace lhp
