#pragma once
// The debug variants of the Qel program model: every statement knows its source line, an error names the line of
// the innermost debug statement it passes, each frame keeps a parallel stack of variable names, a statement can
// carry a stop record, and the program reports start, stop, resumption and errors to a listener instead of
// showing a message box. Messages are handed to the listener's ReceiveMessage directly.
#include <cstdint>
#include <string>

#include "framework/Messages.h"
#include "scripting/qel/QelProgram.h"

namespace lhp {

class TDBQelProgram;

class TLineMessage : public TNebixMessage {
    NBX_CLASS(TLineMessage, TNebixMessage, "QelDebug")
public:
    using TNebixMessage::TNebixMessage;
    int32_t LineNum = 0;
};

class TErrorMessage : public TNebixTextMessage {
    NBX_CLASS(TErrorMessage, TNebixTextMessage, "QelDebug")
public:
    using TNebixTextMessage::TNebixTextMessage;
    int32_t LineNum = 0;
};

// What a debugger attaches to a statement: a stop flag, the line to report and the program to report to.
class TQelStopRecord : public TOwnerElement {
    NBX_CLASS(TQelStopRecord, TOwnerElement, "QelDebug")
public:
    uint8_t Stop = 0;
    int32_t Line = 0;
    WeakRef<TDBQelProgram> Program;
};

class TDBVarInfo : public TVarInfo {
    NBX_CLASS(TDBVarInfo, TVarInfo, "QelDebug")
public:
    std::string GetName() const override { return name_; }
    void SetName(const std::string& name) override;  // kept upper-cased

private:
    std::string name_;
};

// Step 1 and 3 of a debug statement's run around `run` (the base class's run).
void qelDebugRun(TQelLine& line, TQelStopRecord* stop, void (*run)(TQelLine&));

// The fields and operations every debug statement adds.
template <class B> class QelDebugLine : public B {
public:
    TQelStopRecord* StopRecord() const override { return stop_; }
    void SetStopRecord(TQelStopRecord* r) override { this->SetPart(stop_, r); }
    int32_t LineNumber() const override { return line_; }
    void SetLineNumber(int32_t n) override { line_ = n; }
    void Run() override
    {
        qelDebugRun(*this, stop_, [](TQelLine& self) { static_cast<QelDebugLine&>(self).B::Run(); });
    }

protected:
    TQelStopRecord* stop_ = nullptr;
    int32_t line_ = -1;
};

// Blocks and routines also keep the name stack parallel with the value stack.
template <class B> class QelDebugBlock : public QelDebugLine<B> {
public:
    void SetNameStack(TStringListElement* names) override { this->SetPart(names_, names); }
    TStringListElement* NameStack() override
    {
        if (names_ == nullptr) {
            auto* names = new TStringListElement();
            names->SetName("NameSTACK" + this->GetName());
            this->SetPart(names_, names);
        }
        return names_;
    }
    void Enter() override
    {
        B::Enter();
        const int n = this->VarCount();
        for (int i = 0; i < n; ++i) {
            if (this->VarType(i) != TType::_Other) {
                this->PushName(this->VarName(i));
            }
        }
    }
    void Leave() override
    {
        B::Leave();
        while (this->NameCount() > this->StackCount()) {
            this->PopName();
        }
    }

protected:
    TVarInfo* NewVarInfo() override { return new TDBVarInfo(); }

private:
    TStringListElement* names_ = nullptr;
};

class TDBAssignLine : public QelDebugLine<TAssignLine> {
    NBX_CLASS(TDBAssignLine, TAssignLine, "QelDebug")
};
class TDBExprLine : public QelDebugLine<TExprLine> {
    NBX_CLASS(TDBExprLine, TExprLine, "QelDebug")
};
class TDBIfLine : public QelDebugLine<TIfLine> {
    NBX_CLASS(TDBIfLine, TIfLine, "QelDebug")
};
class TDBForLine : public QelDebugLine<TForLine> {
    NBX_CLASS(TDBForLine, TForLine, "QelDebug")
};
class TDBWhileLine : public QelDebugLine<TWhileLine> {
    NBX_CLASS(TDBWhileLine, TWhileLine, "QelDebug")
};
class TDBRepeatLine : public QelDebugLine<TRepeatline> {
    NBX_CLASS(TDBRepeatLine, TRepeatline, "QelDebug")
};
class TDBCaseLine : public QelDebugLine<TCaseLine> {
    NBX_CLASS(TDBCaseLine, TCaseLine, "QelDebug")
};
class TDBQelBlock : public QelDebugBlock<TQelBlock> {
    NBX_CLASS(TDBQelBlock, TQelBlock, "QelDebug")
};
// Its Run neither enters nor leaves, so its names are never pushed.
class TDBProtectBlock : public QelDebugBlock<TProtectBlock> {
    NBX_CLASS(TDBProtectBlock, TProtectBlock, "QelDebug")
};
class TDBQelProc : public QelDebugBlock<TQelProc> {
    NBX_CLASS(TDBQelProc, TQelProc, "QelDebug")
};
class TDBQelFunc : public QelDebugBlock<TQelFunc> {
    NBX_CLASS(TDBQelFunc, TQelFunc, "QelDebug")
};

class TDBQelProgram : public TQelProgram {
    NBX_CLASS(TDBQelProgram, TQelProgram, "QelDebug")
public:
    WeakRef<TElement> Listener;

    int32_t LineNumber() const override { return line_; }
    void SetLineNumber(int32_t n) override { line_ = n; }
    void SetNameStack(TStringListElement* names) override { SetPart(names_, names); }
    TStringListElement* NameStack() override;
    void Enter() override;
    void Leave() override;  // empties both stacks
    void ReportError(const TLangError& e) override;
    void RunProgram() override;
    void Stop() override;
    void Resume() override;

    TEntity* DebugList();
    void SetDebugList(TEntity* list) { SetPart(debugList_, list); }
    int32_t DebugCount() { return DebugList()->Count(); }
    TElement* DebugItem(int i) { return DebugList()->GetElement(i); }

protected:
    TVarInfo* NewVarInfo() override { return new TDBVarInfo(); }

private:
    // A message of `code` from the program to the listener, when there is one.
    void Notify(int32_t code);
    int32_t line_ = -1;
    TStringListElement* names_ = nullptr;
    TEntity* debugList_ = nullptr;
};

} // namespace lhp
