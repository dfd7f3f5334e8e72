#pragma once
// The entry of the Qel compiler: a program text into a TQelProgram (or its debug variant), and the compiler of
// routine declarations it is built on. A compiler object compiles one text.
#include "scripting/qel/QelStatementCompilers.h"

namespace lhp {

class TFuncDeclarationCompiler : public TWithExprCompiler {
    NBX_CLASS(TFuncDeclarationCompiler, TWithExprCompiler, "QelCompiler")
public:
    virtual TFuncDeclarationCompiler* DeclarationCompiler();
    virtual void SetDeclarationCompiler(TFuncDeclarationCompiler* c);
    virtual TCommandCompiler* CommandCompiler();
    virtual void SetCommandCompiler(TCommandCompiler* c);
    void Execute() override;

protected:
    // Statements each followed by ";" up to END (read) into the block.
    void Body(TQelBlock* block);

private:
    TFuncDeclarationCompiler* declaration_ = nullptr;
    TCommandCompiler* command_ = nullptr;
};

class TProgramCompiler : public TFuncDeclarationCompiler {
    NBX_CLASS(TProgramCompiler, TFuncDeclarationCompiler, "QelCompiler")
public:
    virtual void SetSourceLines(const std::vector<std::string>& lines);
    virtual const std::vector<std::string>& SourceLines();
    void Execute() override;
};

} // namespace lhp
