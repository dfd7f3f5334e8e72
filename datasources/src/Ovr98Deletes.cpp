/*
 * Removes from the Ovr98 tables the rows of forest elements a compartment holds in its removed
 * lists, then lets the caller empty those lists. VymazSmazane walks the compartment's surviving
 * hierarchy from dílce down to species, descending only where a subtree has removals, and at each
 * level positions the module on the parent row before deleting child rows. Pass gathers the
 * outcome in one VysledekMazani: a failure flag, names whose rows were already missing, and every
 * removed list it handled. Call VymazSmazane first, then pass its result to VyprazdniSmazane.
 */
#include "datasources/Ovr98Deletes.h"

#include "datasources/Ovr98.h"
#include "forest/LesniPrvky.h"
#include "platform/cz.h"
#include "platform/notifier.h"
#include "tables/cursor.h"

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

// The triple the module's Najdi and Smaz lookups search by, built from the element's stored ID,
// its parent link and its designation.
RowKey keyOf(const TObecnyLesniPrvek& e)
{
    return RowKey{e.RId, e.Vazba, e.Puvodni_oznaceni};
}

// Snapshots the list's elements of type T into a new vector, skipping elements of other types. A
// null list yields an empty vector.
template <class T>
std::vector<T*> elementsOf(TLesniMnozina* list)
{
    std::vector<T*> out;
    if (list != nullptr) {
        for (TElement* el : list->Prvky()) {
            if (T* t = dynamic_cast<T*>(el)) {
                out.push_back(t);
            }
        }
    }
    return out;
}

class Pass {
public:
    // Holds the module by reference, so the module must outlive the pass.
    Pass(TOvr98& module) : m_(module) {}

    // Filled in step by step and moved out at the end of VymazSmazane.
    VysledekMazani result;

    // Every removed element of a list: located → deleted; its row already gone → counted as deleted; a row of its
    // ID under another designation → the pass fails.
    template <class T, class Delete>
    void removed(TLesniMnozina* list, Ovr98Row row, std::string_view table, Delete del, bool strict = true)
    {
        if (list == nullptr) {
            return;
        }
        // The delete lambdas remove the cursor's current row, so each one must run straight after
        // Najdi has positioned on that element's row.
        for (T* e : elementsOf<T>(list)) {
            if (m_.Najdi(row, keyOf(*e))) {
                del();
            } else if (strict && e->RId != -1) {
                if (idUnderParent(table, e->RId)) {
                    result.ok = false;
                } else {
                    result.uzBylySmazany.push_back(e->GetName());
                }
            }
        }
        // The list is recorded even when nothing in it matched, so VyprazdniSmazane still empties
        // it.
        result.seznamy.emplace_back(list);
    }

    // A parent with removals below it that cannot be located: its message, and nothing of the save is written.
    bool locateParent(Ovr98Row row, TObecnyLesniPrvek& e, const std::string& message)
    {
        if (m_.Najdi(row, keyOf(e))) {
            return true;
        }
        if (!message.empty()) {
            notifier().showMessage(MessageKind::Information, message);
        }
        result.ok = false;
        return false;
    }

private:
    // Scans every row the table's cursor shows for a matching ID, which moves the cursor. This is
    // harmless because each element is located again by Najdi. An inactive table counts as no
    // match.
    bool idUnderParent(std::string_view table, int32_t id)
    {
        codelists::TTable& t = m_[table];
        if (!t.Active()) {
            return false;
        }
        tables::Cursor& c = t.cursor();
        for (c.first(); !c.eof(); c.next()) {
            tables::Field& f = c.fieldByName("ID");
            if (!f.isNull() && f.asLargeInt() == id) {
                return true;
            }
        }
        return false;
    }

    TOvr98& m_;
};

} // namespace

