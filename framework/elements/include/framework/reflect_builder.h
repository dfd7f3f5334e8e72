/*
 * Turns the declarative property lines of each class into PropInfo entries of its table.
 * NBX_PROPERTIES defines the class's nbxDescribeTable, which wraps the table's PropTableBuilder in
 * a typed PropBuilder<T> and runs the class's own body. Each line adds an entry (or, for
 * redeclare, finds one) and sets its kind, type name, enumeration and target class from
 * ValueTraits of the C++ value type. It also stores the accessor bytes with a thunk that knows
 * their exact type, and PropRef then adjusts the entry's stored specifier, default, raw field or
 * type name. At run time the read and write thunks reload the accessor and move the value through
 * the matching PropValue slot, and load() raises on a value the C++ type cannot hold.
 */
#pragma once
// The declarative property-table builder. Included only by the .cpp files that describe classes:
//
//   NBX_PROPERTIES(TStringEntity, p)
//   {
//       p.field("Value", &TStringEntity::Value);                                       // kind 10, stored
//   }
//   NBX_PROPERTIES(TElement, p)
//   {
//       p.prop("ID", &TElement::GetID, &TElement::SetID).stored(false).defaultValue(-1);
//       p.prop("Name", &TElement::GetName, &TElement::SetName).storedIf(&TElement::IsNameStored);
//       p.readOnly("OwnersCount", &TElement::OwnersCount).stored(false);
//   }
//
// One line per property in published order. The kind follows from the C++ type (reflect.h lists the strong
// types); accessors are data members, member functions (getter `R () [const]`, setter `void (A)`) or free
// functions (`R (const C&)`, `void (C&, A)`).
#include <cstring>
#include <limits>

#include "framework/reflect.h"
#include "platform/errors.h"

namespace lhp {

// ---------------------------------------------------------------------------------------------------------------
// Value traits: kind, type name and conversion to and from the adapter's buffer. load() raises on a value that
// the C++ type cannot hold (range, class); U_props turns that into its "Error filling property" message.
namespace detail {

// Both raise and never return; every load() that meets a value outside its type's range, or an
// object of the wrong class, goes through one of these, and the Single check passes 0 as the
// value.
[[noreturn]] void raiseValueRange(const PropInfo& info, long long value);
[[noreturn]] void raiseValueClass(const PropInfo& info);

// Each supported value type supplies the same static members (kind, typeName, enumInfo(),
// propClass(), store() into a PropValue and load() out of it), and setType and the thunks use only
// these.
template <class V> struct ValueTraits;  // primary: unsupported type (compile error)

// Shared by every integer type of kind tkInteger; all of them travel in the 32-bit ordinal slot of
// PropValue.
template <class I, TTypeKind K> struct IntTraitsBase {
    static constexpr TTypeKind kind = K;
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(I v, PropValue& out)
    {
        out.slot = ValueSlot::ordinal;
        if constexpr (std::is_same_v<I, uint32_t>)
            out.ordinal = static_cast<int32_t>(v);  // Cardinal travels as its bit pattern
        else
            out.ordinal = static_cast<int32_t>(v);
    }
    // Integer and Cardinal take any ordinal, while the narrower types check the range first, so a
    // Byte given 256 or -1, or a ShortInt given 128, raises instead of wrapping.
    static I load(const PropInfo& info, const PropValue& in)
    {
        if constexpr (std::is_same_v<I, uint32_t> || std::is_same_v<I, int32_t>) {
            (void)info;
            return static_cast<I>(in.ordinal);
        } else {
            if (in.ordinal < std::numeric_limits<I>::min() || in.ordinal > std::numeric_limits<I>::max())
                raiseValueRange(info, in.ordinal);
            return static_cast<I>(in.ordinal);
        }
    }
};
template <> struct ValueTraits<int32_t> : IntTraitsBase<int32_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "Integer";
};
template <> struct ValueTraits<uint8_t> : IntTraitsBase<uint8_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "Byte";
};
template <> struct ValueTraits<int8_t> : IntTraitsBase<int8_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "ShortInt";
};
template <> struct ValueTraits<int16_t> : IntTraitsBase<int16_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "SmallInt";
};
template <> struct ValueTraits<uint16_t> : IntTraitsBase<uint16_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "Word";
};
template <> struct ValueTraits<uint32_t> : IntTraitsBase<uint32_t, TTypeKind::tkInteger> {
    static constexpr std::string_view typeName = "Cardinal";
};

