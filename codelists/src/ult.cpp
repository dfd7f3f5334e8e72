#include "codelists/ult.h"

#include "platform/cz.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace lhp::UObjemULT {

using namespace lhp::literals;

namespace {

std::string_view trimmed(std::string_view s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string_view::npos) return {};
    const size_t e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// The lines of a file, CR LF or LF, without those holding only blanks.
std::vector<std::string> readLines(std::string_view folder, std::string_view file)
{
    const std::string name = std::string(folder) + "/" + std::string(file);
    const auto path = paths::resolve(name);
    std::ifstream in;
    if (path) in.open(*path, std::ios::binary);
    if (!path || !in) throw EFOpenError(std::string("Nelze otevřít soubor "_cz) + name);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin <= bytes.size()) {
        size_t end = bytes.find('\n', begin);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!trimmed(line).empty()) lines.push_back(std::move(line));
        begin = end + 1;
    }
    return lines;
}

std::vector<std::string_view> cells(std::string_view line)
{
    std::vector<std::string_view> out;
    size_t begin = 0;
    for (;;) {
        const size_t tab = line.find('\t', begin);
        out.push_back(line.substr(begin, tab == std::string_view::npos ? std::string_view::npos : tab - begin));
        if (tab == std::string_view::npos) return out;
        begin = tab + 1;
    }
}

// A cell as a whole integer; `otherwise` when it is not one.
int number(std::string_view cell, int otherwise)
{
    cell = trimmed(cell);
    if (!cell.empty() && cell.front() == '+') cell.remove_prefix(1);
    int value = 0;
    const auto r = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    return r.ec == std::errc() && r.ptr == cell.data() + cell.size() && !cell.empty() ? value : otherwise;
}

// The head heights: the cells after the first, -1 when not a number.
std::vector<double> headHeights(std::string_view line)
{
    const auto c = cells(line);
    std::vector<double> head;
    for (size_t j = 1; j < c.size(); ++j) head.push_back(number(c[j], -1));
    return head;
}

double headAt(const std::vector<double>& head, size_t j)
{
    return j < head.size() ? head[j] : -1;
}

// The step from head j to the next one; 0 when there is no next head.
double stepAt(const std::vector<double>& head, size_t j)
{
    return j + 1 < head.size() ? head[j + 1] - head[j] : 0;
}

// The nearest index to value / step, halves to even; 0 for a zero step. Kept inside a small range around the
// valid indices before the conversion, so the caller's bounds check sees any value outside.
long nearestIndex(double value, double step)
{
    if (step == 0) return 0;
    const double q = std::nearbyint(value / step);
    if (!(q == q)) return -1;
    if (q < -1) return -1;
    if (q > 1e9) return 1000000000L;
    return static_cast<long>(q);
}

void readVolumeTable(TDrevinaULT& table, std::string_view folder)
{
    const auto lines = readLines(folder, table.FileName);
    table.Rows.clear();
    if (lines.empty()) return;
    const auto head = headHeights(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto c = cells(lines[i]);
        TTloustka row;
        row.Diameter = number(c[0], 0);
        bool filled = false;
        for (size_t j = 0; j + 1 < c.size(); ++j) {
            const std::string_view cell = trimmed(c[j + 1]);
            if (cell.empty()) {
                row.Values.push_back(filled ? -2 : -1);
                continue;
            }
            if (!filled) {
                filled = true;
                row.FirstIndex = static_cast<int>(j);
                row.FirstHeight = headAt(head, j);
                row.HeightStep = stepAt(head, j);
            }
            row.LastIndex = static_cast<int>(j);
            row.LastHeight = headAt(head, j);
            row.Values.push_back(number(cell, 0) / 100.0);
        }
        table.Rows.push_back(std::move(row));
    }
    if (table.Rows.empty()) return;
    table.MinDiameter = table.Rows.front().Diameter;
    table.MaxDiameter = table.Rows.back().Diameter;
    table.DiameterStep = table.Rows.size() > 1 ? table.Rows[1].Diameter - table.MinDiameter : 0;
    table.FirstHeight = table.Rows.front().FirstHeight;
    table.HeightStep = table.Rows.front().HeightStep;
    table.LastHeight = table.Rows.back().LastHeight;
}

} // namespace

