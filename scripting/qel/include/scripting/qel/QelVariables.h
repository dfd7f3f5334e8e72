#pragma once
// Qel operators that reach the element world: block variables and by-reference parameters, published properties
// by name, steps to children and owners by name or position, tool calls and calls of Qel routines.
#include <cstdint>
#include <string>

#include "framework/reflect.h"
#include "scripting/qel/QelProgram.h"

namespace lhp {

// Copies `v` into the storage element `slot` through the slot's own kind (a _Byte slot and any other through the
// string view).
void qelStoreInto(TTypeElement* slot, const QelOperand& v);
inline void qelStoreInto(TTypeElement* slot, const TTypeElement* v) { qelStoreInto(slot, QelOperand::Borrow(v)); }

class TVariable : public TQelOperator {
    NBX_CLASS(TVariable, TQelOperator, "QelVariables")
public:
    // The variable's value as this operator's value (given back to it by the consumer).
    virtual TTypeElement* GetValue() = 0;
    // Stores a copy of `v`; the caller keeps `v`.
    virtual void SetValue(TTypeElement* v) = 0;
    virtual TType GetType() = 0;
    virtual std::string GetTypeName() = 0;
    // The element that holds the variable now (a by-reference binding and FOR write into it); code 2 without one.
    virtual TTypeElement* StorageElement();
    // Stores an operand's value, a scalar without making an element where the variable can.
    virtual void SetFrom(const QelOperand& v);
    void Execute() override;
    void ComputeTypes() override;
};

class TNormalVariable : public TVariable {
    NBX_CLASS(TNormalVariable, TVariable, "QelVariables")
public:
    int32_t VarIndex = 0;
    TQelBlock* Block = nullptr;  // the declaring block, valid while the program tree lives

    TTypeElement* GetValue() override;
    void SetValue(TTypeElement* v) override;
    TType GetType() override;
    std::string GetTypeName() override;
    TTypeElement* StorageElement() override;
    TTypeElement* EvaluateFast(QelScalar& out) override;
    void SetFrom(const QelOperand& v) override;

protected:
    bool byReference_ = false;  // the slot refers to the storage (a by-reference parameter)
    // The class fit of a reference stored into a _Pointer variable: nil fits; else the declared class must be
    // registered and the element inherit from it (code 3).
    void CheckClassFit(const TTypeElement* v, const TTypeElement* slot);
};

// A by-reference parameter: its slot refers to the caller's storage element, bound when the call began.
class TCalledVariable : public TNormalVariable {
    NBX_CLASS(TCalledVariable, TNormalVariable, "QelVariables")
public:
    TCalledVariable() { byReference_ = true; }
    TTypeElement* GetValue() override;
    void SetValue(TTypeElement* v) override;
    TTypeElement* StorageElement() override;
};

class TPropVariable : public TVariable {
    NBX_CLASS(TPropVariable, TVariable, "QelVariables")
public:
    Text PropertyName;
    TQelOperator* ObjectOperator() const { return object_; }
    void SetObjectOperator(TQelOperator* op);

    TTypeElement* GetValue() override;
    void SetValue(TTypeElement* v) override;
    TType GetType() override { return TType::_Other; }
    void Execute() override
    {
        BeginExecute();
        GetValue();
    }
    std::string GetTypeName() override { return {}; }
    TTypeElement* EvaluateFast(QelScalar& out) override;
    void SetFrom(const QelOperand& v) override;

private:
    // Steps 1 and 2: the element and its property descriptor (the index kept per class).
    TElement* Resolve(QelTaken& object);
    TQelOperator* object_ = nullptr;
    TNormalVariable* objectVariable_ = nullptr;  // object_ when it is a block variable
    const ClassInfo* class_ = nullptr;
    const PropInfo* prop_ = nullptr;
    int propIndex_ = -1;
    std::string propNameSeen_;
    PropValue buffer_;
};

// The child of an entity by name (without regard to case); nil when there is none.
class TElementOperator : public TQelPtrOperator {
    NBX_CLASS(TElementOperator, TQelPtrOperator, "QelVariables")
public:
    Text ElementName;
    void Execute() override;
    void ComputeTypes() override;

protected:
    // The operand's element: a _Pointer value (code 2) that is not nil (code 2).
    TElement* PathElement(QelTaken& value);
};

// The owner of any element by name (case-sensitive); nil when there is none.
class TOwnerOperator : public TElementOperator {
    NBX_CLASS(TOwnerOperator, TElementOperator, "QelVariables")
public:
    void Execute() override;
};

class TElementByNumberOperator : public TQelPtrOperator {
    NBX_CLASS(TElementByNumberOperator, TQelPtrOperator, "QelVariables")
public:
    TQelOperator* PositionIndex() const { return position_; }
    void SetPositionIndex(TQelOperator* op);
    void Execute() override;
    void ComputeTypes() override;

protected:
    TElement* PathElement(QelTaken& value);
    int32_t Position();
    TQelOperator* position_ = nullptr;
};

// The owner of any element by position; nil outside its owners.
class TOwnerByNumberOperator : public TElementByNumberOperator {
    NBX_CLASS(TOwnerByNumberOperator, TElementByNumberOperator, "QelVariables")
public:
    void Execute() override;
};

class TToolInputInfo : public TEntity {
    NBX_CLASS(TToolInputInfo, TEntity, "QelVariables")
public:
    int32_t PropIndex = 1;  // the tool class's published property, counted from 1
    TQelOperator* Operator() const { return operator_; }
    void SetOperator(TQelOperator* op);

private:
    TQelOperator* operator_ = nullptr;
};

class TToolOperator : public TQelPtrOperator {
    NBX_CLASS(TToolOperator, TQelPtrOperator, "QelVariables")
public:
    const ClassInfo* ToolClass = nullptr;
    TEntity* InputInfos();
    TToolInputInfo* InputInfo(int i);
    TToolInputInfo* AddInput(int propIndex, TQelOperator* op);
    void Execute() override;
    void ComputeTypes() override;

private:
    TEntity* inputInfos_ = nullptr;
};

class TParametr : public TEntity {
    NBX_CLASS(TParametr, TEntity, "QelVariables")
public:
    int32_t Index = 0;  // the slot in the called routine's frame
    TQelOperator* Operator() const { return operator_; }
    void SetOperator(TQelOperator* op);

private:
    TQelOperator* operator_ = nullptr;
};

class TCaller : public TQelOperator {
    NBX_CLASS(TCaller, TQelOperator, "QelVariables")
public:
    TNameEntity* Parameters();
    TParametr* AddParameter(int index, TQelOperator* op);
    // The actual parameters without making the list (none when the call has none).
    TNameEntity* ParameterList() const { return parameters_; }

private:
    TNameEntity* parameters_ = nullptr;
};

// A call of a Qel routine. The routine is held weakly: the declaring scope owns it, so a recursive routine does
// not own itself through its own callers.
class TProcCaller : public TCaller {
    NBX_CLASS(TProcCaller, TCaller, "QelVariables")
public:
    TQelProc* Procedure() const { return procedure_.get(); }
    void SetProcedure(TQelProc* p)
    {
        qel::treeChanged();
        procedure_ = p;
    }
    void Execute() override;
    void ComputeTypes() override;

private:
    WeakRef<TQelProc> procedure_;
};

} // namespace lhp
