#pragma once
// Reflection core of the framework: class references (ClassInfo), published-property descriptors (PropInfo),
// object handles and weak references, and the root of every reflective object (TPersistent).
//
// A class reference of the framework is a `const ClassInfo*`. Every reflective class declares itself with
// NBX_CLASS in its body and describes its published properties with NBX_PROPERTIES in one .cpp file
// (see reflect_builder.h). The property table is built once, on first use: the parent's table first, then the
// class's own lines, so property indexes follow the ancestors-first order that model files rely on.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lhp {

class TPersistent;
class ClassInfo;
struct PropInfo;
class PropTableBuilder;
template <class T> class PropBuilder;

// ---------------------------------------------------------------------------------------------------------------
// Type kinds. The numbers are written into model files.
enum class TTypeKind : uint8_t {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3,
    tkFloat = 4,
    tkString = 5,
    tkSet = 6,
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9,
    tkLString = 10,
    tkWString = 11,
    tkVariant = 12,
    tkArray = 13,
    tkRecord = 14,
    tkInterface = 15,
    tkInt64 = 16,
    tkDynArray = 17,
};
// "tkUnknown" ... "tkDynArray"; "" outside the range.
std::string_view typeKindName(TTypeKind kind);

// ---------------------------------------------------------------------------------------------------------------
// Strong value types: C++ cannot tell these kinds apart from their plain representations.

using Text = std::string;  // the usual string property (tkLString), CP1250 bytes

struct AnsiChar {  // tkChar; a plain uint8_t property is a Byte (tkInteger)
    char value = 0;
    AnsiChar() = default;
    constexpr AnsiChar(char c) : value(c) {}
    constexpr operator char() const { return value; }
};

struct ShortString {  // tkString: at most 255 bytes
    std::string value;
    ShortString() = default;
    ShortString(std::string v) : value(std::move(v)) {}
    operator const std::string&() const { return value; }
    bool operator==(const ShortString&) const = default;
};

struct TDateTime {  // tkFloat with the type name "TDateTime": days since 1899-12-30
    double value = 0;
    TDateTime() = default;
    constexpr TDateTime(double v) : value(v) {}
    constexpr operator double() const { return value; }
};

// A method reference (tkMethod): the code part names a method, the data part is the handle of the object.
// The framework never makes one from text other than the empty one ("0;0").
struct MethodRef {
    uint32_t code = 0;
    uint32_t data = 0;
    bool isNone() const { return code == 0 && data == 0; }
    bool operator==(const MethodRef&) const = default;
};

// Enumerations publish their value names through an ADL-found function, declared with NBX_ENUM in the
// enumeration's own namespace. The ordinals are 0..n-1 in the order of the names.
struct EnumInfo {
    std::string_view typeName;
    std::vector<std::string_view> names;
    int indexOfName(std::string_view name) const;  // ASCII case-insensitive, -1 when absent
};
#define NBX_ENUM(E, TypeName, ...)                                                \
    inline const ::lhp::EnumInfo& nbxEnumInfo(E*)                                 \
    {                                                                             \
        static const ::lhp::EnumInfo info{TypeName, {__VA_ARGS__}};               \
        return info;                                                              \
    }

const EnumInfo& booleanEnumInfo();  // "Boolean": "False", "True"
const EnumInfo& typeKindEnumInfo(); // "TTypeKind": "tkUnknown" .. "tkDynArray"
inline const EnumInfo& nbxEnumInfo(TTypeKind*) { return typeKindEnumInfo(); }

// A Pascal-style set over an enumeration with at most 32 values: bit n for the value of ordinal n.
template <class E> class Set {
public:
    Set() = default;
    explicit Set(uint32_t bits) : bits_(bits) {}
    Set(std::initializer_list<E> values)
    {
        for (E v : values) include(v);
    }
    bool has(E v) const { return (bits_ >> static_cast<unsigned>(v)) & 1u; }
    void include(E v) { bits_ |= 1u << static_cast<unsigned>(v); }
    void exclude(E v) { bits_ &= ~(1u << static_cast<unsigned>(v)); }
    uint32_t bits() const { return bits_; }
    bool operator==(const Set&) const = default;

private:
    uint32_t bits_ = 0;
};

