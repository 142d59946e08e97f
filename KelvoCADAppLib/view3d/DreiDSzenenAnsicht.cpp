#include "KelvoCADAppLib/view3d/DreiDSzenenAnsicht.hpp"

#include "KelvoCAD/scene/CADSceneBild.hpp"
#include "KelvoFoundation/FreigabeNebenher.hpp"

#include <atomic>

namespace kelvo::app {

namespace {
std::atomic<std::uint64_t> letzteSzenenNummer{0};

// Whether the tree holds more than `grenze` nodes, without walking all of a big one.
bool mehrKnotenAls(const cad::CADSzenenKnoten& k, std::size_t& grenze) {
    for (const auto& kind : k.kinder) {
        if (grenze == 0 || --grenze == 0 || mehrKnotenAls(kind, grenze)) return true;
    }
    return false;
}
} // namespace

void DreiDSzenenAnsicht::szeneSetzen(cad::CADSzene szene) {
    // The scene replaced goes on a thread of its own when it is big: freeing a hundred thousand
    // nodes held input on the main thread.
    std::size_t grenze = 20000;
    if (szene_ && mehrKnotenAls(szene_->wurzel, grenze)) freigebenNebenher(std::move(*szene_));
    szene_ = std::move(szene);
    ++stand_;
    szenenNummer_ = ++letzteSzenenNummer;
    fokusKamera_.reset();
    blickpunkt_ = Blickpunkt::szenenKamera;
    kameraBewegt_ = false;
    eingepasstFuer_ = {0, 0};
    if (layoutAngefordert) layoutAngefordert();
}

const cad::CADSzenenKamera* DreiDSzenenAnsicht::blickKamera() const {
    if (!szene_) return nullptr;
    switch (blickpunkt_) {
    case Blickpunkt::szenenKamera:
        return &szene_->kamera;
    case Blickpunkt::fokusKamera:
        return fokusKamera_ ? &*fokusKamera_ : nullptr;
    case Blickpunkt::keiner:
        break;
    }
    return nullptr;
}

cad::CADSzenenKamera* DreiDSzenenAnsicht::blickKamera() {
    ++stand_;
    return const_cast<cad::CADSzenenKamera*>(static_cast<const DreiDSzenenAnsicht*>(this)->blickKamera());
}

void DreiDSzenenAnsicht::fokusSetzen(const cad::CADSzenenKamera& kamera) {
    if (!szene_) return;
    fokusKamera_ = kamera;
    ++stand_;
    blickpunkt_ = Blickpunkt::fokusKamera;
}

bool DreiDSzenenAnsicht::einpassen(double breite, double hoehe) {
    if (kameraBewegt_) return false;
    if (!(breite > 10 && hoehe > 10)) return false;
    if (eingepasstFuer_ == std::pair{breite, hoehe}) return false;
    // Only the scene's own camera is fitted, never the focus camera.
    if (!szene_ || blickpunkt_ != Blickpunkt::szenenKamera) return false;
    eingepasstFuer_ = {breite, hoehe};
    ++stand_;
    cad::CADSceneBild::kameraEinpassen(szene_->kamera, *szene_, cad::CADSceneBild::Kamera::iso,
                                       breite / hoehe);
    return true;
}

} // namespace kelvo::app
