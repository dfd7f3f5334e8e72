#pragma once
// The per-stand tables of a generated data set (PorPO.DB ... KATEGPOR.DB in its RUR folder), bound to a unit's
// code-list manager, with rows the test writes.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Context.h"
#include "dataset_generator.h"
#include "platform/paths.h"
#include "tables/cursor.h"
#include "tables/schema.h"

namespace lhp::test {

struct PerStandTables {
    std::filesystem::path rur;
    codelists::CodeListContext context;
    std::map<std::string, std::unique_ptr<codelists::TTable>> tables;

    // The code-list property of each table and its file.
    static const std::vector<std::pair<std::string, std::string>>& names()
    {
        static const std::vector<std::pair<std::string, std::string>> n = {
            {"Tb_PorPO", "PorPO.DB"},     {"Tb_PorPP", "PorPP.DB"},     {"Tb_PorPR", "PorPR.DB"},
            {"Tb_PorNPP", "PorNPP.DB"},   {"Tb_PorNPR", "PorNPR.DB"},   {"Tb_PorSCHU", "PorSCHU.DB"},
            {"Tb_PorEVL", "PorEVL.DB"},   {"Tb_PorNP", "PorNP.DB"},     {"Tb_PorCHKO", "PorCHKO.DB"},
            {"Tb_PorKtg", "PorKtg.DB"},   {"Tb_PorZvl", "PorZvl.DB"},   {"Tb_PorKtg1", "KATEGPOR.DB"},
        };
        return n;
    }

    explicit PerStandTables(const std::filesystem::path& folder) : rur(folder / "RUR")
    {
        tools::makeDataset(folder);
    }

    // Binds every table to the manager (a table named in `missing` to a file that does not exist).
    void bind(codelists::tciselnik& manager, const std::vector<std::string>& missing = {})
    {
        for (const auto& [property, file] : names()) {
            auto t = std::make_unique<codelists::TTable>(context.session());
            const bool gone = std::find(missing.begin(), missing.end(), property) != missing.end();
            t->SetTableName(paths::fromNative(rur / (gone ? "CHYBI.DB" : file)));
            manager.SetTable(codelists::tableSlot(property), t.get());
            tables[property] = std::move(t);
        }
    }

    std::string path(const std::string& property) const
    {
        if (auto it = customPaths.find(property); it != customPaths.end()) return it->second;
        for (const auto& [p, file] : names()) {
            if (p == property) return paths::fromNative(rur / file);
        }
        return {};
    }

    // Appends rows by column name.
    void rows(const std::string& property, const std::vector<std::map<std::string, tables::Value>>& rs)
    {
        tables::Cursor c(context.session());
        c.setTableName(path(property));
        c.open();
        for (const auto& r : rs) {
            c.append();
            for (const auto& [column, value] : r) c.fieldByName(column).setValue(value);
            c.post();
        }
        c.close();
    }

    // Every row of every table removed.
    void clearRows()
    {
        for (const auto& [property, file] : names()) {
            tables::Cursor c(context.session());
            c.setTableName(path(property));
            c.open();
            for (c.first(); !c.isEmpty(); c.first()) c.remove();
            c.close();
        }
    }

    // Binds the property to a table of its own columns instead (keyed by the first `keys`), with rows.
    void bindCustom(codelists::tciselnik& manager, const std::string& property, const std::string& file,
                    const std::vector<tables::ColumnSpec>& columns, int keys)
    {
        const std::string p = paths::fromNative(rur / file);
        tables::createTable(context.session(), p, columns, keys);
        auto t = std::make_unique<codelists::TTable>(context.session());
        t->SetTableName(p);
        manager.SetTable(codelists::tableSlot(property), t.get());
        tables[property] = std::move(t);
        customPaths[property] = p;
    }

    std::map<std::string, std::string> customPaths;
};

} // namespace lhp::test
