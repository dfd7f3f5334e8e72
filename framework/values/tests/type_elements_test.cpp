// Value elements: the conversion matrix, string lists, property and integer lists.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "framework/TypeElements.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include "testsupport/temp_dir.h"

namespace lhp {
namespace {

// Value-initializes T through its default constructor and hands ownership to a unique_ptr, so each
// test's element is freed when its scope ends.
template <class T> std::unique_ptr<T> make() { return std::unique_ptr<T>(new T()); }

// ---------------------------------------------------------------------------------------------------------------
// The conversion matrix: class, what is written (by which accessor), what is read back.
struct ConversionCase {
    // Streamed after a failing comparison so the failing row of the matrix can be told apart.
    const char* label;
    // Returns a raw pointer, which the loop below wraps in a unique_ptr for the row's lifetime.
    std::function<TTypeElement*()> create;      // the element with its starting value
    // An empty std::function tests false, and that is how the loop skips the write step.
    std::function<void(TTypeElement&)> write;   // nothing for a read-only case
    // Turns the element's value into text through one getter, so every class and accessor is
    // compared as a string.
    std::function<std::string(TTypeElement&)> read;
    // Matched exactly, including any leading space and letter case.
    std::string expected;
};

std::string asString(TTypeElement& e) { return e.GetAsString(); }
std::string asInt(TTypeElement& e) { return std::to_string(e.GetAsInteger()); }
std::string asByte(TTypeElement& e) { return std::to_string(e.GetAsByte()); }
// Maps the result to a single letter so that it stays distinct from the elements' own text forms
// such as "true" or "FALSE".
std::string asBool(TTypeElement& e) { return e.GetAsBoolean() ? "T" : "F"; }
// Passes '.' explicitly, so the expected float text does not depend on the ',' separator set for
// the matrix.
std::string asFloat(TTypeElement& e) { return num::formatFloat(e.GetAsFloat(), '.'); }
// Goes through uint8_t so codes above 127 print as positive numbers where char is signed: 0xE8
// prints as 232, not -24.
std::string asCharCode(TTypeElement& e) { return std::to_string(static_cast<uint8_t>(e.GetAsChar().value)); }

// Rows labelled "keeps" expect rejected input to leave the starting value. Rows labelled "is base"
// expect 0 or false instead of a converted value: a float 3 reads F as a boolean.
TEST(ValueElements, ConversionMatrix)
{
    // The separator stays ',' for the whole matrix. Float text output still uses a point, string
    // elements write with the comma ("2,5"), and float parsing accepts both "2,5" and "2.5".
    FormatSettingsOverride comma(',');
    // An empty write step, passed by rows that only read.
    const std::function<void(TTypeElement&)> none;
    // Worked rows: byte '300' stores 300 mod 256 = 44, while SetAsInteger(256) is rejected. '$1F'
    // is hex 1F = 31. Float-to-integer truncates toward zero: -7.9 gives -7 and 2147483647.9 gives
    // 2147483647. Values outside 32 bits (2147483648, 5e9, -2^63) read 0. Char SetAsInteger
    // accepts 66 but keeps 'A' for 0 and 300, whereas SetAsByte(0) stores code 0.
    const ConversionCase cases[] = {
        // Boolean
        {"bool 'yes' keeps", [] { return TBooleanElement::CreateValue(true); },
         [](TTypeElement& e) { e.SetAsString("yes"); }, asBool, "T"},
        {"bool 'False' sets false", [] { return TBooleanElement::CreateValue(true); },
         [](TTypeElement& e) { e.SetAsString("False"); }, asString, "false"},
        {"bool 'tRuE' sets true", [] { return TBooleanElement::CreateValue(false); },
         [](TTypeElement& e) { e.SetAsString("tRuE"); }, asString, "true"},
        {"bool AsByte 7", [] { return TBooleanElement::CreateValue(false); },
         [](TTypeElement& e) { e.SetAsByte(7); }, asByte, "1"},
        {"bool AsInteger is base", [] { return TBooleanElement::CreateValue(true); },
         [](TTypeElement& e) { e.SetAsInteger(0); }, asInt, "0"},
        // Char
        {"char AsInteger 0 keeps", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsInteger(0); }, asCharCode, "65"},
        {"char AsInteger 300 keeps", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsInteger(300); }, asCharCode, "65"},
        {"char AsInteger 66", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsInteger(66); }, asString, "B"},
        {"char AsByte 0 holds #0", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsByte(0); }, asCharCode, "0"},
        {"char AsString '' keeps", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsString(""); }, asString, "A"},
        {"char AsString 'xyz'", [] { return TCharElement::CreateValue('A'); },
         [](TTypeElement& e) { e.SetAsString("xyz"); }, asString, "x"},
        {"char 0xE8 reads 232", [] { return TCharElement::CreateValue(static_cast<char>(0xE8)); }, none, asInt,
         "232"},
        // Byte
        {"byte AsInteger 256 keeps", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsInteger(256); }, asByte, "9"},
        {"byte AsInteger -1 keeps", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsInteger(-1); }, asByte, "9"},
        {"byte AsString '300' holds 44", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsString("300"); }, asString, "44"},
        {"byte AsString '$1F'", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsString("$1F"); }, asByte, "31"},
        {"byte AsString '12a' keeps", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsString("12a"); }, asByte, "9"},
        {"byte AsFloat 3.9 holds 3", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsFloat(3.9); }, asByte, "3"},
        {"byte AsFloat -0.5 holds 0", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsFloat(-0.5); }, asByte, "0"},
        {"byte AsFloat 255.9 holds 255", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsFloat(255.9); }, asByte, "255"},
        {"byte AsFloat 256 keeps", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsFloat(256); }, asByte, "9"},
        {"byte AsChar", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsChar('a'); }, asInt, "97"},
        {"byte AsBoolean", [] { return TByteElement::CreateValue(9); },
         [](TTypeElement& e) { e.SetAsBoolean(true); }, asByte, "1"},
        // Float
        {"float 5e9 reads AsInteger 0", [] { return TFloatElement::CreateValue(5e9); }, none, asInt, "0"},
        {"float -7.9 reads AsInteger -7", [] { return TFloatElement::CreateValue(-7.9); }, none, asInt, "-7"},
        {"float 2147483647.9 reads AsInteger 2147483647", [] { return TFloatElement::CreateValue(2147483647.9); },
         none, asInt, "2147483647"},
        {"float 2147483648 reads AsInteger 0", [] { return TFloatElement::CreateValue(2147483648.0); }, none, asInt,
         "0"},
        {"float -2^63 fits 64 bits: AsInteger 0", [] { return TFloatElement::CreateValue(-9223372036854775808.0); },
         none, asInt, "0"},
        {"float '2,5' holds 2.5", [] { return TFloatElement::CreateValue(0); },
         [](TTypeElement& e) { e.SetAsString("2,5"); }, asFloat, "2.5"},
        {"float '2.5' holds 2.5", [] { return TFloatElement::CreateValue(0); },
         [](TTypeElement& e) { e.SetAsString("2.5"); }, asFloat, "2.5"},
        {"float 'abc' holds 0", [] { return TFloatElement::CreateValue(4); },
         [](TTypeElement& e) { e.SetAsString("abc"); }, asFloat, "0"},
        {"float 1.5 text", [] { return TFloatElement::CreateValue(1.5); }, none, asString, " 1.50000000000000E+0000"},
        {"float -1234.5 text", [] { return TFloatElement::CreateValue(-1234.5); }, none, asString,
         "-1.23450000000000E+0003"},
        {"float 1e-300 text", [] { return TFloatElement::CreateValue(1e-300); }, none, asString,
         " 1.00000000000000E-0300"},
        {"float 0 text", [] { return TFloatElement::CreateValue(0); }, none, asString, " 0.00000000000000E+0000"},
        {"float NaN text", [] { return TFloatElement::CreateValue(std::nan("")); }, none, asString, "NAN"},
        {"float -inf text", [] { return TFloatElement::CreateValue(-INFINITY); }, none, asString, "-INF"},
        {"float AsBoolean is base", [] { return TFloatElement::CreateValue(3); }, none, asBool, "F"},
        // String
        {"string '0,0' AsBoolean false", [] { return TStringElement::CreateValue("0,0"); }, none, asBool, "F"},
        {"string '0.5' AsBoolean true", [] { return TStringElement::CreateValue("0.5"); }, none, asBool, "T"},
        {"string 'ano' AsBoolean true", [] { return TStringElement::CreateValue("ano"); }, none, asBool, "T"},
        {"string 'True' AsBoolean true", [] { return TStringElement::CreateValue("True"); }, none, asBool, "T"},
        {"string 'yes' AsBoolean false", [] { return TStringElement::CreateValue("yes"); }, none, asBool, "F"},
        {"string '12a' AsInteger 0", [] { return TStringElement::CreateValue("12a"); }, none, asInt, "0"},
        {"string ' 0x10' AsInteger 16", [] { return TStringElement::CreateValue(" 0x10"); }, none, asInt, "16"},
        {"string AsFloat writes ','", [] { return TStringElement::CreateValue(""); },
         [](TTypeElement& e) { e.SetAsFloat(2.5); }, asString, "2,5"},
        {"string AsBoolean writes", [] { return TStringElement::CreateValue(""); },
         [](TTypeElement& e) { e.SetAsBoolean(false); }, asString, "FALSE"},
        {"string AsInteger writes", [] { return TStringElement::CreateValue(""); },
         [](TTypeElement& e) { e.SetAsInteger(-42); }, asString, "-42"},
        {"string AsByte is base", [] { return TStringElement::CreateValue("7"); }, none, asByte, "0"},
        // Integer
        {"integer '$1F' holds 31", [] { return TIntegerElement::CreateValue(5); },
         [](TTypeElement& e) { e.SetAsString("$1F"); }, asInt, "31"},
        {"integer '12a' keeps", [] { return TIntegerElement::CreateValue(5); },
         [](TTypeElement& e) { e.SetAsString("12a"); }, asInt, "5"},
        {"integer 300 reads AsByte 0", [] { return TIntegerElement::CreateValue(300); }, none, asByte, "0"},
        {"integer -3 reads '-3'", [] { return TIntegerElement::CreateValue(-3); }, none, asString, "-3"},
        {"integer AsFloat -2.7 holds -2", [] { return TIntegerElement::CreateValue(5); },
         [](TTypeElement& e) { e.SetAsFloat(-2.7); }, asInt, "-2"},
        {"integer AsFloat 3e9 keeps", [] { return TIntegerElement::CreateValue(5); },
         [](TTypeElement& e) { e.SetAsFloat(3e9); }, asInt, "5"},
        {"integer AsChar is base", [] { return TIntegerElement::CreateValue(65); }, none, asCharCode, "0"},
    };
    // Each row gets a fresh element, so a write in one row never carries into the next.
    for (const ConversionCase& c : cases) {
        std::unique_ptr<TTypeElement> e(c.create());
        if (c.write) c.write(*e);
        EXPECT_EQ(c.read(*e), c.expected) << c.label;
    }
}

