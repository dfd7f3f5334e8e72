#pragma once
// The management sets as the rows of the RUR folder's table TAB_HS.
namespace lhp::codelists {

class TCisHsMN;
class tciselnik;

namespace URur {

// Adds the columns SEST_DTO and PovTezPod80 when TAB_HS lacks them, then replaces all its rows by one per
// management set in one write batch: a failure leaves the previous rows and reaches the caller. A nil list
// leaves TAB_HS untouched; a manager without its TAB_HS table is an error. The manager's table is open after.
void WriteTabHS(const TCisHsMN* sets, tciselnik& manager);

} // namespace URur
} // namespace lhp::codelists
