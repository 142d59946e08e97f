#include "KelvoCADAppLib/docks/CADZweckWahl.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMetaObject>

#include <array>

namespace kelvo::app {

namespace {
constexpr std::array<cad::CADZweck, 3> alleZwecke{cad::CADZweck::grundriss, cad::CADZweck::visualisierung,
                                                  cad::CADZweck::druckobjekt};
}

CADZweckWahl::CADZweckWahl(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , auswahl_(new QComboBox(this)) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(auswahl_);
    // Named by its title: Qt would name a pop-up menu by the purpose it shows.
    ui::KelvoTitelZugang::einrichten(auswahl_, werkzeugText("cad.zweck.titel"));
    auswahl_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const auto z : alleZwecke)
        auswahl_->addItem(werkzeugText(cad::CADZweckWerte::l10nKey(z)), static_cast<int>(z));
    aktualisieren();
    // Only the user's choice writes; showing the document's purpose never does.
    connect(auswahl_, &QComboBox::activated, this,
            [this](int index) { waehle(alleZwecke.at(static_cast<std::size_t>(index))); });
    // The controller announces before it changes, so the picker reads after the change.
    abo_ = controller_.beobachteAenderungen([this](const std::uint64_t&) {
        QMetaObject::invokeMethod(this, &CADZweckWahl::aktualisieren, Qt::QueuedConnection);
    });
}

void CADZweckWahl::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    auswahl_->setAccessibleName(werkzeugText("cad.zweck.titel"));
    for (int i = 0; i < auswahl_->count(); ++i)
        auswahl_->setItemText(
            i, werkzeugText(cad::CADZweckWerte::l10nKey(alleZwecke.at(static_cast<std::size_t>(i)))));
}

cad::CADZweck CADZweckWahl::gezeigt() const {
    return alleZwecke.at(static_cast<std::size_t>(auswahl_->currentIndex()));
}

void CADZweckWahl::aktualisieren() {
    const auto zweck = controller_.dokument().zweck.value_or(cad::CADZweck::grundriss);
    auswahl_->setCurrentIndex(auswahl_->findData(static_cast<int>(zweck)));
}

void CADZweckWahl::waehle(cad::CADZweck zweck) {
    // Decided for this program: picking the purpose already shown is no edit, so it leaves no undo
    // step, though the controller would store it again and take one.
    if (zweck != controller_.dokument().zweck.value_or(cad::CADZweck::grundriss))
        controller_.zweckSetzen(zweck);
    aktualisieren();
}

} // namespace kelvo::app