// Beyond the 64-bit range, truncation raises EInvalidOp instead of answering 0 as the matrix rows
// that fit 64 but not 32 bits do. NaN raises too, and the limit holds for the float getter and for
// both the byte and integer setters.
TEST(ValueElements, FloatTruncationRaisesBeyondSixtyFourBits)
{
    // 2^63 is one past the largest signed 64-bit value, whereas the matrix's -2^63 is the smallest
    // and reads 0 without raising.
    for (double v : {1e20, -1e20, 9223372036854775808.0, std::nan("")}) {
        auto f = std::unique_ptr<TFloatElement>(TFloatElement::CreateValue(v));
        EXPECT_THROW(f->GetAsInteger(), EInvalidOp) << v;
        // Fresh default elements each iteration, so each setter is tried on an untouched element.
        auto b = make<TByteElement>();
        EXPECT_THROW(b->SetAsFloat(v), EInvalidOp) << v;
        auto i = make<TIntegerElement>();
        EXPECT_THROW(i->SetAsFloat(v), EInvalidOp) << v;
    }
}

TEST(ValueElements, FloatTextUsesPointWhateverTheSeparator)
{
    // Paired with the matrix's ',' override, this shows that float element text never follows the
    // separator, while the string element's output does ("0.1" here, "2,5" there).
    FormatSettingsOverride point('.');
    auto f = std::unique_ptr<TFloatElement>(TFloatElement::CreateValue(0.1));
    EXPECT_EQ(f->GetAsString(), " 1.00000000000000E-0001");
    // Width of the fixed form: 1 sign place (a space when positive) + 1 digit + point + 14
    // decimals + 'E' + exponent sign + 4 exponent digits = 23.
    EXPECT_EQ(f->GetAsString().size(), 23u);
    auto s = std::unique_ptr<TStringElement>(TStringElement::CreateValue(""));
    s->SetAsFloat(0.1);
    EXPECT_EQ(s->GetAsString(), "0.1");
}

