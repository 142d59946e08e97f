#include "KelvoCADAppLib/materials/CADMaterialKatalogView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/geometry/CADMassParser.hpp"
#include "KelvoCAD/materials/CADMaterialKatalog.hpp"
#include "KelvoCAD/materials/CADMaterialVorschau.hpp"
#include "KelvoCAD/model/CADListenZugriff.hpp"
#include "KelvoCADAppLib/materials/BildKachel.hpp"
#include "KelvoCADAppLib/materials/KachelGitter.hpp"
#include "KelvoCADAppLib/materials/MaterialTexte.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QSlider>
#include <QVBoxLayout>

#include <charconv>
#include <cmath>

namespace kelvo::app {

namespace DT = ui::DesignTokens;
namespace lz = cad::listenzugriff;
using cad::CADMaterial;

namespace {

constexpr int richtungSchritt = 5;

int reglerWert(double grad) {
    if (!std::isfinite(grad)) return 0;
    const double stufe = std::round(grad / richtungSchritt) * richtungSchritt;
    return static_cast<int>(std::clamp(stufe, 0.0, 360.0));
}

} // namespace

CADMaterialKatalogView::CADMaterialKatalogView(cad::CADWerkzeugController& controller,
                                               std::optional<Ziel> ziel,
                                               std::function<void(const CADMaterial&)> onMaterialGewaehlt,
                                               QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , ziel_(ziel)
    , onMaterialGewaehlt_(std::move(onMaterialGewaehlt)) {
    if (!controller_.eingebauteMaterialien) cad::CADMaterialKatalog::anbinden(controller_);
    setObjectName(QStringLiteral("materialKatalog"));
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(10, 10, 10, 10);
    spalte_->setSpacing(6);
    spalte_->addWidget(new ui::KelvoThemaText(materialText("cad.material.titel"), DT::Typography::headline,
                                              ui::KelvoThemaText::Rolle::textPrimary, this));
    auto* rollbereich = new QScrollArea(this);
    rollbereich->setWidgetResizable(true);
    rollbereich->setFrameShape(QFrame::NoFrame);
    rollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gitter_ = new KachelGitter(84, 10);
    rollbereich->setWidget(gitter_);
    spalte_->addWidget(rollbereich, 1);

    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, [this] { neuAufbauen(); });
    neuAufbauen();
}

CADMaterialKatalogView::~CADMaterialKatalogView() {
    // A popover still open, or a field losing its focus, must not write through a half-destroyed view.
    trenneFormular();
}

void CADMaterialKatalogView::trenneFormular() {
    if (!formular_) return;
    disconnect(farbFeld_, nullptr, this, nullptr);
    disconnect(skalierungFeld_, nullptr, this, nullptr);
    disconnect(richtungRegler_, nullptr, this, nullptr);
}

std::vector<CADMaterial> CADMaterialKatalogView::alleMaterialien() const {
    std::vector<CADMaterial> alle = lz::alle<CADMaterial>(controller_.dokument().materialien);
    const auto& eingebaut = cad::CADMaterialKatalog::alle();
    alle.insert(alle.end(), eingebaut.begin(), eingebaut.end());
    return alle;
}

std::optional<CADMaterial> CADMaterialKatalogView::gewaehlt() const {
    if (!gewaehltId_) return std::nullopt;
    for (const auto& m : liste_) {
        if (m.id == *gewaehltId_) return m;
    }
    return std::nullopt;
}

std::vector<BildKachel*> CADMaterialKatalogView::kacheln() const {
    std::vector<BildKachel*> out;
    for (QWidget* k : gitter_->kacheln())
        out.push_back(static_cast<BildKachel*>(k));
    return out;
}

QString CADMaterialKatalogView::skalierungText(double mm) {
    char puffer[32];
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, mm);
    QString t = QString::fromLatin1(puffer, fehler == std::errc{} ? ende - puffer : 0);
    return t.replace(QLatin1Char('.'), ui::KelvoNumberField::dezimalTrenner());
}