// Int64 has its own slot and kind, so it carries the full 64-bit value and needs no range check.
template <> struct ValueTraits<int64_t> {
    static constexpr TTypeKind kind = TTypeKind::tkInt64;
    static constexpr std::string_view typeName = "Int64";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(int64_t v, PropValue& out)
    {
        out.slot = ValueSlot::int64;
        out.int64 = v;
    }
    static int64_t load(const PropInfo&, const PropValue& in) { return in.int64; }
};

// Booleans are an enumeration over booleanEnumInfo's two names, ordinal 0 for false and 1 for
// true; load accepts only those two, so an ordinal of 2 raises rather than reading as true.
template <> struct ValueTraits<bool> {
    static constexpr TTypeKind kind = TTypeKind::tkEnumeration;
    static constexpr std::string_view typeName = "Boolean";
    static const EnumInfo* enumInfo() { return &booleanEnumInfo(); }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(bool v, PropValue& out)
    {
        out.slot = ValueSlot::ordinal;
        out.ordinal = v ? 1 : 0;
    }
    static bool load(const PropInfo& info, const PropValue& in)
    {
        if (in.ordinal != 0 && in.ordinal != 1) raiseValueRange(info, in.ordinal);
        return in.ordinal == 1;
    }
};

// A character travels as its unsigned byte value, so the char 0xE9 stores 233 rather than a
// negative ordinal; load rejects anything outside 0..255.
template <> struct ValueTraits<AnsiChar> {
    static constexpr TTypeKind kind = TTypeKind::tkChar;
    static constexpr std::string_view typeName = "Char";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(AnsiChar v, PropValue& out)
    {
        out.slot = ValueSlot::ordinal;
        out.ordinal = static_cast<unsigned char>(v.value);
    }
    static AnsiChar load(const PropInfo& info, const PropValue& in)
    {
        if (in.ordinal < 0 || in.ordinal > 255) raiseValueRange(info, in.ordinal);
        return AnsiChar(static_cast<char>(static_cast<unsigned char>(in.ordinal)));
    }
};

// Double, Single and TDateTime all use the floating slot and kind tkFloat; only their type names
// differ, and that name is how TDateTime is told apart.
template <class F> struct FloatTraitsBase {
    static constexpr TTypeKind kind = TTypeKind::tkFloat;
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(F v, PropValue& out)
    {
        out.slot = ValueSlot::floating;
        out.floating = static_cast<double>(v);
    }
    static F load(const PropInfo& info, const PropValue& in)
    {
        // For Single, a finite double beyond float's largest magnitude raises (for example 1e39),
        // while NaN (where d == d fails) and both infinities pass and are converted as they are.
        if constexpr (std::is_same_v<F, float>) {
            double d = in.floating;
            if (d == d && (d > std::numeric_limits<float>::max() || d < -std::numeric_limits<float>::max()) &&
                d != std::numeric_limits<double>::infinity() && d != -std::numeric_limits<double>::infinity())
                raiseValueRange(info, 0);
            return static_cast<float>(d);
        } else {
            (void)info;
            return F(in.floating);
        }
    }
};
template <> struct ValueTraits<double> : FloatTraitsBase<double> {
    static constexpr std::string_view typeName = "Double";
};
template <> struct ValueTraits<float> : FloatTraitsBase<float> {
    static constexpr std::string_view typeName = "Single";
};
template <> struct ValueTraits<TDateTime> : FloatTraitsBase<TDateTime> {
    static constexpr std::string_view typeName = "TDateTime";
};