// Each element class reports its TType, a lower-case type name and the enum name as its published
// "Typ"; TPathElement reports as a string.
TEST(ValueElements, TypesAndUpperName)
{
    struct Row {
        TTypeElement* e;
        TType typ;
        const char* text;
    } rows[] = {
        {new TTypeElement(), TType::_Other, ""},       {new TBooleanElement(), TType::_Boolean, "boolean"},
        {new TCharElement(), TType::_Char, "char"},     {new TByteElement(), TType::_Byte, "byte"},
        {new TFloatElement(), TType::_Float, "float"},  {new TStringElement(), TType::_String, "string"},
        {new TPathElement(), TType::_String, "string"}, {new TIntegerElement(), TType::_Integer, "integer"},
        {new TPointerElement(), TType::_Pointer, "pointer"},
    };
    // Takes ownership of the row's raw pointer so each element is freed after its checks.
    for (const Row& r : rows) {
        std::unique_ptr<TTypeElement> e(r.e);
        EXPECT_EQ(e->Typ(), r.typ) << r.text;
        EXPECT_EQ(e->TypeAsString(), r.text);
        // The null TType* argument only picks which enum's name table is read; the row's TType
        // indexes that table.
        EXPECT_EQ(e->GetPropertyValue("Typ"), nbxEnumInfo(static_cast<TType*>(nullptr)).names[static_cast<int>(r.typ)]);
    }
    std::unique_ptr<TStringElement> s(TStringElement::CreateNamed("abc\xE8\xC8z", "v"));  // "abcčČz"
    // Only a-z are upper-cased; the two bytes above 127 come back unchanged.
    EXPECT_EQ(s->UpperName(), "ABC\xE8\xC8Z");
}

