/*
 * Turns a few key chords into canvas commands, with deciding kept apart from doing. tastenAktion
 * only reads the canvas state and returns a closure or an empty function; eventFilter passes that
 * result to tasteNehmen together with the event. The order of the tests in tastenAktion is the
 * priority: slash, open value entry, palette, arc, mirror, measure field.
 */
#include "KelvoCADAppLib/canvas/CADKopfTasten.hpp"

#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"
#include "KelvoCADAppLib/canvas/CADTippEingabe.hpp"
#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"
#include "KelvoCADAppLib/canvas/ZeichenSchritt.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/qt/controls/TastenZiel.hpp"

#include <QKeyEvent>

#include <algorithm>

namespace kelvo::app {

CADKopfTasten::CADKopfTasten(ZeichenflaecheView& canvas)
    : CADAnwendungsFilter(&canvas)
    , canvas_(canvas) {}

std::function<void()> CADKopfTasten::tastenAktion(const QKeyEvent& taste) const {
    // Keypad keys carry KeypadModifier, so without the mask Ctrl with the keypad's Enter would
    // fail the exact comparison with ControlModifier below.
    const Qt::KeyboardModifiers m = taste.modifiers() & ~Qt::KeypadModifier;
    ZeichenZustand& z = canvas_.zeichenZustand();
    // The slash alone; Shift is allowed because several layouts need it to type the slash.
    if (taste.text() == QStringLiteral("/") &&
        !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (ui::TastenZiel::textFokus() || (zeichenGehenVor && zeichenGehenVor())) return {};
        return [this] { canvas_.paletteOeffnen(); };
    }
    // An exact match: Ctrl+Shift+Escape, for example, passes.
    if (m != Qt::ControlModifier) return {};
    // An open value entry's confirm and cancel keys hold in the whole window, not only in its field.
    const bool bestaetigen = taste.key() == Qt::Key_Return || taste.key() == Qt::Key_Enter;
    if (bestaetigen || taste.key() == Qt::Key_Escape) {
        CADTippEingabe* eingabe = z.griffTippen           ? canvas_.griffEingabe()
                                  : z.kalibrierungEingabe ? canvas_.kalibrierungsEingabe()
                                                          : nullptr;
        // An open palette outranks the value entry, so Ctrl+Escape goes on to close the palette.
        // An entry without a callback also falls through to the later tests.
        if (eingabe && !z.paletteOffen) {
            const auto& aktion = bestaetigen ? eingabe->bestaetigt : eingabe->abgebrochen;
            if (aktion) return aktion;
        }
    }
    if (taste.key() != Qt::Key_Escape) return {};
    if (z.paletteOffen) {
        return [this] { canvas_.paletteSchliessen(); };
    }
    const auto& optionen = ZeichenSchritt::eintrag(canvas_.controller(), z).optionen;
    const auto bietet = [&](cad::CADKontextOption o) {
        return std::ranges::find(optionen, o) != optionen.end();
    };
    if (bietet(cad::CADKontextOption::bogenAbbrechen))
        return [this] { CADKontextOptionen::bogenAbbrechen(canvas_.controller(), canvas_.zeichenZustand()); };
    if (bietet(cad::CADKontextOption::spiegelnAbbrechen))
        return
            [this] { CADKontextOptionen::spiegelnAbbrechen(canvas_.controller(), canvas_.zeichenZustand()); };
    // The measure field's cancel key holds while the field shows, wherever the keyboard is.
    if (canvas_.massFeld().aktiv()) return [this] { canvas_.massFeld().abbrechen(); };
    return {};
}

bool CADKopfTasten::eventFilter(QObject* empfaenger, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    // The type test above must come first: the cast below holds only for these two event types.
    if (!ui::TastenZiel::imFensterVon(canvas_, empfaenger)) return false;
    return tasteNehmen(*e, tastenAktion(*static_cast<QKeyEvent*>(e)));
}

} // namespace kelvo::app
