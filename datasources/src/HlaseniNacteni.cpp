/*
 * Collects messages raised while data loads and shows them together once the outermost load scope
 * ends. SouhrnHlaseniNacteni objects can nest: each one raises a depth counter held in one shared
 * static record. While that depth is nonzero, hlasPriNacteni queues its text; at depth zero it
 * shows the text at once.
 */
#include "datasources/HlaseniNacteni.h"

#include "platform/cz.h"
#include "platform/notifier.h"

#include <utility>
#include <vector>

namespace lhp::datasources {

using namespace lhp::literals;

namespace {

struct Souhrn {
    int hloubka = 0;
    std::vector<std::string> hlaseni;
    std::function<void(const std::string&)> protokol;
};

// Every caller works on this one function-local static, so depth, queue and sink are shared by all
// load scopes.
Souhrn& souhrn()
{
    static Souhrn s;
    return s;
}

void predej(std::vector<std::string> hlaseni)
{
    if (hlaseni.empty()) return;
    // A single queued message is shown as is, with no header and without going through the sink.
    if (hlaseni.size() == 1) {
        notifier().showMessage(MessageKind::Information, hlaseni.front());
        return;
    }
    const std::string hlavicka =
        std::string("Při načítání dat se vyskytlo hlášení: "_cz) + std::to_string(hlaseni.size()) + ".";
    if (const auto& protokol = souhrn().protokol) {
        protokol(hlavicka);
        for (const std::string& h : hlaseni) protokol("  " + h);
        return;
    }
    std::string text = hlavicka;
    for (const std::string& h : hlaseni) text += "\n" + h;
    notifier().showMessage(MessageKind::Information, text);
}

} // namespace

void hlasPriNacteni(const std::string& text)
{
    Souhrn& s = souhrn();
    if (s.hloubka == 0) {
        notifier().showMessage(MessageKind::Information, text);
        return;
    }
    s.hlaseni.push_back(text);
}

SouhrnHlaseniNacteni::SouhrnHlaseniNacteni() { ++souhrn().hloubka; }

SouhrnHlaseniNacteni::~SouhrnHlaseniNacteni()
{
    Souhrn& s = souhrn();
    // Only the destructor that brings the depth back to zero hands the queue on. std::exchange
    // empties the queue first, so messages queued after this start a fresh batch.
    if (--s.hloubka > 0) return;
    // A sink or message box that raises must not escape a destructor: what could not be handed on is dropped.
    try {
        predej(std::exchange(s.hlaseni, {}));
    } catch (...) {
    }
}

void setProtokolNacteni(std::function<void(const std::string&)> sink) { souhrn().protokol = std::move(sink); }

} // namespace lhp::datasources