// A pointer element holds a handle, not an address: text is parsed into a handle and GetAsPointer
// resolves it, so a destroyed target reads as null.
TEST(ValueElements, PointerAccessorsGoThroughTheHandleTable)
{
    auto target = make<TStringElement>();
    auto p = make<TPointerElement>();
    p->SetAsString(std::to_string(target->Handle()) + "xyz");  // digits up to the first non-digit
    EXPECT_EQ(p->GetAsPointer(), target.get());
    EXPECT_EQ(p->GetAsString(), std::to_string(target->Handle()));
    EXPECT_EQ(p->GetPropertyValue("_Element"), std::to_string(target->Handle()));

    auto i = make<TIntegerElement>();
    i->SetAsPointer(target.get());
    // The integer element holds the handle's number, compared unsigned with Handle().
    EXPECT_EQ(static_cast<uint32_t>(i->GetAsInteger()), target->Handle());
    EXPECT_EQ(i->GetAsPointer(), target.get());

    const std::string gone = std::to_string(target->Handle());
    // After the target is destroyed its handle resolves to nullptr, for both elements and even
    // when the same number is written again.
    target.reset();
    EXPECT_EQ(p->GetAsPointer(), nullptr);  // the weak reference answers none once the element is gone
    p->SetAsString(gone);
    EXPECT_EQ(p->GetAsPointer(), nullptr);
    EXPECT_EQ(i->GetAsPointer(), nullptr);
    i->SetAsInteger(12345);  // a small integer never names an element
    EXPECT_EQ(i->GetAsPointer(), nullptr);
    // Text with no leading digits gives handle 0, which GetAsInteger reports.
    p->SetAsString("abc");
    EXPECT_EQ(p->GetAsInteger(), 0);
}

