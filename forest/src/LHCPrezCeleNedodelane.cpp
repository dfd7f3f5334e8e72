// Commands and checks of the flattened row whose behaviour belongs to later work: a command does nothing, a check
// answers 0; both need the row's unit first. forest/tests/pending_bodies.txt lists them.
#include "forest/LHCPrezCele.h"

namespace lhp {

// Each of these setters discards its argument; the void cast keeps the parameter from drawing an
// unused warning. Each only calls lhc(), so on a row without a unit it throws EFrameworkError.
// With a unit, it returns without changing anything.
void TLHCPrezCele::SetDoplnKategorii(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnZvlSt(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_PSK(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_BZL(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_JP(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_OST(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnOchrPrirDleKategPor_DoPorostu(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_PSK(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_BZL(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_JP(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetDoplnPoznamkuDleKategPor_OST(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetUpravPlochyZalesneni(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetUpravProcentaZalesneni(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetZeptejZrusZasahy(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetZrusZalesneni(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetOzviSeNaBON_AvPoradku(bool value) { (void)value; lhc(); }
// Runs the same unit check, then answers 0 for every row that has a unit.
int32_t TLHCPrezCele::GetBON_AvPoradku() { lhc(); return 0; }
void TLHCPrezCele::SetSpoctiPLT_PSK(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetSpoctiPLT_BZL(bool value) { (void)value; lhc(); }
void TLHCPrezCele::SetSpoctiCIL_HS_PSK(bool value) { (void)value; lhc(); }

} // namespace lhp
