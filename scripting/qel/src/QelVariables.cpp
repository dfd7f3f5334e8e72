/*
 * Runs the value-holding operators of a QEL expression tree: block-slot variables, variables
 * reached through a pointer in a slot, element properties, path steps to a named or numbered
 * element or owner, tool invocations and procedure calls. EvaluateFast returns Boolean, Char,
 * whole and Float values in a QelScalar with nullptr, and yields other values into the operator's
 * Value() and returns it. Writes go through SetFrom or SetValue. propertyAccepts decides which QEL
 * types a property kind takes, and writeProperty stores values through a PropValue buffer. Child
 * operators set through the Set...Operator methods signal qel::treeChanged, and a replaced child
 * is freed.
 */
#include "scripting/qel/QelVariables.h"

#include "framework/E_Class.h"
#include "framework/U_props.h"
#include "framework/reflect_builder.h"
#include "platform/text.h"

namespace lhp {

using enum TType;

namespace {

// Every run-time failure here throws TRunTimeError with a qel code.
[[noreturn]] void raiseRunTime(int code) { throw TRunTimeError(code); }

// Byte and Integer count as whole numbers, both for integer properties and for numeric positions.
bool isWhole(TType t) { return t == _Byte || t == _Integer; }

std::string upperAscii(std::string s)
{
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return s;
}

// Whether a property of kind `kind` accepts a value of kind `v` (a missing value is of no accepted kind).
bool propertyAccepts(TTypeKind kind, TType v, bool tool)
{
    // The tool flag widens the rules for tool inputs: Int64 and method properties then accept
    // values, and class properties also accept _Other. Either way, a tkFloat property takes an
    // Integer and a tkString property takes a Char.
    switch (kind) {
    case TTypeKind::tkInteger:
        return isWhole(v);
    case TTypeKind::tkInt64:
        return tool && isWhole(v);
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        return v == _Char;
    case TTypeKind::tkEnumeration:
        return v == _Boolean;
    case TTypeKind::tkFloat:
        return isWhole(v) || v == _Float;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        return v == _Char || v == _String;
    case TTypeKind::tkClass:
        return v == _Pointer || (tool && v == _Other);
    case TTypeKind::tkMethod:
        return tool && (v == _Pointer || v == _Other);
    default:
        return false;
    }
}

// Writes `v` into the property through the property's kind (an integer into a float property as its float view).
void writeProperty(const PropInfo& prop, TPersistent& object, const QelOperand& v, PropValue& buffer)
{
    // The buffer slot is set from the kind before the matching field is filled. Callers set
    // buffer.object back to nullptr after the write.
    buffer.slot = slotForKind(prop.kind);
    switch (prop.kind) {
    case TTypeKind::tkInteger:
        buffer.ordinal = v.asInt();
        break;
    case TTypeKind::tkInt64:
        buffer.int64 = v.asInt();
        break;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        // A char goes in as its unsigned byte value, so byte 0xE9 gives 233 rather than -23.
        buffer.ordinal = static_cast<unsigned char>(v.asChar());
        break;
    case TTypeKind::tkEnumeration:
        // A Boolean is written as ordinal 1 or 0.
        buffer.ordinal = v.asBool() ? 1 : 0;
        break;
    case TTypeKind::tkFloat:
        buffer.floating = v.asFloat();
        break;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        buffer.string = v.asString();
        break;
    case TTypeKind::tkClass:
        buffer.object = v.asPointer();
        break;
    default:
        return;  // a method property accepts a reference and is not written
    }
    prop.write(prop, object, buffer);
}

} // namespace

// Converts v to the slot's own type, so the slot keeps its type; for example, an Integer stored
// into a Float slot goes through asFloat. Any type not listed, String among them, is written as
// text.
void qelStoreInto(TTypeElement* slot, const QelOperand& v)
{
    switch (slot->Typ()) {
    case _Boolean:
        slot->SetAsBoolean(v.asBool());
        break;
    case _Char:
        slot->SetAsChar(AnsiChar(v.asChar()));
        break;
    case _Float:
        slot->SetAsFloat(v.asFloat());
        break;
    case _Integer:
        slot->SetAsInteger(v.asInt());
        break;
    case _Pointer:
        slot->SetAsPointer(v.asPointer());
        break;
    default:
        slot->SetAsString(v.asString());
        break;
    }
}

// ---- variables -------------------------------------------------------------------------------------------------

TTypeElement* TVariable::StorageElement() { raiseRunTime(qel::NotAVariable); }

void TVariable::Execute()
{
    // SetResult is called only when GetValue returned an element other than Value(), because a
    // value yielded into Value() is already in place.
    TTypeElement* v = GetValue();
    if (v != Value()) {
        SetResult(v);
    }
}

void TVariable::SetFrom(const QelOperand& v)
{
    // An operand with no value fails with NotComputable.
    if (!v.has()) {
        raiseRunTime(qel::NotComputable);
    }
    if (v.element() != nullptr) {
        SetValue(v.element());
        return;
    }
    // A scalar for a variable that stores elements: a kept element of its kind carries it.
    TTypeElement* carrier = Produce(v.kind());
    // held keeps the produced carrier for the rest of this call, across SetValue. Integer, and any
    // kind not listed, is set as an integer.
    QelTaken held(this, carrier, v.kind());
    switch (v.kind()) {
    case _Boolean:
        carrier->SetAsBoolean(v.asBool());
        break;
    case _Char:
        carrier->SetAsChar(AnsiChar(v.asChar()));
        break;
    case _Float:
        carrier->SetAsFloat(v.asFloat());
        break;
    default:
        carrier->SetAsInteger(v.asInt());
        break;
    }
    SetValue(carrier);
}

void TVariable::ComputeTypes()
{
    // The declared type is read before the base ComputeTypes runs. A variable of type _Other may
    // hold every type from 0 to _Pointer; any other variable may hold only its declared type.
    const TType t = GetType();
    TQelOperator::ComputeTypes();
    if (t == _Other) {
        for (unsigned k = 0; k <= static_cast<unsigned>(_Pointer); ++k) {
            SetTypePossible(static_cast<TType>(k), true);
        }
    } else {
        SetTypePossible(t, true);
    }
}

// The slot is Base + VarIndex of the block, so Base 10 and VarIndex 2 give slot 12.
TTypeElement* TNormalVariable::StorageElement() { return Block->SlotAt(Block->Base + VarIndex); }

TTypeElement* TNormalVariable::GetValue()
{
    const TTypeElement* slot = StorageElement();
    YieldCopy(slot, slot->Typ());
    return Value();
}

TTypeElement* TNormalVariable::EvaluateFast(QelScalar& out)
{
    // When byReference_ is set, the read goes through the virtual StorageElement, which
    // TCalledVariable overrides to follow the reference. Otherwise the slot is read directly.
    TTypeElement* slot = byReference_ ? StorageElement() : Block->SlotAt(Block->Base + VarIndex);
    // Scalar types come back through out with nullptr, and a Byte keeps kind _Byte with its
    // integer value. Other types are yielded into Value(), which is then returned.
    out.kind = slot->Typ();
    switch (out.kind) {
    case _Boolean:
        out.i = slot->GetAsBoolean() ? 1 : 0;
        return nullptr;
    case _Char:
        out.i = static_cast<unsigned char>(slot->GetAsChar().value);
        return nullptr;
    case _Byte:
    case _Integer:
        out.i = slot->GetAsInteger();
        return nullptr;
    case _Float:
        out.f = slot->GetAsFloat();
        return nullptr;
    default:
        YieldCopy(slot, out.kind);
        return Value();
    }
}

void TNormalVariable::SetFrom(const QelOperand& v)
{
    if (!v.has()) {
        raiseRunTime(qel::NotComputable);
    }
    if (v.element() != nullptr) {
        SetValue(v.element());
    } else {
        // Scalars are never references: no class to fit.
        qelStoreInto(byReference_ ? StorageElement() : Block->SlotAt(Block->Base + VarIndex), v);
    }
}

TType TNormalVariable::GetType() { return Block->DeclaredType(VarIndex); }
std::string TNormalVariable::GetTypeName() { return Block->VarTypeName(VarIndex); }

// Only a non-nil pointer stored into a pointer slot is checked. The element must inherit from the
// class named by the variable's type name, and an unknown class name also raises TypeMismatch.
void TNormalVariable::CheckClassFit(const TTypeElement* v, const TTypeElement* slot)
{
    if (v->Typ() != _Pointer || slot->Typ() != _Pointer) {
        return;
    }
    const TElement* e = v->GetAsPointer();
    if (e == nullptr) {
        return;
    }
    const ClassInfo* cls = E_Class::FindElementClass(GetTypeName());
    if (cls == nullptr || !e->InheritsFrom(cls)) {
        raiseRunTime(qel::TypeMismatch);
    }
}

void TNormalVariable::SetValue(TTypeElement* v)
{
    CheckClassFit(v, StorageElement());
    // The class check runs against the storage element before the block stores v at Base +
    // VarIndex.
    Block->StoreValue(Block->Base + VarIndex, v);
}

// The block slot holds a pointer to another typed element, which is the real storage. A slot
// pointing to anything else raises NotAVariable.
TTypeElement* TCalledVariable::StorageElement()
{
    TTypeElement* slot = TNormalVariable::StorageElement();
    auto* target = as<TTypeElement>(slot->GetAsPointer());
    if (target == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    return target;
}

TTypeElement* TCalledVariable::GetValue()
{
    const TTypeElement* target = StorageElement();
    YieldCopy(target, target->Typ());
    return Value();
}

void TCalledVariable::SetValue(TTypeElement* v)
{
    TTypeElement* target = StorageElement();
    CheckClassFit(v, target);
    // Writes into the referenced element and keeps its type, rather than replacing what the slot
    // holds.
    qelStoreInto(target, v);
}

// ---- property variables ----------------------------------------------------------------------------------------

void TPropVariable::SetObjectOperator(TQelOperator* op)
{
    // The old object operator is detached before FreeTool runs, so object_ never points at a freed
    // operator.
    qel::treeChanged();
    if (object_ != nullptr) {
        TQelOperator* old = object_;
        object_ = nullptr;
        FreeTool(old);
    }
    object_ = op;
    // A plain block variable is kept separately so that Resolve can read its slot directly. Any
    // other operator is evaluated through Take.
    objectVariable_ = dynamic_cast<TNormalVariable*>(op);
    if (op != nullptr) {
        AddTool(op);
    }
}

TElement* TPropVariable::Resolve(QelTaken& object)
{
    TElement* e = nullptr;
    if (objectVariable_ != nullptr) {
        // A block variable: its slot is read in place, without a copy of the reference.
        const TTypeElement* slot = objectVariable_->StorageElement();
        if (slot->Typ() != _Pointer) {
            raiseRunTime(qel::NotAVariable);
        }
        e = slot->GetAsPointer();
    } else {
        object = object_ != nullptr ? object_->Take() : QelTaken();
        // The object must produce a pointer value. No operator, no value, or a value of another
        // type raises NotAVariable.
        if (!object || object.kind() != _Pointer) {
            raiseRunTime(qel::NotAVariable);
        }
        e = object->GetAsPointer();
    }
    if (e == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    // The property index is kept per class: a new class (or a renamed property) looks the name up once.
    const ClassInfo* cls = &e->classInfo();
    if (cls != class_ || propNameSeen_ != PropertyName) {
        // class_ is cleared before the lookup, so a failed name lookup leaves no stale cache and
        // the next call looks the name up again.
        class_ = nullptr;
        const int index = cls->indexOfProp(PropertyName);
        if (index < 0) {
            raiseRunTime(qel::BadPropertyName);
        }
        prop_ = cls->prop(index);
        propIndex_ = index;
        propNameSeen_ = PropertyName;
        class_ = cls;
    }
    return e;
}

TTypeElement* TPropVariable::EvaluateFast(QelScalar& out)
{
    QelNesting nesting;
    TTool::Execute();
    QelTaken object;
    TElement* e = Resolve(object);
    const PropInfo& prop = *prop_;
    // A property without read access raises BadPropertyType.
    if (!prop.canRead()) {
        raiseRunTime(qel::BadPropertyType);
    }
    switch (prop.kind) {
    case TTypeKind::tkInteger:
        prop.read(prop, *e, buffer_);
        out.kind = _Integer;
        out.i = buffer_.ordinal;
        return nullptr;
    case TTypeKind::tkChar:
    case TTypeKind::tkWChar:
        prop.read(prop, *e, buffer_);
        out.kind = _Char;
        // Only the low byte is kept, so ordinal 0x141 reads as 0x41.
        out.i = buffer_.ordinal & 0xFF;
        return nullptr;
    case TTypeKind::tkEnumeration: {
        // Only Boolean enumerations: their text is TRUE or FALSE.
        const std::string text = upperAscii(U_props::GetPropValueByIndex(e, propIndex_));
        // The text is compared after ASCII uppercasing, so true and False are accepted. Any other
        // enumeration value raises BadPropertyType.
        if (text != "TRUE" && text != "FALSE") {
            raiseRunTime(qel::BadPropertyType);
        }
        out.kind = _Boolean;
        out.i = text == "TRUE" ? 1 : 0;
        return nullptr;
    }
    case TTypeKind::tkFloat:
        prop.read(prop, *e, buffer_);
        out.kind = _Float;
        out.f = buffer_.floating;
        return nullptr;
    case TTypeKind::tkString:
    case TTypeKind::tkLString:
    case TTypeKind::tkWString:
        prop.read(prop, *e, buffer_);
        out.kind = _String;
        YieldString(buffer_.string);
        return Value();
    case TTypeKind::tkClass: {
        prop.read(prop, *e, buffer_);
        TPersistent* target = buffer_.object;
        // The buffer drops the object right after the read.
        buffer_.object = nullptr;
        // A nil object is allowed and yields a nil pointer.
        if (target != nullptr && as<TElement>(target) == nullptr) {
            raiseRunTime(qel::NotAnElement);  // a pointer value holds elements only
        }
        out.kind = _Pointer;
        YieldPointer(as<TElement>(target));
        return Value();
    }
    default:
        raiseRunTime(qel::BadPropertyType);
    }
}

TTypeElement* TPropVariable::GetValue()
{
    QelScalar s;
    // A scalar comes back in s and is yielded into Value(); any other value is already there.
    if (EvaluateFast(s) == nullptr) {
        YieldScalar(s);
    }
    return Value();
}

void TPropVariable::SetValue(TTypeElement* v) { SetFrom(QelOperand::Borrow(v)); }

void TPropVariable::SetFrom(const QelOperand& v)
{
    if (!v.has()) {
        raiseRunTime(qel::NotComputable);
    }
    QelTaken object;
    TElement* e = Resolve(object);
    const PropInfo& prop = *prop_;
    bool usable = false;
    // The errors are checked in this order: a property kind that accepts no QEL type at all gives
    // BadPropertyType, a value of the wrong type gives TypeMismatch, and a property without write
    // access gives BadPropertyType. Tool mode is off here, so Int64 and method properties fail at
    // the first check.
    for (unsigned k = 0; k <= static_cast<unsigned>(_Pointer); ++k) {
        usable = usable || propertyAccepts(prop.kind, static_cast<TType>(k), false);
    }
    if (!usable) {
        raiseRunTime(qel::BadPropertyType);
    }
    if (!propertyAccepts(prop.kind, v.kind(), false)) {
        raiseRunTime(qel::TypeMismatch);
    }
    if (!prop.canWrite()) {
        raiseRunTime(qel::BadPropertyType);
    }
    writeProperty(prop, *e, v, buffer_);
    buffer_.object = nullptr;
}

// ---- path operators --------------------------------------------------------------------------------------------

TElement* TElementOperator::PathElement(QelTaken& value)
{
    // value is returned through the parameter, so the caller holds it while it uses the element.
    // It must be a non-nil pointer.
    value = EvaluateOperand();
    if (!value || value.kind() != _Pointer) {
        raiseRunTime(qel::NotAVariable);
    }
    TElement* e = value->GetAsPointer();
    if (e == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    return e;
}

void TElementOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken value;
    // Only an entity is searched by name; any other element raises NotAnEntity.
    auto* entity = as<TEntity>(PathElement(value));
    if (entity == nullptr) {
        raiseRunTime(qel::NotAnEntity);
    }
    YieldPointer(entity->FindElementByName(ElementName));
}

void TElementOperator::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    SetTypePossible(_Pointer, true);
}

void TOwnerOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken value;
    // Any element: one without owners answers nil.
    YieldPointer(PathElement(value)->FindOwnerByName(ElementName));
}

void TElementByNumberOperator::SetPositionIndex(TQelOperator* op)
{
    qel::treeChanged();
    if (position_ != nullptr) {
        TQelOperator* old = position_;
        position_ = nullptr;
        FreeTool(old);
    }
    position_ = op;
    if (op != nullptr) {
        AddTool(op);
    }
}

TElement* TElementByNumberOperator::PathElement(QelTaken& value)
{
    value = EvaluateOperand();
    if (!value || value.kind() != _Pointer) {
        raiseRunTime(qel::NotAVariable);
    }
    TElement* e = value->GetAsPointer();
    if (e == nullptr) {
        raiseRunTime(qel::NotAVariable);
    }
    return e;
}

int32_t TElementByNumberOperator::Position()
{
    QelTaken n = position_ != nullptr ? position_->Take() : QelTaken();
    // The position must have type Byte or Integer, so a Float such as 2.0 raises TypeMismatch.
    if (!n || !isWhole(n.kind())) {
        raiseRunTime(qel::TypeMismatch);
    }
    return n->GetAsInteger();
}

void TElementByNumberOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken value;
    auto* entity = as<TEntity>(PathElement(value));
    if (entity == nullptr) {
        raiseRunTime(qel::NotAnEntity);
    }
    const int32_t n = Position();
    YieldPointer(entity->GetElement(n));
}

