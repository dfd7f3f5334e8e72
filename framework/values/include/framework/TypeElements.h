#pragma once
// Value elements: elements that hold one simple value and read and write it as any kind by fixed
// conversion rules, the list of named string values, the property list and the integer list.
//
// The value classes never report: a text or number that does not fit the kind leaves the value unchanged. Only a
// float that cannot be truncated to 64 bits at all (EInvalidOp), the TPropertyList.Element setter (ERangeError)
// and file errors of LoadFromFile/SaveToFile raise.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Elements.h"

namespace lhp {

enum class TType : uint8_t { _Boolean, _Char, _Byte, _Float, _String, _Integer, _Pointer, _Other };
NBX_ENUM(TType, "TType", "_Boolean", "_Char", "_Byte", "_Float", "_String", "_Integer", "_Pointer", "_Other")

// A string list of the class library (the argument of TStringListElement.NextStringList): a reflective object,
// so that a class-typed property can carry it; not an element and not registered.
class TStringList : public TPersistent {
    NBX_CLASS(TStringList, TPersistent, "Classes")
public:
    TStringList() = default;
    explicit TStringList(std::vector<std::string> lines) : Lines(std::move(lines)) {}
    std::vector<std::string> Lines;
};

// The base: holds no value; every getter answers the empty value of its kind and every setter ignores its argument.
class TTypeElement : public TOwnerElement {
    NBX_CLASS(TTypeElement, TOwnerElement, "E_Types")
public:
    virtual TType Typ() const;
    virtual std::string TypeAsString() const;
    virtual uint8_t GetAsByte() const;
    virtual void SetAsByte(uint8_t value);
    virtual int32_t GetAsInteger() const;
    virtual void SetAsInteger(int32_t value);
    virtual AnsiChar GetAsChar() const;
    virtual void SetAsChar(AnsiChar value);
    virtual std::string GetAsString() const;
    virtual void SetAsString(const std::string& value);
    virtual double GetAsFloat() const;
    virtual void SetAsFloat(double value);
    virtual bool GetAsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual TElement* GetAsPointer() const;
    virtual void SetAsPointer(TElement* value);
    // The Name with a to z made capital (other characters unchanged).
    virtual std::string UpperName() const;
    // A new, ownerless element with the same value and the same stored name, made by the value constructor of the
    // class that defines Clone (a TPathElement clones to a TStringElement); none in the base. The caller owns it.
    virtual TTypeElement* Clone() const;

protected:
    // The clone's name: the stored name, when there is one.
    void copyNameTo(TElement& clone) const;
};

class TBooleanElement : public TTypeElement {
    NBX_CLASS(TBooleanElement, TTypeElement, "E_Types")
public:
    TBooleanElement() = default;
    static TBooleanElement* CreateValue(bool value);

    TType Typ() const override { return TType::_Boolean; }
    std::string TypeAsString() const override { return "boolean"; }
    bool GetAsBoolean() const override { return value_; }
    void SetAsBoolean(bool value) override { value_ = value; }
    uint8_t GetAsByte() const override { return value_ ? 1 : 0; }
    void SetAsByte(uint8_t value) override { value_ = value != 0; }
    std::string GetAsString() const override { return value_ ? "true" : "false"; }
    void SetAsString(const std::string& value) override;  // "TRUE"/"FALSE" in any case; anything else ignored
    TTypeElement* Clone() const override;

private:
    bool value_ = false;
};

class TCharElement : public TTypeElement {
    NBX_CLASS(TCharElement, TTypeElement, "E_Types")
public:
    TCharElement() = default;
    static TCharElement* CreateValue(AnsiChar value);

    TType Typ() const override { return TType::_Char; }
    std::string TypeAsString() const override { return "char"; }
    AnsiChar GetAsChar() const override { return value_; }
    void SetAsChar(AnsiChar value) override { value_ = value; }
    uint8_t GetAsByte() const override { return static_cast<uint8_t>(value_.value); }
    void SetAsByte(uint8_t value) override { value_ = AnsiChar(static_cast<char>(value)); }
    int32_t GetAsInteger() const override { return static_cast<uint8_t>(value_.value); }
    void SetAsInteger(int32_t value) override;  // 1..255, otherwise ignored
    std::string GetAsString() const override { return std::string(1, value_.value); }
    void SetAsString(const std::string& value) override;  // the first character; empty ignored
    TTypeElement* Clone() const override;

private:
    AnsiChar value_;
};

class TByteElement : public TTypeElement {
    NBX_CLASS(TByteElement, TTypeElement, "E_Types")
public:
    TByteElement() = default;
    static TByteElement* CreateValue(uint8_t value);

