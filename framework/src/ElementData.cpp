// Element stream data, path queries and property access through elements.
#include <string>

#include "framework/E_Class.h"
#include "framework/Elements.h"
#include "framework/U_props.h"
#include "framework/filer.h"
#include "platform/text.h"
#include "ustring_bridge.h"

namespace lhp {

// ---------------------------------------------------------------------------------------------------------------
// Stream data

void TElement::WriteData(filer::Writer& writer)
{
    writer.writeString(ClassName());
    writer.writeInteger(ID);
}

void TElement::ReadData(filer::Reader& reader, TEntity&) { ID = reader.readInteger(); }

void TNameElement::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeString(GetName());
}

void TNameElement::ReadData(filer::Reader& reader, TEntity& table)
{
    TElement::ReadData(reader, table);
    SetName(reader.readString());
}

void TEntity::WriteData(filer::Writer& writer)
{
    TElement::WriteData(writer);
    writer.writeListBegin();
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

std::string propertyText(TPersistent* object, std::string_view name)
{
    if (auto* element = as<TElement>(object)) return element->GetPropertyValue(name);
    return U_props::GetPropValueByName(object, name);
}

std::string syntaxError(int position, char expected)
{
    // "Chyba syntaxe. .. na pozici " + n + " očekávám " + the character between double quotes
    return "Chyba syntaxe. .. na pozici " + std::to_string(position) + " " + "o\xE8" "ek\xE1v\xE1m " + "\"" +
           std::string(1, expected) + "\"";
}

PathResult followPath(TElement* start, std::string_view path, PathMode mode)
{
    static constexpr std::string_view delimiters = "().";
    PathResult result;
    TPersistent* current = start;
    std::string lastArgument;
    int pos = 1;
    for (;;) {
        if (!current) pathError("Chyba ... nenalezl jsem objekt " + lastArgument);
        int next = 0;
        char delimiter = 0;
        const std::string token = detail::nextTrimmedToken(path, delimiters, pos, next, delimiter);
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
                          " nen\xED Entita ... nelze prohled\xE1vat");  // "není Entita ... nelze prohledávat"
            int argNext = 0;
            char argDelimiter = 0;
            const std::string argument = detail::nextTrimmedToken(path, delimiters, next, argNext, argDelimiter);
            if (argDelimiter != ')') pathError(syntaxError(argNext - 1, ')'));
            lastArgument = argument;
            TElement* found = nullptr;
            if (text::sameTextAscii(token, "FINDELEMENTBYNAME"))
                found = entity->FindElementByName(argument);
            else if (text::sameTextAscii(token, "FINDELEMENTBYCLASS"))
                found = entity->FindElementByClass(E_Class::GetElementClass(argument));
            int afterNext = 0;
            char afterDelimiter = 0;
            detail::nextTrimmedToken(path, delimiters, argNext, afterNext, afterDelimiter);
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
            if (mode == PathMode::list && text::sameTextAscii(token, "ELEMENT")) {
                auto* entity = as<TEntity>(current);
                if (!entity) {
                    if (as<TElement>(current))
                        pathError("Posledn\xED objekt nen\xED Entita - nelze vytvo\xF8it seznam !");
                    pathError("Posledn\xED objekt nen\xED ani Element, nato\x9E Entita !");
                }
                int nameNext = 0;
                char nameDelimiter = 0;
                const std::string name = detail::nextTrimmedToken(path, delimiters, next, nameNext, nameDelimiter);
                if (nameDelimiter != 0)
                    pathError(std::string("Chybn\xE9 zakon\xE8" "en\xED p\xF8\xEDkazu: ") + nameDelimiter);
                if (const auto* items = entity->Items()) {
                    const std::vector<TElement*> entries = *items;
                    for (TElement* e : entries)
                        result.list.push_back(e ? e->GetPropertyValue(name) : std::string());
                }
                return result;
            }
            current = U_props::GetObjectPropByName(current, token);
            pos = next;
            continue;
        }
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
        return detail::valInt(GetPropertyValue(name));
    } catch (...) {
        return 0;
    }
}

void TElement::SetPropertyInt(std::string_view name, int32_t value) { SetPropertyValue(name, std::to_string(value)); }

bool TElement::GetPropertyBool(std::string_view name) { return detail::textToBool(GetPropertyValue(name)); }

void TElement::SetPropertyBool(std::string_view name, bool value) { SetPropertyValue(name, value ? "TRUE" : "FALSE"); }

} // namespace lhp