void TElementByNumberOperator::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    SetTypePossible(_Pointer, true);
}

void TOwnerByNumberOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    QelTaken value;
    TElement* e = PathElement(value);
    const int32_t n = Position();
    // An out-of-range number yields nil. With 3 owners, n = 3 or n = -1 gives nil, while n from 0
    // to 2 gives an owner.
    YieldPointer(n >= 0 && n < e->OwnersCount() ? e->GetOwner(n) : nullptr);
}

// ---- tool calls ------------------------------------------------------------------------------------------------

void TToolInputInfo::SetOperator(TQelOperator* op)
{
    qel::treeChanged();
    if (operator_ != nullptr) {
        TQelOperator* old = operator_;
        operator_ = nullptr;
        // The old operator is detached before it is freed, as in the other Set...Operator methods.
        FreeElement(old);
    }
    operator_ = op;
    if (op != nullptr) {
        NextElement(op);
    }
}

TEntity* TToolOperator::InputInfos()
{
    // The input list is created on first use and attached as a child element.
    if (inputInfos_ == nullptr) {
        inputInfos_ = new TEntity();
        NextElement(inputInfos_);
    }
    return inputInfos_;
}

TToolInputInfo* TToolOperator::InputInfo(int i) { return as<TToolInputInfo>(InputInfos()->GetElement(i)); }

