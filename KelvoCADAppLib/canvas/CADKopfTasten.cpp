#include "KelvoCADAppLib/canvas/CADKopfTasten.hpp"

#include "KelvoCADAppLib/canvas/CADKontextOptionen.hpp"
#include "KelvoCADAppLib/canvas/ZeichenPalette.hpp"
#include "KelvoCADAppLib/canvas/ZeichenSchritt.hpp"
#include "KelvoCADAppLib/canvas/ZeichenflaecheView.hpp"
#include "KelvoUI/qt/controls/TastenZiel.hpp"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

namespace kelvo::app {

CADKopfTasten::CADKopfTasten(ZeichenflaecheView& canvas)
    : QObject(&canvas)
    , canvas_(canvas) {}

CADKopfTasten::~CADKopfTasten() {
    entfernen();
}

void CADKopfTasten::installieren() {
    if (!qApp) return;
    if (installiert_) qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
    installiert_ = true;
}

void CADKopfTasten::entfernen() {
    if (installiert_ && qApp) qApp->removeEventFilter(this);
    installiert_ = false;
}

std::function<void()> CADKopfTasten::tastenAktion(const QKeyEvent& taste) const {
    const Qt::KeyboardModifiers m = taste.modifiers() & ~Qt::KeypadModifier;
    ZeichenZustand& z = canvas_.zeichenZustand();
    // The slash alone; Shift is allowed because several layouts need it to type the slash.
    if (taste.text() == QStringLiteral("/") &&
        !(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        if (ui::TastenZiel::textFokus() || (zeichenGehenVor && zeichenGehenVor())) return {};
        return [this] { canvas_.paletteOeffnen(); };
    }
    if (taste.key() != Qt::Key_Escape || m != Qt::ControlModifier) return {};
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
    return {};
}

bool CADKopfTasten::eventFilter(QObject* empfaenger, QEvent* e) {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    if (!ui::TastenZiel::imFensterVon(canvas_, empfaenger)) return false;
    auto* taste = static_cast<QKeyEvent*>(e);
    const auto aktion = tastenAktion(*taste);
    if (!aktion) return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // Claimed before the window's shortcuts are tried; the press itself follows.
        taste->accept();
        return true;
    }
    aktion();
    if (geaendert) geaendert();
    return true;
}

} // namespace kelvo::app