VysledekMazani VymazSmazane(TOvr98& m, TOddeleni& odd)
{
    Pass pass(m);
    // If the compartment was never stored or nothing below it is marked removed, the result comes
    // back unchanged.
    if (odd.RId == -1 || !odd.MaSmazanyRekurz()) {
        return std::move(pass.result);
    }
    // Without the compartment row, nothing can be located beneath it, so nothing is deleted.
    if (!m.NajdiOddeleni(keyOf(odd))) {
        pass.result.ok = false;
        return std::move(pass.result);
    }
    // Removed dílce go first, along with their content, before the surviving ones are searched for
    // deeper removals.
    pass.removed<TDilec>(odd.SmazanyDilecMN(), Ovr98Row::Dilec, "TB_DL", [&] { m.SmazDilecSObsahem(); });
    for (TDilec* dil : elementsOf<TDilec>(odd.DilecMN())) {
        // A dílec that cannot be located marks the pass failed but does not stop the loop; the
        // other dílce are still processed.
        if (!dil->MaSmazanyRekurz() ||
            !pass.locateParent(Ovr98Row::Dilec, *dil, std::string("Nemužu nastavit dilec "_cz) + dil->GetCeleOznaceni())) {
            continue;
        }
        pass.removed<TPorost>(dil->SmazanyPorostMN(), Ovr98Row::Porost, "TB_Porost", [&] { m.SmazPorostSObsahem(); });
        for (TPorost* por : elementsOf<TPorost>(dil->PorostMN())) {
            if (!por->MaSmazanyRekurz() ||
                !pass.locateParent(Ovr98Row::Porost, *por,
                                   std::string("Nemužu nastavit porost "_cz) + por->GetCeleOznaceni())) {
                continue;
            }
            // Builds a deleter for one table. The string_view is captured by value and refers to a
            // literal, so it outlives the lambda.
            auto removeCurrent = [&](std::string_view table) { return [&m, table] { m[table].cursor().remove(); }; };
            pass.removed<TBezlesi>(por->SmazanyBezlesiMN(), Ovr98Row::Bezlesi, "Tb_BZL", removeCurrent("Tb_BZL"));
            pass.removed<TJinyPozemek>(por->SmazanyJinyPozemekMN(), Ovr98Row::JinyPozemek, "Tb_jine",
                                       removeCurrent("Tb_jine"));
            pass.removed<TOstatni>(por->SmazanyOstatniMN(), Ovr98Row::Ostatni, "Tb_OST", removeCurrent("Tb_OST"));
            pass.removed<TKategorie1>(por->SmazanyKategorie1MN(), Ovr98Row::Kategorie, "TB_PREKRYV1",
                                      removeCurrent("TB_PREKRYV1"));
            if (!elementsOf<TZvlSt>(por->SmazanyZvlStMN()).empty()) {
                // Set before the open attempt, so the porost counts as edited even when the table
                // cannot be opened.
                por->BylEditovan = true;
                try {
                    if (!m["Tb_ZvlSt"].Active()) {
                        m["Tb_ZvlSt"].Open();
                    }
                } catch (const EFrameworkError&) {
                    // No ZvlSt table: the removed statuses' rows are gone with it.
                }
            }
            pass.removed<TZvlSt>(por->SmazanyZvlStMN(), Ovr98Row::ZvlSt, "Tb_ZvlSt", removeCurrent("Tb_ZvlSt"));
            pass.removed<TPorostniSkupina>(por->SmazanyPorostniSkupinaMN(), Ovr98Row::Skupina, "TB_SK",
                                           [&] { m.SmazSkupinuSObsahem(); });
            for (TPorostniSkupina* psk : elementsOf<TPorostniSkupina>(por->PorostniSkupinaMN())) {
                if (!psk->MaSmazanyRekurz() ||
                    !pass.locateParent(Ovr98Row::Skupina, *psk,
                                       std::string("Nemužu nastavit porostní skupinu "_cz) + psk->GetCeleOznaceni())) {
                    continue;
                }
                pass.removed<TEtaz>(psk->SmazanyEtazMN(), Ovr98Row::Etaz, "TB_ETAZ", [&] { m.SmazEtazSObsahem(); });
                for (TEtaz* etaz : elementsOf<TEtaz>(psk->EtazMN())) {
                    if (!etaz->MaSmazanyRekurz() || !pass.locateParent(Ovr98Row::Etaz, *etaz, "")) {
                        continue;
                    }
                    TLesniMnozina* species = etaz->SmazanyDrevinaMN();
                    for (TDrevina* dr : elementsOf<TDrevina>(species)) {
                        // Species are deleted by key in one call. A false return is taken as an
                        // already missing row, with no ID check.
                        if (dr->RId != -1 && !m.SmazDrevinu(keyOf(*dr))) {
                            pass.result.uzBylySmazany.push_back(dr->GetCeleOznaceni());
                        }
                    }
                    if (species != nullptr) {
                        pass.result.seznamy.emplace_back(species);
                    }
                    for (TDrevina* dr : elementsOf<TDrevina>(etaz->DrevinaMN())) {
                        // Damage rows can only be reached once the surviving species' row has been
                        // found.
                        if (dr->MaSmazanyRekurz() && m.NajdiDrevinu(keyOf(*dr))) {
                            pass.removed<TPoskozeni>(dr->SmazanyPoskozeniMN(), Ovr98Row::Poskozeni, "Tb_Poskoz",
                                                     removeCurrent("Tb_Poskoz"), false);
                        }
                    }
                    pass.removed<TZalesneni>(etaz->SmazanyZalesneniMN(), Ovr98Row::Zalesneni, "Tb_navrh1",
                                             removeCurrent("Tb_navrh1"), false);
                }
            }
        }
    }
    if (!pass.result.uzBylySmazany.empty()) {
        std::string names;
        for (const std::string& n : pass.result.uzBylySmazany) {
            // Joins the names into one warning, so "A" and "B" become "A, B".
            names += (names.empty() ? "" : ", ") + n;
        }
        notifier().showMessage(MessageKind::Warning,
                               std::string("Řádky těchto odstraněných prvků už v datech nebyly: "_cz) + names);
    }
    return std::move(pass.result);
}

void VyprazdniSmazane(const VysledekMazani& result)
{
    // Lists destroyed since the pass are skipped through their weak references. Every list still
    // alive is emptied with FreeAll.
    for (const WeakRef<TLesniMnozina>& list : result.seznamy) {
        if (TLesniMnozina* l = list.get()) {
            l->FreeAll();
        }
    }
}

} // namespace lhp::datasources
