/*
 * Holds the state that every compiler in the QEL front end shares: the procedure headers, a stack
 * of scope blocks and the scanner. Each of these is a child element created on first use, and
 * HandOver passes the same objects to a sub-compiler, so nested compilers read one token stream
 * and see one scope stack. Name lookups normalise names with qelNameKey and search from the newest
 * entry backwards, so later declarations shadow earlier ones. Every error is raised as a
 * TCompilerError that carries a scanner position, and Level limits how deeply compilation may
 * nest. The free helpers at the end test the possible types of operators and map type words to
 * TType values.
 */
#include "scripting/qel/QelCompiler.h"

#include "framework/E_Class.h"
#include "framework/U_string.h"
#include "framework/reflect_builder.h"

namespace lhp {

// Builds the lookup key by cutting the name to kQelNameLength characters and then upper-casing
// ASCII letters only, so "count" becomes "COUNT". Bytes outside a-z are left as they are.
std::string qelNameKey(std::string_view name)
{
    std::string key(name.substr(0, kQelNameLength));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return key;
}

int TBlockInfo::NameIndex(const std::string& key) const
{
    // Searches backwards, so when a name appears twice the later index wins. Returns -1 when the
    // name is absent.
    for (int i = static_cast<int>(Names.size()) - 1; i >= 0; --i) {
        if (Names[static_cast<std::size_t>(i)] == key) {
            return i;
        }
    }
    return -1;
}

void TCompiler::SetProcHeaders(TOwnerEntity* headers)
{
    // Without this check, setting the current element again would free it and then adopt a
    // dangling pointer.
    if (headers_ == headers) {
        return;
    }
    if (headers_ != nullptr) {
        TOwnerEntity* old = headers_;
        // The member is cleared before FreeElement so that it never points at an element that is
        // being freed.
        headers_ = nullptr;
        FreeElement(old);
    }
    headers_ = headers;
    if (headers != nullptr) {
        NextElement(headers);
    }
}

TOwnerEntity* TCompiler::ProcHeaders()
{
    // Created on first use, so callers never get nullptr.
    if (headers_ == nullptr) {
        SetProcHeaders(new TOwnerEntity());
    }
    return headers_;
}

void TCompiler::SetBlocks(TOwnerEntity* blocks)
{
    if (blocks_ == blocks) {
        return;
    }
    if (blocks_ != nullptr) {
        TOwnerEntity* old = blocks_;
        blocks_ = nullptr;
        FreeElement(old);
    }
    blocks_ = blocks;
    if (blocks != nullptr) {
        NextElement(blocks);
    }
}

TOwnerEntity* TCompiler::Blocks()
{
    if (blocks_ == nullptr) {
        SetBlocks(new TOwnerEntity());
    }
    return blocks_;
}

TBlockInfo* TCompiler::TopBlock()
{
    TOwnerEntity* blocks = Blocks();
    const int n = blocks->Count();
    // The top of the scope stack is the last element, and the result is nullptr when the stack is
    // empty.
    return n > 0 ? static_cast<TBlockInfo*>(blocks->GetElement(n - 1)) : nullptr;
}

void TCompiler::PushBlock(TBlockInfo* block) { Blocks()->NextElement(block); }

TBlockInfo* TCompiler::BlockAt(int i) { return static_cast<TBlockInfo*>(Blocks()->GetElement(i)); }

void TCompiler::ReplaceBlock(int i, TBlockInfo* block)
{
    TOwnerEntity* blocks = Blocks();
    // An index at or past the end appends the block instead. With a count of 2 and i = 5, the
    // block lands at index 2, not 5.
    if (i >= blocks->Count()) {
        blocks->NextElement(block);
        return;
    }
    // Frees the old block at i and inserts the new one at the same index, so the blocks above it
    // keep their positions.
    blocks->FreeAt(i);
    blocks->Insert(i, block);
}

TPreCompiler* TCompiler::Scanner()
{
    if (scanner_ == nullptr) {
        SetScanner(new TPreCompiler());
    }
    return scanner_;
}

void TCompiler::SetScanner(TPreCompiler* scanner)
{
    if (scanner_ == scanner) {
        return;
    }
    if (scanner_ != nullptr) {
        TPreCompiler* old = scanner_;
        scanner_ = nullptr;
        FreeElement(old);
    }
    scanner_ = scanner;
    if (scanner != nullptr) {
        NextElement(scanner);
    }
}

int TCompiler::NextToken(std::string& text) { return Scanner()->NextToken(text); }

char TCompiler::PeekChar() { return Scanner()->PeekChar(); }

// Compares keys, so case and any characters past kQelNameLength are ignored. It scans newest
// first, and when proceduresOnly is set it skips TFuncHeaderInfo entries. Returns nullptr if no
// header matches.
TProcHeaderInfo* TCompiler::FindHeader(const std::string& name, bool proceduresOnly)
{
    const std::string key = qelNameKey(name);
    TOwnerEntity* headers = ProcHeaders();
    for (int i = headers->Count() - 1; i >= 0; --i) {
        auto* h = static_cast<TProcHeaderInfo*>(headers->GetElement(i));
        if (h->Name == key && !(proceduresOnly && as<TFuncHeaderInfo>(h) != nullptr)) {
            return h;
        }
    }
    return nullptr;
}

bool TCompiler::IsRoutineDeclared(const std::string& name) { return FindHeader(name, false) != nullptr; }

bool TCompiler::IsProcedureDeclared(const std::string& name) { return FindHeader(name, true) != nullptr; }

TNormalVariable* TCompiler::FindVariable(const std::string& name)
{
    const std::string key = qelNameKey(name);
    TOwnerEntity* blocks = Blocks();
    // Scans scopes from the innermost out, so a local name hides an outer one with the same key.
    for (int b = blocks->Count() - 1; b >= 0; --b) {
        auto* scope = static_cast<TBlockInfo*>(blocks->GetElement(b));
        const int i = scope->NameIndex(key);
        if (i < 0) {
            continue;
        }
        auto* proc = as<TProcInfo>(scope);
        // Every call allocates a new operator that the caller owns. The result is a
        // TCalledVariable only when the scope is a TProcInfo and the index is below its VarCount.
        TNormalVariable* v = proc != nullptr && i < proc->VarCount ? new TCalledVariable() : new TNormalVariable();
        v->Block = scope->Block.get();
        v->VarIndex = i;
        return v;
    }
    return nullptr;
}

void TCompiler::CloseBlock()
{
    TOwnerEntity* blocks = Blocks();
    // Popping an empty stack does nothing.
    if (blocks->Count() > 0) {
        blocks->FreeAt(blocks->Count() - 1);
    }
}

TElement* TCompiler::TakeOutput()
{
    TElement* r = result_;
    result_ = nullptr;
    // Clears both the member and the output, so the compiler keeps no reference to the tree it
    // hands back.
    SetOutput(nullptr);
    return r;
}

void TCompiler::SetResult(TElement* result)
{
    result_ = result;
    SetOutput(result);
}

TElement* TCompiler::Run(TCompiler* sub)
{
    sub->Execute();
    return sub->TakeOutput();
}

// Afterwards the sub-compiler uses the same header list, scope stack and scanner objects, so any
// tokens it consumes are also consumed for this compiler.
void TCompiler::HandOver(TCompiler* sub)
{
    sub->SetProcHeaders(ProcHeaders());
    sub->SetBlocks(Blocks());
    sub->SetScanner(Scanner());
    sub->SetDebugSwitch(DebugSwitch());
}

void TCompiler::FailAt(int code, std::string_view text, int32_t line, int32_t pos)
{
    // Always throws. The position is passed as (pos, line) to match the constructor's (column,
    // line) order.
    throw TCompilerError(code, text, pos, line);
}

void TCompiler::FailAtToken(int code, std::string_view text)
{
    TPreCompiler* s = Scanner();
    // Reports the position that SaveTokenPosition would record (RealLine/RealPos). FailAtScan uses
    // the scanner's current GetLine/Pos instead.
    FailAt(code, text, s->RealLine(), s->RealPos());
}

void TCompiler::FailAtScan(int code, std::string_view text)
{
    TPreCompiler* s = Scanner();
    FailAt(code, text, s->GetLine(), s->Pos);
}

void TCompiler::SaveTokenPosition(int32_t& line, int32_t& pos)
{
    line = Scanner()->RealLine();
    pos = Scanner()->RealPos();
}

TCompiler::Level::Level(TCompiler& c) : scanner_(c.Scanner())
{
    // The increment is undone before throwing because a constructor that throws leaves no object
    // whose destructor could undo it. Exceeding kQelMaxCompileDepth raises compiler error 22.
    if (++scanner_->Depth > kQelMaxCompileDepth) {
        --scanner_->Depth;
        c.FailAtToken(22);
    }
}

bool qelMayBe(TQelOperator* op, std::initializer_list<TType> types)
{
    // The possible types are computed just for this query and freed again. An empty list returns
    // false.
    op->ComputeTypes();
    bool any = false;
    for (TType t : types) {
        any = any || op->IsTypePossible(t);
    }
    op->FreeTypes();
    return any;
}

bool qelAssignCompatible(TQelOperator* target, TQelOperator* source)
{
    target->ComputeTypes();
    source->ComputeTypes();
    auto t = [&](TType k) { return target->IsTypePossible(k); };
    auto s = [&](TType k) { return source->IsTypePossible(k); };
    bool ok = false;
    // Succeeds if both sides may hold the same type, testing TType underlying values 0 through 7.
    for (unsigned k = 0; k < 8 && !ok; ++k) {
        ok = t(static_cast<TType>(k)) && s(static_cast<TType>(k));
    }
    // Adds the widening cases: float from integer or byte, integer from byte, and string from
    // char. A byte target with an integer source passes only if they share some other type.
    ok = ok || (t(TType::_Float) && (s(TType::_Integer) || s(TType::_Byte))) ||
         (t(TType::_Integer) && s(TType::_Byte)) || (t(TType::_String) && s(TType::_Char));
    source->FreeTypes();
    target->FreeTypes();
    return ok;
}

// Returns 0 on success, -1 for a token that is not a type word, and 10 for an identifier that does
// not name a registered element class once the T prefix is added. Built-in types take the token
// text as their name, and classes take the key of the prefixed name.
int qelTypeWord(int code, const std::string& text, TType& type, std::string& typeName)
{
    switch (code) {
    case qeltok::Integer:
        type = TType::_Integer;
        break;
    case qeltok::Float:
        type = TType::_Float;
        break;
    case qeltok::Char:
        type = TType::_Char;
        break;
    case qeltok::Boolean:
        type = TType::_Boolean;
        break;
    case qeltok::String:
        type = TType::_String;
        break;
    case qeltok::Identifier: {
        std::string name = text;
        U_string::AddTPrefix(name);
        if (E_Class::FindElementClass(name) == nullptr) {
            return 10;
        }
        type = TType::_Pointer;
        typeName = qelNameKey(name);
        return 0;
    }
    default:
        return -1;
    }
    typeName = std::string(qelTokenText(code));
    return 0;
}

NBX_PROPERTIES(TBlockInfo, p) {}
NBX_PROPERTIES(TProcInfo, p) {}
NBX_PROPERTIES(TVarCompileInfo, p) {}
NBX_PROPERTIES(TProcHeaderInfo, p) {}
NBX_PROPERTIES(TFuncHeaderInfo, p) {}
NBX_PROPERTIES(TCompiler, p) {}

} // namespace lhp
