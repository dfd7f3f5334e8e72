#pragma once
// The management sets as the rows of the RUR folder's table TAB_HS.
namespace lhp::codelists {

class TCiselNebix;
class tciselnik;

namespace URur {

// Adds the columns SEST_DTO and PovTezPod80 when TAB_HS lacks them, then replaces all its rows by one per
// management set of the code lists in one write batch: a failure leaves the previous rows and reaches the caller.
// A nil management-set list leaves TAB_HS untouched; a manager without its TAB_HS table is an error. The
// manager's table is open after.
void WriteTabHS(const TCiselNebix& lists, tciselnik& manager);

} // namespace URur
} // namespace lhp::codelists
