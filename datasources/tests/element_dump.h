#pragma once
// The element-tree dump the compartment tests compare: one line per element with its stored properties.
#include "forest/LesniPrvky.h"
#include "forest_base/ELesObec.h"
#include "forest_base/Vlastnosti.h"
#include "framework/U_props.h"

#include <string>
#include <vector>

namespace lhp::test {

// One line per element: path, class, identity, stored properties in registry order and mark codes.
inline void dump(TElement* e, const std::string& path, std::vector<std::string>& out, bool identity)
{
    // Lists come into being when first asked for; an empty one holds nothing to compare.
    if (auto* list = as<TLesniMnozina>(e); list && list->Count() == 0) return;
    if (auto* f = as<TObecnyLesniPrvek>(e)) {
        std::string line = path + " " + std::string(f->ClassName()) + " " + f->GetName();
        if (identity) line += " " + std::to_string(f->RId) + " " + std::to_string(f->Vazba);
        line += " " + f->Puvodni_oznaceni;
        const ClassInfo& cls = f->classInfo();
        for (int i = 0; i < cls.propCount(); ++i) {
            const PropInfo* p = cls.prop(i);
            if (!p->isStoredOn(*f) || p->kind == TTypeKind::tkClass || p->name == "RId" || p->name == "Vazba" ||
                p->name == "Puvodni_oznaceni" || p->name == "BylEditovan")
                continue;
            line += " " + p->name + "=" + U_props::GetPropValueAsString(f, p);
        }
        // The stand text is a list of lines, not a stored value.
        if (auto* por = as<TPorost>(f)) line += " POR_TEXT_Vse=" + por->GetPOR_TEXT_Vse();
        if (f->SeznamVlastnosti()) {
            for (std::string_view m : {"ODD", "DIL", "MAJ_DRUH", "POR_TEXT_Vse", "PSK_P", "PSK_TEXT", "HS", "ZAST",
                                       "BZL_P_st", "LT_BZL", "ZAL_DRUH"})
                line += " " + std::string(m) + "#" + std::to_string(ELesObec::BarvaNaCislo(f->BarvaProperty(m)));
        }
        out.push_back(line);
    }
    if (auto* owner = as<TOwnerEntity>(e)) {
        for (int i = 0; i < owner->Count(); ++i) {
            TElement* child = owner->GetElement(i);
            if (as<TVlastnostiMN>(child)) continue;
            dump(child, path + "/" + std::to_string(i), out, identity);
        }
    }
}

inline std::vector<std::string> dumpOf(TOddeleni* odd, bool identity = true)
{
    std::vector<std::string> out;
    dump(odd, "", out, identity);
    return out;
}

} // namespace lhp::test
