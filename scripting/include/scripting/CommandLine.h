#pragma once
// The line-command interpreter (unit T_cmdln): runs text commands against the element model, one line, loaded
// lines or a script file. A statement reads and writes published properties along dotted paths, declares typed
// variables, evaluates braced expressions and conditions of the condition language, and runs commands, functions,
// tools and other scripts; IF, FOR, WHILE and REPEAT blocks are kept as a stack of frames.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Tools.h"
#include "framework/TypeElements.h"

namespace lhp {

class TCommandLine;

// Where script files come from: the file system through the path resolver by default; tests and the fuzzer
// install in-memory files. Lines are CP1250, split at LF with a trailing CR removed.
class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // False when the file does not exist; the lines are left untouched then.
    virtual bool load(const std::string& name, std::vector<std::string>& lines) = 0;
};
ScriptSource& scriptSource();
// Installs `source` (none: back to the file system). The caller keeps ownership.
void setScriptSource(ScriptSource* source);
// Splits a script text into lines at LF, removing one trailing CR from each.
std::vector<std::string> splitScriptLines(std::string_view text);

// ---------------------------------------------------------------------------------------------------------------
// The sorted entity (unit e_Sort): elements in the order of their names under the CP1250 fold comparison, found by
// binary search. An element whose name equals one already there goes after it.
class TSortedEntity : public TOwnerEntity {
    NBX_CLASS(TSortedEntity, TOwnerEntity, "e_Sort")
public:
    int32_t AddCount = 0;

    // index of a matching element (-1 when none) and the insert position (-1: append).
    void SearchName(std::string_view name, int& index, int& insertPosition) const;
    void NextElement(TElement* element) override;
    TElement* FindElementByName(std::string_view name) const override;
};

enum class TFlowInfoType : uint8_t { fi_NULL, fi_IF, fi_FOR, fi_While, fi_Repeat, fi_Function };
NBX_ENUM(TFlowInfoType, "TFlowInfoType", "fi_NULL", "fi_IF", "fi_FOR", "fi_While", "fi_Repeat", "fi_Function")

enum class TFlowInfoStatus : uint8_t {
    fi_IF_RUN,
    fi_IF_SKIP,
    fi_ELSE_RUN,
    fi_ELSE_SKIP,
    fi_FOR_Break,
    fi_FOR_Continue,
    fi_FOR_RUN,
    fi_Shadow
};
NBX_ENUM(TFlowInfoStatus, "TFlowInfoStatus", "fi_IF_RUN", "fi_IF_SKIP", "fi_ELSE_RUN", "fi_ELSE_SKIP",
         "fi_FOR_Break", "fi_FOR_Continue", "fi_FOR_RUN", "fi_Shadow")

// One open block. Everything it refers to is held weakly: a script may free what its loop walks.
class TFlowInfo : public TOwnerElement {
    NBX_CLASS(TFlowInfo, TOwnerElement, "T_cmdln")
public:
    TFlowInfoType FlowType = TFlowInfoType::fi_NULL;
    TFlowInfoStatus Status = TFlowInfoStatus::fi_IF_RUN;
    int32_t Index = 0;
    int32_t StartLine = 0;
    WeakRef<TEntity> List;
    WeakRef<TTypeElement> LoopVariable;
    std::string Condition;
    WeakRef<TElement> OwnedElement;
    bool InMode = true;
    WeakRef<TCommandLine> RecordTarget;

    bool IsSkipping() const;
};

// An element variable: one element reference and the class its declaration named (never checked).
class TElementVar : public TPointerElement {
    NBX_CLASS(TElementVar, TPointerElement, "T_cmdln")
};

// One side of a statement.
struct TPropertyInfo {
    WeakRef<TPersistent> Target;
    bool IsList = false;
    bool IsLiteral = false;
    bool IsVariable = false;
    WeakRef<TTypeElement> Variable;
    std::string Text;
};

class TCommandLine : public TTool {
    NBX_CLASS(TCommandLine, TTool, "T_cmdln")
public:
    // Nesting of runs (function calls, CALL, INCLUDE, an interpreter run as a tool) deeper than this is refused.
    static constexpr int MaxNesting = 64;

    TCommandLine();
    ~TCommandLine() override;

    // Published state
    const std::string& GetLine() const { return line_; }
    void SetLine(const std::string& line) { line_ = line; }
    void SetNextLine(const std::string& line) { lines_.push_back(line); }
    const std::string& GetActualDirectory() const { return actualDirectory_; }
    void SetActualDirectory(const std::string& dir);
    const std::string& GetFileName() const { return fileName_; }
    void SetFileName(const std::string& name);
    TOwnerEntity* GetVars();       // created on first use
    void SetVars(TOwnerEntity* vars);
    TOwnerEntity* GetLocalVars();  // created on first use
    bool GetLocVar() const { return locVar_; }
    void SetLocVar(bool v) { locVar_ = v; }
    TOwnerEntity* GetFunctions();  // created on first use
    void SetFunctions(TOwnerEntity* functions);
    TOwnerEntity* GetFlowInfos();  // created on first use
    TTypeElement* GetActualVar() const { return actualVar_.get(); }
    void SetActualVar(TTypeElement* v) { actualVar_ = v; }
    TCommandLine* GetActualFunction() const { return actualFunction_.get(); }
    void SetActualFunction(TCommandLine* f) { actualFunction_ = f; }
    TFlowInfo* GetLastFlowInfo() const;
    bool GetByDDE() const { return byDDE_; }
    void SetByDDE(bool v) { byDDE_ = v; }
    bool GetSmartMode() const { return smartMode_; }
    void SetSmartMode(bool v) { smartMode_ = v; }
    int32_t GetIteration() const { return iteration_; }
    void SetIteration(int32_t v) { iteration_ = v; }
    TOwnerEntity* GetIterationCopies();  // created on first use
    TCommandLine* GetLastIterationCopy();

