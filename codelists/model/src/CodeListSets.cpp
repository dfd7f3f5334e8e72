#include "codelists_model/CodeListSets.h"

#include "framework/reflect_builder.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace lhp::codelists {

namespace {

// The unit's code, -1 without a unit.
int32_t unitCodeOf(const TObecnyLesniPrvek& e)
{
    return const_cast<TObecnyLesniPrvek&>(e).LHC_KODOwnEnt();
}

template <class C> void describeUnitCode(PropBuilder<C>& p)
{
    p.readOnly("LHC_KOD", +[](const C& e) { return unitCodeOf(e); }).stored(false);
}

} // namespace

TKodPopisMN::TKodPopisMN()
{
    TridaPrvku = &TKodPopis::staticClassInfo();
    PredponaName = "KodPop";
}

TOrgUrMN::TOrgUrMN()
{
    TridaPrvku = &TOrgUr::staticClassInfo();
    PredponaName = "OrgUr";
}

std::string TTypRozhodnuti::JedinecnyTyp() const
{
    std::string out;
    for (char c : Typ_Dokum + Kod)
        if (c != ' ') out += c;
    return out;
}

TTypRozhodnutiMN::TTypRozhodnutiMN()
{
    TridaPrvku = &TTypRozhodnuti::staticClassInfo();
    PredponaName = "TypRozh";
}

TVybTextMN::TVybTextMN()
{
    TridaPrvku = &TVybText::staticClassInfo();
    PredponaName = "VybTxt";
}

namespace {
constexpr const char* kPickListFiles[3] = {"\\VybPozn.Nbx", "\\VybNMD.Nbx", "\\VybDTO.Nbx"};
} // namespace

TPoznNmdDto::TPoznNmdDto()
{
    for (auto& set : sets_) {
        auto* made = new TVybTextMN;
        set = made;
        NextElement(made);
    }
}

void TPoznNmdDto::SaveToFolder(const std::string& folder)
{
    for (size_t i = 0; i < sets_.size(); ++i)
        // A nil set had no readable file: shifting the backups for it would push the last good copy out.
        if (TVybTextMN* set = sets_[i].get()) set->UlozDoBloku(folder + kPickListFiles[i], 1);
}

void TPoznNmdDto::LoadFromFolder(const std::string& folder)
{
    for (auto& set : sets_) {
        if (TVybTextMN* old = set.get()) FreeElement(old);
        set = nullptr;
    }
    const bool stored = paths::resolve(folder + kPickListFiles[0]).has_value();
    for (size_t i = 0; i < sets_.size(); ++i) {
        TVybTextMN* set = nullptr;
        if (stored) {
            std::unique_ptr<TElement> root(ELesObec::NactiZBloku(folder + kPickListFiles[i], true));
            // A root of another class is no pick-list set: it is dropped like an unreadable file.
            if ((set = as<TVybTextMN>(root.get())) != nullptr) root.release();
        } else {
            set = new TVybTextMN;
        }
        if (set) {
            sets_[i] = set;
            NextElement(set);
        }
    }
}

TPoznNmdDto& EnsurePoznNmdDto(TOwnerEntity& unit)
{
    if (auto* existing = as<TPoznNmdDto>(unit.FindElementByName("PoznNmdDto"))) return *existing;
    auto* made = static_cast<TPoznNmdDto*>(TPoznNmdDto::staticClassInfo().create());
    made->SetName("PoznNmdDto");
    unit.NextElement(made);
    return *made;
}

TOLHMN::TOLHMN()
{
    TridaPrvku = &TOLH::staticClassInfo();
    PredponaName = "CiOLH";
}

int32_t TCisHs::POC_OBNOVY() const
{
    // Delphi's div truncates toward zero, as C++ does.
    const int64_t v = ((int64_t{OBMYTI} - int64_t{OBN_DOBA} / 2) / 10) * 10 + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
        std::numeric_limits<int32_t>::max()));
}

void TCisHs::SetJdeDoSestavDTO(const std::string& value)
{
    std::string compact;
    for (char c : value)
        if (c != ' ') compact += c;
    compact = text::toUpper(compact);
    jdeDoSestavDTO_ = !compact.empty() && compact[0] == 'N' ? "N" : "A";
}

TCisHsMN::TCisHsMN()
{
    TridaPrvku = &TCisHs::staticClassInfo();
    PredponaName = "CiHS";
}

std::string TCisHsMN::HScoNejdouDoSestavDTO() const
{
    std::string out;
    for (TElement* e : Prvky())
        if (const auto* hs = as<TCisHs>(e); hs && hs->GetJdeDoSestavDTO() == "N")
            out += (out.empty() ? "" : ",") + std::to_string(hs->CISLO_HS);
    return out;
}

NBX_PROPERTIES(TKodPopis, p)
{
    p.field("Kod", &TKodPopis::Kod);
    p.field("Popis", &TKodPopis::Popis);
}
NBX_PROPERTIES(TKodPopisMN, p) {}
NBX_PROPERTIES(TOrgUr, p) { describeUnitCode(p); }
NBX_PROPERTIES(TOrgUrMN, p) {}

NBX_PROPERTIES(TTypRozhodnuti, p)
{
    p.field("Typ_Dokum", &TTypRozhodnuti::Typ_Dokum);
    p.field("Kod", &TTypRozhodnuti::Kod);
    p.field("Popis", &TTypRozhodnuti::Popis);
    p.readOnly("JedinecnyTyp", &TTypRozhodnuti::JedinecnyTyp).stored(false);
}
NBX_PROPERTIES(TTypRozhodnutiMN, p) {}

NBX_PROPERTIES(TVybText, p) { p.field("VybTxt", &TVybText::VybTxt); }
NBX_PROPERTIES(TVybTextMN, p) {}

NBX_PROPERTIES(TPoznNmdDto, p) {}

NBX_PROPERTIES(TOLH, p)
{
    describeUnitCode(p);
    p.field("KOD", &TOLH::KOD);
    p.field("JMENO", &TOLH::JMENO);
    p.field("OKR_URAD", &TOLH::OKR_URAD);
    p.field("CIS_LIC", &TOLH::CIS_LIC);
}
NBX_PROPERTIES(TOLHMN, p) {}

NBX_PROPERTIES(TCisHs, p)
{
    describeUnitCode(p);
    p.field("CISLO_HS", &TCisHs::CISLO_HS);
    p.field("NAZEV_HS", &TCisHs::NAZEV_HS);
    p.field("HOSP_ZP", &TCisHs::HOSP_ZP);
    p.field("OBMYTI", &TCisHs::OBMYTI);
    p.field("OBN_DOBA", &TCisHs::OBN_DOBA);
    p.readOnly("POC_OBNOVY", &TCisHs::POC_OBNOVY).stored(false);
    p.field("PovolenaTezbaPod80DleObmyti", &TCisHs::PovolenaTezbaPod80DleObmyti);
    p.prop("JdeDoSestavDTO", &TCisHs::GetJdeDoSestavDTO, &TCisHs::SetJdeDoSestavDTO);
    p.field("MZD", &TCisHs::MZD);
    p.field("POC_PROR", &TCisHs::POC_PROR);
    p.field("POC_PROB", &TCisHs::POC_PROB);
    p.field("POC_MYTKLID", &TCisHs::POC_MYTKLID);
    p.field("ODVOZ_TEZ", &TCisHs::ODVOZ_TEZ);
}
NBX_PROPERTIES(TCisHsMN, p) { p.readOnly("HScoNejdouDoSestavDTO", &TCisHsMN::HScoNejdouDoSestavDTO).stored(false); }

} // namespace lhp::codelists