template <> struct ValueTraits<std::string> {
    static constexpr TTypeKind kind = TTypeKind::tkLString;
    static constexpr std::string_view typeName = "String";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(const std::string& v, PropValue& out)
    {
        out.slot = ValueSlot::string;
        out.string = v;
    }
    // By reference: a field takes it by assignment into the room it has, a setter by its own parameter.
    static const std::string& load(const PropInfo&, const PropValue& in) { return in.string; }
};

// Both string kinds share the string slot of PropValue; only kind and type name set them apart.
template <> struct ValueTraits<ShortString> {
    static constexpr TTypeKind kind = TTypeKind::tkString;
    static constexpr std::string_view typeName = "ShortString";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(const ShortString& v, PropValue& out)
    {
        out.slot = ValueSlot::string;
        out.string = v.value;
    }
    // A short string holds at most 255 bytes; a longer text is cut, as the class library does.
    static ShortString load(const PropInfo&, const PropValue& in) { return ShortString(in.string.substr(0, 255)); }
};

// Method references travel whole in the method slot, with no check of their code or data parts.
template <> struct ValueTraits<MethodRef> {
    static constexpr TTypeKind kind = TTypeKind::tkMethod;
    static constexpr std::string_view typeName = "TMethod";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return nullptr; }
    static void store(const MethodRef& v, PropValue& out)
    {
        out.slot = ValueSlot::method;
        out.method = v;
    }
    static MethodRef load(const PropInfo&, const PropValue& in) { return in.method; }
};

// An enumeration is publishable only when argument-dependent lookup finds nbxEnumInfo for a
// pointer to it, as NBX_ENUM declares and as reflect.h does for TTypeKind.
template <class E>
concept PublishedEnum = std::is_enum_v<E> && requires { nbxEnumInfo(static_cast<E*>(nullptr)); };

// Enumerations store their underlying value as the ordinal, and their type name comes from the
// enumeration's own EnumInfo.
template <PublishedEnum E> struct ValueTraits<E> {
    static constexpr TTypeKind kind = TTypeKind::tkEnumeration;
    static const EnumInfo* enumInfo() { return &nbxEnumInfo(static_cast<E*>(nullptr)); }
    static inline const std::string_view typeName = enumInfo()->typeName;
    static const ClassInfo* propClass() { return nullptr; }
    static void store(E v, PropValue& out)
    {
        out.slot = ValueSlot::ordinal;
        out.ordinal = static_cast<int32_t>(v);
    }
    // Valid ordinals are 0..n-1 for n names: with three names, both 3 and -1 raise.
    static E load(const PropInfo& info, const PropValue& in)
    {
        if (in.ordinal < 0 || in.ordinal >= static_cast<int32_t>(enumInfo()->names.size()))
            raiseValueRange(info, in.ordinal);
        return static_cast<E>(in.ordinal);
    }
};

// A set stores its 32 bits as the ordinal's bit pattern, and its type name reads, for example,
// "set of TTypeKind".
template <PublishedEnum E> struct ValueTraits<Set<E>> {
    static constexpr TTypeKind kind = TTypeKind::tkSet;
    static const EnumInfo* enumInfo() { return &nbxEnumInfo(static_cast<E*>(nullptr)); }
    static inline const std::string typeName = "set of " + std::string(enumInfo()->typeName);
    static const ClassInfo* propClass() { return nullptr; }
    static void store(const Set<E>& v, PropValue& out)
    {
        out.slot = ValueSlot::ordinal;
        out.ordinal = static_cast<int32_t>(v.bits());
    }
    static Set<E> load(const PropInfo& info, const PropValue& in)
    {
        // Bits at or above the number of names must be clear. With 3 names, 0b0111 passes, while
        // 0b1000 shifts to 1 and raises. With 32 names every pattern passes, and the n < 32 guard
        // also keeps the shift below the width of the 32-bit value.
        const auto n = enumInfo()->names.size();
        const auto bits = static_cast<uint32_t>(in.ordinal);
        if (n < 32 && (bits >> n) != 0) raiseValueRange(info, in.ordinal);
        return Set<E>(bits);
    }
};

template <class T>
concept Reflective = std::is_base_of_v<TPersistent, T>;