void CADMaterialKatalogView::neuAufbauen() {
    std::vector<CADMaterial> neu = alleMaterialien();
    if (neu != liste_) {
        liste_ = std::move(neu);
        std::vector<QWidget*> kacheln;
        for (const auto& m : liste_) {
            auto* k = new BildKachel(bildAusPng(cad::CADMaterialVorschau::dreieckPng(m, 96)),
                                     QString::fromStdString(m.name), 56, 80, true);
            connect(k, &QAbstractButton::clicked, this, [this, m] { waehle(m); });
            kacheln.push_back(k);
        }
        gitter_->setzeKacheln(std::move(kacheln));
    }
    rahmenAktualisieren();
    formularAktualisieren();
}

void CADMaterialKatalogView::rahmenAktualisieren() {
    const auto alle = kacheln();
    for (std::size_t i = 0; i < liste_.size() && i < alle.size(); ++i)
        alle[i]->setzeGewaehlt(gewaehltId_ == liste_[i].id);
}

void CADMaterialKatalogView::waehle(const CADMaterial& m) {
    gewaehltId_ = m.id;
    rahmenAktualisieren();
    formularAktualisieren();
    if (!ziel_) {
        if (onMaterialGewaehlt_) onMaterialGewaehlt_(m);
        return;
    }
    switch (ziel_->art) {
    case Ziel::Art::wand:
        controller_.wandMaterialSetzen(ziel_->id, m.id);
        break;
    case Ziel::Art::raum:
        controller_.raumMaterialSetzen(ziel_->id, m.id);
        break;
    case Ziel::Art::koerper:
        controller_.koerperMaterialSetzen(ziel_->id, m.id);
        break;
    }
}

void CADMaterialKatalogView::formularAktualisieren() {
    const auto m = gewaehlt();
    if (!m) {
        entferneFormular();
        return;
    }
    if (formularId_ != m->id) {
        entferneFormular();
        baueFormular(*m);
        return;
    }
    farbFeld_->bindung()->melde();
    if (!skalierungFeld_->hasFocus()) skalierungFeld_->setText(skalierungText(m->skalierung));
    if (!richtungRegler_->isSliderDown()) {
        setztRegler_ = true;
        richtungRegler_->setValue(reglerWert(m->richtungGrad));
        setztRegler_ = false;
    }
}

void CADMaterialKatalogView::entferneFormular() {
    if (!formular_) return;
    trenneFormular();
    offeneFarbe_.reset();
    delete formular_;
    formular_ = nullptr;
    formularId_.reset();
    farbFeld_ = nullptr;
    skalierungFeld_ = nullptr;
    richtungRegler_ = nullptr;
}

