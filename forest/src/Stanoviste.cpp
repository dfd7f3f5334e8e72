// Site-type groups and vegetation zones of plots, and their area-weighted summaries over a stand or a
// compartment, which plots without a site type of their own take.
#include <string>
#include <utility>
#include <vector>

#include "codelists/mat1.h"
#include "forest/LesniPrvky.h"

namespace lhp {

namespace {

std::vector<TPorostniSkupina*> skupinyPorostu(TPorost* por)
{
    std::vector<TPorostniSkupina*> skupiny;
    for (TElement* e : por->PorostniSkupinaMN()->Prvky()) {
        if (auto* s = as<TPorostniSkupina>(e)) skupiny.push_back(s);
    }
    return skupiny;
}

std::vector<TPorostniSkupina*> skupinyOddeleni(TOddeleni* odd)
{
    std::vector<TPorostniSkupina*> skupiny;
    for (TElement* d : odd->DilecMN()->Prvky()) {
        auto* dil = as<TDilec>(d);
        if (dil == nullptr) continue;
        for (TElement* p : dil->PorostMN()->Prvky()) {
            if (auto* por = as<TPorost>(p)) {
                for (TPorostniSkupina* s : skupinyPorostu(por)) skupiny.push_back(s);
            }
        }
    }
    return skupiny;
}

// The value covering the largest area, the first met among equal areas. Any number of distinct values is kept.
template <class T> T podlePlochy(const std::vector<std::pair<T, double>>& souhrn)
{
    const std::pair<T, double>* nej = nullptr;
    for (const auto& z : souhrn) {
        if (nej == nullptr || z.second > nej->second) nej = &z;
    }
    return nej != nullptr ? nej->first : T{};
}

// Each value has its own entry; the area of groups without a site type stays apart under the empty value
// instead of being taken over by the next site type met.
template <class T> void pricti(std::vector<std::pair<T, double>>& souhrn, const T& hodnota, double plocha)
{
    for (auto& z : souhrn) {
        if (z.first == hodnota) {
            z.second += plocha;
            return;
        }
    }
    souhrn.emplace_back(hodnota, plocha);
}

std::string sltDlePlochy(const std::vector<TPorostniSkupina*>& skupiny)
{
    std::vector<std::pair<std::string, double>> souhrn;
    for (TPorostniSkupina* s : skupiny) pricti(souhrn, s->GetSLT(), s->GetPlocha());
    return podlePlochy(souhrn);
}

int32_t lvsDlePlochy(const std::vector<TPorostniSkupina*>& skupiny)
{
    std::vector<std::pair<int32_t, double>> souhrn;
    for (TPorostniSkupina* s : skupiny) {
        const std::string slt = s->GetSLT();
        if (slt.empty()) continue;
        const int32_t zona = mat1::DigitsToInt(slt.substr(0, 1));
        if (zona != 0) pricti(souhrn, zona, s->GetPlocha());
    }
    return podlePlochy(souhrn);
}

TOddeleni* oddeleniPorostu(TPorost* por)
{
    TDilec* dil = por->OwnerDilec();
    return dil != nullptr ? as<TOddeleni>(OwnerDleTridy(dil, &TOddeleni::staticClassInfo())) : nullptr;
}

}  // namespace

std::string TPorost::SLTDlePlochy() { return sltDlePlochy(skupinyPorostu(this)); }
int32_t TPorost::LVSDlePlochy() { return lvsDlePlochy(skupinyPorostu(this)); }
std::string TOddeleni::SLTDlePlochy() { return sltDlePlochy(skupinyOddeleni(this)); }
int32_t TOddeleni::LVSDlePlochy() { return lvsDlePlochy(skupinyOddeleni(this)); }

// A group without its own site type takes it from its forest type.
std::string TLesniPlosnyPrvek::GetSLT()
{
    if (!mat1::RemoveBlanks(FSLT).empty()) return FSLT;
    return LT.size() > 1 ? LT.substr(0, 2) : LT;
}
void TLesniPlosnyPrvek::SetSLT(const std::string& value) { FSLT = value; }
std::string TPorostniSkupina::GetSLT() { return TLesniPlosnyPrvek::GetSLT(); }
void TPorostniSkupina::SetSLT(const std::string& value) { TLesniPlosnyPrvek::SetSLT(value); }
std::string TPorostniSkupina::GetSTAN_RADA()
{
    const std::string slt = GetSLT();
    return slt.size() >= 2 ? slt.substr(1, 1) : std::string();
}

// A plot without a site type takes the one of its stand's largest area, else of its compartment's.
std::string TLesniPlosnyPrvek::sltNeboSouhrn()
{
    std::string slt = GetSLT();
    if (!slt.empty()) return slt;
    TPorost* por = OwnerPorost();
    if (por == nullptr) return {};
    slt = por->SLTDlePlochy();
    if (!slt.empty()) return slt;
    TOddeleni* odd = oddeleniPorostu(por);
    return odd != nullptr ? odd->SLTDlePlochy() : std::string();
}
std::string TBezlesi::GetSLT_BZL() { return sltNeboSouhrn(); }
void TBezlesi::SetSLT_BZL(const std::string& value) { SetSLT(value); }
std::string TBezlesi::GetSLT_XML() { return sltNeboSouhrn(); }
void TBezlesi::SetSLT_XML(const std::string& value) { SetSLT(value); }
std::string TJinyPozemek::GetSLT_XML() { return sltNeboSouhrn(); }
void TJinyPozemek::SetSLT_XML(const std::string& value) { SetSLT(value); }

int32_t TLesniPlosnyPrvek::GetLVS_XML()
{
    if (LVS != 0) return LVS;
    TPorost* por = OwnerPorost();
    if (por == nullptr) return 0;
    const int32_t lvs = por->LVSDlePlochy();
    if (lvs != 0) return lvs;
    TOddeleni* odd = oddeleniPorostu(por);
    return odd != nullptr ? odd->LVSDlePlochy() : 0;
}

std::string TLesniPlosnyPrvek::GetPLT_XML()
{
    if (PLT == "***") return "0";
    return mat1::RemoveBlanks(PLT).empty() ? std::string() : PLT;
}

}  // namespace lhp
