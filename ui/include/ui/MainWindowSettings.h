#pragma once
// The main window's working switches of kel.ini [DATABASE], the user's entry in the sharing file and the last
// position kept in RUR.INI.
#include <chrono>
#include <functional>
#include <string>

#include "platform/clock.h"

namespace lhp {

class IniFile;

struct MainWindowSwitches {
    // UkladatNaDiskPo as read, and which of its five choices it selected (exactly one of them, compared exactly).
    std::string UkladatNaDiskPoPrecteno = "Oddeleni";
    bool PoOddeleni = false, PoDilci = false, PoPorostu = false, PoSkupine = false, JenTlacit = false;
    // The window's area-load depth: 0 compartment, 1 sub-compartment, 2 stand, 3 stand group.
    int HloubkaNacitaniPloch = 0;
    bool PtatSeNaUkladani = true;
    bool ZablokovatZmenyVPHS = false;
    bool nesklepStOzn = false;
    bool nesklepOchrPrir = false;
    std::string kontrolovatSdileni = "NE";  // blanks removed, upper-cased
    std::string JmenoProSdileni = "Neuvedeno";

    bool KontrolaSdileni() const { return kontrolovatSdileni == "ANO"; }
    // The selected choice, or the value read when none is selected.
    std::string UkladatNaDiskPo() const;

    // The switches of the computations (UkladatMZD999, DoplnujTextyZKategPor) are the model's own: read into and
    // written from forest::switches(), so that what the window and the header dialog change is what computes.
    void read(const IniFile& kel);
    // Writes back what the close writes (not the two sharing keys).
    void write(IniFile& kel) const;
};

// "Čas přihlášení: d.m.yyyy   h:m:s    Uzivatel: <user>", numbers without leading zeros.
std::string sharingEntry(DateTime when, const std::string& user);

// The sharing check of a data folder's "Sdileni.ini", under the data set's folder lock so that two users who start
// together cannot both pass: the entry is read and, when it is "NENI", the user's entry written in one hold. Another
// user's entry releases the lock while `prihlasitPresto` asks (given the entry read); an accepted question retakes
// the lock to write. False when the user declines (nothing written). A lock that stays taken or a folder that
// cannot be locked raises the lock's TableError.
bool prihlasDoSdileni(const std::string& dataFolder, const std::string& user,
                      const std::function<bool(const std::string& entry)>& prihlasitPresto,
                      std::chrono::milliseconds wait = std::chrono::seconds(10));

struct LastPosition {
    std::string Oddeleni = "0";
    std::string Dilec;
    std::string Porost;
    std::string Skupina;

    // The section named by the data folder in the RUR folder's RUR.INI.
    static LastPosition read(const std::string& rurFolder, const std::string& dataFolder);
    void write(const std::string& rurFolder, const std::string& dataFolder) const;
};

} // namespace lhp
