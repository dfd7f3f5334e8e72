/*
 * Both look-ups scan the components in order and compare names exactly and case-sensitively, so
 * the first component with a matching name wins. tableOrThrow turns a miss into a NotFound
 * TableError that carries the name, and findTable reports the same miss as nullptr.
 */
#pragma once
// The look-ups both data modules answer over their components: a table and its data source by the component's name.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "codelists_model/Table.h"
#include "platform/cz.h"
#include "tables/errors.h"

namespace lhp::datasources::detail {

using ModuleTables = std::vector<std::unique_ptr<codelists::TTable>>;
using ModuleSources = std::vector<std::unique_ptr<codelists::TDataSource>>;

inline codelists::TTable* findTable(const ModuleTables& tables, std::string_view name)
{
    for (const auto& t : tables) {
        if (t->GetName() == name) {
            return t.get();
        }
    }
    return nullptr;
}

inline codelists::TTable& tableOrThrow(const ModuleTables& tables, std::string_view name)
{
    using namespace lhp::literals;
    codelists::TTable* t = findTable(tables, name);
    if (t == nullptr) {
        throw tables::TableError(tables::ErrorKind::NotFound, std::string(name), "",
                                 std::string("Datový modul nemá tabulku "_cz) + std::string(name));
    }
    return *t;
}

inline codelists::TDataSource* findSource(const ModuleTables& tables, const ModuleSources& sources,
                                          std::string_view name)
{
    for (size_t i = 0; i < tables.size(); ++i) {
        if (tables[i]->GetName() == name) {
            // The index found in tables is used directly in sources, so each data source must sit
            // at the same position as the table it was made for.
            return sources[i].get();
        }
    }
    return nullptr;
}

} // namespace lhp::datasources::detail