void UltTables::LoadTables(std::string_view folder)
{
    std::vector<std::pair<std::string, std::string>> species;
    for (const std::string& line : readLines(folder, "ULT_Dreviny.txt")) {
        const size_t eq = line.find('=');
        if (eq != std::string::npos) species.emplace_back(line.substr(0, eq), line.substr(eq + 1));
    }
    const auto formLines = readLines(folder, "HT_VV.txt");
    std::vector<TDrevinaULT> tables;
    for (size_t i = 1; i < formLines.size(); ++i) {
        TDrevinaULT table;
        table.Name = formLines[i].substr(0, formLines[i].find('\t'));
        table.FileName = "HT_" + table.Name + ".txt";
        tables.push_back(std::move(table));
    }
    tables_ = std::move(tables);
    species_ = std::move(species);
    try {
        if (!formLines.empty()) {
            const auto head = headHeights(formLines[0]);
            for (size_t i = 1; i < formLines.size(); ++i) {
                const auto c = cells(formLines[i]);
                const int t = FindTable(c[0]);
                if (t < 0) continue;
                TDrevinaULT& table = tables_[static_cast<size_t>(t)];
                for (size_t j = 0; j + 1 < c.size(); ++j) {
                    const std::string_view cell = trimmed(c[j + 1]);
                    if (cell.empty()) continue;
                    if (table.FormHeights.empty()) {
                        table.FormFirstHeight = headAt(head, j);
                        table.FormHeightStep = stepAt(head, j);
                    }
                    table.FormHeights.push_back(number(cell, 0) / 100.0);
                    table.FormLastHeight = headAt(head, j);
                    table.FormLastIndex = static_cast<int>(table.FormHeights.size()) - 1;
                }
            }
        }
        for (TDrevinaULT& table : tables_) readVolumeTable(table, folder);
    } catch (...) {
        tables_.clear();
        species_.clear();
        throw;
    }
}

int UltTables::FindTable(std::string_view name) const
{
    for (size_t i = 0; i < tables_.size(); ++i)
        if (tables_[i].Name == name) return static_cast<int>(i);
    return -1;
}

double UltTables::gridValue(const TDrevinaULT& table, double x, double y) const
{
    if (table.Rows.empty()) return 0;
    const long lastRow = static_cast<long>(table.Rows.size()) - 1;
    long m = 0;
    double r = y;
    bool beyond = false;
    if (y < table.MinDiameter) {
        m = 0;
        r = table.MinDiameter;
    } else if (y > table.MaxDiameter) {
        m = lastRow;
        r = table.MaxDiameter;
        beyond = true;
    } else {
        m = nearestIndex(y - table.MinDiameter, table.DiameterStep);
    }
    if (beyond) {
        if (table.FormHeights.empty()) return 0;
        long w = nearestIndex(x - table.FormFirstHeight, table.FormHeightStep);
        double z = x;
        if (w < table.FormFirstIndex) {
            w = table.FormFirstIndex;
            z = table.FormFirstHeight;
        } else if (w > table.FormLastIndex) {
            w = table.FormLastIndex;
            z = table.FormLastHeight;
        }
        if (w < 0 || w >= static_cast<long>(table.FormHeights.size()) || z == 0) return 0;
        return std::numbers::pi * table.FormHeights[static_cast<size_t>(w)] * 0.25 / z;
    }
    if (m < 0 || m > lastRow) return 0;
    const TTloustka& row = table.Rows[static_cast<size_t>(m)];
    long k = nearestIndex(x - table.FirstHeight, table.HeightStep);
    double e = x;
    if (x < row.FirstHeight) {
        k = row.FirstIndex;
        e = row.FirstHeight;
    } else if (x > row.LastHeight) {
        k = row.LastIndex;
        e = row.LastHeight;
    }
    if (k < 0 || k >= static_cast<long>(row.Values.size())) return 0;
    const double value = row.Values[static_cast<size_t>(k)];
    if (value < 0 || r * e == 0) return 0; // an empty cell's marker is no volume
    return value / e / r / r * 10000;
}

double UltTables::UltVolume(std::string_view code, int age, int& status, double d, double h) const
{
    std::string name;
    for (const auto& [c, n] : species_)
        if (text::sameText(c, code)) {
            name = n;
            break;
        }
    if (name == "JD")
        name += age <= 80 ? "_41" : age <= 120 ? "_81" : "_121";
    else if (name == "BO")
        name += age > 80 ? "_81" : "_41";
    const int t = FindTable(name);
    status = -1;
    if (t < 0 || !(d > 0) || !(h > 0) || !std::isfinite(d) || !std::isfinite(h)) return 0;
    const TDrevinaULT& table = tables_[static_cast<size_t>(t)];
    const double hl =
        (table.HeightStep == 0 ? 0 : std::floor((h - table.FirstHeight) / table.HeightStep) * table.HeightStep) +
        table.FirstHeight;
    const double hu = hl + table.HeightStep;
    const double dl = (table.DiameterStep == 0
                              ? 0
                              : std::floor((d - table.MinDiameter) / table.DiameterStep) * table.DiameterStep) +
                      table.MinDiameter;
    const double du = dl + table.DiameterStep;
    const double denominator = (du - dl) * (hu - hl);
    double f = 0;
    if (denominator != 0)
        f = ((du - d) * (hu - h) * gridValue(table, hl, dl) + (du - d) * (h - hl) * gridValue(table, hu, dl) +
                (hu - h) * (d - dl) * gridValue(table, hl, du) + (h - hl) * (d - dl) * gridValue(table, hu, du)) /
            denominator;
    const double volume = f * h * d * d / 10000;
    if (!std::isfinite(volume)) return 0; // keeps status -1: no volume for inputs beyond the finite range
    status = 0;
    return volume;
}

} // namespace lhp::UObjemULT
