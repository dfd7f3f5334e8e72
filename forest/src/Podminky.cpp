// The per-pass condition cache and the evaluation of a condition on a flattened row.
#include "forest/Podminky.h"

#include "forest/LHCPrezCele.h"
#include "forest/LesniPrvky.h"
#include "framework/Conditions.h"

#include <stdexcept>

namespace lhp::forest {

// Holds one pass's parsed conditions and parse failures, both keyed by the condition text.
struct PruchodPodminek::Obsah {
    std::map<std::string, std::unique_ptr<TCondition>> podminky;
    std::map<std::string, std::exception_ptr> chyby;
};

namespace {
// The UI thread is the only one that computes.
PruchodPodminek::Obsah* aktualni = nullptr;
} // namespace

// Only the outermost pass creates the cache. Nested passes find one already current and share it,
// so a text is parsed at most once until the outermost pass ends.
PruchodPodminek::PruchodPodminek()
{
    if (aktualni == nullptr) {
        vlastni_ = std::make_unique<Obsah>();
        aktualni = vlastni_.get();
    }
}

PruchodPodminek::~PruchodPodminek()
{
    // Only the owning pass clears the current cache; nested passes leave it in place.
    if (vlastni_ && aktualni == vlastni_.get()) aktualni = nullptr;
}

TCondition* PruchodPodminek::podminka(const std::string& text)
{
    if (aktualni == nullptr) throw std::logic_error("condition outside a pass");
    // A text that failed before rethrows its stored exception instead of being parsed again.
    if (auto it = aktualni->chyby.find(text); it != aktualni->chyby.end()) std::rethrow_exception(it->second);
    if (auto it = aktualni->podminky.find(text); it != aktualni->podminky.end()) return it->second.get();
    try {
        // A failed parse is recorded before rethrowing, so later calls in the same pass fail the
        // same way.
        auto p = U_Podmin::CreateCondition(text);
        TCondition* raw = p.get();
        aktualni->podminky.emplace(text, std::move(p));
        return raw;
    } catch (...) {
        aktualni->chyby.emplace(text, std::current_exception());
        throw;
    }
}

bool platiNaPrvku(const std::string& text, TObecnyLesniPrvek* prvek)
{
    PruchodPodminek pruchod;
    // The returned pointer lives in the current cache, which stays alive at least as long as the
    // local pass.
    TCondition* podminka = PruchodPodminek::podminka(text);
    return U_Podmin::ConditionHolds(prvek, podminka);
}

bool platiNaRadkuCelku(const std::string& text, TLHC* lhc)
{
    PruchodPodminek pruchod;
    TCondition* podminka = PruchodPodminek::podminka(text);
    // The condition is parsed before the null check, so a bad text still throws even without a
    // row.
    if (lhc == nullptr) return false;
    TLHCPrezCele radek(lhc);
    return U_Podmin::ConditionHolds(&radek, podminka);
}

} // namespace lhp::forest
