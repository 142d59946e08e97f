/*
 * Assembles plain Qt layouts without margins and with fixed row spacing. Widgets made here start
 * without a parent, so each belongs to the caller until a layout or section takes it.
 */
#include "KelvoCADAppLib/inspectors/InspektorAufbau.hpp"

#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kelvo::app::InspektorAufbau {

Rahmen rahmen(QWidget* inspektor) {
    auto* aussen = new QVBoxLayout(inspektor);
    aussen->setContentsMargins(0, 0, 0, 0);
    aussen->setSpacing(0);
    // Without a parent and not in `aussen` yet: the caller still has to place it, usually inside a
    // section.
    auto* inhalt = new QWidget;
    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    return {aussen, inhalt, spalte};
}

QWidget* spalte(std::initializer_list<QWidget*> zeilen) {
    // The explicit span selects the other overload; passing `zeilen` itself would call this
    // function again without end.
    return spalte(std::span<QWidget* const>(zeilen.begin(), zeilen.size()));
}

QWidget* spalte(std::span<QWidget* const> zeilen) {
    auto* inhalt = new QWidget;
    auto* stapel = new QVBoxLayout(inhalt);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(6);
    for (QWidget* z : zeilen)
        if (z) stapel->addWidget(z);
    return inhalt;
}

ui::InspectorSection* abschnitt(const QString& titel, QWidget* inhalt) {
    return new ui::InspectorSection(titel, true, "", nullptr, inhalt);
}

QPushButton* knopf(const char* schluessel) {
    auto* k = new QPushButton(inspektorText(schluessel));
    k->setObjectName(QString::fromLatin1(schluessel));
    return k;
}

} // namespace kelvo::app::InspektorAufbau