// Object properties hold the pointer in the object slot; propClass is the pointee's class, and
// setType copies that class's name into the entry's type name.
template <Reflective T> struct ValueTraits<T*> {
    static constexpr TTypeKind kind = TTypeKind::tkClass;
    static constexpr std::string_view typeName = "";  // filled with the class name by the builder
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return &T::staticClassInfo(); }
    static void store(T* v, PropValue& out)
    {
        out.slot = ValueSlot::object;
        out.object = v;
    }
    // A null object always loads; any other must inherit from the target class, so an object of an
    // unrelated class raises instead of being cast.
    static T* load(const PropInfo& info, const PropValue& in)
    {
        if (!in.object) return nullptr;
        if (!in.object->InheritsFrom(propClass())) raiseValueClass(info);
        return static_cast<T*>(in.object);
    }
};

// A weak reference is read through get(), so a destroyed target stores as null; loading applies
// the same class check as a raw pointer and then keeps only the handle.
template <Reflective T> struct ValueTraits<WeakRef<T>> {
    static constexpr TTypeKind kind = TTypeKind::tkClass;
    static constexpr std::string_view typeName = "";
    static const EnumInfo* enumInfo() { return nullptr; }
    static const ClassInfo* propClass() { return &T::staticClassInfo(); }
    static void store(const WeakRef<T>& v, PropValue& out)
    {
        out.slot = ValueSlot::object;
        out.object = v.get();
    }
    static WeakRef<T> load(const PropInfo& info, const PropValue& in)
    {
        return WeakRef<T>(ValueTraits<T*>::load(info, in));
    }
};

// ---- accessor type extraction
template <class G> struct GetterOf;
// These traits give the owning class and the plain value type of each accessor form, with
// references and cv-qualifiers stripped, so a getter returning const std::string& matches a setter
// taking std::string.
template <class C, class V> struct GetterOf<V C::*> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};
template <class C, class R> struct GetterOf<R (C::*)() const> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
// A noexcept const getter yields the same class and value type as the plain const form.
template <class C, class R> struct GetterOf<R (C::*)() const noexcept> : GetterOf<R (C::*)() const> {};
template <class C, class R> struct GetterOf<R (C::*)()> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};
template <class C, class R> struct GetterOf<R (*)(const C&)> {
    using Class = C;
    using Value = std::remove_cvref_t<R>;
};

template <class S> struct SetterOf;
template <class C, class V> struct SetterOf<V C::*> {
    using Class = C;
    using Value = std::remove_cvref_t<V>;
};
template <class C, class A> struct SetterOf<void (C::*)(A)> {
    using Class = C;
    using Value = std::remove_cvref_t<A>;
};
template <class C, class A> struct SetterOf<void (*)(C&, A)> {
    using Class = C;
    using Value = std::remove_cvref_t<A>;
};

// Accessors are kept as raw bytes in the 16-byte arrays of PropInfo; the assertion rejects any
// pointer type that would not fit or could not be copied bytewise.
template <class P> void savePtr(unsigned char* data, P p)
{
    static_assert(sizeof(P) <= 16 && std::is_trivially_copyable_v<P>);
    std::memcpy(data, &p, sizeof p);
}
// The caller must ask for exactly the pointer type that was saved into these bytes. Each
// setGetter, setSetter, storedIf and raw call installs a thunk instantiated with the same types,
// which keeps the saving and loading sides paired.
template <class P> P loadPtr(const unsigned char* data)
{
    P p;
    std::memcpy(&p, data, sizeof p);
    return p;
}

