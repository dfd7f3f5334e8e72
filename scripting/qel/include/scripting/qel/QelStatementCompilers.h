#pragma once
// Compilers of Qel statements: a dispatcher looks at the first token and hands the statement to its compiler;
// bodies of compound statements go to a dispatcher one level down. Each leaves one line (or none) in its Output
// and never consumes the token that ends the statement.
#include "scripting/qel/QelExprCompilers.h"

namespace lhp {

class TCommandCompiler;

class TLineCompiler : public TWithExprCompiler {
    NBX_CLASS(TLineCompiler, TWithExprCompiler, "QelCompiler")
public:
    virtual TCommandCompiler* CommandCompiler();
    virtual void SetCommandCompiler(TCommandCompiler* c);

protected:
    // The next statement of a body (none for an empty one).
    TQelLine* Statement();
    // The next token must be `code`; else error 1 with `what` at the token position.
    void Expect(int code, std::string_view what);
    // Statements each followed by ";" up to the token `end` (read).
    void StatementsUntil(TQelBlock* block, int end);
    // A line of the plain or the debug class, the debug one carrying `line`.
    template <class Plain, class Debug> Plain* NewLine(int32_t line)
    {
        if (!Debug_()) {
            return new Plain();
        }
        auto* l = new Debug();
        l->SetLineNumber(line);
        return l;
    }
    bool Debug_() const { return Debug; }

private:
    TCommandCompiler* command_ = nullptr;
};

class TForCompiler : public TLineCompiler {
    NBX_CLASS(TForCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TIfCompiler : public TLineCompiler {
    NBX_CLASS(TIfCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TWhileCompiler : public TLineCompiler {
    NBX_CLASS(TWhileCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TRepeatCompiler : public TLineCompiler {
    NBX_CLASS(TRepeatCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TCaseCompiler : public TLineCompiler {
    NBX_CLASS(TCaseCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TTryCompiler : public TLineCompiler {
    NBX_CLASS(TTryCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TBeginCompiler : public TLineCompiler {
    NBX_CLASS(TBeginCompiler, TLineCompiler, "QelCompiler")
public:
    void Execute() override;
};

class TOtherCompiler : public TWithExprCompiler {
    NBX_CLASS(TOtherCompiler, TWithExprCompiler, "QelCompiler")
public:
    virtual TTermCompiler* TermCompiler();
    virtual void SetTermCompiler(TTermCompiler* c);
    virtual TFuncCallerCompiler* CallCompiler();
    virtual void SetCallCompiler(TFuncCallerCompiler* c);
    void Execute() override;

private:
    TQelLine* Declaration(std::string name, int32_t nameLine, int32_t namePos);
    TAssignLine* Assignment(TVariable* target, int32_t line);
    TTermCompiler* term_ = nullptr;
    TFuncCallerCompiler* call_ = nullptr;
};

class TCommandCompiler : public TCompiler {
    NBX_CLASS(TCommandCompiler, TCompiler, "QelCompiler")
public:
    virtual TForCompiler* ForCompiler();
    virtual void SetForCompiler(TForCompiler* c);
    virtual TIfCompiler* IfCompiler();
    virtual void SetIfCompiler(TIfCompiler* c);
    virtual TWhileCompiler* WhileCompiler();
    virtual void SetWhileCompiler(TWhileCompiler* c);
    virtual TRepeatCompiler* RepeatCompiler();
    virtual void SetRepeatCompiler(TRepeatCompiler* c);
    virtual TCaseCompiler* CaseCompiler();
    virtual void SetCaseCompiler(TCaseCompiler* c);
    virtual TTryCompiler* TryCompiler();
    virtual void SetTryCompiler(TTryCompiler* c);
    virtual TBeginCompiler* BeginCompiler();
    virtual void SetBeginCompiler(TBeginCompiler* c);
    virtual TOtherCompiler* OtherCompiler();
    virtual void SetOtherCompiler(TOtherCompiler* c);
    void Execute() override;

    bool Debug = false;
    bool DebugSwitch() const override { return Debug; }
    void SetDebugSwitch(bool on) override { Debug = on; }

private:
    TForCompiler* for_ = nullptr;
    TIfCompiler* if_ = nullptr;
    TWhileCompiler* while_ = nullptr;
    TRepeatCompiler* repeat_ = nullptr;
    TCaseCompiler* case_ = nullptr;
    TTryCompiler* try_ = nullptr;
    TBeginCompiler* begin_ = nullptr;
    TOtherCompiler* other_ = nullptr;
};

} // namespace lhp
