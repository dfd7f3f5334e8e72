// Element stream data, path queries and property access through elements.
#include <string>

#include "framework/E_Class.h"
#include "framework/Elements.h"
#include "framework/U_props.h"
#include "framework/filer.h"
#include "platform/text.h"
#include "framework/U_string.h"
#include "platform/cz.h"

namespace lhp {

using namespace literals;

// ---------------------------------------------------------------------------------------------------------------
// Stream data

void TElement::WriteData(filer::Writer& writer)
{
    // The class name precedes the ID, but ReadData reads only the ID, so the reader must already
    // be positioned after the class name when ReadData is called.
    writer.writeString(ClassName());
    writer.writeInteger(ID);
}

void TElement::ReadData(filer::Reader& reader, TEntity&) { ID = reader.readInteger(); }

void TNameElement::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeString(GetName());
}

// Fields are read back in the order WriteData wrote them: base data first, then the name.
void TNameElement::ReadData(filer::Reader& reader, TEntity& table)
{
    TElement::ReadData(reader, table);
    SetName(reader.readString());
}

void TEntity::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeListBegin();
    // Only child IDs are written, and null slots are skipped; the children themselves are streamed
    // elsewhere.
    if (list_)
        for (TElement* e : list_->items())
            if (e) writer.writeInteger(e->ID);
    writer.writeListEnd();
}

void TEntity::ReadData(filer::Reader& reader, TEntity& table)
{
    TElement::ReadData(reader, table);
    reader.readListBegin();
    while (!reader.endOfList()) {
        const int32_t number = reader.readInteger();
        // Each stored number is used as a position in table, so the rule is that every written ID
        // equals its element's index in the table passed when reading; an out-of-range number
        // raises a list index error.
        if (number < 0 || number >= table.Count()) raiseListIndexError(number);
        NextElement(table.GetElement(number));
    }
    reader.readListEnd();
}

void TNameEntity::WriteData(filer::Writer& writer)
{
    TEntity::WriteData(writer);
    writer.writeString(GetName());
}

void TNameEntity::ReadData(filer::Reader& reader, TEntity& table)
{
    TEntity::ReadData(reader, table);
    SetName(reader.readString());
}

// ---------------------------------------------------------------------------------------------------------------
// Path queries