// Clone makes an object of the defining class (a TPathElement clones as TStringElement), copying
// name and value but no owners. A pointer clone keeps its target but not aClassName, and the base
// TTypeElement answers nullptr.
TEST(ValueElements, CloneUsesTheDefiningClassAndHasNoOwner)
{
    auto holder = make<TOwnerEntity>();
    auto* path = new TPathElement();
    path->SetName("P");
    path->SetAsString("C:\\x");
    // Listing the path under an owner gives it one owner, so the clone's zero count shows that
    // owners are not copied.
    holder->NextElement(path);
    std::unique_ptr<TTypeElement> c(path->Clone());
    EXPECT_EQ(c->ClassName(), "TStringElement");
    EXPECT_EQ(c->GetName(), "P");
    EXPECT_EQ(c->GetAsString(), "C:\\x");
    EXPECT_EQ(c->OwnersCount(), 0);

    auto target = make<TStringElement>();
    auto* ptr = TPointerElement::CreateValue(target.get());
    ptr->aClassName = "TStringElement";
    std::unique_ptr<TTypeElement> pc(ptr->Clone());
    // The original is destroyed before the clone is read, so the clone's reference has to stand on
    // its own.
    destroy(ptr);
    EXPECT_EQ(pc->GetAsPointer(), target.get());
    EXPECT_EQ(static_cast<TPointerElement*>(pc.get())->aClassName, "");

    // The temporary from make is freed at the end of the statement, after Clone has returned.
    std::unique_ptr<TTypeElement> base(make<TTypeElement>()->Clone());
    EXPECT_EQ(base, nullptr);
}

TEST(ValueElements, NameIsValue)
{
    // The text splits at the first '=' with both sides trimmed, so " k = v = w " gives name "k"
    // and value "v = w". With nothing right of '=', the name is kept and the left side becomes the
    // value ("a=" gives N, a). An empty left side or empty text changes nothing, and text without
    // '=' replaces only the value.
    struct Row {
        const char* text;
        const char* name;
        const char* value;
    } rows[] = {
        {"a = b", "a", "b"}, {"a=", "N", "a"}, {"=b", "N", "v"}, {"", "N", "v"}, {"xy", "N", "xy"},
        {" k = v = w ", "k", "v = w"},
    };
    for (const Row& r : rows) {
        // A fresh "N"/"v" element per row, so every row starts from the same name and value.
        std::unique_ptr<TStringElement> s(TStringElement::CreateNamed("N", "v"));
        s->SetPropertyValue("NameIsValue", r.text);
        EXPECT_EQ(s->GetName(), r.name) << r.text;
        EXPECT_EQ(s->GetAsString(), r.value) << r.text;
    }
    std::unique_ptr<TStringElement> s(TStringElement::CreateNamed("x", "1"));
    // Reading joins name and value with '=' and no spaces.
    EXPECT_EQ(s->GetNameIsValue(), "x=1");
    int32_t v = 0;
    // Succeeds for "1" and fails for "7b", unlike the list's GetIntegerByName below, which takes
    // leading digits ("12ab" gives 12).
    EXPECT_TRUE(s->TryGetInteger(v));
    EXPECT_EQ(v, 1);
    s->SetAsString("7b");
    EXPECT_FALSE(s->TryGetInteger(v));
}

