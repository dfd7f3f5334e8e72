/*
 * Compiles Qel expressions top-down through a chain of rule classes: expression, simple
 * expression, term, factor. A factor can hold a whole expression or a path, so the chain loops
 * back on itself. A path can branch into tool calls, routine calls and terms. Each class keeps its
 * sub-compilers in private slots and exposes each one through a virtual getter and setter pair.
 * Only the tool and routine-call compilers carry their own debug switch; the rest keep the base
 * answer of false.
 */
#pragma once
// Recursive-descent compilers of Qel expressions, element paths, tool calls and routine calls: one class per
// grammar rule, each leaving an operator tree in its Output and putting back the token after its construct.
#include "scripting/qel/QelCompiler.h"

namespace lhp {

class TSimpleExpCompiler;
class TTermCompiler;
class TFactorCompiler;
class TPathCompiler;
class TToolCompiler;
class TFuncCallerCompiler;

// The entry rule; it reaches the lower rules only through its simple-expression slot.
class TExpressionCompiler : public TCompiler {
    NBX_CLASS(TExpressionCompiler, TCompiler, "QelCompiler")
public:
    virtual TSimpleExpCompiler* SimpleExpCompiler();
    virtual void SetSimpleExpCompiler(TSimpleExpCompiler* c);
    void Execute() override;

private:
    TSimpleExpCompiler* simple_ = nullptr;
};

class TSimpleExpCompiler : public TCompiler {
    NBX_CLASS(TSimpleExpCompiler, TCompiler, "QelCompiler")
public:
    virtual TTermCompiler* TermCompiler();
    virtual void SetTermCompiler(TTermCompiler* c);
    void Execute() override;

private:
    TTermCompiler* term_ = nullptr;
};

class TTermCompiler : public TCompiler {
    NBX_CLASS(TTermCompiler, TCompiler, "QelCompiler")
public:
    virtual TFactorCompiler* FactorCompiler();
    virtual void SetFactorCompiler(TFactorCompiler* c);
    void Execute() override;

private:
    TFactorCompiler* factor_ = nullptr;
};

// Holding an expression compiler makes the rule chain recursive: Expression, SimpleExp, Term,
// Factor and back to Expression.
class TFactorCompiler : public TCompiler {
    NBX_CLASS(TFactorCompiler, TCompiler, "QelCompiler")
public:
    virtual TExpressionCompiler* ExpressionCompiler();
    virtual void SetExpressionCompiler(TExpressionCompiler* c);
    virtual TPathCompiler* PathCompiler();
    virtual void SetPathCompiler(TPathCompiler* c);
    void Execute() override;

private:
    // Compiles one factor and returns its operator tree; Execute is the only caller shown, and it
    // is private.
    TQelOperator* Factor();
    TExpressionCompiler* expression_ = nullptr;
    TPathCompiler* path_ = nullptr;
};

// Keeps a term compiler in addition to the tool and call compilers, so a term can appear inside a
// path.
class TPathCompiler : public TCompiler {
    NBX_CLASS(TPathCompiler, TCompiler, "QelCompiler")
public:
    virtual TToolCompiler* ToolCompiler();
    virtual void SetToolCompiler(TToolCompiler* c);
    virtual TFuncCallerCompiler* CallCompiler();
    virtual void SetCallCompiler(TFuncCallerCompiler* c);
    virtual TTermCompiler* TermCompiler();
    virtual void SetTermCompiler(TTermCompiler* c);
    void Execute() override;

private:
    // A name step: property or tool call after ".", or the child or owner after a divider.
    TQelOperator* NameStep(TQelOperator* path, int step);
    TToolCompiler* tool_ = nullptr;
    TFuncCallerCompiler* call_ = nullptr;
    TTermCompiler* term_ = nullptr;
};

// Shared base of the two call compilers; it adds an expression slot and a stored debug switch.
class TWithExprCompiler : public TCompiler {
    NBX_CLASS(TWithExprCompiler, TCompiler, "QelCompiler")
public:
    virtual TExpressionCompiler* ExpressionCompiler();
    virtual void SetExpressionCompiler(TExpressionCompiler* c);
    // Overrides the base answer of false, so HandOver passes this value on to sub-compilers.
    bool Debug = false;
    bool DebugSwitch() const override { return Debug; }
    void SetDebugSwitch(bool on) override { Debug = on; }

private:
    TExpressionCompiler* expression_ = nullptr;
};

class TToolCompiler : public TWithExprCompiler {
    NBX_CLASS(TToolCompiler, TWithExprCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TFuncCallerCompiler : public TWithExprCompiler {
    NBX_CLASS(TFuncCallerCompiler, TWithExprCompiler, "QelCompiler")
public:
    void Execute() override;
};

} // namespace lhp
