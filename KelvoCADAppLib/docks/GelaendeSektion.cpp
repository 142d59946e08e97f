#include "KelvoCADAppLib/docks/GelaendeSektion.hpp"

#include "KelvoUI/core/DesignTokens.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoCAD/model/CADGelaende.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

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
    : QDialog(parent)
    , controller_(controller) {
    setWindowModality(Qt::WindowModal);
    setMinimumWidth(420);
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(9);
    auto* kopf = new QLabel(werkzeugText("ux29.cad.gelaende.hinzufuegen"), this);
    kopf->setFont(ui::kelvoFont(ui::DesignTokens::Typography::headline));
    spalte->addWidget(kopf);
    name_ = new QLineEdit(this);
    name_->setPlaceholderText(werkzeugText("ux29.cad.gelaende.name"));
    name_->setAccessibleName(name_->placeholderText());
    spalte->addWidget(name_);
    // A labelled number field; every change checks whether saving is possible.
    const auto zahl = [this](const QString& titel, double wert, QHBoxLayout* zeile) {
        ui::KelvoNumberField::Einstellungen e;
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
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(werkzeugText("common.cancel"), this);
    abbrechen->setAutoDefault(false);
    speichern_ = new QPushButton(werkzeugText("ux29.cad.gelaende.speichern"), this);
    speichern_->setDefault(true);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern_);
    spalte->addLayout(knoepfe);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(speichern_, &QPushButton::clicked, this, &GelaendeBlatt::sichern);
    connect(name_, &QLineEdit::textChanged, this, &GelaendeBlatt::pruefen);
    pruefen();
}

void GelaendeBlatt::pruefen() {
    speichern_->setEnabled(!DockListenSektion::leerOhneRand(name_->text()) && breite_->points() > 0 &&
                           tiefe_->points() > 0);
}

void GelaendeBlatt::sichern() {
    pruefen();
    if (!speichern_->isEnabled()) return;
    std::vector<double> eckHoehen;
    for (const auto* h : hoehen_)
        eckHoehen.push_back(h->points());
    controller_.gelaendeRechteckAnlegen(name_->text().toStdString(), x_->points(), y_->points(),
                                        breite_->points(), tiefe_->points(), eckHoehen);
    accept();
}

GelaendeSektion::GelaendeSektion(cad::CADWerkzeugController& controller, QWidget* parent)
    : DockListenSektion(controller, "ux29.cad.gelaende.leer", "ux29.cad.gelaende.hinzufuegen", parent) {
    connect(hinzufuegen(), &QPushButton::clicked, this, &GelaendeSektion::blattOeffnen);
    beobachten();
}

void GelaendeSektion::blattOeffnen() {
    if (blatt_) return;
    blatt_ = new GelaendeBlatt(controller_, this);
    blatt_->setAttribute(Qt::WA_DeleteOnClose);
    blatt_->open();
}

void GelaendeSektion::aktualisieren() {
    const auto& liste = controller_.dokument().gelaende;
    const bool leer = !liste || liste->empty();
    leeren(leer);
    if (leer) return;
    auto* c = &controller_;
    for (const auto& g : *liste) {
        auto* zeile = new QWidget(this);
        zeile->setObjectName(QStringLiteral("gelaende"));
        auto* z = new QHBoxLayout(zeile);
        z->setContentsMargins(0, 0, 0, 0);
        auto* name = new QLabel(QString::fromStdString(g.name), zeile);
        name->setObjectName(QStringLiteral("name"));
        name->setWordWrap(true);
        z->addWidget(name, 1);
        auto* anzahl = klein(QString::number(g.punkte.size()) + QStringLiteral(" \u00B7"), zeile);
        anzahl->setObjectName(QStringLiteral("punkte"));
        anzahl->setWordWrap(false);
        z->addWidget(anzahl);
        auto* loeschen = new QPushButton(werkzeugText("ux29.cad.anbau.loeschen"), zeile);
        loeschen->setObjectName(QStringLiteral("loeschen"));
        const UUID id = g.id;
        connect(loeschen, &QPushButton::clicked, this, [c, id] { c->gelaendeEntfernen(id); });
        z->addWidget(loeschen);
        zeileAnfuegen(zeile);
    }
}

} // namespace kelvo::app