    // Further state
    std::vector<std::string>& Lines() { return lines_; }
    std::vector<std::string>& Results() { return results_; }
    const std::vector<std::string>& Arguments() const { return arguments_; }
    std::string FirstResult() const { return results_.empty() ? std::string() : results_.front(); }
    TElement* ActiveElement() const;  // a freed or unset active element reads as the world
    TCommandLine* SetActiveElement(TElement* element);
    int32_t LineIndex() const { return lineIndex_; }
    bool CommentBlock() const { return commentBlock_; }
    // Whether a run (or SmartMode steps) of this interpreter is in progress.
    bool IsRunning() const { return running_ || stepping_; }
    // The interpreters whose runs are in progress, outermost first.
    static std::vector<TCommandLine*> Running();

    void SetInput(TElement* element) override;
    std::string GetArgName(int index) override;
    void Execute() override;
    virtual void ExecuteNextLine();
    void ReceiveMessage(TNebixMessage& message, bool& handled) override;

    // Variables and functions
    TTypeElement* DeclareVariable(const std::string& name, TType type, const std::string& className);
    TTypeElement* FindVariable(std::string_view name);
    TCommandLine* FindFunction(std::string_view name);
    static TType ParseTypeName(std::string_view word);
    void EnterIteration();
    void LeaveIteration();

    // One report: a result line under ByDDE, else a message box.
    void Report(const std::string& text, int number);
    std::string LocationText() const;

private:
    void runGuarded();
    void RunLines();
    bool ControlLine(int& i);
    void ExecuteLine();
    void ParseReference(std::string_view text, TPropertyInfo& rec);
    void ParseStep(const std::string& token, TPropertyInfo& rec, bool first);
    void ParseDeclaration(const std::string& name, std::string_view rest, TPropertyInfo& rec);
    size_t ParseCall(const std::string& word, std::string_view text, size_t open, TPropertyInfo& rec);
    std::string ValueText(const TPropertyInfo& rec);
    void EvaluateToResults(const TPropertyInfo& rec);
    void EvaluateBraces(std::string_view text, TPropertyInfo& rec);
    bool EvaluateCondition(std::string_view condition);
    std::string argumentValue(const std::string& argument);
    void writeProperty(TPersistent* target, const std::string& name, const std::string& value);
    std::string callFunction(TCommandLine* function);
    void callTool(const ClassInfo* cls, TPersistent* current, TPropertyInfo& rec);
    void runScript(const std::string& fileName, bool shareDefinitions);
    // The world, the registry, the main tool, the object model, every running interpreter and its scopes.
    static bool isProtected(const TPersistent* object);
    void freeObject(TPersistent* object);
    void freeAllOf(TEntity* entity);
    void keepCreated(TPersistent* object) { created_.push_back(object->Handle()); }

    // Block keywords of the control pass.
    void pushFrame(TFlowInfoType type, TFlowInfoStatus status, int startLine, TCommandLine* recordTarget);
    void popFrame();
    void record(TFlowInfo* frame);
    void blockError(const std::string& text);
    void keywordFor(int i);
    void keywordEnd(int& i);
    void keywordUntil(int& i);
    void keywordBreak(bool isContinue);
    void keywordFunction();
    TOwnerEntity* childEntity(ObjectHandle& field, const ClassInfo& cls, const char* name);
    void shareChild(ObjectHandle& field, TOwnerEntity* entity);
    void PushIterationCopy();

    std::string line_;
    std::string actualDirectory_;
    std::string fileName_;
    std::vector<std::string> lines_;
    std::vector<std::string> results_;
    std::vector<std::string> arguments_;
    ObjectHandle vars_ = 0;
    ObjectHandle localVars_ = 0;
    ObjectHandle functions_ = 0;
    ObjectHandle flowInfos_ = 0;
    ObjectHandle iterationCopies_ = 0;
    WeakRef<TTypeElement> actualVar_;
    WeakRef<TCommandLine> actualFunction_;
    WeakRef<TElement> activeElement_;
    TPropertyInfo left_;
    TPropertyInfo right_;
    bool assignActive_ = false;
    bool locVar_ = false;
    bool byDDE_ = false;
    bool smartMode_ = false;
    bool commentBlock_ = false;
    bool running_ = false;
    bool stepping_ = false;
    int32_t iteration_ = -1;
    int32_t lineIndex_ = 0;
    // CREATE results and list values handed to properties: freed with the interpreter when still ownerless.
    std::vector<ObjectHandle> created_;
};

// Registers TCommandLine, then TSortedEntity.
void registerScriptingClasses(TNebixClasses& registry);
void registerScriptingClasses();  // into the global registry, once per process

} // namespace lhp
