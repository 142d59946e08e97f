#include "KelvoCADAppLib/inspectors/WandtypSektion.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADWandGeometrie.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"

#include <QComboBox>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace kelvo::app {

namespace {

std::vector<cad::CADWandTyp> typen(const cad::CADDocument& d) {
    return d.wandtypen ? d.wandtypen->flach() : std::vector<cad::CADWandTyp>{};
}

QPushButton* knopf(const char* schluessel, QWidget* parent) {
    auto* k = new QPushButton(inspektorText(schluessel), parent);
    k->setAccessibleName(k->text());
    k->setObjectName(QString::fromLatin1(schluessel));
    return k;
}

} // namespace

QString WandtypSektion::gesamtdickeText(double mm) {
    const double ganz = std::round(mm);
    // A total beyond the integer range (or not a number) is shown as it stands, without digits.
    const bool darstellbar = std::isfinite(ganz) && std::abs(ganz) < 9.0e15;
    const QString zahl = darstellbar ? QString::number(static_cast<long long>(ganz))
                                     : QString::fromStdString(ui::formatNumber(mm, 0));
    return zahl + QLatin1Char(' ') + mmSuffix();
}

WandtypSektion::WandtypSektion(cad::CADWerkzeugController& controller, const cad::Wand& wand, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , wand_(wand) {
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    inhalt_ = new QWidget;
    zeilen_ = new QVBoxLayout(inhalt_);
    zeilen_->setContentsMargins(0, 0, 0, 0);
    zeilen_->setSpacing(6);
    sektion_ = new ui::InspectorSection(inspektorText("cad.wandtyp.titel"), true, "", nullptr, inhalt_, this);
    stapel->addWidget(sektion_);
    baue();
}

std::string WandtypSektion::signatur() const {
    const cad::CADDocument& d = controller_.dokument();
    const cad::CADWandTyp* typ = cad::CADWandGeometrie::typ(wand_, d);
    std::string s = std::to_string(typen(d).size());
    if (typ) s += "|" + typ->id.uuidString() + "|" + std::to_string(typ->schichten.size());
    return s;
}

void WandtypSektion::baue() {
    while (QLayoutItem* item = zeilen_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    neuAusWand_ = nullptr;
    name_ = nullptr;
    schichten_.clear();
    hinzu_ = nullptr;
    gesamt_ = nullptr;
    loeschen_ = nullptr;

    const cad::CADDocument& d = controller_.dokument();
    const auto alleTypen = typen(d);
    std::vector<ui::KelvoAuswahl> eintraege{{inspektorText("cad.wandtyp.keiner"), idWert(std::nullopt)}};
    for (const auto& t : alleTypen)
        eintraege.push_back({QString::fromStdString(t.name), idWert(t.id)});
    const cad::CADWandTyp* typ = cad::CADWandGeometrie::typ(wand_, d);
    auswahl_ = new ui::KelvoSelectRow(inspektorText("cad.wandtyp.auswahl"), eintraege,
                                      idWert(typ ? std::optional<UUID>(typ->id) : std::nullopt));
    const UUID wandId = wand_.id;
    connect(auswahl_, &ui::KelvoSelectRow::selectionChanged, this, [this, wandId](const QVariant& wert) {
        controller_.wandtypZuweisen(UUID::parse(wert.toString().toStdString()), {wandId});
    });
    zeilen_->addWidget(auswahl_);

    if (!typ) {
        neuAusWand_ = knopf("cad.wandtyp.neuAusWand", inhalt_);
        connect(neuAusWand_, &QPushButton::clicked, this, [this, wandId] {
            const auto anzahl = static_cast<std::int64_t>(typen(controller_.dokument()).size()) + 1;
            controller_.wandtypAusWandAnlegen(
                wandId, inspektorText("cad.wandtyp.standardName", anzahl).toStdString());
        });
        zeilen_->addWidget(neuAusWand_);
        signatur_ = signatur();
        return;
    }

    const UUID typId = typ->id;
    name_ = new CommitTextField(
        inspektorText("cad.wandtyp.name"), QString::fromStdString(typ->name),
        [this, typId](const QString& text) { controller_.wandtypUmbenennen(typId, text.toStdString()); },
        std::nullopt, inhalt_);
    zeilen_->addWidget(name_);

    const std::size_t anzahl = typ->schichten.size();
    for (std::size_t i = 0; i < anzahl; ++i) {
        const cad::CADWandSchicht& s = typ->schichten[i];
        Schicht zeile;
        zeile.material = new CommitTextField(
            inspektorText("cad.wandtyp.schicht.material"), QString::fromStdString(s.material),
            [this, i](const QString& text) {
                schichtenAendern(i, [&](auto& l) { l[i].material = text.toStdString(); });
            },
            std::nullopt, inhalt_);
        zeile.dicke = new MMEingabe(
            inspektorText("cad.wandtyp.schicht.dicke"), s.dickeMm,
            [this, i](double v) { schichtenAendern(i, [&](auto& l) { l[i].dickeMm = v; }); }, std::nullopt,
            mmSuffix(), std::nullopt, 1, inhalt_);
        zeilen_->addWidget(zeile.material);
        zeilen_->addWidget(zeile.dicke);
        if (anzahl >= 2) {
            zeile.entfernen = knopf("cad.wandtyp.schicht.entfernen", inhalt_);
            connect(zeile.entfernen, &QPushButton::clicked, this, [this, i] {
                schichtenAendern(i, [&](auto& l) { l.erase(l.begin() + static_cast<std::ptrdiff_t>(i)); });
            });
            zeilen_->addWidget(zeile.entfernen);
        }
        schichten_.push_back(zeile);
    }
    hinzu_ = knopf("cad.wandtyp.schicht.hinzu", inhalt_);
    connect(hinzu_, &QPushButton::clicked, this, [this] {
        schichtenAendern(std::nullopt, [&](auto& l) {
            l.push_back({inspektorText("cad.wandtyp.schicht.standard").toStdString(), 50, std::nullopt});
        });
    });
    zeilen_->addWidget(hinzu_);
    gesamt_ = new ui::KelvoValueRow(inspektorText("cad.wandtyp.gesamtdicke"),
                                    gesamtdickeText(typ->gesamtdickeMm()), inhalt_);
    zeilen_->addWidget(gesamt_);
    loeschen_ = knopf("cad.wandtyp.loeschen", inhalt_);
    connect(loeschen_, &QPushButton::clicked, this, [this, typId] { controller_.wandtypLoeschen(typId); });
    zeilen_->addWidget(loeschen_);
    signatur_ = signatur();
}

void WandtypSektion::schichtenAendern(
    std::optional<std::size_t> index,
    const std::function<void(std::vector<cad::CADWandSchicht>&)>& aenderung) {
    const cad::CADWandTyp* typ = cad::CADWandGeometrie::typ(wand_, controller_.dokument());
    if (!typ) return;
    std::vector<cad::CADWandSchicht> liste = typ->schichten;
    // A row committing while its section is made again may name a layer that is gone meanwhile.
    if (index && *index >= liste.size()) return;
    aenderung(liste);
    controller_.wandtypAendern(typ->id, liste);
}

void WandtypSektion::aktualisiere(const cad::Wand& wand) {
    wand_ = wand;
    if (signatur() != signatur_) {
        baue();
        return;
    }
    const cad::CADDocument& d = controller_.dokument();
    const auto alleTypen = typen(d);
    for (std::size_t i = 0; i < alleTypen.size(); ++i)
        auswahl_->menue()->setItemText(static_cast<int>(i) + 1, QString::fromStdString(alleTypen[i].name));
    const cad::CADWandTyp* typ = cad::CADWandGeometrie::typ(wand_, d);
    auswahl_->setSelection(idWert(typ ? std::optional<UUID>(typ->id) : std::nullopt));
    if (!typ) return;
    name_->setWert(QString::fromStdString(typ->name));
    for (std::size_t i = 0; i < schichten_.size() && i < typ->schichten.size(); ++i) {
        schichten_[i].material->setWert(QString::fromStdString(typ->schichten[i].material));
        schichten_[i].dicke->setWert(typ->schichten[i].dickeMm);
    }
    gesamt_->setValue(gesamtdickeText(typ->gesamtdickeMm()));
}

} // namespace kelvo::app
