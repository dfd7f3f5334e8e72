/*
 * Runs line-oriented scripts that read and write properties of framework objects, declare
 * variables and functions, and call tools. Execute loads a file or takes the given lines. RunLines
 * passes each line through ControlLine, which handles IF, ELSE, FOR, WHILE, REPEAT, END, UNTIL,
 * EXIT, BREAK, CONTINUE and FUNCTION with TFlowInfo frames kept in the FlowInfos child; the lines
 * it lets through go to ExecuteLine. ExecuteLine splits a line at its assignment, resolves each
 * side with ParseReference into a TPropertyInfo (target object, property name, variable or
 * literal), then reads or writes. A static stack of running interpreter handles limits nesting and
 * keeps FREE away from what running scripts still use.
 */
#include "scripting/CommandLine.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>

#include "framework/Conditions.h"
#include "framework/E_Class.h"
#include "framework/Messages.h"
#include "framework/U_props.h"
#include "framework/U_string.h"
#include "framework/World.h"
#include "framework/reflect_builder.h"
#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/notifier.h"
#include "platform/paths.h"
#include "platform/pump.h"
#include "platform/text.h"

namespace lhp {

using namespace lhp::literals;

namespace {

// ---------------------------------------------------------------------------------------------------------------
// Script files

class FileScriptSource : public ScriptSource {
public:
    // Returns false, leaving lines untouched, when the name does not resolve, is not a regular
    // file or cannot be opened. Otherwise the file is read whole as bytes and split by
    // splitScriptLines.
    bool load(const std::string& name, std::vector<std::string>& lines) override
    {
        const auto path = paths::resolve(name);
        if (!path) return false;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(*path, ec)) return false;
        std::ifstream in(*path, std::ios::binary);
        if (!in) return false;
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        lines = splitScriptLines(content);
        return true;
    }
};

ScriptSource*& installedSource()
{
    // Null means no source is installed, and scriptSource falls back to reading files.
    static ScriptSource* source = nullptr;
    return source;
}

// ---------------------------------------------------------------------------------------------------------------
// Runs in progress, innermost last: their depth is the nesting limit, and they and their scopes may not be freed.
std::vector<ObjectHandle>& runningInterpreters()
{
    // The stack holds handles rather than pointers, so an interpreter freed mid-run resolves to
    // null in Running and isProtected instead of dangling.
    static std::vector<ObjectHandle> running;
    return running;
}

void checkNesting()
{
    // Refuses when the stack already holds MaxNesting runs, which is why the check must come
    // before the push in RunScope.
    if (runningInterpreters().size() >= static_cast<size_t>(TCommandLine::MaxNesting))
        throw EFrameworkError(std::string("Příliš mnoho vnořených volání skriptu (64)"_cz));
}

class RunScope {
public:
    // Keeps the running flag and the stack in step. The constructor checks the depth before
    // changing anything, and the destructor pops and clears even when a line throws. Scopes must
    // end in the reverse order of their creation, since the destructor pops the last handle,
    // whatever it is.
    explicit RunScope(TCommandLine& interpreter, bool& flag) : flag_(flag)
    {
        checkNesting();
        flag_ = true;
        runningInterpreters().push_back(interpreter.Handle());
    }
    ~RunScope()
    {
        runningInterpreters().pop_back();
        flag_ = false;
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool& flag_;
};

std::string upper(std::string_view s) { return text::toUpper(s); }
std::string trim(std::string_view s) { return U_string::TrimSpaces(s); }

// The first word: NUL, tab and blank skipped, then up to the next NUL, tab, blank or full stop.
std::string firstWord(std::string_view line, size_t* end = nullptr)
{
    // For "  END." the word is "END" and end is 5, the index of the full stop; callers read the
    // rest of the line from end.
    size_t i = 0;
    while (i < line.size() && (line[i] == '\0' || line[i] == '\t' || line[i] == ' ')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != '\0' && line[i] != '\t' && line[i] != ' ' && line[i] != '.') ++i;
    if (end) *end = i;
    return std::string(line.substr(start, i - start));
}

// A word after a keyword: blanks and tabs skipped, then up to a blank, tab, "(", "." or "=".
std::string nameWord(std::string_view text, size_t& p)
{
    while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
    // After firstWord of "FOR x IN list", p is 3. This returns "x" and leaves p at 5, on the blank
    // before IN.
    const size_t start = p;
    while (p < text.size() && text[p] != ' ' && text[p] != '\t' && text[p] != '(' && text[p] != '.' &&
           text[p] != '=')
        ++p;
    return std::string(text.substr(start, p - start));
}

TWorld* world() { return WCSWorld; }

// A null object gives "0", which objectOfText turns back into null.
std::string handleText(const TPersistent* object) { return std::to_string(object ? object->Handle() : 0u); }

TPersistent* objectOfText(std::string_view text)
{
    // Handles travel through property values as decimal text; anything that is not a whole number,
    // or is 0, yields null.
    const auto r = U_string::ValIntEx(text);
    if (!r.whole || r.value == 0) return nullptr;
    return objectFromHandle(static_cast<ObjectHandle>(r.value));
}

[[noreturn]] void raise(const std::string& text) { throw EFrameworkError(text); }

std::string positionError(size_t position, std::string_view what)
{
    return std::string("Objekt na pozici "_cz) + std::to_string(position) + " " + std::string(what);
}

} // namespace

std::vector<std::string> splitScriptLines(std::string_view text)
{
    // Splits at LF and drops one trailing CR per line, so "a\r\nb\n" gives "a" and "b". A final
    // line break adds no empty line, inner blank lines stay as empty strings, and empty text gives
    // no lines.
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

ScriptSource& scriptSource()
{
    static FileScriptSource files;
    return installedSource() ? *installedSource() : files;
}

// The installed source is not owned, and passing null returns to the file source.
void setScriptSource(ScriptSource* source) { installedSource() = source; }

// ---------------------------------------------------------------------------------------------------------------
// Frames

bool TFlowInfo::IsSkipping() const
{
    // Shadow frames skip every line. A loop skips only while a CONTINUE waits for its END, and an
    // IF skips the branch that is not taken.
    if (Status == TFlowInfoStatus::fi_Shadow) return true;
    switch (FlowType) {
    case TFlowInfoType::fi_FOR:
    case TFlowInfoType::fi_While:
    case TFlowInfoType::fi_Repeat: return Status == TFlowInfoStatus::fi_FOR_Continue;
    case TFlowInfoType::fi_IF:
        return Status == TFlowInfoStatus::fi_IF_SKIP || Status == TFlowInfoStatus::fi_ELSE_SKIP;
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Construction and state

TCommandLine::TCommandLine() { activeElement_ = world(); }

TCommandLine::~TCommandLine()
{
    // What the scripts created and nobody took over goes with the interpreter.
    for (ObjectHandle h : created_) {
        TPersistent* object = objectFromHandle(h);
        if (!object) continue;
        if (auto* element = as<TElement>(object)) {
            // An element is destroyed only if it has no owner and no listing; other objects the
            // scripts created are deleted outright.
            if (element->IsOwnerless() && element->ListingCount() == 0) destroy(element);
        } else {
            delete object;
        }
    }
}

void TCommandLine::SetActualDirectory(const std::string& dir)
{
    std::string d = dir;
    U_string::AddBackslash(d);
    // An empty result becomes a lone backslash; runGuarded puts this directory in front of the
    // file name.
    actualDirectory_ = d.empty() ? std::string("\\") : d;
}

void TCommandLine::SetFileName(const std::string& name)
{
    fileName_ = name;
    // Clearing the held line and lines makes the next Execute load the new file, since runGuarded
    // reads a file only when both are empty.
    line_.clear();
    lines_.clear();
}

TOwnerEntity* TCommandLine::childEntity(ObjectHandle& field, const ClassInfo& cls, const char* name)
{
    // Reuses the child while its handle still resolves, including one shared in through a setter.
    // Otherwise it creates one of the given class, adds it as this interpreter's element and
    // remembers its handle.
    if (auto* existing = as<TOwnerEntity>(objectFromHandle(field))) return existing;
    auto* entity = static_cast<TOwnerEntity*>(cls.create());
    entity->SetName(name);
    NextElement(entity);
    field = entity->Handle();
    return entity;
}

void TCommandLine::shareChild(ObjectHandle& field, TOwnerEntity* entity)
{
    TElement* current = as<TElement>(objectFromHandle(field));
    // The handle is read back from current after AssignChild. runScript and callFunction pass null
    // after a run to detach what they shared.
    AssignChild(current, entity);
    field = current ? current->Handle() : 0;
}

TOwnerEntity* TCommandLine::GetVars() { return childEntity(vars_, TSortedEntity::staticClassInfo(), "VAR:"); }
void TCommandLine::SetVars(TOwnerEntity* vars) { shareChild(vars_, vars); }
TOwnerEntity* TCommandLine::GetLocalVars()
{
    // Local variables sit in a plain TOwnerEntity; callFunction binds positional arguments by
    // index into it, so it relies on declaration order.
    return childEntity(localVars_, TOwnerEntity::staticClassInfo(), "LOCVAR:");
}
TOwnerEntity* TCommandLine::GetFunctions()
{
    return childEntity(functions_, TSortedEntity::staticClassInfo(), "FUNC:");
}
void TCommandLine::SetFunctions(TOwnerEntity* functions) { shareChild(functions_, functions); }
TOwnerEntity* TCommandLine::GetFlowInfos()
{
    return childEntity(flowInfos_, TOwnerEntity::staticClassInfo(), "Flow_Infos");
}
TOwnerEntity* TCommandLine::GetIterationCopies()
{
    return childEntity(iterationCopies_, TOwnerEntity::staticClassInfo(), "ICopies");
}

TFlowInfo* TCommandLine::GetLastFlowInfo() const
{
    // Reads without creating: when there is no frames entity yet, there is no open block.
    auto* frames = as<TEntity>(objectFromHandle(flowInfos_));
    if (!frames || frames->Count() == 0) return nullptr;
    return as<TFlowInfo>(frames->GetElement(frames->LastIndex()));
}

TCommandLine* TCommandLine::GetLastIterationCopy()
{
    // With no active call the interpreter runs its own lines. During the nth nested call it runs
    // the nth copy, and this returns null when that copy is missing.
    if (iteration_ <= 0) return this;
    auto* copies = GetIterationCopies();
    if (iteration_ - 1 >= copies->Count()) return nullptr;
    return as<TCommandLine>(copies->GetElement(iteration_ - 1));
}

std::vector<TCommandLine*> TCommandLine::Running()
{
    std::vector<TCommandLine*> running;
    for (ObjectHandle h : runningInterpreters())
        if (auto* interpreter = as<TCommandLine>(objectFromHandle(h))) running.push_back(interpreter);
    return running;
}

TElement* TCommandLine::ActiveElement() const
{
    // Falls back to the world once the remembered element has been freed.
    if (TElement* e = activeElement_.get()) return e;
    return world();
}

TCommandLine* TCommandLine::SetActiveElement(TElement* element)
{
    activeElement_ = element;
    return this;
}

void TCommandLine::SetInput(TElement* element)
{
    TTool::SetInput(element);
    // A null input leaves the active element as it was.
    if (element) activeElement_ = element;
}

std::string TCommandLine::GetArgName(int index)
{
    // Positional arguments 0 and 1 stand for FileName and ActualDirectory.
    switch (index) {
    case 0: return "FileName";
    case 1: return "ActualDirectory";
    default: return {};
    }
}

void TCommandLine::Report(const std::string& text, int number)
{
    // With byDDE_ set, errors become result lines such as "ERROR 2: text" for the caller to read;
    // otherwise they are shown as an error message.
    if (byDDE_)
        results_.push_back("ERROR " + std::to_string(number) + ": " + text);
    else
        notifier().showMessage(MessageKind::Error, text);
}

std::string TCommandLine::LocationText() const
{
    return "\r\n" + fileName_ + std::string(" ř.č."_cz) + std::to_string(lineIndex_) + "\r\n" + line_;
}

// ---------------------------------------------------------------------------------------------------------------
// Runs

void TCommandLine::Execute()
{
    // Both refusals reach the caller's run, which reports them on its own line.
    if (IsRunning()) raise(std::string("Skript už běží"_cz));
    // The depth check comes before TTool::Execute, so a refused run changes nothing.
    checkNesting();
    TTool::Execute();
    commentBlock_ = false;
    lineIndex_ = 0;
    // Any std::exception from a line ends the whole run and is reported with the line number
    // counted from 1; RunScope has already been unwound when Report runs.
    try {
        RunScope scope(*this, running_);
        runGuarded();
    } catch (const std::exception& error) {
        Report("Soubor " + fileName_ + std::string(", řádek.č."_cz) + std::to_string(lineIndex_ + 1) + ":\r\n\"" +
                   line_ + "\"\r\r\nChyba: " + error.what(),
               2);
    }
}

void TCommandLine::runGuarded()
{
    // A single Line set by the caller wins. Otherwise a file is read only when no lines are held,
    // so a second Execute reruns the held lines without reading the file again.
    if (!line_.empty()) {
        ExecuteLine();
    } else if (lines_.empty() && !fileName_.empty()) {
        const std::string name = actualDirectory_ + fileName_;
        std::vector<std::string> loaded;
        if (scriptSource().load(name, loaded)) {
            lines_ = std::move(loaded);
            RunLines();
        } else {
            Report(std::string("Skriptový soubor "_cz) + name + " nenalezen !", 1);
        }
    } else if (!lines_.empty()) {
        RunLines();
    }
}

void TCommandLine::RunLines()
{
    // Smart mode only starts the run: each NextScriptLine message runs one line through
    // ExecuteNextLine, which does not use the control pass.
    if (smartMode_) {
        SetBusy(true);
        stepping_ = true;
        lineIndex_ = 0;
        PostMessage(msg::NextScriptLine, this, nullptr);
        return;
    }
    // Frames left from an earlier run are dropped, so an unclosed block cannot reach into this
    // one.
    if (auto* frames = as<TEntity>(objectFromHandle(flowInfos_))) frames->FreeAll();
    const WeakRef<TCommandLine> self(this);
    int i = 0;
    // ControlLine moves i itself, by one or back to a loop start, so blank lines are the only
    // place where this loop steps i directly.
    while (i < static_cast<int>(lines_.size())) {
        lineIndex_ = i;
        line_ = lines_[static_cast<size_t>(i)];
        if (line_.empty()) {
            ++i;
            continue;
        }
        // Only lines that ControlLine lets through are executed. EXIT and block errors raise the
        // break flag, which is checked after each line and cleared so the next run starts fresh.
        if (ControlLine(i)) ExecuteLine();
        if (GetBreakWork()) {
            SetBreakWork(false);
            break;
        }
        // Pending messages other than user input are handled between lines. Any of their handlers
        // may free this interpreter, hence the weak reference.
        messagePump().processPending(PendingFlags::ExcludeUserInput);
        if (!self.get()) return;  // a handler freed the interpreter meanwhile
    }
    lineIndex_ = 0;
    line_.clear();
}

void TCommandLine::ExecuteNextLine()
{
    // Blank lines are skipped without costing a message.
    while (lineIndex_ < static_cast<int>(lines_.size()) && lines_[static_cast<size_t>(lineIndex_)].empty())
        ++lineIndex_;
    if (lineIndex_ >= static_cast<int>(lines_.size())) {
        lineIndex_ = 0;
        line_.clear();
        SetBusy(false);
        stepping_ = false;
        TElement* mainTool = world() ? world()->MainTool() : nullptr;
        // When the lines run out the busy state ends, and Finished is posted to the world's main
        // tool.
        PostMessage(msg::Finished, mainTool, nullptr);
        return;
    }
    line_ = lines_[static_cast<size_t>(lineIndex_)];
    try {
        // Each stepped line gets its own scope, so between messages the interpreter does not count
        // as running.
        RunScope scope(*this, running_);
        ExecuteLine();
    } catch (const std::exception& error) {
        Report("Soubor " + fileName_ + std::string(", řádek.č."_cz) + std::to_string(lineIndex_ + 1) + ":\r\n\"" +
                   line_ + "\"\r\r\nChyba: " + error.what(),
               2);
        // An error moves the index past the end, so the next message ends the run.
        lineIndex_ = static_cast<int>(lines_.size());
    }
    ++lineIndex_;
    PostMessage(msg::NextScriptLine, this, nullptr);
}

void TCommandLine::ReceiveMessage(TNebixMessage& message, bool& handled)
{
    TTool::ReceiveMessage(message, handled);
    // The base class gets the message first; only an unhandled NextScriptLine is taken here.
    if (handled) return;
    if (message.Message == msg::NextScriptLine) {
        handled = true;
        ExecuteNextLine();
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The control pass

void TCommandLine::pushFrame(TFlowInfoType type, TFlowInfoStatus status, int startLine, TCommandLine* recordTarget)
{
    // The frame becomes an element of the FlowInfos entity. recordTarget is the function whose
    // body this block belongs to, or null.
    auto* frame = new TFlowInfo();
    frame->FlowType = type;
    frame->Status = status;
    frame->StartLine = startLine;
    frame->RecordTarget = recordTarget;
    GetFlowInfos()->NextElement(frame);
}

void TCommandLine::popFrame()
{
    TOwnerEntity* frames = GetFlowInfos();
    if (frames->Count() > 0) frames->FreeAt(frames->LastIndex());
}

void TCommandLine::record(TFlowInfo* frame)
{
    if (!frame) return;
    // Appends the current line, already stripped of its comment, to the function being defined; a
    // frame without a target drops the line.
    if (TCommandLine* target = frame->RecordTarget.get()) target->lines_.push_back(line_);
}

void TCommandLine::blockError(const std::string& text)
{
    Report(text, 0);
    // Uses error number 0, and the break flag stops RunLines after this line.
    SetBreakWork(true);
}

bool TCommandLine::ControlLine(int& i)
{
    // i is moved past this line first. Frames therefore store the index of the line after their
    // header, and a jump back re-runs the body, not the header.
    ++i;
    const size_t comment = line_.find("//");
    // A "//" at column 0 drops the whole line. Further along it cuts the line there, and the cut
    // line is what record and ExecuteLine see.
    if (comment == 0) return false;
    if (comment != std::string::npos) line_.resize(comment);
    size_t wordEnd = 0;
    const std::string word = firstWord(line_, &wordEnd);
    if (word.empty()) return false;
    if (word[0] == ';') return false;
    // A first word starting with '*' toggles a comment block. The line that opens the block is
    // dropped; the line that closes it goes on to the handling below.
    if (word[0] == '*') {
        commentBlock_ = !commentBlock_;
        if (commentBlock_) return false;
    } else if (commentBlock_) {
        return false;
    }

    const std::string keyword = upper(word);
    TFlowInfo* top = GetLastFlowInfo();
    const bool skipping = top && top->IsSkipping();
    const bool opening = keyword == "IF" || keyword == "FOR" || keyword == "WHILE" || keyword == "REPEAT";
    // A block opener inside skipped code still pushes a Shadow frame, so that its END pops it and
    // not the enclosing block. The line is recorded and the new frame inherits the record target,
    // so nested blocks survive in a function body.
    if (opening && skipping) {
        const TFlowInfoType type = keyword == "IF"    ? TFlowInfoType::fi_IF
                                   : keyword == "FOR" ? TFlowInfoType::fi_FOR
                                   : keyword == "WHILE" ? TFlowInfoType::fi_While
                                                        : TFlowInfoType::fi_Repeat;
        record(top);
        pushFrame(type, TFlowInfoStatus::fi_Shadow, i, top->RecordTarget.get());
        return false;
    }
    if (keyword == "IF") {
        const std::string upperLine = upper(line_);
        // THEN is searched for anywhere in the upper-cased line, and the condition is the trimmed
        // text between IF and THEN: "IF x > 1 THEN" gives "x > 1". Text after THEN is ignored, and
        // an empty condition counts as false.
        const size_t then = upperLine.find("THEN");
        if (then == std::string::npos) {
            blockError(std::string("Chyba Syntaxe, chybí THEN"_cz) + LocationText());
            return false;
        }
        const std::string condition = then > wordEnd ? trim(std::string_view(line_).substr(wordEnd, then - wordEnd))
                                                      : std::string();
        const bool holds = !condition.empty() && EvaluateCondition(condition);
        pushFrame(TFlowInfoType::fi_IF, holds ? TFlowInfoStatus::fi_IF_RUN : TFlowInfoStatus::fi_IF_SKIP, i, nullptr);
        return false;
    }
    if (keyword == "ELSE") {
        if (top && top->FlowType == TFlowInfoType::fi_IF) {
            // ELSE flips a running IF to skipping and a skipping one to running. In a Shadow IF it
            // is only recorded, and a second ELSE turns the block to Shadow.
            switch (top->Status) {
            case TFlowInfoStatus::fi_IF_RUN: top->Status = TFlowInfoStatus::fi_ELSE_SKIP; break;
            case TFlowInfoStatus::fi_IF_SKIP: top->Status = TFlowInfoStatus::fi_ELSE_RUN; break;
            case TFlowInfoStatus::fi_Shadow: record(top); break;
            default: top->Status = TFlowInfoStatus::fi_Shadow; break;
            }
        } else if (skipping) {
            record(top);
        } else {
            blockError(std::string("Chyba Syntaxe, chybí IF"_cz) + LocationText());
        }
        return false;
    }
    if (keyword == "FOR") {
        keywordFor(i);
        return false;
    }
    if (keyword == "WHILE") {
        const std::string condition = trim(std::string_view(line_).substr(wordEnd));
        const bool holds = !condition.empty() && EvaluateCondition(condition);
        // A false condition makes the whole body Shadow. The condition is saved so that END can
        // test it again.
        pushFrame(TFlowInfoType::fi_While, holds ? TFlowInfoStatus::fi_FOR_RUN : TFlowInfoStatus::fi_Shadow, i,
                  nullptr);
        GetLastFlowInfo()->Condition = condition;
        return false;
    }
    if (keyword == "REPEAT") {
        // A REPEAT body always runs once; UNTIL decides whether to go round again.
        pushFrame(TFlowInfoType::fi_Repeat, TFlowInfoStatus::fi_FOR_RUN, i, nullptr);
        return false;
    }
    if (keyword == "END") {
        keywordEnd(i);
        return false;
    }
    if (keyword == "UNTIL") {
        keywordUntil(i);
        return false;
    }
    // In skipped code these words are only recorded. EXIT ends the whole run through the break
    // flag.
    if (keyword == "EXIT" || keyword == "BREAK" || keyword == "CONTINUE") {
        if (skipping) {
            record(top);
        } else if (keyword == "EXIT") {
            SetBreakWork(true);
        } else {
            keywordBreak(keyword == "CONTINUE");
        }
        return false;
    }
    // FUNCTION is checked before the skipping test below, so a definition inside a skipped block
    // still takes effect.
    if (keyword == "FUNCTION") {
        keywordFunction();
        return false;
    }
    if (skipping) {
        record(top);
        return false;
    }
    return true;
}

void TCommandLine::keywordFor(int i)
{
    // The syntax is "FOR name IN reference", which walks the elements of an entity, or "FOR name
    // OUT reference", which walks the owners of an element.
    size_t p = 0;
    firstWord(line_, &p);
    const std::string variableName = nameWord(line_, p);
    if (variableName.empty()) {
        blockError(std::string("Cyklus FOR, chybí proměnná"_cz) + LocationText());
        return;
    }
    while (p < line_.size() && (line_[p] == ' ' || line_[p] == '\t')) ++p;
    size_t modeEnd = p;
    while (modeEnd < line_.size() && line_[modeEnd] != ' ' && line_[modeEnd] != '\t') ++modeEnd;
    const std::string mode = upper(std::string_view(line_).substr(p, modeEnd - p));
    if (mode != "IN" && mode != "OUT") {
        blockError(std::string("Cyklus FOR, chybí IN|OUT"_cz) + LocationText());
        return;
    }
    const bool in = mode == "IN";
    const std::string reference = trim(std::string_view(line_).substr(modeEnd));

    TTypeElement* variable = FindVariable(variableName);
    // An existing variable must be a pointer. Otherwise the error is reported, and a Shadow frame
    // skips the body until its END.
    if (variable && variable->Typ() != TType::_Pointer) {
        Report(std::string("Cyklus FOR, redeklarace proměnné \""_cz) + variableName + std::string("\" jiného typu ["_cz) + variable->TypeAsString() + "] " + LocationText(),
               0);
        pushFrame(TFlowInfoType::fi_FOR, TFlowInfoStatus::fi_Shadow, i, nullptr);
        return;
    }

    // The reference may run commands that free the variable.
    const WeakRef<TTypeElement> variableRef(variable);
    const bool existed = variable != nullptr;
    TPropertyInfo rec;
    ParseReference(reference, rec);
    variable = variableRef.get();
    // If parsing freed the variable, no frame is pushed.
    if (existed && !variable) return;
    TPersistent* object = nullptr;
    // A literal, a non-pointer variable or a property text is read as text and taken as an object
    // handle; a bare path uses the object it reached.
    if (rec.IsLiteral || (rec.IsVariable && rec.Variable && rec.Variable->Typ() != TType::_Pointer) ||
        !rec.Text.empty())
        object = objectOfText(ValueText(rec));
    else
        object = rec.Target.get();

    // A new loop variable is declared as a TElement pointer, and only after the reference has been
    // parsed.
    if (!variable) variable = DeclareVariable(variableName, TType::_Pointer, "TElement");
    auto* frame = new TFlowInfo();
    frame->FlowType = TFlowInfoType::fi_FOR;
    frame->Status = TFlowInfoStatus::fi_FOR_RUN;
    frame->StartLine = i;
    frame->InMode = in;
    frame->LoopVariable = variable;
    GetFlowInfos()->NextElement(frame);
    // A reference that is not an entity (IN) or element (OUT), or one with nothing to walk, makes
    // the body Shadow, so END just pops the frame. Otherwise the variable starts at index 0.
    if (in) {
        auto* entity = as<TEntity>(object);
        if (!entity) {
            Report(std::string("Cyklus FOR,\""_cz) + reference + std::string("\" není entita "_cz) +
                       LocationText(),
                   0);
            frame->Status = TFlowInfoStatus::fi_Shadow;
        } else if (entity->Count() == 0) {
            frame->Status = TFlowInfoStatus::fi_Shadow;
        } else {
            frame->List = entity;
            if (variable) variable->SetAsPointer(entity->GetElement(0));
        }
    } else {
        auto* element = as<TElement>(object);
        if (!element) {
            Report("Cyklus FOR,\"" + reference + "\" not Assigned " + LocationText(), 0);
            frame->Status = TFlowInfoStatus::fi_Shadow;
        } else if (element->OwnersCount() == 0) {
            frame->Status = TFlowInfoStatus::fi_Shadow;
        } else {
            frame->OwnedElement = element;
            if (variable) variable->SetAsPointer(element->GetOwner(0));
        }
    }
}

void TCommandLine::keywordEnd(int& i)
{
    TFlowInfo* top = GetLastFlowInfo();
    // An END with no open frame stops the run.
    if (!top) {
        blockError(std::string("Chyba Syntaxe, chybí [IF,FOR,WHILE,Function] "_cz) + LocationText());
        return;
    }
    // A Shadow frame ends here. A function frame's own END is not added to the function body.
    if (top->Status == TFlowInfoStatus::fi_Shadow) {
        if (top->FlowType != TFlowInfoType::fi_Function) record(top);
        popFrame();
        return;
    }
    switch (top->FlowType) {
    case TFlowInfoType::fi_FOR: {
        // The next element or owner is fetched by Index. When the list runs out or has been freed,
        // the loop frame is popped; otherwise the variable moves on and i jumps back to StartLine.
        ++top->Index;
        TElement* next = nullptr;
        if (top->InMode) {
            TEntity* list = top->List.get();
            if (list && top->Index <= list->LastIndex()) next = list->GetElement(top->Index);
        } else {
            TElement* owned = top->OwnedElement.get();
            if (owned && top->Index < owned->OwnersCount()) next = owned->GetOwner(top->Index);
        }
        if (!next) {
            popFrame();
            return;
        }
        if (TTypeElement* variable = top->LoopVariable.get()) variable->SetAsPointer(next);
        top->Status = TFlowInfoStatus::fi_FOR_RUN;
        i = top->StartLine;
        return;
    }
    case TFlowInfoType::fi_While: {
        const std::string condition = top->Condition;
        // Evaluating the condition may run code that frees frames, so the frame is held weakly and
        // a copy of the condition is evaluated.
        const WeakRef<TFlowInfo> frame(top);
        const bool holds = !condition.empty() && EvaluateCondition(condition);
        if (!frame.get()) return;
        if (holds) {
            frame->Status = TFlowInfoStatus::fi_FOR_RUN;
            i = frame->StartLine;
        } else {
            popFrame();
        }
        return;
    }
    // END inside a REPEAT does nothing; UNTIL closes the loop.
    case TFlowInfoType::fi_Repeat: return;
    // An IF closes here; function frames are always Shadow and were handled above.
    default: popFrame(); return;
    }
}

void TCommandLine::keywordUntil(int& i)
{
    TFlowInfo* top = GetLastFlowInfo();
    // A Shadow REPEAT, whether skipped or left by BREAK, ends here.
    if (top && top->Status == TFlowInfoStatus::fi_Shadow) {
        record(top);
        popFrame();
        return;
    }
    if (!top || top->FlowType != TFlowInfoType::fi_Repeat) {
        blockError(std::string("Chyba Syntaxe, chybí REPEAT "_cz) + LocationText());
        return;
    }
    size_t wordEnd = 0;
    firstWord(line_, &wordEnd);
    const std::string condition = trim(std::string_view(line_).substr(wordEnd));
    const WeakRef<TFlowInfo> frame(top);
    const bool holds = !condition.empty() && EvaluateCondition(condition);
    if (!frame.get()) return;
    // Unlike WHILE, a true condition ends the loop, and a false one jumps back to the start of the
    // body.
    if (holds) {
        popFrame();
    } else {
        frame->Status = TFlowInfoStatus::fi_FOR_RUN;
        i = frame->StartLine;
    }
}

void TCommandLine::keywordBreak(bool isContinue)
{
    TOwnerEntity* frames = GetFlowInfos();
    int loop = -1;
    // Searches from the top for the innermost FOR, WHILE or REPEAT frame.
    for (int k = frames->LastIndex(); k >= 0; --k) {
        auto* frame = as<TFlowInfo>(frames->GetElement(k));
        if (frame && (frame->FlowType == TFlowInfoType::fi_FOR || frame->FlowType == TFlowInfoType::fi_While ||
                      frame->FlowType == TFlowInfoType::fi_Repeat)) {
            loop = k;
            break;
        }
    }
    if (loop < 0) {
        blockError(std::string("Chyba Syntaxe, chybí [FOR,WHILE,REPEAT] "_cz) + LocationText());
        return;
    }
    // Every frame inside the loop becomes Shadow, so its END or UNTIL simply pops it. BREAK also
    // shadows the loop itself, which its END then pops. CONTINUE skips to the loop's END, which
    // goes round again.
    for (int k = frames->LastIndex(); k > loop; --k)
        if (auto* frame = as<TFlowInfo>(frames->GetElement(k))) frame->Status = TFlowInfoStatus::fi_Shadow;
    auto* frame = static_cast<TFlowInfo*>(frames->GetElement(loop));
    frame->Status = isContinue ? TFlowInfoStatus::fi_FOR_Continue : TFlowInfoStatus::fi_Shadow;
}

void TCommandLine::keywordFunction()
{
    size_t p = 0;
    firstWord(line_, &p);
    const std::string name = nameWord(line_, p);
    // A name already in Functions is refused.
    if (FindFunction(name)) {
        blockError(std::string("Duplikované jméno funkce "_cz) + LocationText());
        return;
    }
    const size_t open = line_.find('(');
    const size_t close = line_.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        blockError(std::string("Function Závorky - Chybí nebo špatné pořadí "_cz) + LocationText());
        return;
    }
    const std::string parameterList = line_.substr(open + 1, close - open - 1);
    struct Parameter {
        std::string name;
        TType type;
        std::string typeWord;
    };
    std::vector<Parameter> parameters;
    size_t start = 0;
    // Parameters are split at ',' or ';' and read as "name: Type", so "x: Integer; y: String"
    // gives X and Y. Items without a colon are ignored, and the first empty item ends the list. A
    // repeated name is dropped if its type matches and refused otherwise.
    while (start <= parameterList.size()) {
        size_t end = parameterList.find_first_of(",;", start);
        if (end == std::string::npos) end = parameterList.size();
        const std::string item = trim(std::string_view(parameterList).substr(start, end - start));
        start = end + 1;
        if (item.empty()) break;
        const size_t colon = item.find(':');
        if (colon == std::string::npos) continue;
        Parameter parameter{upper(trim(std::string_view(item).substr(0, colon))), TType::_Other,
                            trim(std::string_view(item).substr(colon + 1))};
        parameter.type = ParseTypeName(parameter.typeWord);
        if (parameter.type == TType::_Other) {
            blockError(std::string("Proměnná - neznámý typ: "_cz) + parameter.typeWord + " " + LocationText());
            return;
        }
        const auto same = std::find_if(parameters.begin(), parameters.end(),
                                       [&](const Parameter& other) { return other.name == parameter.name; });
        if (same != parameters.end()) {
            if (same->type != parameter.type) {
                blockError(std::string("Proměnná - redeklarace jiného typu: "_cz) + parameterList);
                return;
            }
            continue;
        }
        parameters.push_back(std::move(parameter));
    }

    // The function is an interpreter of its own with locVar_ set. Its parameters therefore go into
    // its local variables in the order written, which callFunction uses for positional arguments.
    auto* function = new TCommandLine();
    function->SetName(name);
    function->locVar_ = true;
    GetFunctions()->NextElement(function);
    actualFunction_ = function;
    for (const Parameter& parameter : parameters)
        function->DeclareVariable(parameter.name, parameter.type, parameter.typeWord);
    // The Shadow frame keeps the body from running and records each following line into the
    // function, up to the matching END.
    pushFrame(TFlowInfoType::fi_Function, TFlowInfoStatus::fi_Shadow, 0, function);
}

// ---------------------------------------------------------------------------------------------------------------
// Statements

void TCommandLine::ExecuteLine()
{
    // Per-line state is reset, so nothing from the previous statement carries into this one.
    results_.clear();
    left_ = TPropertyInfo();
    right_ = TPropertyInfo();
    assignActive_ = false;

    std::string leftText;
    std::string rightText;
    // The line is split with both quote characters given, and hasValue reports whether there is a
    // right side. A line without one is a query whose value goes to results_.
    const bool hasValue = U_string::SplitQuotedNameValue(line_, "\"'", leftText, rightText);
    // ACTIVEELEMENT on the left assigns the active element and needs a right side.
    if (upper(leftText) == "ACTIVEELEMENT") {
        assignActive_ = true;
        if (!hasValue) {
            Report(std::string("Chyba .. nastavení aktivního elementu: "_cz) + line_, 3);
            return;
        }
    } else {
        ParseReference(leftText, left_);
    }
    if (!hasValue) {
        EvaluateToResults(left_);
        return;
    }
    ParseReference(rightText, right_);

    if (assignActive_) {
        if (right_.IsList) {
            Report(std::string("Chyba .. jako aktivní element nelze přiřadit seznam (klíčové slovo ELEMENT nahraďte názvem property): "_cz) + line_,
                   4);
            return;
        }
        TPersistent* object = nullptr;
        // With property text, the object comes from an object property of that name, then from a
        // child of that name. Without it, the reached target itself is used. A result that is not
        // an element leaves the active element empty, which ActiveElement turns into the world.
        if (!right_.Text.empty()) {
            TPersistent* target = right_.Target.get();
            object = target ? U_props::GetObjectPropByName(target, right_.Text) : nullptr;
            if (!object) {
                if (auto* entity = as<TEntity>(target)) object = entity->FindElementByName(right_.Text);
            }
            if (!object) {
                Report(std::string("Chyba .. Nemohu nalézt objekt "_cz) + right_.Text, 5);
                return;
            }
        } else {
            object = right_.Target.get();
        }
        activeElement_ = as<TElement>(object);
        return;
    }

    bool objectValue = false;
    WeakRef<TPersistent> object;
    TStringList* list = nullptr;
    TTypeElement* rightVariable = right_.Variable.get();
    // A pointer variable, or a bare path with no property text, is passed as an object. Anything
    // else is evaluated to text, and a list result is wrapped in a TStringList kept in created_,
    // so it lives as long as the interpreter.
    if ((right_.IsVariable && rightVariable && rightVariable->Typ() == TType::_Pointer) ||
        (right_.Text.empty() && !right_.IsLiteral && !right_.IsVariable)) {
        objectValue = true;
        object = right_.Target.get();
    } else {
        EvaluateToResults(right_);
        if (right_.IsList) {
            list = new TStringList(results_);
            keepCreated(list);
        }
    }
    const std::string first = FirstResult();

    auto writeOne = [&](TPersistent* target, const std::string& name) {
        if (list)
            U_props::SetObjectPropByName(target, name, list);
        else if (objectValue)
            U_props::SetObjectPropByName(target, name, object.get());
        else
            writeProperty(target, name, first);
    };

    // With ELEMENT on the left the value is written to every element of the entity. The weak
    // reference and the count read on each pass cope with writes that free or shrink it.
    if (left_.IsList) {
        auto* entity = as<TEntity>(left_.Target.get());
        if (!entity) {
            Report(std::string("Chyba .. Základ seznamu na levé straně není entita (nebo je objekt poškozen) : "_cz) + line_,
                   7);
            return;
        }
        const WeakRef<TEntity> keep(entity);
        for (int k = 0; keep.get() && k < keep->Count(); ++k)
            if (TElement* element = keep->GetElement(k)) writeOne(element, left_.Text);
        return;
    }
    if (left_.IsVariable) {
        TTypeElement* variable = left_.Variable.get();
        if (!variable) {
            Report(std::string("Chyba .. Chybný objekt nebo properta na levé straně výrazu : "_cz) + line_, 9);
            return;
        }
        if (objectValue) {
            if (variable->Typ() == TType::_Pointer)
                variable->SetAsPointer(as<TElement>(object.get()));
            else
                Report(std::string("Proměnná na levé straně není element: "_cz) + line_, 8);
            return;
        }
        // The text is checked against the variable's type before storing: Integer wants a whole
        // number, Float any float, Boolean TRUE or FALSE, and Char a non-empty value. String and
        // Char keep the value untrimmed.
        bool fits = true;
        const std::string value = trim(first);
        switch (variable->Typ()) {
        case TType::_Integer: fits = U_string::ValIntEx(value).whole; break;
        case TType::_Float: fits = U_string::IsFloatAny(value); break;
        case TType::_Boolean: fits = text::sameTextAscii(value, "TRUE") || text::sameTextAscii(value, "FALSE"); break;
        case TType::_Char: fits = !first.empty(); break;
        default: break;
        }
        if (!fits) {
            Report(std::string("Chyba .. výsledek na pravé straně výrazu: "_cz) + line_, 8);
            return;
        }
        variable->SetAsString(variable->Typ() == TType::_String || variable->Typ() == TType::_Char ? first : value);
        return;
    }
    // Otherwise both a target and a property name are required.
    TPersistent* target = left_.Target.get();
    if (!target || left_.Text.empty()) {
        Report(std::string("Chyba .. Chybný objekt nebo properta na levé straně výrazu : "_cz) + line_, 9);
        return;
    }
    writeOne(target, left_.Text);
}

void TCommandLine::writeProperty(TPersistent* target, const std::string& name, const std::string& value)
{
    // Elements set properties through their own SetPropertyValue; other objects go through their
    // published properties.
    if (auto* element = as<TElement>(target))
        element->SetPropertyValue(name, value);
    else
        U_props::SetPropValueByName(target, name, value);
}

// ---------------------------------------------------------------------------------------------------------------
// References

void TCommandLine::ParseReference(std::string_view text, TPropertyInfo& rec)
{
    // Every path starts at the active element. Text starting with '{' is an expression. Otherwise
    // the text is cut at the bytes " ' ( ) . , : and read step by step: "WORLD.Models.Name" moves
    // to the world, then to Models, and leaves Name as rec.Text.
    rec = TPropertyInfo();
    rec.Target = ActiveElement();
    if (text.size() > 1 && text[0] == '{') {
        EvaluateBraces(text, rec);
        return;
    }
    size_t pos = 0;
    bool first = true;
    bool finished = false;
    // The loop also stops once the target is null, for example after FREE, and the rest of the
    // text is ignored.
    while (!finished && rec.Target.get()) {
        const size_t d = text.find_first_of("\"'().,:", pos);
        if (d == std::string_view::npos) {
            const std::string token = trim(text.substr(std::min(pos, text.size())));
            finished = true;
            if (token.empty()) break;
            const std::string up = upper(token);
            // A trailing VAR adds nothing and leaves the target as it is.
            if (up == "VAR") break;
            if (first && up == "WORLD") {
                rec.Target = world();
            } else if (first && up == "ACTIVEELEMENT") {
                rec.Target = ActiveElement();
            } else if (TTypeElement* variable = first ? FindVariable(token) : nullptr) {
                rec.IsVariable = true;
                rec.Variable = variable;
                if (variable->Typ() == TType::_Pointer) rec.Target = variable->GetAsPointer();
            } else {
                rec.Text = token;
                rec.IsLiteral = false;
            }
            break;
        }
        const std::string token = trim(text.substr(pos, d - pos));
        switch (text[d]) {
        case '"': {
            const size_t close = text.find('"', d + 1);
            // Double-quoted text is kept as written and single-quoted text is trimmed. Either one
            // ends the parse, and the text before the quote is not used.
            rec.Text = std::string(text.substr(d + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                       : close - d - 1));
            rec.IsLiteral = true;
            finished = true;
            break;
        }
        case '\'': {
            const size_t close = text.find('\'', d + 1);
            rec.Text = trim(text.substr(d + 1, close == std::string_view::npos ? std::string_view::npos
                                                                                : close - d - 1));
            rec.IsLiteral = true;
            finished = true;
            break;
        }
        case '(': pos = ParseCall(token, text, d, rec); break;
        case '.':
            ParseStep(token, rec, first);
            pos = d + 1;
            break;
        case ':':
            ParseDeclaration(token, text.substr(d + 1), rec);
            finished = true;
            break;
        // After ')' or ',' parsing just moves on.
        default: pos = d + 1; break;  // ")" or ","
        }
        // Any delimiter ends the first step, so WORLD, SELF and variables are recognised only at
        // the start.
        first = false;
    }
}

void TCommandLine::ParseStep(const std::string& token, TPropertyInfo& rec, bool first)
{
    const std::string up = upper(token);
    // ELEMENT turns the reference into a list over the current target's children without moving
    // the target.
    if (up == "ELEMENT") {
        rec.IsList = true;
        return;
    }
    if (first) {
        if (up == "WORLD") {
            rec.Target = world();
            return;
        }
        if (up == "ACTIVEELEMENT") {
            rec.Target = ActiveElement();
            return;
        }
        if (up == "SELF") {
            rec.Target = this;
            return;
        }
        // A pointer variable steps to the element it points at; any other variable becomes the
        // target itself.
        if (TTypeElement* variable = FindVariable(token)) {
            if (variable->Typ() == TType::_Pointer)
                rec.Target = variable->GetAsPointer();
            else
                rec.Target = variable;
            return;
        }
    }
    // Later steps try an object property first, then a property whose text is an element's handle,
    // then a child of that name. If all of these fail, the parse throws.
    TPersistent* target = rec.Target.get();
    if (TPersistent* object = U_props::GetObjectPropByName(target, token)) {
        rec.Target = object;
        return;
    }
    if (U_props::IndexOfProp(target, token) >= 0) {
        const std::string value = as<TElement>(target) ? static_cast<TElement*>(target)->GetPropertyValue(token)
                                                       : U_props::GetPropValueByName(target, token);
        if (auto* element = as<TElement>(objectOfText(value))) {
            rec.Target = element;
            return;
        }
    }
    auto* entity = as<TEntity>(target);
    TElement* element = entity ? entity->FindElementByName(token) : nullptr;
    if (!element) raise(std::string("Nemohu nalézt element "_cz) + token);
    rec.Target = element;
}

void TCommandLine::ParseDeclaration(const std::string& name, std::string_view rest, TPropertyInfo& rec)
{
    // Anything after ';' is ignored. An unknown type, or a redeclaration with a different type,
    // throws; a redeclaration with the same type reuses the variable.
    const size_t semicolon = rest.find(';');
    const std::string typeWord = trim(rest.substr(0, semicolon));
    const TType type = ParseTypeName(typeWord);
    if (type == TType::_Other) raise(std::string("Chybná definice proměnné- Neznámý typ: "_cz) + typeWord);
    TTypeElement* variable = FindVariable(name);
    if (variable && variable->Typ() != type)
        raise(std::string("Chybná definice proměnné redeklarace jiného typu: "_cz) + typeWord);
    if (!variable) variable = DeclareVariable(name, type, typeWord);
    rec.IsVariable = true;
    rec.Variable = variable;
    if (variable && type == TType::_Pointer) rec.Target = variable->GetAsPointer();
}

std::string TCommandLine::ValueText(const TPropertyInfo& rec)
{
    if (rec.IsVariable) {
        TTypeElement* variable = rec.Variable.get();
        return variable ? variable->GetAsString() : std::string();
    }
    if (rec.IsLiteral) return rec.Text;
    std::string name = rec.Text;
    // A leading '$' forces a property read. Without it, an empty property value on an entity falls
    // back to the child of that name and returns its handle, or "0" when there is none.
    const bool propertyOnly = !name.empty() && name[0] == '$';
    if (propertyOnly) name.erase(0, 1);
    TPersistent* target = rec.Target.get();
    if (!target) return {};
    auto* element = as<TElement>(target);
    std::string value = element ? element->GetPropertyValue(name) : U_props::GetPropValueByName(target, name);
    if (value.empty() && !propertyOnly) {
        if (auto* entity = as<TEntity>(target)) return handleText(entity->FindElementByName(name));
    }
    return value;
}

void TCommandLine::EvaluateToResults(const TPropertyInfo& rec)
{
    results_.clear();
    if (!rec.IsList) {
        results_.push_back(ValueText(rec));
        return;
    }
    auto* entity = as<TEntity>(rec.Target.get());
    if (!entity) return;
    std::vector<std::string> names;
    // rec.Text may hold several property names joined by '|'. Each element gives one line with
    // their values separated by a blank, so "Name|Width" yields lines like "Box 10". A null
    // element gives a line of separators only.
    size_t start = 0;
    for (;;) {
        const size_t bar = rec.Text.find('|', start);
        names.push_back(rec.Text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    for (int k = 0; k < entity->Count(); ++k) {
        TElement* element = entity->GetElement(k);
        std::string line;
        for (size_t n = 0; n < names.size(); ++n) {
            if (n > 0) line += ' ';
            if (element) line += element->GetPropertyValue(names[n]);
        }
        results_.push_back(std::move(line));
    }
}

void TCommandLine::EvaluateBraces(std::string_view text, TPropertyInfo& rec)
{
    rec.IsLiteral = true;
    // The value is "0" when the expression builds no tree or the tree yields no typed value; text
    // after the first '}' is ignored.
    rec.Text = "0";
    const size_t close = text.find('}');
    const std::string expression(text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    TExpressionCreator creator;
    creator.Command = expression;
    creator.LocalVars = as<TEntity>(objectFromHandle(localVars_));
    creator.Vars = as<TEntity>(objectFromHandle(vars_));
    // Both local and global variables are visible, and the active element is the context.
    creator.Execute();
    std::unique_ptr<TOperator> tree(as<TOperator>(creator.GetOutput()));
    if (!tree) return;
    tree->SetContext(0, ActiveElement());
    tree->Execute();
    if (auto* value = as<TTypeElement>(tree->GetOutput())) rec.Text = value->GetAsString();
    tree->ReleaseResult();
}

bool TCommandLine::EvaluateCondition(std::string_view condition)
{
    TCondCreator creator;
    creator.Command = std::string(condition);
    creator.LocalVars = as<TEntity>(objectFromHandle(localVars_));
    creator.Vars = as<TEntity>(objectFromHandle(vars_));
    creator.Execute();
    // The condition tree built from the text is owned here and freed after the test; both local
    // and global variables are visible.
    std::unique_ptr<TCondition> tree(as<TCondition>(creator.GetOutput()));
    return U_Podmin::ConditionHolds(ActiveElement(), tree.get());
}

// ---------------------------------------------------------------------------------------------------------------
// Commands and calls

size_t TCommandLine::ParseCall(const std::string& word, std::string_view text, size_t open, TPropertyInfo& rec)
{
    static const U_string::CharSet delimiters(",)");
    static const U_string::CharSet quotes("\"'");
    const size_t callPosition = open + 1;  // of "(", counted from 1
    std::vector<std::string> arguments;
    // Positions given to NextQuotedToken count from 1. So open + 2 is the first byte after '(',
    // and t.next - 2 turns the position after ')' back into the 0-based index of ')'.
    int p = static_cast<int>(open) + 2;
    size_t close = 0;
    for (;;) {
        const U_string::Token t = U_string::NextQuotedToken(text, delimiters, quotes, p);
        // Empty arguments are dropped, so "f(a,,b)" has two arguments and b is at index 1.
        if (!t.token.empty()) arguments.push_back(t.token);
        if (t.delimiter == ')') {
            close = static_cast<size_t>(t.next - 2);
            break;
        }
        // No delimiter means the text ended before ')'.
        if (t.delimiter == 0) {
            const int stop = std::min(t.next, static_cast<int>(text.size()) + 1);
            raise(std::string("Syntaktická chyba - na pozici "_cz) + std::to_string(stop) + " " +
                  std::string("očekávám "_cz) + " \")\"");
        }
        p = t.next;
    }
    arguments_ = arguments;
    size_t next = close + 1;
    // After ')' only a '.' or the end may follow. The returned index is past the '.', where
    // ParseReference carries on.
    if (next < text.size()) {
        if (text[next] != '.')
            raise(std::string("Syntaktická chyba - na pozici "_cz) + std::to_string(close + 1) + " " +
                  std::string("očekávám "_cz) + "\".\" nebo nic");
        ++next;
    }

    const std::string command = upper(word);
    TPersistent* current = rec.Target.get();
    // A missing argument throws EListError.
    auto argument = [&](size_t index) -> const std::string& {
        if (index >= arguments.size()) throw EListError::indexOutOfBounds(static_cast<long long>(index));
        return arguments[index];
    };
    auto classArgument = [&](size_t index) {
        std::string name = argument(index);
        U_string::AddTPrefix(name);
        return E_Class::GetElementClass(name);
    };
    auto entityHere = [&]() {
        auto* entity = as<TEntity>(current);
        if (!entity) raise(positionError(callPosition, "není Entita"_cz));
        return entity;
    };
    rec.IsLiteral = false;
    rec.Text.clear();

    // Commands are matched without regard to case. A word that is none of them is tried as a user
    // function, then as a creatable tool class; if neither fits, it throws.
    if (command == "CLOSE") {
        PostMessage(msg::CloseRequest, world() ? world()->MainTool() : nullptr, nullptr);
    } else if (command == "FREE") {
        freeObject(current);
        // The target is cleared so that ParseReference stops after a FREE.
        rec.Target = nullptr;
    } else if (command == "FREEALL") {
        freeAllOf(entityHere());
    } else if (command == "DOIT") {
        auto* tool = as<TTool>(current);
        if (!tool) raise(positionError(callPosition, "není Tool"_cz));
        tool->SetNoProgress(GetNoProgress());
        tool->Execute();
    } else if (command == "FINDELEMENTBYNAME") {
        TEntity* entity = entityHere();
        rec.Target = entity->FindElementByName(argument(0));
    } else if (command == "FINDELEMENTBYCLASS") {
        TEntity* entity = entityHere();
        rec.Target = entity->FindElementByClass(classArgument(0));
    } else if (command == "CREATE") {
        const ClassInfo* cls = classArgument(0);
        TPersistent* object = cls->create();
        if (!object) raise(std::string("chybná funkce: "_cz) + word);
        // CREATE keeps the object's handle in created_, so the object goes with the interpreter
        // unless something takes it over. An element is named after the second argument, or after
        // the first when there is no second.
        keepCreated(object);
        if (auto* element = as<TElement>(object)) element->SetName(arguments.size() > 1 ? arguments[1] : arguments[0]);
        rec.Target = object;
    } else if (command == "CREATEELEMENT") {
        TEntity* entity = entityHere();
        const ClassInfo* cls = classArgument(0);
        entity->AddNew(cls->name(), arguments.size() > 1 ? arguments[1] : std::string());
    } else if (command == "CREATETOOL") {
        auto* technology = as<TTechnology>(current);
        if (!technology) raise(positionError(callPosition, "není Technology"_cz));
        const ClassInfo* cls = classArgument(0);
        technology->AddNewTool(cls->name(), arguments.size() > 1 ? arguments[1] : std::string());
    } else if (command == "CALL") {
        // CALL runs a file in a fresh interpreter with its own variables. INCLUDE first evaluates
        // its argument as a reference and lets the file share this interpreter's variables and
        // functions.
        runScript(U_string::ExpandDataPath(argument(0)), false);
    } else if (command == "INCLUDE") {
        TPropertyInfo file;
        ParseReference(argument(0), file);
        runScript(U_string::ExpandDataPath(ValueText(file)), true);
    } else if (TCommandLine* function = FindFunction(word)) {
        arguments_ = arguments;
        // A function's result comes back as a literal.
        const std::string value = callFunction(function);
        rec.Text = value;
        rec.IsLiteral = true;
    } else {
        std::string className = word;
        U_string::AddTPrefix(className);
        const ClassInfo* cls = E_Class::FindElementClass(className);
        if (!cls || !cls->inheritsFrom(&TTool::staticClassInfo()) || !cls->canCreate())
            raise(std::string("chybná funkce: "_cz) + word);
        arguments_ = arguments;
        callTool(cls, current, rec);
    }
    // A literal result followed by more path is treated as an object path from the returned
    // target.
    if (next < text.size() && rec.IsLiteral && rec.Target.get()) rec.IsLiteral = false;
    return next;
}

std::string TCommandLine::argumentValue(const std::string& argument)
{
    TPropertyInfo rec;
    ParseReference(argument, rec);
    // Objects, whether bare or held in pointer variables, are passed on as handle text; everything
    // else as its value text.
    if (!rec.IsVariable && !rec.IsLiteral && rec.Text.empty()) return handleText(rec.Target.get());
    if (rec.IsVariable && rec.Variable && rec.Variable->Typ() == TType::_Pointer)
        return handleText(rec.Target.get());
    return ValueText(rec);
}

namespace {
// An unquoted argument with a colon: "name:reference" is a named argument; with "::" the text itself is the
// positional value.
enum class ArgumentKind { Evaluated, Named, Verbatim };
ArgumentKind argumentKind(const std::string& argument, std::string& name, std::string& reference)
{
    if (argument.empty() || argument[0] == '"' || argument[0] == '\'') return ArgumentKind::Evaluated;
    const size_t colon = argument.find(':');
    if (colon == std::string::npos) return ArgumentKind::Evaluated;
    // For "W:Box.Width" the name is W and the reference is Box.Width. "a::b" is passed whole as a
    // positional value, and a quoted argument is always evaluated.
    if (colon + 1 < argument.size() && argument[colon + 1] == ':') return ArgumentKind::Verbatim;
    name = U_string::TrimSpaces(std::string_view(argument).substr(0, colon));
    reference = argument.substr(colon + 1);
    return ArgumentKind::Named;
}
} // namespace

std::string TCommandLine::callFunction(TCommandLine* function)
{
    // Copied, because evaluating arguments can run nested calls that overwrite arguments_.
    const std::vector<std::string> arguments = arguments_;
    const WeakRef<TCommandLine> functionRef(function);
    // Each call pushes a fresh copy of the function's lines and local variables, so recursive
    // calls keep separate values. Leave pops the copy on every way out.
    function->EnterIteration();
    struct Leave {
        WeakRef<TCommandLine> f;
        ~Leave()
        {
            if (TCommandLine* fn = f.get()) fn->LeaveIteration();
        }
    } leave{functionRef};
    const WeakRef<TCommandLine> callee(function->GetLastIterationCopy());
    if (!callee) return {};
    // The copy shares the caller's globals and functions only for this call. Release is destroyed
    // before Leave, so it detaches them before the copy is popped.
    callee->SetVars(GetVars());
    callee->SetFunctions(GetFunctions());
    struct Release {
        WeakRef<TCommandLine> c;
        ~Release()
        {
            if (TCommandLine* cl = c.get()) {
                cl->SetVars(nullptr);
                cl->SetFunctions(nullptr);
            }
        }
    } release{callee};
    callee->line_.clear();
    callee->results_.clear();
    for (size_t k = 0; k < arguments.size(); ++k) {
        std::string name;
        std::string reference;
        const ArgumentKind kind = argumentKind(arguments[k], name, reference);
        if (kind == ArgumentKind::Named) {
            const std::string value = argumentValue(reference);
            // A named argument sets the callee's property of that name but still takes up a slot,
            // so a later positional argument keeps its own place in the list.
            if (callee) callee->SetPropertyValue(name, value);
            continue;
        }
        const std::string value = kind == ArgumentKind::Verbatim ? arguments[k] : argumentValue(arguments[k]);
        if (!callee) return {};
        TOwnerEntity* locals = callee->GetLocalVars();
        auto* variable = as<TTypeElement>(locals->GetElement(static_cast<int>(k)));  // EListError past the end
        if (variable) variable->SetAsString(value);
    }
    if (!callee) return {};
    callee->Execute();
    // The function's value is the first result left by the last statement its copy ran.
    return callee ? callee->FirstResult() : std::string();
}

void TCommandLine::callTool(const ClassInfo* cls, TPersistent* current, TPropertyInfo& rec)
{
    const std::vector<std::string> arguments = arguments_;
    // The tool is owned here until it frees itself or gains an owner; either case releases the
    // unique_ptr.
    std::unique_ptr<TPersistent> object(cls->create());
    auto* tool = as<TTool>(object.get());
    if (!tool) raise(std::string("chybná funkce: "_cz) + std::string(cls->name()));
    const WeakRef<TTool> toolRef(tool);
    auto* input = as<TElement>(current);
    // The input is the current path target when it is an element, and the active element
    // otherwise.
    tool->SetInput(input ? input : ActiveElement());
    tool->SetNoProgress(GetNoProgress());
    for (size_t k = 0; k < arguments.size() && toolRef.get(); ++k) {
        std::string name;
        std::string reference;
        const ArgumentKind kind = argumentKind(arguments[k], name, reference);
        // Positional arguments go to SetArgument by their place in the whole list, named ones
        // included: in "Tool(a, W:5, b)" b is argument 2.
        if (kind == ArgumentKind::Named)
            tool->SetPropertyValue(name, argumentValue(reference));
        else
            tool->SetArgument(static_cast<int>(k),
                              kind == ArgumentKind::Verbatim ? arguments[k] : argumentValue(arguments[k]));
    }
    if (toolRef.get()) {
        try {
            tool->Execute();
        } catch (...) {
            if (!toolRef.get() || !tool->IsOwnerless()) (void)object.release();
            throw;
        }
    }
    if (!toolRef.get() || !tool->IsOwnerless()) {
        // The tool freed itself or somebody took it over: it is no longer ours to free.
        (void)object.release();
        if (!toolRef.get()) return;
    }
    // The tool's output becomes the new target, and a TResultTool also hands back its Result as a
    // literal.
    rec.Target = tool->GetOutput();
    if (auto* resultTool = as<TResultTool>(tool)) {
        rec.Text = resultTool->Result;
        rec.IsLiteral = true;
    }
}

void TCommandLine::runScript(const std::string& fileName, bool shareDefinitions)
{
    // The child interpreter starts at this one's active element and is destroyed when the call
    // ends. Its Execute reports the child's errors, and the running stack limits how deep such
    // calls nest.
    auto interpreter = std::make_unique<TCommandLine>();
    interpreter->SetActiveElement(ActiveElement());
    interpreter->SetNoProgress(GetNoProgress());
    interpreter->SetFileName(fileName);
    if (shareDefinitions) {
        interpreter->SetVars(GetVars());
        interpreter->SetFunctions(GetFunctions());
    }
    interpreter->Execute();
    // The shared entities are detached again before the child is destroyed.
    if (shareDefinitions) {
        interpreter->SetVars(nullptr);
        interpreter->SetFunctions(nullptr);
    }
}

bool TCommandLine::isProtected(const TPersistent* object)
{
    if (!object) return false;
    TWorld* w = world();
    // The world, the class registry, object models owned by the world, and the main tool are
    // protected.
    if (object == w || object == NebixClasses) return true;
    if (w && object->Is<TObjectModel>() && static_cast<const TElement*>(object)->HasOwner(w)) return true;
    if (w && w->MainTool() == object) return true;
    const ObjectHandle h = object->Handle();
    for (ObjectHandle running : runningInterpreters()) {
        auto* interpreter = as<TCommandLine>(objectFromHandle(running));
        if (!interpreter) continue;
        // A running interpreter's variables, locals, functions and frames are protected as well.
        if (h == interpreter->vars_ || h == interpreter->localVars_ || h == interpreter->functions_ ||
            h == interpreter->flowInfos_)
            return true;
        // Freeing the sole owner of a running interpreter (a function whose copy runs, an entity holding a
        // created interpreter) would free the interpreter too.
        const TElement* e = interpreter;
        for (int guard = 0; e && guard < 10000; ++guard) {
            if (e == object) return true;
            e = e->OwnersCount() == 1 ? e->GetOwner(0) : nullptr;
        }
    }
    return false;
}

void TCommandLine::freeObject(TPersistent* object)
{
    if (!object) return;
    auto refuse = [](const TPersistent* o) {
        const auto* element = as<TElement>(o);
        raise(std::string("Objekt nelze uvolnit: "_cz) + (element ? element->GetName() : std::string(o->ClassName())));
    };
    if (isProtected(object)) refuse(object);
    auto* element = as<TElement>(object);
    if (!element) {
        // Only what the scripts created themselves is theirs to delete.
        if (std::find(created_.begin(), created_.end(), object->Handle()) != created_.end()) delete object;
        return;
    }
    // An entity is refused when any child with at most one owner is protected, since such a child
    // would be freed along with it.
    if (auto* entity = as<TEntity>(element)) {
        for (int k = 0; k < entity->Count(); ++k) {
            TElement* child = entity->GetElement(k);
            if (child && child->OwnersCount() <= 1 && isProtected(child)) refuse(child);
        }
    }
    const WeakRef<TElement> ref(element);
    // Detaches the element one owner at a time. An owner that lists it frees it; any other owner
    // link is just removed. Once no owner is left, the element is destroyed unless something still
    // lists it. The weak reference notices when FreeElement has already destroyed it.
    for (int guard = 0; guard < 100000; ++guard) {
        TElement* e = ref.get();
        if (!e) return;
        if (e->OwnersCount() == 0) {
            if (e->ListingCount() == 0) destroy(e);
            return;
        }
        TEntity* owner = e->GetOwner(0);
        if (owner && owner->IndexOf(e) >= 0)
            owner->FreeElement(e);
        else
            e->RemoveOwner(owner);
    }
}

void TCommandLine::freeAllOf(TEntity* entity)
{
    // Every child is checked before any is freed, so a refused FREEALL leaves the entity whole.
    for (int k = 0; k < entity->Count(); ++k) {
        TElement* child = entity->GetElement(k);
        if (!child) continue;
        if (isProtected(child)) raise(std::string("Objekt nelze uvolnit: "_cz) + child->GetName());
    }
    entity->FreeAll();
}

// ---------------------------------------------------------------------------------------------------------------
// Variables and functions

TType TCommandLine::ParseTypeName(std::string_view word)
{
    // Names are compared without regard to case. A word starting with T that names a registered
    // class is a pointer type; anything else, including empty text, is _Other.
    const std::string up = upper(word);
    if (up.empty()) return TType::_Other;
    if (up == "BOOLEAN") return TType::_Boolean;
    if (up == "CHAR") return TType::_Char;
    if (up == "FLOAT") return TType::_Float;
    if (up == "STRING") return TType::_String;
    if (up == "INTEGER") return TType::_Integer;
    if (up[0] == 'T' && E_Class::FindElementClass(word)) return TType::_Pointer;
    return TType::_Other;
}

TTypeElement* TCommandLine::DeclareVariable(const std::string& name, TType type, const std::string& className)
{
    TTypeElement* variable = nullptr;
    switch (type) {
    case TType::_Boolean: variable = new TBooleanElement(); break;
    case TType::_Char: variable = new TCharElement(); break;
    case TType::_Float: variable = new TFloatElement(); break;
    case TType::_String: variable = new TStringElement(); break;
    case TType::_Integer: variable = new TIntegerElement(); break;
    case TType::_Pointer: {
        auto* element = new TElementVar();
        element->aClassName = className;
        variable = element;
        break;
    }
    default: return nullptr;
    }
    // Names are stored in upper case, which the global lookup in FindVariable relies on. There is
    // no duplicate check; callers look the name up first.
    variable->SetName(upper(name));
    // A function interpreter declares into its locals and any other interpreter into the globals;
    // actualVar_ tracks the newest variable.
    if (locVar_)
        GetLocalVars()->NextElement(variable);
    else
        GetVars()->NextElement(variable);
    actualVar_ = variable;
    return variable;
}

TTypeElement* TCommandLine::FindVariable(std::string_view name)
{
    const std::string up = upper(name);
    TTypeElement* found = nullptr;
    // In a function, locals are searched first and hide globals of the same name.
    if (locVar_) {
        if (auto* locals = as<TEntity>(objectFromHandle(localVars_))) {
            for (int k = 0; k < locals->Count() && !found; ++k) {
                TElement* e = locals->GetElement(k);
                if (e && text::sameText(e->GetName(), up)) found = as<TTypeElement>(e);
            }
        }
    }
    if (!found) {
        if (auto* vars = as<TEntity>(objectFromHandle(vars_))) found = as<TTypeElement>(vars->FindElementByName(up));
    }
    if (found) actualVar_ = found;
    return found;
}

TCommandLine* TCommandLine::FindFunction(std::string_view name)
{
    auto* functions = as<TEntity>(objectFromHandle(functions_));
    if (!functions) return nullptr;
    auto* found = as<TCommandLine>(functions->FindElementByName(name));
    if (found) actualFunction_ = found;
    return found;
}

void TCommandLine::EnterIteration()
{
    ++iteration_;
    // From an iteration_ of 0, the first call makes it 1 and pushes copy 0, the one
    // GetLastIterationCopy then returns.
    if (iteration_ > 0) PushIterationCopy();
}

void TCommandLine::PushIterationCopy()
{
    auto* copy = new TCommandLine();
    copy->SetName(GetName());
    copy->lines_ = lines_;
    copy->locVar_ = locVar_;
    if (auto* locals = as<TEntity>(objectFromHandle(localVars_))) {
        for (int k = 0; k < locals->Count(); ++k) {
            // Locals are cloned so each level gets its own values; a clone that is not an element
            // is deleted.
            TPersistent* clone = E_Class::CloneElement(locals->GetElement(k));
            if (auto* element = as<TElement>(clone))
                copy->GetLocalVars()->NextElement(element);
            else
                delete clone;
        }
    }
    GetIterationCopies()->NextElement(copy);
}

void TCommandLine::LeaveIteration()
{
    --iteration_;
    // Pops the newest copy, discarding its local values.
    if (auto* copies = as<TEntity>(objectFromHandle(iterationCopies_)); copies && copies->Count() > 0)
        copies->FreeAt(copies->LastIndex());
}

// ---------------------------------------------------------------------------------------------------------------
// Published properties and registration

NBX_PROPERTIES(TFlowInfo, p)
{
    p.field("FlowType", &TFlowInfo::FlowType);
    p.field("Status", &TFlowInfo::Status);
}

NBX_PROPERTIES(TElementVar, p) {}

NBX_PROPERTIES(TCommandLine, p)
{
    // Properties marked stored(false) are runtime state; FileName, ActualDirectory, LocVar, ByDDE
    // and SmartMode are the ones left stored.
    p.prop("Line", &TCommandLine::GetLine, &TCommandLine::SetLine).stored(false);
    p.writeOnly("NextLine", &TCommandLine::SetNextLine).stored(false);
    p.prop("ActualDirectory", &TCommandLine::GetActualDirectory, &TCommandLine::SetActualDirectory);
    p.prop("FileName", &TCommandLine::GetFileName, &TCommandLine::SetFileName);
    p.prop("Vars", &TCommandLine::GetVars, &TCommandLine::SetVars).stored(false);
    p.readOnly("LocalVars", &TCommandLine::GetLocalVars).stored(false);
    p.prop("LocVar", &TCommandLine::GetLocVar, &TCommandLine::SetLocVar);
    p.prop("Functions", &TCommandLine::GetFunctions, &TCommandLine::SetFunctions).stored(false);
    p.readOnly("FlowInfos", &TCommandLine::GetFlowInfos).stored(false);
    p.prop("ActualVar", &TCommandLine::GetActualVar, &TCommandLine::SetActualVar).stored(false);
    p.prop("ActualFunction", &TCommandLine::GetActualFunction, &TCommandLine::SetActualFunction).stored(false);
    p.readOnly("LastFlowInfo", &TCommandLine::GetLastFlowInfo).stored(false);
    p.prop("ByDDE", &TCommandLine::GetByDDE, &TCommandLine::SetByDDE);
    p.prop("SmartMode", &TCommandLine::GetSmartMode, &TCommandLine::SetSmartMode);
    p.prop("Iteration", &TCommandLine::GetIteration, &TCommandLine::SetIteration).stored(false);
    p.readOnly("IterationCopies", &TCommandLine::GetIterationCopies).stored(false);
    p.readOnly("LastIterationCopy", &TCommandLine::GetLastIterationCopy).stored(false);
}

void registerScriptingClasses(TNebixClasses& registry)
{
    registry.AddClass(&TCommandLine::staticClassInfo());
    registry.AddClass(&TSortedEntity::staticClassInfo());
}

void registerScriptingClasses()
{
    // The global registry is filled at most once; later calls return at once.
    static bool done = false;
    if (done) return;
    done = true;
    registerScriptingClasses(E_Class::GlobalRegistry());
}

} // namespace lhp