// ---------------------------------------------------------------------------------------------------------------
// Handles: every reflective object gets a 32-bit handle at construction, from a counter starting at 0x40000000
// (small integers never look like live objects), never reused within a run, removed at destruction. 0 is none.
// The handle is the numeric identity that property texts carry; it is separate from an element's ID.
using ObjectHandle = uint32_t;
constexpr ObjectHandle kFirstHandle = 0x40000000u;

TPersistent* objectFromHandle(ObjectHandle handle) noexcept;  // none for 0, unknown or destroyed
std::size_t liveObjectCount() noexcept;                         // reflective objects alive now
// Reflective objects destroyed so far in the run. Handles are never reused, so an object seen alive when the count
// was n is certainly alive while the count is still n: long walks check liveness without a look-up.
namespace detail {
extern uint64_t destroyedObjects;
}
inline uint64_t destroyedObjectCount() noexcept { return detail::destroyedObjects; }

// ---------------------------------------------------------------------------------------------------------------
// Property value buffer of the adapter: one slot per kind that has a buffer.
enum class ValueSlot : uint8_t { none, ordinal, object, floating, string, method, int64 };
ValueSlot slotForKind(TTypeKind kind);

struct PropValue {
    ValueSlot slot = ValueSlot::none;
    int32_t ordinal = 0;     // tkInteger, tkChar, tkEnumeration, tkSet, tkWChar
    TPersistent* object = nullptr;  // tkClass
    double floating = 0;     // tkFloat
    std::string string;      // tkString, tkLString, tkWString
    MethodRef method;        // tkMethod
    int64_t int64 = 0;       // tkInt64
};

// ---------------------------------------------------------------------------------------------------------------
// Property descriptor.
enum class StoredSpec : uint8_t { never, always, dynamic };

struct PropInfo {
    using ReadFn = void (*)(const PropInfo&, const TPersistent&, PropValue&);
    using WriteFn = void (*)(const PropInfo&, TPersistent&, const PropValue&);
    using StoredFn = bool (*)(const PropInfo&, const TPersistent&);

    std::string name;
    TTypeKind kind = TTypeKind::tkUnknown;
    std::string typeName;                 // "Integer", "Byte", "Boolean", "TColor", "TDateTime", ...
    const EnumInfo* enumInfo = nullptr;   // value names of an enumeration, element type of a set
    const ClassInfo* propClass = nullptr; // target class of a tkClass property
    const ClassInfo* declaredIn = nullptr;
    ReadFn read = nullptr;                // none: no read access
    WriteFn write = nullptr;              // none: no write access
    StoredSpec stored = StoredSpec::always;
    StoredFn storedFn = nullptr;          // for StoredSpec::dynamic
    // A field that holds the stored value itself: copies and model files move it without the published
    // getter and setter (which may convert or have side effects). None for most properties.
    ReadFn rawRead = nullptr;
    WriteFn rawWrite = nullptr;
    bool hasDefault = false;
    int32_t defaultValue = 0;
    // Model files normally leave out a zero, an empty text and a false; a coordinate that starts away from 0 must
    // be written even then, or reading it back leaves the starting value in place.
    bool writtenWhenZero = false;
    // Accessor storage: member pointers or function pointers, copied bytewise by the thunks.
    alignas(std::max_align_t) unsigned char getterData[16] = {};
    alignas(std::max_align_t) unsigned char setterData[16] = {};
    alignas(std::max_align_t) unsigned char storedData[16] = {};
    alignas(std::max_align_t) unsigned char rawData[16] = {};

    bool canRead() const { return read != nullptr; }
    bool canWrite() const { return write != nullptr; }
    bool hasRaw() const { return rawRead != nullptr; }
    // The stored specifier evaluated on the object (never → false, always → true, dynamic → the predicate).
    bool isStoredOn(const TPersistent& object) const;
};

// ---------------------------------------------------------------------------------------------------------------
// Class reference.
class ClassInfo {
public:
    using Factory = TPersistent* (*)();
    using Describe = void (*)(PropTableBuilder&);

    ClassInfo(std::string_view name, std::string_view unitName, const ClassInfo* parent, Factory factory,
              std::size_t instanceSize, Describe describe);
    ~ClassInfo();
    ClassInfo(const ClassInfo&) = delete;
    ClassInfo& operator=(const ClassInfo&) = delete;