namespace {
enum class PathMode { value, list, find };

struct PathResult {
    std::string value;
    std::vector<std::string> list;
    TPersistent* found = nullptr;
};

[[noreturn]] void pathError(std::string message) { throw EFrameworkError(std::move(message)); }

// Elements answer through their own GetPropertyValue; any other persistent object goes through the
// generic name lookup.
std::string propertyText(TPersistent* object, std::string_view name)
{
    if (auto* element = as<TElement>(object)) return element->GetPropertyValue(name);
    return U_props::GetPropValueByName(object, name);
}

std::string syntaxError(int position, char expected)
{
    return "Chyba syntaxe. .. na pozici " + std::to_string(position) + " " + std::string("očekávám "_cz) + "\"" +
           std::string(1, expected) + "\"";
}

// A path is property names joined by '.', with search steps written as FindElementByName(x) or
// FindElementByClass(x); positions are counted from 1. Example:
// "Parts.FindElementByName(Wheel).Radius" takes the Parts object, searches it for an element named
// Wheel, then reads its Radius.
PathResult followPath(TElement* start, std::string_view path, PathMode mode)
{
    static constexpr U_string::CharSet delimiters("().");
    PathResult result;
    TPersistent* current = start;
    std::string lastArgument;
    int pos = 1;
    for (;;) {
        // A property step or a search that found nothing leaves current null; the error is raised
        // on the next pass, naming the last search argument.
        if (!current) pathError("Chyba ... nenalezl jsem objekt " + lastArgument);
        const U_string::Token step = U_string::NextTrimmedToken(path, delimiters, pos);
        const std::string& token = step.token;
        const int next = step.next;
        const char delimiter = step.delimiter;
        if (delimiter == 0) {  // end of the path: the final property
            switch (mode) {
            case PathMode::value:
                result.value = propertyText(current, token);
                break;
            case PathMode::list:
                result.list.push_back(propertyText(current, token));
                break;
            case PathMode::find:
                result.found = U_props::GetObjectPropByName(current, token);
                break;
            }
            return result;
        }
        if (delimiter == '(') {  // search step
            auto* entity = as<TEntity>(current);
            if (!entity)
                pathError("Objekt na pozici " + std::to_string(next - 2) +
                          std::string(" není Entita ... nelze prohledávat"_cz));
            const U_string::Token arg = U_string::NextTrimmedToken(path, delimiters, next);
            const std::string& argument = arg.token;
            const int argNext = arg.next;
            const char argDelimiter = arg.delimiter;
            if (argDelimiter != ')') pathError(syntaxError(argNext - 1, ')'));
            lastArgument = argument;
            TElement* found = nullptr;
            // The step name is compared with sameTextAscii against the two keywords; any other
            // name leaves found null, which fails on the next pass.
            if (text::sameTextAscii(token, "FINDELEMENTBYNAME"))
                found = entity->FindElementByName(argument);
            else if (text::sameTextAscii(token, "FINDELEMENTBYCLASS"))
                found = entity->FindElementByClass(E_Class::GetElementClass(argument));
            const U_string::Token after = U_string::NextTrimmedToken(path, delimiters, argNext);
            const int afterNext = after.next;
            const char afterDelimiter = after.delimiter;
            // In find mode a path may end right after the closing parenthesis and return the found
            // element; every other mode requires a '.' and a further step.
            if (mode == PathMode::find && afterDelimiter == 0) {
                result.found = found;
                return result;
            }
            if (afterDelimiter != '.') pathError(syntaxError(argNext - 1, '.'));
            current = found;
            pos = afterNext;
            continue;
        }
        if (delimiter == '.') {  // property step
            // In list mode "<entity>.Element.<name>" must end the path and yields the named
            // property of each child, with an empty string for a null slot.
            if (mode == PathMode::list && text::sameTextAscii(token, "ELEMENT")) {
                auto* entity = as<TEntity>(current);
                if (!entity) {
                    if (as<TElement>(current))
                        pathError(std::string("Poslední objekt není Entita - nelze vytvořit seznam !"_cz));
                    pathError(std::string("Poslední objekt není ani Element, natož Entita !"_cz));
                }
                const U_string::Token nameToken = U_string::NextTrimmedToken(path, delimiters, next);
                const std::string& name = nameToken.token;
                const char nameDelimiter = nameToken.delimiter;
                if (nameDelimiter != 0)
                    pathError(std::string("Chybné zakončení příkazu: "_cz) + nameDelimiter);
                if (const auto* items = entity->Items()) {
                    // The children are copied into a local vector first, so property getters that
                    // change the entity's list cannot invalidate the iteration.
                    const std::vector<TElement*> entries = *items;
                    for (TElement* e : entries)
                        result.list.push_back(e ? e->GetPropertyValue(name) : std::string());
                }
                return result;
            }
            // Plain property steps descend into an object-valued property; the null check at the
            // top of the loop catches a missing object.
            current = U_props::GetObjectPropByName(current, token);
            pos = next;
            continue;
        }
        // A ')' token is passed over without changing the current object.
        pos = next;  // ")": nothing
    }
}
} // namespace

std::string TElement::GetPathValue(std::string_view path) { return followPath(this, path, PathMode::value).value; }

std::vector<std::string> TElement::GetPathList(std::string_view path)
{
    return followPath(this, path, PathMode::list).list;
}

TPersistent* TElement::FindByPath(std::string_view path) { return followPath(this, path, PathMode::find).found; }

// ---------------------------------------------------------------------------------------------------------------
// Property access by name

bool TElement::HasProperty(std::string_view name) { return U_props::IndexOfProp(this, name) >= 0; }

std::string TElement::GetPropertyValue(std::string_view name) { return U_props::GetPropValueByName(this, name); }

void TElement::SetPropertyValue(std::string_view name, std::string_view value)
{
    U_props::SetPropValueByName(this, name, value);
}

int32_t TElement::GetPropertyInt(std::string_view name)
{
    try {
        // Any failure, whether converting text such as "abc" or reading the property, yields 0
        // instead of an exception.
        return U_string::ValInt(GetPropertyValue(name));
    } catch (...) {
        return 0;
    }
}

void TElement::SetPropertyInt(std::string_view name, int32_t value) { SetPropertyValue(name, std::to_string(value)); }

bool TElement::GetPropertyBool(std::string_view name) { return U_string::TextToBool(GetPropertyValue(name)); }

// Booleans are written as the words TRUE and FALSE.
void TElement::SetPropertyBool(std::string_view name, bool value) { SetPropertyValue(name, value ? "TRUE" : "FALSE"); }

} // namespace lhp