TToolInputInfo* TToolOperator::AddInput(int propIndex, TQelOperator* op)
{
    qel::treeChanged();
    auto* info = new TToolInputInfo();
    // PropIndex is 1-based, because Execute looks up property PropIndex - 1 of the tool class.
    info->PropIndex = propIndex;
    info->SetOperator(op);
    InputInfos()->NextElement(info);
    return info;
}

namespace {

// Frees the called tool on every exit, unless an owner took it during its run.
struct ToolHolder {
    TTool* tool = nullptr;
    ~ToolHolder()
    {
        // A tool that is still owned or listed somewhere after its run is left alive; otherwise it
        // is destroyed when the holder goes out of scope.
        if (tool != nullptr && tool->OwnersCount() == 0 && tool->ListingCount() == 0) {
            destroy(tool);
        }
    }
};

} // namespace

void TToolOperator::Execute()
{
    QelNesting nesting;
    BeginExecute();
    TElement* input = nullptr;
    // The input operand is optional. When it has a value, that value must be a pointer, and a nil
    // pointer is passed on as no input.
    QelTaken in = EvaluateOperand();
    if (in) {
        if (in.kind() != _Pointer) {
            raiseRunTime(qel::InputNotElement);
        }
        input = in->GetAsPointer();
    }
    if (ToolClass == nullptr) {
        raiseRunTime(qel::NoTool);
    }
    ToolHolder holder;
    TPersistent* made = ToolClass->create();
    // The holder takes the tool before any further check, so every later throw still frees it. An
    // object of the class that is not a TTool is deleted here and raises EConvertError.
    holder.tool = as<TTool>(made);
    if (holder.tool == nullptr) {
        delete made;
        throw EConvertError("Invalid class typecast");
    }
    TTool* tool = holder.tool;
    tool->SetInput(input);
    PropValue buffer;
    const int n = inputInfos_ != nullptr ? inputInfos_->Count() : 0;
    for (int i = 0; i < n; ++i) {
        TToolInputInfo* info = InputInfo(i);
        QelOperand v(info != nullptr ? info->Operator() : nullptr);
        const PropInfo* prop = ToolClass->prop(info != nullptr ? info->PropIndex - 1 : -1);
        // Each input needs an existing property, a value, a type the property accepts in tool
        // mode, and write access unless the property is a method. Any failure raises TypeMismatch.
        if (prop == nullptr || !v.has() || !propertyAccepts(prop->kind, v.kind(), true) ||
            (prop->kind != TTypeKind::tkMethod && !prop->canWrite())) {
            raiseRunTime(qel::TypeMismatch);
        }
        writeProperty(*prop, *tool, v, buffer);
        // One buffer is reused across all inputs, so its object is cleared after each write.
        buffer.object = nullptr;
    }
    tool->Execute();
    // A weak reference: an output the tool frees with itself reads as nil.
    YieldPointer(tool->GetOutput());
}