    std::string_view name() const { return name_; }
    std::string_view unitName() const { return unitName_; }
    const ClassInfo* parent() const { return parent_; }
    std::size_t instanceSize() const { return instanceSize_; }
    bool canCreate() const { return factory_ != nullptr; }
    // The virtual constructor: a new instance, none when the class cannot be instantiated.
    TPersistent* create() const { return factory_ ? factory_() : nullptr; }
    // This class or a descendant of `other`: asked for every cast of an object, so answered from the class's own
    // line of ancestors (root first) without walking it.
    bool inheritsFrom(const ClassInfo* other) const
    {
        return other && other->depth_ <= depth_ && ancestors_[other->depth_] == other;
    }

    // The published properties in property-index order.
    const std::vector<PropInfo>& props() const;
    int propCount() const { return static_cast<int>(props().size()); }
    const PropInfo* prop(int index) const;  // none outside the range
    // First property whose name equals `name` with ASCII letters folded; -1 when none.
    int indexOfProp(std::string_view name) const;

private:
    struct Table;
    const Table& table() const;

    std::string_view name_;
    std::string_view unitName_;
    const ClassInfo* parent_;
    std::size_t depth_;                    // ancestors above this class
    // The root .. this class. Never freed: objects may ask their class after static destruction.
    const ClassInfo* const* ancestors_;
    Factory factory_;
    std::size_t instanceSize_;
    Describe describe_;
    mutable std::unique_ptr<Table> table_;
};

namespace detail {
template <class T> constexpr ClassInfo::Factory factoryOf()
{
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>)
        return nullptr;
    else
        return []() -> TPersistent* {
            std::unique_ptr<T> object(new T());
            object->AfterConstruction();
            return object.release();
        };
}
} // namespace detail

// Declares a reflective class: in the class body, first thing. The class describes its properties with
// NBX_PROPERTIES(T, p) in a .cpp file (reflect_builder.h).
#define NBX_CLASS(T, Parent, Unit)                                                                        \
public:                                                                                                   \
    using inherited = Parent;                                                                             \
    static const ::lhp::ClassInfo& staticClassInfo()                                                      \
    {                                                                                                     \
        static const ::lhp::ClassInfo info(#T, Unit, &Parent::staticClassInfo(), ::lhp::detail::factoryOf<T>(), \
                                           sizeof(T), &T::nbxDescribeTable);                              \
        return info;                                                                                      \
    }                                                                                                     \
    const ::lhp::ClassInfo& classInfo() const override { return staticClassInfo(); }                     \
    static void nbxDescribeTable(::lhp::PropTableBuilder& builder);                                       \
                                                                                                          \
private:                                                                                                  \
    static void nbxDescribe(::lhp::PropBuilder<T>& p);                                                    \
    friend class ::lhp::PropBuilder<T>;                                                                   \
                                                                                                          \
public:

// ---------------------------------------------------------------------------------------------------------------
// Root of every reflective object (the class library's TPersistent). Publishes nothing.
class TPersistent {
public:
    TPersistent();
    virtual ~TPersistent();
    TPersistent(const TPersistent&) = delete;
    TPersistent& operator=(const TPersistent&) = delete;

    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }

    ObjectHandle Handle() const noexcept { return handle_; }
    std::string_view ClassName() const { return classInfo().name(); }
    bool InheritsFrom(const ClassInfo* cls) const { return classInfo().inheritsFrom(cls); }
    template <class T> bool Is() const { return InheritsFrom(&T::staticClassInfo()); }

    // Called by the class factory once the object is fully constructed, so that a class can run virtual set-up
    // that its base constructors cannot dispatch.
    virtual void AfterConstruction() {}

private:
    ObjectHandle handle_;
};

// Checked down-cast along the class references: none when the object is none or not of the class.
template <class T> T* as(TPersistent* object)
{
    return object && object->Is<T>() ? static_cast<T*>(object) : nullptr;
}
template <class T> const T* as(const TPersistent* object)
{
    return object && object->Is<T>() ? static_cast<const T*>(object) : nullptr;
}

// A reference that lives across event-loop turns: holds the handle and answers none once the object is gone.
template <class T> class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : handle_(object ? object->Handle() : 0) {}
    WeakRef& operator=(T* object)
    {
        handle_ = object ? object->Handle() : 0;
        return *this;
    }
    // Handles are never reused, so a live object with this handle is the one stored, of class T.
    T* get() const { return static_cast<T*>(objectFromHandle(handle_)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectHandle handle() const { return handle_; }
    bool operator==(const WeakRef&) const = default;

private:
    ObjectHandle handle_ = 0;
};

} // namespace lhp