// ---- thunks
template <class C, class V> void readField(const PropInfo& info, const TPersistent& o, PropValue& out)
{
    // The static cast to C relies on the object being of the class whose table holds the entry; C
    // itself is T or an ancestor, as the builder's static_asserts require.
    auto mp = loadPtr<V C::*>(info.getterData);
    ValueTraits<std::remove_cv_t<V>>::store(static_cast<const C&>(o).*mp, out);
}
template <class C, class R> void readConstMethod(const PropInfo& info, const TPersistent& o, PropValue& out)
{
    auto mp = loadPtr<R (C::*)() const>(info.getterData);
    ValueTraits<std::remove_cvref_t<R>>::store((static_cast<const C&>(o).*mp)(), out);
}
template <class C, class R> void readMethod(const PropInfo& info, const TPersistent& o, PropValue& out)
{
    // Reading through a non-const getter (a getter with side effects, such as one that creates a list).
    auto mp = loadPtr<R (C::*)()>(info.getterData);
    // A non-const getter is called through const_cast, so reading can change the object, for
    // example by creating a list on first access.
    ValueTraits<std::remove_cvref_t<R>>::store((const_cast<C&>(static_cast<const C&>(o)).*mp)(), out);
}
template <class C, class R> void readFunction(const PropInfo& info, const TPersistent& o, PropValue& out)
{
    auto fp = loadPtr<R (*)(const C&)>(info.getterData);
    ValueTraits<std::remove_cvref_t<R>>::store(fp(static_cast<const C&>(o)), out);
}
template <class C, class V> void writeField(const PropInfo& info, TPersistent& o, const PropValue& in)
{
    auto mp = loadPtr<V C::*>(info.setterData);
    // load() runs before the assignment, so a value it rejects raises and leaves the field
    // unchanged.
    static_cast<C&>(o).*mp = ValueTraits<V>::load(info, in);
}
template <class C, class A> void writeMethod(const PropInfo& info, TPersistent& o, const PropValue& in)
{
    auto mp = loadPtr<void (C::*)(A)>(info.setterData);
    (static_cast<C&>(o).*mp)(ValueTraits<std::remove_cvref_t<A>>::load(info, in));
}
template <class C, class A> void writeFunction(const PropInfo& info, TPersistent& o, const PropValue& in)
{
    auto fp = loadPtr<void (*)(C&, A)>(info.setterData);
    fp(static_cast<C&>(o), ValueTraits<std::remove_cvref_t<A>>::load(info, in));
}
template <class C, class V> void readRawField(const PropInfo& info, const TPersistent& o, PropValue& out)
{
    // Raw thunks read rawData, a copy of the member pointer kept apart from getterData and
    // setterData, so one entry can hold a published getter and setter and a raw field at once.
    auto mp = loadPtr<V C::*>(info.rawData);
    ValueTraits<std::remove_cv_t<V>>::store(static_cast<const C&>(o).*mp, out);
}
template <class C, class V> void writeRawField(const PropInfo& info, TPersistent& o, const PropValue& in)
{
    auto mp = loadPtr<V C::*>(info.rawData);
    static_cast<C&>(o).*mp = ValueTraits<V>::load(info, in);
}
template <class C> bool storedConstMethod(const PropInfo& info, const TPersistent& o)
{
    // The dynamic stored predicate is a const member function of C returning bool, saved by
    // storedIf.
    auto mp = loadPtr<bool (C::*)() const>(info.storedData);
    return (static_cast<const C&>(o).*mp)();
}

// The constraint keeps member function pointers, whose pointee type is a function, from matching
// the data-member overload, so each accessor form reaches exactly one thunk.
template <class C, class V> requires(!std::is_function_v<V>) void setGetter(PropInfo& p, V C::*mp)
{
    savePtr(p.getterData, mp);
    p.read = &readField<C, V>;
}
template <class C, class R> void setGetter(PropInfo& p, R (C::*mp)() const)
{
    savePtr(p.getterData, mp);
    p.read = &readConstMethod<C, R>;
}
template <class C, class R> void setGetter(PropInfo& p, R (C::*mp)())
{
    savePtr(p.getterData, mp);
    p.read = &readMethod<C, R>;
}
template <class C, class R> void setGetter(PropInfo& p, R (*fp)(const C&))
{
    savePtr(p.getterData, fp);
    p.read = &readFunction<C, R>;
}
template <class C, class V> requires(!std::is_function_v<V>) void setSetter(PropInfo& p, V C::*mp)
{
    savePtr(p.setterData, mp);
    p.write = &writeField<C, V>;
}
template <class C, class A> void setSetter(PropInfo& p, void (C::*mp)(A))
{
    savePtr(p.setterData, mp);
    p.write = &writeMethod<C, A>;
}
template <class C, class A> void setSetter(PropInfo& p, void (*fp)(C&, A))
{
    savePtr(p.setterData, fp);
    p.write = &writeFunction<C, A>;
}

