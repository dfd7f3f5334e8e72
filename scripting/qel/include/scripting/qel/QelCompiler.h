#pragma once
// The base of the Qel compilers and their symbol tables. One compilation shares one scanner, one list of routine
// headers and one stack of scopes; every compiler holding them is among their owners, so they live as long as the
// last compiler of the compilation.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Tools.h"
#include "scripting/qel/QelErrors.h"
#include "scripting/qel/QelScanner.h"
#include "scripting/qel/QelVariables.h"

namespace lhp {

// Names are kept upper-cased and compared cut to this length.
inline constexpr std::size_t kQelNameLength = 30;
// Variables of one scope, predefined ones and parameters included.
inline constexpr int kQelMaxVariables = 50;
// Open nesting levels of one compilation.
inline constexpr int kQelMaxCompileDepth = 500;

// The ASCII upper-case form of a name, cut to kQelNameLength.
std::string qelNameKey(std::string_view name);

class TBlockInfo : public TOwnerEntity {
    NBX_CLASS(TBlockInfo, TOwnerEntity, "QelCompiler")
public:
    uint8_t Kind = 0;  // 0 a BEGIN block or a routine, 3 the program
    WeakRef<TQelBlock> Block;
    std::vector<std::string> Names;  // upper-cased, cut to 30; name i is variable i of the block
    int NameIndex(const std::string& key) const;
};

class TProcInfo : public TBlockInfo {
    NBX_CLASS(TProcInfo, TBlockInfo, "QelCompiler")
public:
    int32_t VarCount = 0;  // by-reference parameters: the first names
};

class TVarCompileInfo : public TElement {
    NBX_CLASS(TVarCompileInfo, TElement, "QelCompiler")
public:
    std::string Name;  // upper-cased
    uint8_t Kind = 0;  // 0 by value, 1 VAR
    int32_t VarIndex = 0;
    TType Type = TType::_Integer;
    std::string ClassName;
    int32_t DeclLine = 0;  // the token position of the name
    int32_t DeclPos = 1;
};

class TProcHeaderInfo : public TEntity {
    NBX_CLASS(TProcHeaderInfo, TEntity, "QelCompiler")
public:
    std::string Name;  // upper-cased
    // The routine is owned by the scope that declares it, never by its header.
    WeakRef<TQelProc> Routine;
    // The parameters in declaration order (the entity's own list).
    TVarCompileInfo* Param(int i) const { return static_cast<TVarCompileInfo*>(GetElement(i)); }
};

class TFuncHeaderInfo : public TProcHeaderInfo {
    NBX_CLASS(TFuncHeaderInfo, TProcHeaderInfo, "QelCompiler")
public:
    TType ResultType = TType::_Integer;
    std::string ResultClassName;
};

class TCompiler : public TTechnology {
    NBX_CLASS(TCompiler, TTechnology, "QelCompiler")
public:
    virtual void SetProcHeaders(TOwnerEntity* headers);
    virtual TOwnerEntity* ProcHeaders();
    virtual void SetBlocks(TOwnerEntity* blocks);
    virtual TOwnerEntity* Blocks();
    virtual TBlockInfo* TopBlock();
    virtual void PushBlock(TBlockInfo* block);
    virtual TBlockInfo* BlockAt(int i);
    virtual void ReplaceBlock(int i, TBlockInfo* block);
    virtual TPreCompiler* Scanner();
    virtual void SetScanner(TPreCompiler* scanner);
    virtual int NextToken(std::string& text);
    virtual char PeekChar();
    virtual bool IsRoutineDeclared(const std::string& name);
    virtual bool IsProcedureDeclared(const std::string& name);
    // A new variable operator for the name, or none.
    virtual TNormalVariable* FindVariable(const std::string& name);
    virtual void CloseBlock();

    // The debug switch where the class has one (the expression-using compilers and the statement dispatcher).
    virtual bool DebugSwitch() const { return false; }
    virtual void SetDebugSwitch(bool) {}

    // The compiled result handed to the caller (none after an error).
    TElement* TakeOutput();

protected:
    TProcHeaderInfo* FindHeader(const std::string& name, bool proceduresOnly);
    // Hands the shared state and the debug switch to a sub-compiler.
    void HandOver(TCompiler* sub);
    template <class T> T* Sub(T*& slot)
    {
        if (slot == nullptr) {
            slot = new T();
            AddTool(slot);
            HandOver(slot);
        }
        return slot;
    }
    template <class T> void ReplaceSub(T*& slot, T* sub)
    {
        if (slot != nullptr) {
            T* old = slot;
            slot = nullptr;
            FreeTool(old);
        }
        slot = sub;
        if (sub != nullptr) {
            AddTool(sub);
            HandOver(sub);
        }
    }
    // Runs a sub-compiler and takes its result.
    TElement* Run(TCompiler* sub);
    template <class T> T* RunAs(TCompiler* sub) { return static_cast<T*>(Run(sub)); }
    void SetResult(TElement* result);
    // Errors at the token position and at the scan position.
    [[noreturn]] void FailAtToken(int code, std::string_view text = {});
    [[noreturn]] void FailAtScan(int code, std::string_view text = {});
    [[noreturn]] void FailAt(int code, std::string_view text, int32_t line, int32_t pos);
    void SaveTokenPosition(int32_t& line, int32_t& pos);
    void RewindTo(int32_t line, int32_t pos) { Scanner()->Rewind(line, pos); }
    void PutBack() { Scanner()->PutBackToken(); }
    // Folds `first op operand op operand ...` to the left while the next token is an operator `operatorOf` makes
    // (nil for any other token); each operator opens a nesting level for the rest of the chain. Takes `first`.
    template <class OperatorOf, class Operand>
    TQelOperator* FoldLeft(TQelOperator* first, OperatorOf operatorOf, Operand* operand);

    // One open nesting level of the compilation; error 22 beyond the limit.
    class Level {
    public:
        explicit Level(TCompiler& c);
        ~Level() { --scanner_->Depth; }
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;

    private:
        TPreCompiler* scanner_;
    };

    TElement* result_ = nullptr;  // the result while it is built (freed after an error)

private:
    TOwnerEntity* headers_ = nullptr;
    TOwnerEntity* blocks_ = nullptr;
    TPreCompiler* scanner_ = nullptr;
};

// Owns a part built on the way until it is attached (freed when an error passes).
struct QelPartDeleter {
    void operator()(TElement* e) const noexcept { destroy(e); }
};
template <class T> using QelPart = std::unique_ptr<T, QelPartDeleter>;

// Whether the operator can produce one of the types (its flags computed for the test and freed).
bool qelMayBe(TQelOperator* op, std::initializer_list<TType> types);
// Assignment compatibility of a target and a source operator.
bool qelAssignCompatible(TQelOperator* target, TQelOperator* source);
// A type word of a declaration: INTEGER, FLOAT, CHAR, BOOLEAN, STRING or a registered class. Returns 0 on
// success, 10 for an identifier that names no registered class, -1 for any other token.
int qelTypeWord(int code, const std::string& text, TType& type, std::string& typeName);

} // namespace lhp