    TType Typ() const override { return TType::_Byte; }
    std::string TypeAsString() const override { return "byte"; }
    uint8_t GetAsByte() const override { return value_; }
    void SetAsByte(uint8_t value) override { value_ = value; }
    int32_t GetAsInteger() const override { return value_; }
    void SetAsInteger(int32_t value) override;  // 0..255, otherwise ignored
    AnsiChar GetAsChar() const override { return AnsiChar(static_cast<char>(value_)); }
    void SetAsChar(AnsiChar value) override { value_ = static_cast<uint8_t>(value.value); }
    std::string GetAsString() const override;
    void SetAsString(const std::string& value) override;  // integer text: its low eight bits
    double GetAsFloat() const override { return value_; }
    void SetAsFloat(double value) override;  // truncated; stored inside 0..255; EInvalidOp beyond 64 bits or NaN
    bool GetAsBoolean() const override { return value_ != 0; }
    void SetAsBoolean(bool value) override { value_ = value ? 1 : 0; }
    TTypeElement* Clone() const override;

private:
    uint8_t value_ = 0;
};

class TFloatElement : public TTypeElement {
    NBX_CLASS(TFloatElement, TTypeElement, "E_Types")
public:
    TFloatElement() = default;
    static TFloatElement* CreateValue(double value);

    TType Typ() const override { return TType::_Float; }
    std::string TypeAsString() const override { return "float"; }
    double GetAsFloat() const override { return value_; }
    void SetAsFloat(double value) override { value_ = value; }
    // Truncated toward zero; 0 when that does not fit 32 bits; EInvalidOp beyond 64 bits or NaN.
    int32_t GetAsInteger() const override;
    void SetAsInteger(int32_t value) override { value_ = value; }
    std::string GetAsString() const override;  // the 23-character scientific form
    void SetAsString(const std::string& value) override;  // StrToFloatAny
    TTypeElement* Clone() const override;

    // The 23-character form: sign place, one digit, ".", 14 digits, "E", exponent sign, 4 digits; "." whatever
    // the decimal separator. NaN and the infinities: "NAN", "INF", "-INF".
    static std::string scientificText(double value);

private:
    double value_ = 0;
};

class TStringElement : public TTypeElement {
    NBX_CLASS(TStringElement, TTypeElement, "E_Types")
public:
    TStringElement() = default;
    static TStringElement* CreateValue(const std::string& value);
    static TStringElement* CreateNamed(const std::string& name, const std::string& value);
    static TStringElement* CreateNameIsValue(std::string_view text);

    TType Typ() const override { return TType::_String; }
    std::string TypeAsString() const override { return "string"; }
    std::string GetAsString() const override { return value_; }
    void SetAsString(const std::string& value) override { value_ = value; }
    int32_t GetAsInteger() const override;  // the value of integer text, else 0
    void SetAsInteger(int32_t value) override { value_ = std::to_string(value); }
    double GetAsFloat() const override;  // StrToFloatAny
    void SetAsFloat(double value) override;  // the general float text with the configured separator
    bool GetAsBoolean() const override;
    void SetAsBoolean(bool value) override { value_ = value ? "TRUE" : "FALSE"; }
    TTypeElement* Clone() const override;

    std::string GetNameIsValue() const;  // Name + "=" + value
    void SetNameIsValue(const std::string& text);
    // The integer conversion of the value; success when the whole value is integer text.
    bool TryGetInteger(int32_t& value) const;

    const std::string& value() const { return value_; }

private:
    std::string value_;
};

// A string that names a file or folder; nothing of its own.
class TPathElement : public TStringElement {
    NBX_CLASS(TPathElement, TStringElement, "E_Types")
};

class TIntegerElement : public TTypeElement {
    NBX_CLASS(TIntegerElement, TTypeElement, "E_Types")
public:
    TIntegerElement() = default;
    static TIntegerElement* CreateValue(int32_t value);
    static TIntegerElement* CreateNamed(const std::string& name, int32_t value);