// An object property takes its class name as type name (its traits give ""), and every other type
// takes the traits' name. Kind, enumeration and target class are overwritten here, which is what
// lets redeclare change the type.
template <class V> void setType(PropInfo& p)
{
    using Tr = ValueTraits<V>;
    p.kind = Tr::kind;
    p.enumInfo = Tr::enumInfo();
    p.propClass = Tr::propClass();
    p.typeName = p.propClass ? std::string(p.propClass->name()) : std::string(Tr::typeName);
}

} // namespace detail

// ---------------------------------------------------------------------------------------------------------------
// Non-template part of the builder: the table being filled.
class PropTableBuilder {
public:
    // The builder holds a reference to the vector being filled, so entries appended by add() land
    // directly in the class's table.
    PropTableBuilder(std::vector<PropInfo>& props, const ClassInfo* cls) : props_(props), cls_(cls) {}
    // A new property at the end of the table (a name that the table holds already is a programming error).
    std::size_t add(std::string_view name);
    // The index of an inherited property redeclared by the class (missing: a programming error).
    std::size_t find(std::string_view name) const;
    PropInfo& at(std::size_t index) { return props_[index]; }
    const ClassInfo* cls() const { return cls_; }

private:
    std::vector<PropInfo>& props_;
    const ClassInfo* cls_;
};

// Modifiers of one line of the table.
class PropRef {
public:
    // The modifiers keep the builder and an index rather than a PropInfo reference, because add()
    // may grow the vector and move its entries; each call therefore looks the entry up again.
    PropRef(PropTableBuilder& b, std::size_t index) : b_(b), index_(index) {}
    // stored(true) or stored(false) replaces any earlier storedIf predicate, and storedIf replaces
    // an earlier stored(); whichever modifier comes last wins.
    PropRef& stored(bool stored)
    {
        info().stored = stored ? StoredSpec::always : StoredSpec::never;
        info().storedFn = nullptr;
        return *this;
    }
    template <class C> PropRef& storedIf(bool (C::*predicate)() const)
    {
        detail::savePtr(info().storedData, predicate);
        info().stored = StoredSpec::dynamic;
        info().storedFn = &detail::storedConstMethod<C>;
        return *this;
    }
    // Records an int32 default and sets hasDefault, for example defaultValue(-1) on an Integer ID;
    // no check against the entry's kind is made here.
    PropRef& defaultValue(int32_t value)
    {
        info().hasDefault = true;
        info().defaultValue = value;
        return *this;
    }
    PropRef& writtenWhenZero()
    {
        info().writtenWhenZero = true;
        return *this;
    }
    // Binds a field of the line's value type as the stored form: copies and model files read and write it
    // directly; by-name access keeps the published getter and setter.
    template <class C, class V> requires(!std::is_function_v<V>) PropRef& raw(V C::*member)
    {
        PropInfo& p = info();
        // Only kinds are compared, so an int32_t or even a uint8_t field passes on an Integer
        // line, while a bool field on an Integer line throws EFrameworkError.
        if (p.kind != detail::ValueTraits<std::remove_cv_t<V>>::kind) throw EFrameworkError("raw field of another kind");
        detail::savePtr(p.rawData, member);
        p.rawRead = &detail::readRawField<C, std::remove_cv_t<V>>;
        p.rawWrite = &detail::writeRawField<C, std::remove_cv_t<V>>;
        // Binding a raw field forces the specifier to always, so a stored(false) written before
        // raw() is undone; to hold, stored(false) must come after raw().
        p.stored = StoredSpec::always;
        p.storedFn = nullptr;
        return *this;
    }
    // Replaces the type name chosen by setType, for example to publish an Integer under "TColor".
    PropRef& typeName(std::string_view name)
    {
        info().typeName = std::string(name);
        return *this;
    }

private:
    PropInfo& info() { return b_.at(index_); }
    PropTableBuilder& b_;
    std::size_t index_;
};