// ---------------------------------------------------------------------------------------------------------------
// String lists

TEST(StringList, NextStringListAndSaveToFile)
{
    test::TempDir dir;
    auto list = make<TStringListElement>();
    TStringList lines({"x=1", "", "y"});
    // NextStringList takes a TStringList by its handle number and turns each line into an item;
    // the empty line is dropped, leaving two items.
    list->SetPropertyValue("NextStringList", std::to_string(lines.Handle()));
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->GetItemName(0), "x");
    EXPECT_EQ(list->GetValue(0), "1");
    EXPECT_EQ(list->GetItemName(1), "y");
    // A line without '=' gives an item of that name with an empty value.
    EXPECT_EQ(list->GetValue(1), "");
    EXPECT_EQ(list->GetNamesString(), "x,y");

    const std::string file = paths::fromNative(dir.path() / "list.txt");
    // Setting SaveToFile writes at once, each item as name=value with CRLF, so the empty value
    // still appears as "y=".
    list->SetPropertyValue("SaveToFile", file);
    EXPECT_EQ(test::TempDir::readFile(dir.path() / "list.txt"), "x=1\r\ny=\r\n");
    // Simple is a published flag; with it set, saving writes only the names.
    list->SetPropertyValue("Simple", "TRUE");
    EXPECT_TRUE(list->Simple);
    list->SaveToFile(file);
    EXPECT_EQ(test::TempDir::readFile(dir.path() / "list.txt"), "x\r\ny\r\n");
    // No file with the ".tmp~" suffix is left beside the saved list.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "list.txt.tmp~"));
}

TEST(StringList, LoadFromFileRoundTripsCp1250AndIgnoresAMissingFile)
{
    test::TempDir dir;
    const std::string bytes = "jm\xE9no=\x8A\xED\xF8ka\r\nLF=only\nlast=\xE8";  // CP1250, CRLF and LF, no last end
    dir.writeFile("in.txt", bytes);
    auto list = make<TStringListElement>();
    // Both CRLF and LF end a line, and the last line needs no terminator, so three items load.
    list->LoadFromFile(paths::fromNative(dir.path() / "in.txt"));
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->GetValueByName("JM\xE9NO"), "\x8A\xED\xF8ka");  // a-z fold; é compared exactly
    list->SaveToFile(paths::fromNative(dir.path() / "out.txt"));
    // Saving writes every line end as CRLF, adds one after the last line, and returns the bytes
    // above 127 unchanged.
    EXPECT_EQ(test::TempDir::readFile(dir.path() / "out.txt"), "jm\xE9no=\x8A\xED\xF8ka\r\nLF=only\r\nlast=\xE8\r\n");

    // Loading a file that does not exist leaves the list as it was, still three items.
    list->LoadFromFile(paths::fromNative(dir.path() / "missing.txt"));
    EXPECT_EQ(list->Count(), 3);
}

