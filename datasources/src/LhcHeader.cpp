/*
 * Reads and writes the TB_LHC cursor's current row of a TOvr98 module to and from a TLHC record.
 * Reading takes the core columns directly and reads an optional block inside guarded. If that
 * block fails partway, the remaining fields of the block keep their earlier values. Columns the
 * table may lack are read only when findField finds them. Writing refuses a read-only module and
 * edits the current row unless it is being inserted. It then writes the optional columns through
 * put, posts, flushes and commits one WriteBatch, and only then warns about the columns the table
 * lacks.
 */
#include "datasources/LhcHeader.h"

#include "codelists/mat1.h"
#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/cursor.h"
#include "tables/write_batch.h"

#include <functional>

namespace lhp::datasources {

using namespace lhp::literals;
using tables::Cursor;

namespace {

// A guarded block of the header: a failure skips the rest of the block.
template <typename Step>
void guarded(Step&& step)
{
    // Only EFrameworkError is swallowed; any other exception still leaves the caller. Assignments
    // made before the failing step stay done.
    try {
        step();
    } catch (const EFrameworkError&) {
    }
}

} // namespace

void NactiLHC_DB98(TLHC& lhc, TOvr98& module)
{
    Cursor& t = module["TB_LHC"].cursor();
    lhc.RId = t.fieldByName("ID").asInteger();
    lhc.LHC_KOD = t.fieldByName("LHC_KOD").asInteger();
    lhc.LHC_NAZ = t.fieldByName("LHC_NAZ").asString();
    lhc.LHP_OD = t.fieldByName("LHP_OD").asString();
    lhc.LHP_DO = t.fieldByName("LHP_DO").asString();
    guarded([&] {
        lhc.ETAT_TO = t.fieldByName("ETAT_TO").asInteger();
        lhc.ETAT_TV = t.fieldByName("ETAT_TV").asInteger();
        lhc.ETAT = t.fieldByName("ETAT").asInteger();
        lhc.ETAT_TVYB = t.fieldByName("ETAT_TVYB").asInteger();
        lhc.LHP_Z_OD = t.fieldByName("LHP_Z_OD").asString();
        lhc.LHP_Z_DO = t.fieldByName("LHP_Z_DO").asString();
        lhc.LHP_Z_PIM = t.fieldByName("LHP_Z_PIM").asString();
        lhc.LHP_PIM = t.fieldByName("LHP_PIM").asString();
        lhc.TEZ_PROC = t.fieldByName("TEZ_PROC").asInteger();
        lhc.NOR_PAS = t.fieldByName("NOR_PAS").asInteger();
        lhc.LHC_PN_PRO = t.fieldByName("LHC_PN_PRO").asInteger();
        lhc.LHC_IND = t.fieldByName("LHC_IND").asInteger();
        lhc.LHC_MAX = t.fieldByName("LHC_MAX").asInteger();
    });
    // The default "N" is kept when the table has no LHO column.
    lhc.FLHO = "N";
    if (tables::Field* lho = t.findField("LHO")) {
        lhc.FLHO = lho->asString();
    }
    if (tables::Field* f = t.findField("LHP_LIC")) {
        lhc.LHP_LIC = f->asString();
    }
    if (tables::Field* f = t.findField("LHP_Z_LIC")) {
        lhc.LHP_Z_LIC = f->asString();
    }
    if (tables::Field* f = t.findField("MVYCH_DO40")) {
        // The value is passed through mat1::RoundTo6 before it is stored in the record.
        lhc.MVYCH_DO40 = mat1::RoundTo6(f->asFloat());
    }
    const std::string puvod = t.fieldByName("Puv_Dat").asString();
    // An empty origin or "0" is replaced by "PIM 98"; any other text, such as "X", is kept
    // unchanged.
    lhc.PUVOD_DAT = puvod.empty() || puvod == "0" ? std::string("PIM 98") : puvod;
    lhc.LHC_IND_TV = t.fieldByName("LHC_IND_TV").asInteger();
    lhc.LHC_IND_TO = t.fieldByName("LHC_IND_TO").asInteger();
    lhc.SetKU_DATUM(t.fieldByName("KU_DATUM").asString());
}

void UlozLHC_DB98(TLHC& lhc, TOvr98& module)
{
    // The check comes before the cursor is touched, so a read-only module is never put into edit
    // state.
    if (module.isReadOnly()) {
        throw tables::TableError(tables::ErrorKind::ReadOnly, "LHC.DB", "",
                                 std::string("LHC.DB: data jsou otevřena jen ke čtení"_cz));
    }
    Cursor& t = module["TB_LHC"].cursor();
    tables::WriteBatch batch(t.session(), std::vector<std::string>{module.AdresarDat()}, "UlozLHC");
    // A row already in Insert state is filled as it stands; any other state is switched to edit,
    // so post writes the current row.
    if (t.state() != tables::CursorState::Insert) {
        t.edit();
    }
    // A failure to set ID does not stop the save; the other columns are still written.
    guarded([&] { t.fieldByName("ID").setInteger(lhc.RId); });
    t.fieldByName("LHC_KOD").setInteger(lhc.LHC_KOD);
    t.fieldByName("LHC_NAZ").setString(lhc.LHC_NAZ);
    t.fieldByName("LHP_OD").setString(lhc.LHP_OD);
    t.fieldByName("LHP_DO").setString(lhc.LHP_DO);
    t.fieldByName("Puv_Dat").setString(lhc.PUVOD_DAT);
    // Every column the table has is written; the missing ones are named once. An empty value (0, "") leaves a
    // NULL column NULL: the header reads such a column as that empty value, and a save of what was read must not
    // turn it into a number nobody entered.
    std::string missing;
    auto put = [&](std::string_view name, const tables::Value& value) {
        if (tables::Field* f = t.findField(name)) {
            // A worked case: ETAT 0 with a NULL column is skipped and stays NULL, while ETAT 0
            // with a column holding 5 is written as 0. A non-empty value is always written.
            const bool prazdna = value.isNull() || (value.isInteger() && value.integer() == 0) ||
                                 (value.isFloat() && value.floating() == 0.0) ||
                                 (value.isString() && value.string().empty());
            if (prazdna && f->isNull()) {
                return;
            }
            f->setValue(value);
        } else {
            // The names accumulate comma-separated, e.g. "LHP_NEZDAR, LHO", for the one warning
            // after the commit.
            missing += (missing.empty() ? "" : ", ") + std::string(name);
        }
    };
    // Widens each int32_t field to the long long that tables::Value is built from.
    auto i = [](int32_t v) { return tables::Value(static_cast<long long>(v)); };
    put("ETAT_TO", i(lhc.ETAT_TO));
    put("ETAT_TV", i(lhc.ETAT_TV));
    put("ETAT", i(lhc.ETAT));
    put("ETAT_TVYB", i(lhc.ETAT_TVYB));
    put("LHP_Z_OD", lhc.LHP_Z_OD);
    put("LHP_Z_DO", lhc.LHP_Z_DO);
    put("LHP_Z_PIM", lhc.LHP_Z_PIM);
    put("LHP_PIM", lhc.LHP_PIM);
    put("TEZ_PROC", i(lhc.TEZ_PROC));
    put("NOR_PAS", i(lhc.NOR_PAS));
    put("LHC_PN_PRO", i(lhc.LHC_PN_PRO));
    put("LHC_IND", i(lhc.LHC_IND));
    put("LHC_MAX", i(lhc.LHC_MAX));
    put("LHP_LIC", lhc.LHP_LIC);
    put("LHP_Z_LIC", lhc.LHP_Z_LIC);
    put("LHP_NEZDAR", i(lhc.LHP_NEZDAR));
    put("MVYCH_DO40", lhc.MVYCH_DO40);
    if (t.findField("KU_DATUM") != nullptr) {
        // An unreadable date text leaves the column as it was.
        guarded([&] {
            const std::string date = lhc.GetKU_DATUM();
            if (date.empty()) {
                t.fieldByName("KU_DATUM").clear();
            } else {
                t.fieldByName("KU_DATUM").setString(date);
            }
        });
    } else {
        // With no KU_DATUM column, put only adds the name to the missing list.
        put("KU_DATUM", tables::Value());
    }
    put("LHC_IND_TO", i(lhc.LHC_IND_TO));
    put("LHC_IND_TV", i(lhc.LHC_IND_TV));
    put("LHC_KOD_ID", i(lhc.LHC_KOD_ID));
    put("LHO", lhc.GetLHO());
    // Post, flush and commit run in this order. The warning about missing columns is shown only
    // after the commit succeeds.
    t.post();
    tables::flush(t.session());
    batch.commit();
    if (!missing.empty()) {
        notifier().showMessage(MessageKind::Warning,
                               std::string("V tabulce LHC.DB chybí sloupce: "_cz) + missing);
    }
}

} // namespace lhp::datasources
