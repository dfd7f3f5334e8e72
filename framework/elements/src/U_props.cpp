// Published-property access by name as text.
#include "framework/U_props.h"

#include <charconv>

#include "platform/notifier.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "framework/U_string.h"

namespace lhp::U_props {

namespace {
// Null for a null object and for any index that ClassInfo::prop finds outside the class's property
// table. That includes the -1 that indexOfProp answers for an unknown name.
const PropInfo* propOf(const TPersistent* object, int index)
{
    return object ? object->classInfo().prop(index) : nullptr;
}

// Formats through std::to_chars into a fixed buffer. 24 bytes hold the longest int64_t with its
// sign, so the conversion never runs out of room and r.ptr marks the end of the digits; -5 gives
// "-5".
std::string decimal(int64_t v)
{
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Raised only inside the reader and writer below. Their catch blocks turn it into error text or a
// user message, so it never leaves the public functions of this file.
[[noreturn]] void refuse() { throw EConvertError("invalid property text"); }
} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Reading

std::string GetPropValueAsString(TPersistent* object, const PropInfo* info)
{
    // A null object, a null info (from an unknown name or index) or a property without a reader
    // all read as empty text. That result looks the same as an empty string value.
    if (!object || !info || !info->canRead()) return {};
    try {
        PropValue v;
        switch (info->kind) {
        case TTypeKind::tkInteger:
        case TTypeKind::tkChar:
        case TTypeKind::tkEnumeration:
        case TTypeKind::tkSet:
            // The ordinal kinds have their own catch. A failing reader or a refused value reads as
            // "Err Ord Value" here, while the other kinds fall through to the outer "Err Value".
            try {
                info->read(*info, *object, v);
                switch (info->kind) {
                case TTypeKind::tkInteger:
                    return decimal(v.ordinal);
                case TTypeKind::tkChar:
                    // Only the low byte of the ordinal is kept, so 65 reads as "A".
                    return std::string(1, static_cast<char>(v.ordinal));
                case TTypeKind::tkEnumeration: {
                    const EnumInfo* e = info->enumInfo;
                    // An ordinal with no name, or an enumeration without a name table, is refused.
                    // With three names, ordinal 3 or -1 reads as "Err Ord Value".
                    if (!e || v.ordinal < 0 || v.ordinal >= static_cast<int32_t>(e->names.size())) refuse();
                    return std::string(e->names[static_cast<std::size_t>(v.ordinal)]);
                }
                default:  // tkSet: the mask as an unsigned decimal; bit 31 falls outside the converter's range
                    if (v.ordinal < 0) refuse();
                    return decimal(v.ordinal);
                }
            } catch (...) {
                return "Err Ord Value";
            }
        case TTypeKind::tkFloat:
            // Float and string reads have no inner catch, so a throwing reader gives "Err Value".
            info->read(*info, *object, v);
            return num::formatFloat(v.floating);
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
            info->read(*info, *object, v);
            return std::move(v.string);
        case TTypeKind::tkClass:
            try {
                info->read(*info, *object, v);
                // The object's handle in decimal, or 0 for no object; SetPropValueFromString turns
                // this text back into the object through objectFromHandle. For class and method
                // properties a throwing reader gives empty text rather than an error string.
                return decimal(v.object ? v.object->Handle() : 0);
            } catch (...) {
                return {};
            }
        case TTypeKind::tkMethod:
            try {
                info->read(*info, *object, v);
                // Written in the "code;data" form that TextToMethod reads back.
                return MethodToText(v.method);
            } catch (...) {
                return {};
            }
        default:
            // tkWChar, tkWString, tkVariant, tkInt64 and the remaining kinds read as empty text.
            return {};
        }
    } catch (...) {
        return "Err Value";
    }
}

std::string GetPropValueByIndex(TPersistent* object, int index)
{
    return GetPropValueAsString(object, propOf(object, index));
}

std::string GetPropValueByName(TPersistent* object, std::string_view name)
{
    if (name.empty() || !object) return {};
    // indexOfProp matches the name ignoring ASCII case. An unknown name gives -1, which propOf
    // turns into null and so into empty text.
    return GetPropValueAsString(object, propOf(object, object->classInfo().indexOfProp(name)));
}

// ---------------------------------------------------------------------------------------------------------------
// Writing

void SetPropValueFromString(TPersistent* object, const PropInfo* info, std::string_view text)
{
    // A null object, an unknown property or a property without a writer is skipped silently, and
    // nothing is reported.
    if (!object || !info || !info->canWrite()) return;
    try {
        PropValue v;
        // The slot tells the property's writer which member of v carries the value; slotForKind
        // gives one for each kind handled below.
        v.slot = slotForKind(info->kind);
        switch (info->kind) {
        case TTypeKind::tkInteger: {
            const auto n = U_string::ValIntEx(text);
            // Text that ValIntEx does not report as whole is written as 0 rather than being
            // refused.
            v.ordinal = n.whole ? n.value : 0;
            break;
        }
        case TTypeKind::tkChar:
            // Only the first byte counts. It is read as unsigned, so bytes above 127 stay
            // positive: "AB" writes 65, and empty text writes 0.
            v.ordinal = text.empty() ? 0 : static_cast<unsigned char>(text[0]);
            break;
        case TTypeKind::tkEnumeration: {
            const auto n = U_string::ValIntEx(text);
            if (n.whole) {
                v.ordinal = n.value;  // an ordinal outside the enumeration is refused by the property's type
            } else {
                // EnumInfo::indexOfName ignores ASCII case, so for TProbeColour the text "PCGREEN"
                // writes ordinal 1.
                const int i = info->enumInfo ? info->enumInfo->indexOfName(text) : -1;
                if (i < 0) refuse();  // a name that is none of the values: the property keeps its value
                v.ordinal = i;
            }
            break;
        }
        case TTypeKind::tkSet: {
            const auto n = U_string::ValIntEx(text);
            if (!n.whole) refuse();  // only the numeric form
            v.ordinal = n.value;
            break;
        }
        case TTypeKind::tkFloat:
            // Empty text writes 0.0. A throw from StrToFloatAny is caught below and reported.
            v.floating = text.empty() ? 0.0 : U_string::StrToFloatAny(text);
            break;
        case TTypeKind::tkString:
        case TTypeKind::tkLString:
            v.string = std::string(text);
            break;
        case TTypeKind::tkClass: {
            // An identity is a handle: unknown handles give none and are never dereferenced; a live object of
            // another class is refused by the property's type.
            const auto n = U_string::ValIntEx(text);
            v.object = n.whole ? objectFromHandle(static_cast<ObjectHandle>(n.value)) : nullptr;
            break;
        }
        case TTypeKind::tkMethod:
            v.method = TextToMethod(text);
            // Only text that TextToMethod turns into no method gets through, so the one change
            // text can make here is to clear the reference.
            if (!v.method.isNone()) refuse();  // a method reference is never made from text
            break;
        default:
            return;  // tkWChar, tkWString, tkVariant, tkInt64 and the rest are ignored
        }
        // Reached only after a successful conversion, so refused text leaves the property as it
        // was. The writer itself may still throw for a value out of range or an object of the
        // wrong class.
        info->write(*info, *object, v);
    } catch (...) {
        // Every failure, whether in the conversion or in the write, ends here as one error message
        // naming the property and the text. The caller gets no exception and no result.
        notifier().showMessage(MessageKind::Error, "Error filling property " + info->name + " by string " + std::string(text));
    }
}

void SetPropValueByIndex(TPersistent* object, int index, std::string_view text)
{
    SetPropValueFromString(object, propOf(object, index), text);
}

bool SetPropValueByName(TPersistent* object, std::string_view name, std::string_view text)
{
    // The result says whether the name exists, not whether the write took effect, because
    // SetPropValueFromString reports failures only through the notifier.
    if (!object) return false;
    const int i = object->classInfo().indexOfProp(name);
    if (i < 0) return false;
    SetPropValueByIndex(object, i, text);
    return true;
}

// ---------------------------------------------------------------------------------------------------------------

int IndexOfProp(const TPersistent* object, std::string_view name)
{
    // -1 for a null object as well as for an unknown name.
    return object ? object->classInfo().indexOfProp(name) : -1;
}

int GetPropCount(const TPersistent* object) { return object ? object->classInfo().propCount() : 0; }

std::string GetPropName(const TPersistent* object, int index)
{
    const PropInfo* info = propOf(object, index);
    return info ? info->name : std::string();
}

TPersistent* GetObjectProp(TPersistent* object, const PropInfo* info)
{
    // Only a readable class-kind property answers. Any other kind, and a reader that throws, give
    // null.
    if (!object || !info || info->kind != TTypeKind::tkClass || !info->canRead()) return nullptr;
    try {
        PropValue v;
        info->read(*info, *object, v);
        return v.object;
    } catch (...) {
        return nullptr;
    }
}

TPersistent* GetObjectPropByName(TPersistent* object, std::string_view name)
{
    if (!object) return nullptr;
    return GetObjectProp(object, propOf(object, object->classInfo().indexOfProp(name)));
}

bool SetObjectPropByName(TPersistent* object, std::string_view name, TPersistent* value)
{
    if (!object) return false;
    const PropInfo* info = propOf(object, object->classInfo().indexOfProp(name));
    // False for an unknown name, a non-class property or a property without a writer. It is also
    // false when the write throws.
    if (!info || info->kind != TTypeKind::tkClass || !info->canWrite()) return false;
    PropValue v;
    v.slot = ValueSlot::object;
    v.object = value;
    try {
        info->write(*info, *object, v);  // an object of another class is refused
    } catch (...) {
        return false;
    }
    return true;
}

std::string MethodToText(const MethodRef& method)
{
    // Two decimals joined by ';': code 4 and data 9 give "4;9".
    return decimal(method.code) + ";" + decimal(method.data);
}

MethodRef TextToMethod(std::string_view text)
{
    MethodRef m;
    const auto p = text.find(';');
    // Without ';', the text cut to 255 characters is the data and code keeps MethodRef's default.
    // With ';', the part before it is the code and up to 255 characters after it are the data.
    // Each part goes through ValInt and is narrowed to uint32_t.
    if (p == std::string_view::npos) {
        m.data = static_cast<uint32_t>(U_string::ValInt(text.substr(0, 255)));
    } else {
        m.code = static_cast<uint32_t>(U_string::ValInt(text.substr(0, p)));
        m.data = static_cast<uint32_t>(U_string::ValInt(text.substr(p + 1, 255)));
    }
    return m;
}

} // namespace lhp::U_props