TEST(StringList, NamesCompareWithAsciiFoldOnly)
{
    auto list = make<TStringListElement>();
    list->AddItem("\xC8" "ara", "upper");  // "Čara"
    EXPECT_EQ(list->FindItem("\xE8" "ARA"), nullptr);  // "čARA": Č and č differ
    EXPECT_NE(list->FindItem("\xC8" "ARA"), nullptr);
    // The name matches the existing item, so its value is replaced and no second item is added.
    list->SetValueByName("\xC8" "ARA", "changed");
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetValue(0), "changed");
    // No item is named "n", so one is added; the lookup by "N" then finds it through the a-z fold.
    list->SetValueByName("n", "12ab");
    EXPECT_EQ(list->GetIntegerByName("N"), 12);  // the number its leading digits give
    EXPECT_EQ(list->GetIntegerByName("missing"), 0);
    // An index past the end raises EListError.
    EXPECT_THROW(list->GetValue(5), EListError);
}

TEST(StringList, PropertyAccessByNameFallsBackToItems)
{
    auto list = make<TStringListElement>();
    // Simple is published, so it is set on the list itself and adds no item.
    list->SetPropertyValue("Simple", "TRUE");
    EXPECT_TRUE(list->Simple);
    EXPECT_EQ(list->Count(), 0);
    // Colour is not a published property, so writing it adds an item of that name.
    list->SetPropertyValue("Colour", "red");
    ASSERT_EQ(list->Count(), 1);
    EXPECT_EQ(list->GetPropertyValue("COLOUR"), "red");
    EXPECT_EQ(list->GetPropertyValue("Count"), "1");  // published first
    // Splits on commas and trims each part; the empty part between ",," still adds an item, one
    // without a stored name.
    list->SetPropertyValue("NamesString", " a , b,,c");
    // An item without a stored name reads its class name as Name, also in NamesString.
    EXPECT_EQ(list->GetNamesString(), "Colour,a,b,TStringElement,c");
    list->SetPropertyValue("NextNameIsValue", "no equals sign");
    list->SetPropertyValue("NextValue", "plain");
    // The two writes leave one item more than the five from Colour and NamesString, at index 5
    // with value "plain".
    EXPECT_EQ(list->Count(), 6);
    EXPECT_EQ(list->GetValue(5), "plain");
}

// Each item's name is read as a property of the element handed to SetElement, and a leading '-'
// negates the number.
TEST(PropertyList, ElementCollectsAndNegates)
{
    auto source = make<TOwnerEntity>();
    for (int i = 0; i < 3; ++i) source->NextElement(new TStringElement());
    auto list = make<TPropertyList>();
    list->SetNextName("Count");
    list->SetNextName("-Count");
    list->SetNextName("-LastIndex");
    list->Delimiter = "|";
    // Setting the element fills every item: Count is 3 for the three children, so "-Count" gives
    // -3, and the last index 2 under "-LastIndex" gives -2.
    list->SetElement(source.get());
    EXPECT_EQ(list->GetValue(0), "3");
    EXPECT_EQ(list->GetValue(1), "-3");
    EXPECT_EQ(list->GetValue(2), "-2");
    // Catenation joins the item values with the Delimiter set above.
    EXPECT_EQ(list->GetPropertyValue("Catenation"), "3|-3|-2");

    list->SetNextName("-Missing");  // a negated item whose property value is empty
    // Negating an empty property value raises ERangeError during SetElement.
    EXPECT_THROW(list->SetElement(source.get()), ERangeError);
    auto empty = make<TPropertyList>();
    EXPECT_EQ(empty->Catenation(), "");
    empty->SetElement(source.get());  // nothing for an empty list
}

TEST(IntegerList, ValuesStringSkipsNonIntegers)
{
    auto list = make<TIntegerListElement>();
    // " 3" and "$10" parse as 3 and hex 10 = 16, while " x" is not an integer and adds no item.
    list->SetPropertyValue("ValuesString", "1, x, 3,$10");
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ValueAt(0), 1);
    EXPECT_EQ(list->ValueAt(1), 3);
    EXPECT_EQ(list->ValueAt(2), 16);
    // An empty string keeps the existing three values rather than clearing them.
    list->SetValuesString("");
    EXPECT_EQ(list->Count(), 3);
}

} // namespace
} // namespace lhp