template <class T> class PropBuilder {
public:
    // Each method appends one entry in call order, so the order of lines in a class's body becomes
    // its index order after the inherited entries.
    explicit PropBuilder(PropTableBuilder& b) : b_(b) {}

    template <class C, class V> PropRef field(std::string_view name, V C::*member)
    {
        // A field reads and writes through the same data member; C may be T or an ancestor of T
        // but not an unrelated class.
        static_assert(!std::is_function_v<V> && std::is_base_of_v<C, T>);
        const std::size_t i = b_.add(name);
        PropInfo& p = b_.at(i);
        detail::setType<std::remove_cv_t<V>>(p);
        detail::setGetter(p, member);
        detail::setSetter(p, member);
        return PropRef(b_, i);
    }
    template <class G, class S> PropRef prop(std::string_view name, G getter, S setter)
    {
        // prop() needs a getter and a setter that agree on the value type, which fill checks at
        // compile time.
        const std::size_t i = b_.add(name);
        fill(b_.at(i), getter, setter);
        return PropRef(b_, i);
    }
    // readOnly leaves write null, so canWrite() is false for the entry; writeOnly likewise leaves
    // read null.
    template <class G> PropRef readOnly(std::string_view name, G getter)
    {
        using GV = typename detail::GetterOf<G>::Value;
        static_assert(std::is_base_of_v<typename detail::GetterOf<G>::Class, T>);
        const std::size_t i = b_.add(name);
        PropInfo& p = b_.at(i);
        detail::setType<GV>(p);
        detail::setGetter(p, getter);
        return PropRef(b_, i);
    }
    template <class S> PropRef writeOnly(std::string_view name, S setter)
    {
        using SV = typename detail::SetterOf<S>::Value;
        static_assert(std::is_base_of_v<typename detail::SetterOf<S>::Class, T>);
        const std::size_t i = b_.add(name);
        PropInfo& p = b_.at(i);
        detail::setType<SV>(p);
        detail::setSetter(p, setter);
        return PropRef(b_, i);
    }
    // A property declared again by the class keeps the ancestor's index; its accessors may change.
    template <class G, class S> PropRef redeclare(std::string_view name, G getter, S setter)
    {
        // The entry keeps its index, name, stored specifier, default and raw field; only its type
        // and its accessors are replaced.
        const std::size_t i = b_.find(name);
        PropInfo& p = b_.at(i);
        p.read = nullptr;
        p.write = nullptr;
        fill(p, getter, setter);
        return PropRef(b_, i);
    }
    // Without accessors only the modifiers change the inherited entry, for example
    // redeclare("Name").stored(false).
    PropRef redeclare(std::string_view name) { return PropRef(b_, b_.find(name)); }

private:
    template <class G, class S> void fill(PropInfo& p, G getter, S setter)
    {
        using GV = typename detail::GetterOf<G>::Value;
        using SV = typename detail::SetterOf<S>::Value;
        // A mismatch fails to compile, for example an Integer getter with a Byte setter, so the
        // kind set from the getter's type also fits the setter.
        static_assert(std::is_same_v<GV, SV>, "getter and setter disagree on the property type");
        static_assert(std::is_base_of_v<typename detail::GetterOf<G>::Class, T>);
        static_assert(std::is_base_of_v<typename detail::SetterOf<S>::Class, T>);
        detail::setType<GV>(p);
        detail::setGetter(p, getter);
        detail::setSetter(p, setter);
    }
    PropTableBuilder& b_;
};

// Defines the property table of class T (declared with NBX_CLASS). The body receives the builder `p`.
#define NBX_PROPERTIES(T, p)                                                                              \
    void T::nbxDescribeTable(::lhp::PropTableBuilder& builder)                                           \
    {                                                                                                     \
        ::lhp::PropBuilder<T> typed(builder);                                                             \
        T::nbxDescribe(typed);                                                                            \
    }                                                                                                     \
    void T::nbxDescribe([[maybe_unused]] ::lhp::PropBuilder<T>& p)

} // namespace lhp
