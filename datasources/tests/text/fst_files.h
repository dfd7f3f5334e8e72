#pragma once
// Exchange-standard files made for the tests: a data file from its column names and rows, a code-list file.
#include <string>
#include <string_view>
#include <vector>

namespace lhp::test {

// ";" between values, "$" between the items of one value, CR LF line ends; R is the number of rows given.
inline std::string fstData(const std::vector<std::string>& names, const std::vector<std::string>& rows)
{
    std::string out = ";\r\n$\r\n" + std::to_string(names.size()) + "\r\n";
    for (const auto& n : names) out += n + "\r\n";
    out += std::to_string(rows.size()) + "\r\n";
    for (const auto& r : rows) out += r + "\r\n";
    return out;
}

inline std::string fstCiselnik(std::string_view name, const std::vector<std::string>& columns,
                               const std::vector<std::string>& rows)
{
    std::string out = std::string(name) + "\r\n" + std::to_string(columns.size()) + "\r\n";
    for (const auto& c : columns) out += c + "\r\n";
    out += ";\r\n" + std::to_string(rows.size()) + "\r\n";
    for (const auto& r : rows) out += r + "\r\n";
    return out;
}

} // namespace lhp::test
