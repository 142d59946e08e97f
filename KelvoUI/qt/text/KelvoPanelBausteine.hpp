// Controls of the text panels and the context text row, each bound to one field of a value record:
// it shows the field, writes an edit as the whole record with that one field replaced, and follows
// every later write to the binding.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <QString>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/text/KelvoPanelMenue.hpp"
#include "KelvoUI/qt/text/KelvoSymbolSchalter.hpp"
#include "KelvoUI/qt/text/KelvoWertBindung.hpp"

namespace kelvo::ui::KelvoPanelBausteine {

inline QString text(const std::string& key) {
    return QString::fromStdString(L10n::resolve(key));
}

// Settings of a number field in plain points with the suffix "pt".
inline KelvoNumberField::Einstellungen punktFeld(KelvoBereich bereich, double schritt,
                                                 std::vector<double> vorgaben) {
    return {std::nullopt, QStringLiteral("pt"), bereich, 1, {}, std::nullopt, schritt, std::move(vorgaben)};
}

inline KelvoCompactField::Einstellungen kompakt(std::optional<QString> suffix,
                                                std::optional<KelvoBereich> bereich, double schritt,
                                                std::vector<double> vorgaben = {}) {
    return {std::nullopt, std::move(suffix), bereich, schritt, std::move(vorgaben), {}};
}

// A row of height 20, spacing 4, vertically centred; a null entry is a flexible space.
QWidget* reihe(std::initializer_list<QWidget*> teile);
QWidget* reihe(const std::vector<QWidget*>& teile);

template <typename T>
KelvoNumberField* zahlFeld(KelvoWertBindung<T>& b, double T::*feld, KelvoNumberField::Einstellungen e,
                           const std::string& key) {
    e.accessibilityLabel = text(key);
    auto* f = new KelvoNumberField(b.wert().*feld, std::move(e));
    f->setObjectName(QString::fromStdString(key));
    QObject::connect(f, &KelvoNumberField::pointsChanged, f, [&b, feld](double v) { b.setzeFeld(feld, v); });
    b.beobachte(f, [&b, feld, f] { f->setPoints(b.wert().*feld); });
    return f;
}

template <typename T>
KelvoCompactField* kompaktFeld(KelvoWertBindung<T>& b, double T::*feld, const std::string& key,
                               const KelvoFieldSymbol& symbol, KelvoCompactField::Einstellungen e) {
    auto* f = new KelvoCompactField(text(key), symbol, b.wert().*feld, std::move(e));
    f->setObjectName(QString::fromStdString(key));
    QObject::connect(f->feld(), &KelvoNumberField::pointsChanged, f,
                     [&b, feld](double v) { b.setzeFeld(feld, v); });
    b.beobachte(f, [&b, feld, f] { f->feld()->setPoints(b.wert().*feld); });
    return f;
}

template <typename T>
KelvoPanelMenue* menue(KelvoWertBindung<T>& b, std::string T::*feld, const std::string& key,
                       std::vector<KelvoPanelOption> optionen) {
    auto* m = new KelvoPanelMenue(
        text(key), [&b, feld] { return b.wert().*feld; },
        [&b, feld](const std::string& id) { b.setzeFeld(feld, id); }, std::move(optionen));
    m->setObjectName(QString::fromStdString(key));
    b.beobachte(m, [m] { m->auffrischen(); });
    return m;
}

template <typename T>
KelvoSymbolSchalter* schalter(KelvoWertBindung<T>& b, bool T::*feld, const std::string& key,
                              KelvoSymbolSchalter::Inhalt inhalt) {
    auto* s = new KelvoSymbolSchalter(
        text(key), [&b, feld] { return b.wert().*feld; }, [&b, feld](bool an) { b.setzeFeld(feld, an); },
        std::move(inhalt));
    s->setObjectName(QString::fromStdString(key));
    b.beobachte(s, [s] { s->auffrischen(); });
    return s;
}

// A swatch without title or palette; `key` gives its tooltip and accessible name.
template <typename T>
KelvoColorWell* farbe(KelvoWertBindung<T>& b, DesignTokens::KelvoColor T::*feld, bool mitAlpha,
                      const std::string& key, int breite) {
    auto* farbBindung =
        new KelvoFarbBindung([&b, feld] { return b.wert().*feld; },
                             [&b, feld](const DesignTokens::KelvoColor& c) { b.setzeFeld(feld, c); });
    auto* w = new KelvoColorWell(QString(), farbBindung, mitAlpha, {});
    farbBindung->setParent(w);
    w->setObjectName(QString::fromStdString(key));
    w->setFixedWidth(breite);
    w->setAccessibleName(text(key));
    kelvoTooltip(w, text(key));
    b.beobachte(w, [farbBindung] { farbBindung->melde(); });
    return w;
}

} // namespace kelvo::ui::KelvoPanelBausteine
