#include "KelvoCADAppLib/editor/CADBearbeitenMenueInhalt.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/editor/CADMenueKuerzel.hpp"
#include "KelvoCADAppLib/state/CADAppState.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/TastenZiel.hpp"
#include "KelvoUI/qt/keymaps/Keymap.hpp"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <type_traits>

namespace kelvo::app {

namespace {

using C = ui::Keymap::CommonActions;

QAction* eintrag(const char* schluessel, const char* name, QObject* besitzer) {
    auto* a = new QAction(werkzeugText(schluessel), besitzer);
    a->setObjectName(QString::fromLatin1(name));
    // Read aloud as labelled, also where a shortcut text follows the label.
    a->setToolTip(a->text());
    return a;
}

template <typename Text> void textAktion(Text& feld, CADBearbeitenMenueInhalt::Textaktion aktion) {
    using T = CADBearbeitenMenueInhalt::Textaktion;
    switch (aktion) {
    case T::ausschneiden:
        feld.cut();
        return;
    case T::kopieren:
        feld.copy();
        return;
    case T::einfuegen:
        feld.paste();
        return;
    case T::alleWaehlen:
        feld.selectAll();
        return;
    case T::loeschen:
        if constexpr (std::is_same_v<Text, QLineEdit>) {
            feld.del();
        } else {
            QTextCursor cursor = feld.textCursor();
            if (cursor.hasSelection())
                cursor.removeSelectedText();
            else
                cursor.deleteChar();
            feld.setTextCursor(cursor);
        }
        return;
    }
}

} // namespace

CADBearbeitenMenueInhalt::CADBearbeitenMenueInhalt(CADAppState& ablage, ui::KeymapManager* keymap,
                                                   QWidget* fenster, std::function<bool()> textfeldAktiv,
                                                   QObject* parent)
    : QObject(parent)
    , ablage_(&ablage)
    , textfeldAktiv_(textfeldAktiv ? std::move(textfeldAktiv) : &CADBearbeitenMenueInhalt::textfeldHatFokus) {
    using T = Textaktion;
    using Controller = cad::CADWerkzeugController;

    ausschneiden_ = eintrag("menu.cut", "bearbeitenAusschneiden", this);
    CADMenueKuerzel::keymap(*ausschneiden_, C::cut().id(), keymap);
    connect(ausschneiden_, &QAction::triggered, this, [this] {
        ausfuehren(T::ausschneiden, [](Controller& c) {
            c.kopiereAuswahlInPuffer();
            c.loescheAuswahlMenge();
        });
    });

    kopieren_ = eintrag("cad.menu.bearbeiten.kopieren", "bearbeitenKopieren", this);
    CADMenueKuerzel::keymap(*kopieren_, C::copy().id(), keymap);
    connect(kopieren_, &QAction::triggered, this,
            [this] { ausfuehren(T::kopieren, [](Controller& c) { c.kopiereAuswahlInPuffer(); }); });

    einfuegen_ = eintrag("cad.menu.bearbeiten.einfuegen", "bearbeitenEinfuegen", this);
    CADMenueKuerzel::keymap(*einfuegen_, C::paste().id(), keymap);
    connect(einfuegen_, &QAction::triggered, this, [this] {
        ausfuehren(T::einfuegen, [](Controller& c) {
            // The grid step at the moment of pasting.
            const double r = c.rasterSchrittMm();
            c.fuegePufferEin({r, r});
        });
    });

    // Duplicating never asks the text field: it always means the drawing.
    duplizieren_ = eintrag("cad.menu.bearbeiten.duplizieren", "bearbeitenDuplizieren", this);
    CADMenueKuerzel::fest(*duplizieren_, "cadmenue.duplizieren",
                          ui::KeyboardShortcut("d", {ui::ModifierFlags::command}));
    connect(duplizieren_, &QAction::triggered, this, [this] {
        if (auto* c = controller()) {
            const double r = c->rasterSchrittMm();
            c->dupliziereAuswahlMenge({r, r});
        }
    });

    // No key, whatever the keymap binds: the canvas takes Delete and Backspace itself.
    loeschen_ = eintrag("cad.menu.bearbeiten.loeschen", "bearbeitenLoeschen", this);
    connect(loeschen_, &QAction::triggered, this,
            [this] { ausfuehren(T::loeschen, [](Controller& c) { c.loescheAuswahlMenge(); }); });

    alleWaehlen_ = eintrag("cad.menu.bearbeiten.alleWaehlen", "bearbeitenAlleWaehlen", this);
    CADMenueKuerzel::keymap(*alleWaehlen_, C::selectAll().id(), keymap);
    connect(alleWaehlen_, &QAction::triggered, this,
            [this] { ausfuehren(T::alleWaehlen, [](Controller& c) { c.waehleAlle(); }); });

    if (fenster)
        fenster->addActions({ausschneiden_, kopieren_, einfuegen_, duplizieren_, loeschen_, alleWaehlen_});
}

bool CADBearbeitenMenueInhalt::textfeldHatFokus() {
    return ui::TastenZiel::textFokus();
}

bool CADBearbeitenMenueInhalt::anTextfeld(Textaktion aktion) {
    QWidget* fokus = QApplication::focusWidget();
    if (!fokus) return false;
    // A spin box and an editable combo box edit through their line edit.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(fokus)) {
        if (auto* zeile = spin->findChild<QLineEdit*>()) fokus = zeile;
    } else if (auto* auswahl = qobject_cast<QComboBox*>(fokus); auswahl && auswahl->lineEdit()) {
        fokus = auswahl->lineEdit();
    }
    if (auto* zeile = qobject_cast<QLineEdit*>(fokus)) {
        textAktion(*zeile, aktion);
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(fokus)) {
        textAktion(*text, aktion);
        return true;
    }
    if (auto* text = qobject_cast<QPlainTextEdit*>(fokus)) {
        textAktion(*text, aktion);
        return true;
    }
    return false;
}

void CADBearbeitenMenueInhalt::fuelleBearbeitenMenue(QMenu& menue) {
    menue.addActions({ausschneiden_, kopieren_, einfuegen_, duplizieren_});
    menue.addSeparator();
    menue.addActions({loeschen_, alleWaehlen_});
}

cad::CADWerkzeugController* CADBearbeitenMenueInhalt::controller() const {
    if (!ablage_ || !ablage_->aktiv()) return nullptr;
    return ablage_->aktiv()->ablage().controller().get();
}

void CADBearbeitenMenueInhalt::ausfuehren(Textaktion text,
                                          const std::function<void(cad::CADWerkzeugController&)>& zeichnung) {
    // Decided when chosen: a text field that has the focus now takes the action.
    if (textfeldAktiv_()) {
        anTextfeld(text);
        return;
    }
    if (auto* c = controller()) zeichnung(*c);
}

} // namespace kelvo::app
