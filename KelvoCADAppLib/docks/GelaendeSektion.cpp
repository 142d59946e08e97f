#include "KelvoCADAppLib/docks/GelaendeSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace kelvo::app {

GelaendeBlatt::GelaendeBlatt(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockBlatt(controller, "ux29.cad.gelaende.hinzufuegen", parent) {
    auto* spalte = this->spalte();
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(werkzeugText("ux29.cad.gelaende.name"));
    name_->setAccessibleName(name_->placeholderText());
    spalte->addWidget(name_);
    // A labelled number field; every change checks whether saving is possible.
    const auto zahl = [this](const QString& titel, double wert, QHBoxLayout* zeile) {
        ui::KelvoNumberField::Einstellungen e(std::nullopt, std::nullopt, std::nullopt, 1, {}, std::nullopt,
                                              std::nullopt, {});
        e.accessibilityLabel = titel;
        auto* f = new ui::KelvoNumberField(wert, std::move(e), this);
        connect(f, &ui::KelvoNumberField::pointsChanged, this, &GelaendeBlatt::pruefen);
        zeile->addWidget(new QLabel(titel, this));
        zeile->addWidget(f);
        return f;
    };
    auto* lage = new QHBoxLayout;
    x_ = zahl(QStringLiteral("X (mm)"), 0, lage);
    y_ = zahl(QStringLiteral("Y (mm)"), 0, lage);
    spalte->addLayout(lage);
    auto* masse = new QHBoxLayout;
    breite_ = zahl(werkzeugText("ux29.cad.gaube.breite"), 10000, masse);
    tiefe_ = zahl(werkzeugText("ux29.cad.gaube.tiefe"), 10000, masse);
    spalte->addLayout(masse);
    spalte->addWidget(DockListenSektion::klein(werkzeugText("ux29.cad.gelaende.hoehen"), this));
    auto* hoehen = new QHBoxLayout;
    for (std::size_t i = 0; i < hoehen_.size(); ++i)
        hoehen_[i] = zahl(QString::number(i + 1), 0, hoehen);
    spalte->addLayout(hoehen);
    knoepfeAnfuegen("ux29.cad.gelaende.speichern");
    connect(name_, &QLineEdit::textChanged, this, &GelaendeBlatt::pruefen);
}

void GelaendeBlatt::pruefen() {
    speichern()->setEnabled(!DockListenSektion::leerOhneRand(name_->text()) && breite_->points() > 0 &&
                            tiefe_->points() > 0);
}

void GelaendeBlatt::sichern() {
    std::vector<double> eckHoehen;
    for (const auto* h : hoehen_)
        eckHoehen.push_back(h->points());
    controller_.gelaendeRechteckAnlegen(name_->text().toStdString(), x_->points(), y_->points(),
                                        breite_->points(), tiefe_->points(), eckHoehen);
}

GelaendeSektion::GelaendeSektion(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockListenSektionMitBlatt(controller, "ux29.cad.gelaende.leer", "ux29.cad.gelaende.hinzufuegen",
                                parent) {
    beobachten();
}

void GelaendeSektion::aktualisieren() {
    const auto& liste = controller_.dokument().gelaende;
    if (!neuAufbauen(liste)) return;
    auto* c = &controller_;
    for (const auto& g : *liste) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("gelaende"));
        auto* z = new QHBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        z->addWidget(zeilenName(g.name, QStringLiteral("name"), zeile), 1);
        auto* anzahl = klein(QString::number(g.punkte.size()) + QStringLiteral(" \u00B7"), zeile);
        anzahl->setObjectName(QStringLiteral("punkte"));
        anzahl->setWordWrap(false);
        z->addWidget(anzahl);
        const UUID id = g.id;
        z->addWidget(loeschenKnopf(zeile, [c, id] { c->gelaendeEntfernen(id); }));
        zeileAnfuegen(zeile);
    }
}

} // namespace kelvo::app