void TToolOperator::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    SetTypePossible(_Pointer, true);
}

// ---- calls -----------------------------------------------------------------------------------------------------

void TParametr::SetOperator(TQelOperator* op)
{
    qel::treeChanged();
    if (operator_ != nullptr) {
        TQelOperator* old = operator_;
        operator_ = nullptr;
        FreeElement(old);
    }
    operator_ = op;
    if (op != nullptr) {
        NextElement(op);
    }
}

TNameEntity* TCaller::Parameters()
{
    if (parameters_ == nullptr) {
        parameters_ = new TNameEntity();
        // The parameter list is created on first use under a fixed name and attached as a child
        // element.
        parameters_->SetName("Parametry");
        NextElement(parameters_);
    }
    return parameters_;
}

TParametr* TCaller::AddParameter(int index, TQelOperator* op)
{
    qel::treeChanged();
    auto* p = new TParametr();
    p->Index = index;
    p->SetOperator(op);
    Parameters()->NextElement(p);
    return p;
}

void TProcCaller::Execute()
{
    QelNesting nesting;
    BeginExecute();
    TQelProc* proc = procedure_.get();
    if (proc == nullptr) {
        raiseRunTime(qel::InternalError);
    }
    // The procedure receives this call's parameter list before each run.
    proc->SetParameters(Parameters());
    proc->Run();
    // Our own copy: a second call of the same function in one expression leaves this value alone.
    if (TTypeElement* result = proc->Result()) {
        YieldCopy(result, result->Typ());
    }
}

