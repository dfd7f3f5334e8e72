#pragma once
// Hand-made model-file fixtures: a small builder that lays out header, class definitions and element records
// value by value, so each test shows the bytes it feeds in.
#include "framework/filer.h"

#include <string>
#include <utility>
#include <vector>

namespace lhp::test {

using PropList = std::vector<std::pair<std::string, int>>;

// The published properties of the two classes of the worked example, in table order with their kinds.
inline const PropList& stringElementProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"Typ", 3},
        {"TypeAsString", 10}, {"AsByte", 1}, {"AsInteger", 1}, {"AsChar", 2}, {"AsString", 10},
        {"AsFloat", 4}, {"AsBoolean", 3}, {"Text", 10}, {"UpperName", 10}, {"Value", 10}, {"NameIsValue", 10},
    };
    return props;
}

inline const PropList& stringListProps()
{
    static const PropList props = {
        {"ID", 1}, {"Name", 10}, {"OwnersCount", 1}, {"Size", 1}, {"WholeSize", 1}, {"NextElement", 7},
        {"ElementToFree", 7}, {"ElementToRemove", 7}, {"AddAllFrom", 7}, {"AddAllFromRev", 7},
        {"WholeCount", 1}, {"Count", 1}, {"LastIndex", 1}, {"NextValue", 10}, {"NextName", 10},
        {"NextNameIsValue", 10}, {"NextStringList", 7}, {"NamesString", 10}, {"LoadFromFile", 10},
        {"SaveToFile", 10}, {"Simple", 3},
    };
    return props;
}

class NbxBuilder {
public:
    NbxBuilder& magic(std::string_view m = "NBX0")
    {
        w.writeRaw(m);
        return *this;
    }
    NbxBuilder& header(std::string_view comment = "No comment")
    {
        magic();
        w.writeString("PREVOD99");
        w.writeString("2000.01 ");
        w.writeString(comment);
        w.writeListBegin();
        return *this;
    }
    NbxBuilder& classDef(std::string_view name, int index, const PropList& props)
    {
        w.writeInteger(-1);
        w.writeString(name);
        w.writeInteger(index);
        w.writeListBegin();
        for (const auto& [prop, kind] : props) {
            w.writeString(prop);
            w.writeInteger(kind);
        }
        w.writeListEnd();
        return *this;
    }
    // Class index and number, then the value list opened: add values with prop(), then children().
    NbxBuilder& record(int classIndex, int number)
    {
        w.writeInteger(classIndex);
        w.writeInteger(number);
        w.writeListBegin();
        return *this;
    }
    NbxBuilder& propString(int index, std::string_view value)
    {
        w.writeInteger(index);
        w.writeString(value);
        return *this;
    }
    NbxBuilder& propInt(int index, int value)
    {
        w.writeInteger(index);
        w.writeInteger(value);
        return *this;
    }
    NbxBuilder& propFloat(int index, double value)
    {
        w.writeInteger(index);
        w.writeFloat(value);
        return *this;
    }
    // Closes the value list and writes the children flag with the list of numbers.
    NbxBuilder& children(const std::vector<int>& numbers = {})
    {
        w.writeListEnd();
        if (numbers.empty()) {
            w.writeInteger(0);
            return *this;
        }
        w.writeInteger(1);
        w.writeListBegin();
        for (int n : numbers)
            w.writeInteger(n);
        w.writeListEnd();
        return *this;
    }
    NbxBuilder& begin()
    {
        w.writeListBegin();
        return *this;
    }
    NbxBuilder& end()
    {
        w.writeListEnd();
        return *this;
    }
    NbxBuilder& integer(int v)
    {
        w.writeInteger(v);
        return *this;
    }
    NbxBuilder& string(std::string_view v)
    {
        w.writeString(v);
        return *this;
    }
    NbxBuilder& raw(std::string_view v)
    {
        w.writeRaw(v);
        return *this;
    }
    std::string bytes() const { return w.bytes(); }

private:
    filer::Writer w;
};

// The worked example: an unnamed string list holding one string element 'B' = 'xy'.
inline std::string workedExampleBytes()
{
    return NbxBuilder()
        .header()
        .classDef("TStringElement", 0, stringElementProps())
        .record(0, 0).propString(1, "B").propString(15, "xy").children()
        .classDef("TStringListElement", 1, stringListProps())
        .record(1, 1).children({0})
        .end()
        .bytes();
}

} // namespace lhp::test