void CADMaterialKatalogView::baueFormular(const CADMaterial& m) {
    formular_ = new QWidget(this);
    formular_->setObjectName(QStringLiteral("materialFormular"));
    formularId_ = m.id;
    auto* spalte = new QVBoxLayout(formular_);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);

    auto* linie = new QFrame(formular_);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Plain);
    spalte->addWidget(linie);

    auto* bindung = new ui::KelvoFarbBindung(
        [this] {
            if (offeneFarbe_) return *offeneFarbe_;
            const auto g = gewaehlt();
            return g ? DT::KelvoColor{g->farbe.r, g->farbe.g, g->farbe.b, 1} : DT::KelvoColor{};
        },
        [this](const DT::KelvoColor& c) { offeneFarbe_ = c; }, formular_);
    farbFeld_ = new ui::KelvoColorWell(materialText("cad.material.farbe"), bindung, false, {}, formular_);
    farbFeld_->setObjectName(QStringLiteral("cad.material.farbe"));
    connect(farbFeld_, &ui::KelvoColorWell::geschlossen, this, [this] { farbeUebernehmen(); });
    spalte->addWidget(farbFeld_);

    auto* skalierung = new QHBoxLayout;
    skalierung->setSpacing(6);
    skalierung->addWidget(new ui::KelvoThemaText(materialText("cad.material.skalierung"),
                                                 DT::Typography::body, ui::KelvoThemaText::Rolle::textPrimary,
                                                 formular_));
    skalierungFeld_ = new QLineEdit(skalierungText(m.skalierung), formular_);
    skalierungFeld_->setObjectName(QStringLiteral("cad.material.skalierung"));
    skalierungFeld_->setFixedWidth(72);
    skalierungFeld_->setAccessibleName(materialText("cad.material.skalierung"));
    connect(skalierungFeld_, &QLineEdit::editingFinished, this, [this] { skalierungUebernehmen(); });
    skalierung->addWidget(skalierungFeld_);
    skalierung->addWidget(new ui::KelvoThemaText(QStringLiteral("mm"), DT::Typography::caption,
                                                 ui::KelvoThemaText::Rolle::textSecondary, formular_));
    skalierung->addStretch(1);
    spalte->addLayout(skalierung);

    auto* richtung = new QHBoxLayout;
    richtung->setSpacing(6);
    richtung->addWidget(new ui::KelvoThemaText(materialText("cad.material.richtung"), DT::Typography::body,
                                               ui::KelvoThemaText::Rolle::textPrimary, formular_));
    richtungRegler_ = new QSlider(Qt::Horizontal, formular_);
    richtungRegler_->setObjectName(QStringLiteral("cad.material.richtung"));
    richtungRegler_->setAccessibleName(materialText("cad.material.richtung"));
    richtungRegler_->setRange(0, 360);
    richtungRegler_->setSingleStep(richtungSchritt);
    richtungRegler_->setPageStep(45);
    setztRegler_ = true;
    richtungRegler_->setValue(reglerWert(m.richtungGrad));
    setztRegler_ = false;
    connect(richtungRegler_, &QSlider::valueChanged, this, [this](int wert) {
        if (setztRegler_) return;
        if (wert % richtungSchritt != 0) {
            // Only whole steps; the snapped value comes back through this handler.
            richtungRegler_->setValue(reglerWert(wert));
            return;
        }
        // A drag writes once, when it is let go; keys and wheel write each step.
        if (!richtungRegler_->isSliderDown()) richtungUebernehmen();
    });
    connect(richtungRegler_, &QSlider::sliderReleased, this, [this] { richtungUebernehmen(); });
    richtung->addWidget(richtungRegler_, 1);
    spalte->addLayout(richtung);

    spalte_->addWidget(formular_);
    formular_->show();
}

void CADMaterialKatalogView::schreibe(const std::function<void(CADMaterial&)>& aenderung) {
    if (!gewaehltId_) return;
    controller_.materialAktualisieren(*gewaehltId_, [&](cad::CADRohElement& roh) {
        auto m = lz::typisiert<CADMaterial>(roh);
        if (!m) return;
        aenderung(*m);
        roh = lz::alsEintrag(*m, &roh);
    });
}

void CADMaterialKatalogView::farbeUebernehmen() {
    if (!offeneFarbe_) return;
    const DT::KelvoColor c = *offeneFarbe_;
    offeneFarbe_.reset();
    const auto m = gewaehlt();
    if (!m) return;
    const cad::CADFarbe neu{c.red, c.green, c.blue};
    if (neu == m->farbe) return;
    schreibe([&](CADMaterial& x) { x.farbe = neu; });
}

void CADMaterialKatalogView::skalierungUebernehmen() {
    const auto m = gewaehlt();
    if (!m) return;
    const auto gelesen = cad::CADMassParser::millimeter(skalierungFeld_->text().toStdString(),
                                                        cad::CADVorlagenWerte::Einheiten::mm);
    const auto wert = gelesen.mass();
    if (wert && std::isfinite(*wert) && *wert > 0) {
        skalierungFeld_->setText(skalierungText(*wert));
        if (*wert != m->skalierung) schreibe([&](CADMaterial& x) { x.skalierung = *wert; });
        return;
    }
    // Nothing that is not above 0 is taken; the field shows the stored scale again.
    skalierungFeld_->setText(skalierungText(m->skalierung));
}

void CADMaterialKatalogView::richtungUebernehmen() {
    const auto m = gewaehlt();
    if (!m) return;
    const double wert = richtungRegler_->value();
    if (wert != m->richtungGrad) schreibe([&](CADMaterial& x) { x.richtungGrad = wert; });
}

} // namespace kelvo::app