void TProcCaller::ComputeTypes()
{
    TQelOperator::ComputeTypes();
    TQelProc* proc = procedure_.get();
    // Only a function contributes a type: the declared type of its variable at index Calls, when
    // that index is below VarCount.
    if (auto* func = as<TQelFunc>(proc); func != nullptr && func->Calls < func->VarCount()) {
        SetTypePossible(func->VarType(func->Calls), true);
    }
}

// ---- reflection ------------------------------------------------------------------------------------------------

NBX_PROPERTIES(TVariable, p) {}
NBX_PROPERTIES(TNormalVariable, p) { p.field("VarIndex", &TNormalVariable::VarIndex).stored(false); }
NBX_PROPERTIES(TCalledVariable, p) {}
NBX_PROPERTIES(TPropVariable, p) { p.field("PropertyName", &TPropVariable::PropertyName).stored(false); }
NBX_PROPERTIES(TElementOperator, p) { p.field("ElementName", &TElementOperator::ElementName).stored(false); }
NBX_PROPERTIES(TOwnerOperator, p) {}
NBX_PROPERTIES(TElementByNumberOperator, p)
{
    p.prop("PositionIndex", &TElementByNumberOperator::PositionIndex, &TElementByNumberOperator::SetPositionIndex)
        .stored(false);
}
NBX_PROPERTIES(TOwnerByNumberOperator, p) {}
NBX_PROPERTIES(TToolInputInfo, p) { p.field("PropIndex", &TToolInputInfo::PropIndex).stored(false); }
NBX_PROPERTIES(TToolOperator, p) {}
NBX_PROPERTIES(TParametr, p) {}
NBX_PROPERTIES(TCaller, p) {}
NBX_PROPERTIES(TProcCaller, p) {}

} // namespace lhp
