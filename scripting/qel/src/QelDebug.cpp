/*
 * Adds debugger behaviour to QEL programs. Run, stop, resume and error events, and lines that
 * reach an active stop record, are sent as messages to the program's Listener. Every message is
 * allocated and then handed to deliver, which owns it and destroys it after ReceiveMessage
 * returns. At a stop record the program also suspends before the line runs, and TLangErrors that
 * escape a line are stamped with that line's number. The program also keeps a stack of variable
 * names and a debug list, both created on first use.
 */
#include "scripting/qel/QelDebug.h"

#include <memory>

#include "framework/reflect_builder.h"

namespace lhp {

namespace {

struct MessageDeleter {
    void operator()(TNebixMessage* m) const noexcept { destroy(m); }
};

// Ownership passes to the unique_ptr before the call, so the message is destroyed even if
// ReceiveMessage throws. The handled flag is not read.
void deliver(TElement& listener, TNebixMessage* message)
{
    std::unique_ptr<TNebixMessage, MessageDeleter> owned(message);
    bool handled = false;
    listener.ReceiveMessage(*owned, handled);
}

} // namespace

void TDBVarInfo::SetName(const std::string& name)
{
    name_ = name;
    // Upper-cases ASCII letters without cutting the name's length, so "count" is stored as
    // "COUNT".
    for (char& c : name_) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

void qelDebugRun(TQelLine& line, TQelStopRecord* stop, void (*run)(TQelLine&))
{
    // The program suspends whenever the stop record is active and has a program, even with no
    // listener. With a listener, the line-reached message goes out first.
    if (stop != nullptr && stop->Stop != 0) {
        TDBQelProgram* program = stop->Program.get();
        if (program != nullptr) {
            if (TElement* listener = program->Listener.get()) {
                auto* m = new TLineMessage(msg::QelLineReached, stop, listener, nullptr);
                m->LineNum = stop->Line;
                deliver(*listener, m);
            }
            program->Suspend();
        }
    }
    try {
        run(line);
    } catch (TLangError& e) {
        // Only errors without a line (a negative ErrorLine) are stamped. A nested line therefore
        // keeps its own number as the error passes outward through enclosing lines.
        if (e.ErrorLine < 0) {
            e.ErrorLine = line.LineNumber();
        }
        throw;
    }
}

TStringListElement* TDBQelProgram::NameStack()
{
    if (names_ == nullptr) {
        auto* names = new TStringListElement();
        names->SetName("NameSTACK" + GetName());
        // SetPart registers the list as a part of the program, and the pointer is cached for later
        // calls.
        SetPart(names_, names);
    }
    return names_;
}

void TDBQelProgram::Enter()
{
    TQelProgram::Enter();
    const int n = VarCount();
    // Pushes the name of each variable in index order, skipping those of type _Other.
    for (int i = 0; i < n; ++i) {
        if (VarType(i) != TType::_Other) {
            PushName(VarName(i));
        }
    }
}

void TDBQelProgram::Leave() { TQelProgram::Leave(); }

void TDBQelProgram::Notify(int32_t code)
{
    if (TElement* listener = Listener.get()) {
        deliver(*listener, new TNebixMessage(code, this, listener, nullptr));
    }
}

void TDBQelProgram::ReportError(const TLangError& e)
{
    // No message box: the listener shows it, and without one the error is dropped.
    if (TElement* listener = Listener.get()) {
        auto* m = new TErrorMessage(msg::QelError, this, listener, e.what());
        m->LineNum = e.ErrorLine;
        deliver(*listener, m);
    }
}

void TDBQelProgram::RunProgram()
{
    // The notification is sent before the base class runs, so the listener hears of the start
    // before any line messages.
    Notify(msg::QelRunStarted);
    TQelProgram::RunProgram();
}

void TDBQelProgram::Stop()
{
    Notify(msg::QelStopped);
    TQelProgram::Stop();
}

void TDBQelProgram::Resume()
{
    Notify(msg::QelResumed);
    TQelProgram::Resume();
}

TEntity* TDBQelProgram::DebugList()
{
    if (debugList_ == nullptr) {
        // Created on first use through SetPart, like NameStack.
        SetPart(debugList_, new TEntity());
    }
    return debugList_;
}

// LineNum is exposed as a property but marked not stored.
NBX_PROPERTIES(TLineMessage, p) { p.field("LineNum", &TLineMessage::LineNum).stored(false); }
NBX_PROPERTIES(TErrorMessage, p) { p.field("LineNum", &TErrorMessage::LineNum).stored(false); }
NBX_PROPERTIES(TQelStopRecord, p) {}
NBX_PROPERTIES(TDBVarInfo, p) {}
NBX_PROPERTIES(TDBAssignLine, p) {}
NBX_PROPERTIES(TDBExprLine, p) {}
NBX_PROPERTIES(TDBIfLine, p) {}
NBX_PROPERTIES(TDBForLine, p) {}
NBX_PROPERTIES(TDBWhileLine, p) {}
NBX_PROPERTIES(TDBRepeatLine, p) {}
NBX_PROPERTIES(TDBCaseLine, p) {}
NBX_PROPERTIES(TDBQelBlock, p) {}
NBX_PROPERTIES(TDBProtectBlock, p) {}
NBX_PROPERTIES(TDBQelProc, p) {}
NBX_PROPERTIES(TDBQelFunc, p) {}
NBX_PROPERTIES(TDBQelProgram, p) {}

} // namespace lhp