    TType Typ() const override { return TType::_Integer; }
    std::string TypeAsString() const override { return "integer"; }
    int32_t GetAsInteger() const override { return value_; }
    void SetAsInteger(int32_t value) override { value_ = value; }
    uint8_t GetAsByte() const override { return value_ >= 0 && value_ <= 255 ? static_cast<uint8_t>(value_) : 0; }
    void SetAsByte(uint8_t value) override { value_ = value; }
    double GetAsFloat() const override { return value_; }
    void SetAsFloat(double value) override;  // truncated; stored when it fits 32 bits; EInvalidOp beyond 64 bits
    std::string GetAsString() const override { return std::to_string(value_); }
    void SetAsString(const std::string& value) override;  // integer text; other text ignored
    bool GetAsBoolean() const override { return value_ != 0; }
    void SetAsBoolean(bool value) override { value_ = value ? 1 : 0; }
    // The element whose handle the integer holds (none for an unknown one); writing stores the handle.
    TElement* GetAsPointer() const override;
    void SetAsPointer(TElement* value) override;
    TTypeElement* Clone() const override;

protected:
    int32_t value_ = 0;
};

// A reference to an element (not owned; a weak handle) and the class name a script meant it to hold.
class TPointerElement : public TTypeElement {
    NBX_CLASS(TPointerElement, TTypeElement, "E_Types")
public:
    TPointerElement() = default;
    static TPointerElement* CreateValue(TElement* value);

    TType Typ() const override { return TType::_Pointer; }
    std::string TypeAsString() const override { return "pointer"; }
    TElement* GetAsPointer() const override { return element_.get(); }
    void SetAsPointer(TElement* value) override { element_ = value; }
    int32_t GetAsInteger() const override;  // the handle
    void SetAsInteger(int32_t value) override;  // the element of that handle, none when unknown
    std::string GetAsString() const override;  // the handle in decimal
    void SetAsString(const std::string& value) override;  // the text's leading number as a handle
    TTypeElement* Clone() const override;

    Text aClassName;

private:
    WeakRef<TElement> element_;
};

// A list of value elements, normally TStringElements whose Name is the key. Names compare with a to z made
// capital, other bytes exactly ("Č" and "č" differ).
class TStringListElement : public TOwnerEntity {
    NBX_CLASS(TStringListElement, TOwnerEntity, "E_Types")
public:
    TStringListElement() = default;
    static TStringListElement* CreateFromStrings(const TStringList* strings);

    bool Simple = false;

    std::string GetValue(int i) const;
    void SetValue(int i, const std::string& text);
    std::string GetItemName(int i) const;
    std::string GetItemUpperName(int i) const;
    void SetItemName(int i, const std::string& name);
    TTypeElement* ItemAt(int i) const;  // none when the entry is not a value element
    TTypeElement* FindItem(std::string_view name) const;
    std::string GetValueByName(std::string_view name) const;
    int32_t GetIntegerByName(std::string_view name) const;
    void SetValueByName(std::string_view name, const std::string& text);
    TStringElement* AddItem(const std::string& name, const std::string& value);

    void SetNextValue(const std::string& text);
    void SetNextName(const std::string& text);
    void SetNextNameIsValue(const std::string& text);
    void SetNextStringList(TStringList* strings);
    void AddStrings(const std::vector<std::string>& lines);  // as NextStringList adds them
    std::string GetNamesString() const;
    void SetNamesString(const std::string& text);
    void LoadFromFile(const std::string& fileName);  // CP1250 lines (LF or CRLF); a missing file does nothing
    void SaveToFile(const std::string& fileName);    // CRLF; replaces the file through a temporary file

    // Published property first; an empty answer falls back to GetValueByName.
    std::string GetPropertyValue(std::string_view name) override;
    // The published property when the class has one of that name, else SetValueByName.
    void SetPropertyValue(std::string_view name, std::string_view value) override;
};

// Each item's Name names a property of another element; the Element setter collects their values.
class TPropertyList : public TStringListElement {
    NBX_CLASS(TPropertyList, TStringListElement, "E_Types")
public:
    Text Delimiter;
    void SetElement(TElement* element);  // ERangeError on an empty name or an empty value of a negated item
    std::string Catenation() const;
};

class TIntegerListElement : public TOwnerEntity {
    NBX_CLASS(TIntegerListElement, TOwnerEntity, "E_Types")
public:
    void SetValuesString(const std::string& text);
    int32_t ValueAt(int i) const;
};

// Registers the value element classes in their fixed order.
void registerValueElementClasses(TNebixClasses& registry);

// Integer text: what the run-time integer conversion accepts whole (U_string.ValInt read to the end).
bool isIntegerText(std::string_view text, int32_t& value);

} // namespace lhp
