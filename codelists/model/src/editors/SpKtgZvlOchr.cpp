#include "codelists_model/editors/SpKtgZvlOchr.h"

#include "codelists_model/Ciselnik.h"
#include "codelists_model/Table.h"
#include "codelists_model/editors/SPKatPor.h"
#include "platform/text.h"
#include "tables/errors.h"

#include <array>
#include <string_view>

namespace lhp::codelists::SpKtgZvlOchr {

namespace {

struct NamedSide {
    std::string_view component;
    std::string_view codeColumn;
    std::string_view codeTable;
};
constexpr std::array<NamedSide, 8> kNamed{{
    {"TB_PorNP", "NP_KOD", "tb_NP"},
    {"TB_PorCHKO", "CHKO_KOD", "tb_CHKO"},
    {"TB_PorEVL", "EVL_KOD", "tb_EVL"},
    {"TB_PorPP", "PP_KOD", "tb_PP"},
    {"TB_PorPR", "PR_KOD", "tb_PR"},
    {"TB_PorNPP", "NPP_KOD", "tb_NPP"},
    {"TB_PorNPR", "NPR_KOD", "tb_NPR"},
    {"TB_PorPO", "PO_KOD", "tb_PO"},
}};

} // namespace

void StoreRow(TTable& table, tciselnik* manager)
{
    tables::Cursor& c = table.cursor();
    auto rule = std::move(c.hooks().beforePost);
    c.hooks().beforePost = nullptr;
    struct Reattach {
        tables::Cursor& c;
        tables::CursorHooks::Hook& rule;
        ~Reattach() { c.hooks().beforePost = std::move(rule); }
    } reattach{c, rule};
    if (c.state() != tables::CursorState::Edit && c.state() != tables::CursorState::Insert) c.edit();
    for (const NamedSide& side : kNamed) {
        if (!text::sameText(table.GetName(), side.component)) continue;
        if (manager)
            c.fieldByName("NAZEV").setString(LookupValue(manager->Table(tableSlot(side.codeTable)), "Kod",
                                                         c.fieldByName(side.codeColumn).asString(), false, "POPIS"));
        break;
    }
    try {
        SPKatPor::PostWithFreeId(c);
    } catch (const tables::TableError& e) {
        if (e.kind() != tables::ErrorKind::KeyViolation) throw;
        return; // the triggering post reports the taken key
    }
    c.edit();
}

} // namespace lhp::codelists::SpKtgZvlOchr
