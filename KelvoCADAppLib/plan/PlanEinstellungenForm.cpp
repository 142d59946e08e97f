#include "KelvoCADAppLib/plan/PlanEinstellungenForm.hpp"
#include "KelvoCAD/plan/CADPlanSchritte.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/plan/PlanBlattTexte.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <charconv>
#include <cmath>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
constexpr std::array<cad::Ausrichtung, 2> pefAusrichtungen{cad::Ausrichtung::quer, cad::Ausrichtung::hoch};
constexpr std::array<cad::PlanInhaltArt, 2> pefInhalte{cad::PlanInhaltArt::grundriss,
                                                       cad::PlanInhaltArt::ansicht};
constexpr int pefSchritt = 5; // degrees per slider step

template <typename Liste, typename Wert> int pefStelle(const Liste& liste, Wert wert) {
    for (std::size_t i = 0; i < liste.size(); ++i)
        if (liste[i] == wert) return static_cast<int>(i);
    return -1;
}

void pefZeige(QComboBox* wahl, int i) {
    const QSignalBlocker sperre(wahl);
    wahl->setCurrentIndex(i);
}

} // namespace

PlanEinstellungenForm::PlanEinstellungenForm(cad::CADWerkzeugController& controller, QWidget* parent)
    : QScrollArea(parent)
    , controller_(controller) {
    setObjectName(QStringLiteral("PlanEinstellungenForm"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* flaeche = new QWidget;
    form_ = new QFormLayout(flaeche);
    form_->setContentsMargins(12, 8, 12, 8);

    const auto zeile = [this, flaeche](const char* schluessel, QWidget* feld) {
        feld->setParent(flaeche);
        feld->setObjectName(QString::fromLatin1(schluessel));
        feld->setAccessibleName(werkzeugText(schluessel));
        form_->addRow(werkzeugText(schluessel), feld);
    };

    name_ = new QLineEdit;
    zeile("cad.plan.form.plan", name_);
    connect(name_, &QLineEdit::returnPressed, this, &PlanEinstellungenForm::uebernehmeTitel);

    blattWahl_ = new QComboBox;
    for (const auto f : PlanBlattTexte::formate)
        blattWahl_->addItem(PlanBlattTexte::format(f));
    zeile("cad.plan.form.blatt", blattWahl_);
    connect(blattWahl_, &QComboBox::activated, this, [this](int i) {
        schreibe([i](auto& e) { e.blattformat = PlanBlattTexte::formate[static_cast<std::size_t>(i)]; });
    });

    ausrichtungWahl_ = new QComboBox;
    ausrichtungWahl_->addItem(werkzeugText("cad.plan.form.quer"));
    ausrichtungWahl_->addItem(werkzeugText("cad.plan.form.hoch"));
    zeile("cad.plan.form.ausrichtung", ausrichtungWahl_);
    connect(ausrichtungWahl_, &QComboBox::activated, this, [this](int i) {
        schreibe([i](auto& e) { e.ausrichtung = pefAusrichtungen[static_cast<std::size_t>(i)]; });
    });

    einpassen_ = new QCheckBox;
    zeile("cad.plan.form.einpassen", einpassen_);
    connect(einpassen_, &QCheckBox::clicked, this,
            [this](bool an) { schreibe([an](auto& e) { e.einpassen = an; }); });

    massstabWahl_ = new QComboBox;
    for (const auto m : cad::alleMassstaebe)
        massstabWahl_->addItem(PlanBlattTexte::massstab(m));
    zeile("cad.plan.form.massstab", massstabWahl_);
    connect(massstabWahl_, &QComboBox::activated, this, [this](int i) {
        schreibe([i](auto& e) { e.massstab = cad::alleMassstaebe[static_cast<std::size_t>(i)]; });
    });

    geschossWahl_ = new QComboBox;
    zeile("cad.plan.form.geschoss", geschossWahl_);
    connect(geschossWahl_, &QComboBox::activated, this, [this](int i) {
        const auto id = UUID::parse(geschossWahl_->itemData(i).toString().toStdString());
        schreibe([id](auto& e) { e.geschossId = id; });
    });

    inhaltWahl_ = new QComboBox;
    inhaltWahl_->addItem(werkzeugText("cad.plan.art.grundriss"));
    inhaltWahl_->addItem(werkzeugText("cad.plan.art.ansicht"));
    zeile("cad.plan.form.inhalt", inhaltWahl_);
    connect(inhaltWahl_, &QComboBox::activated, this, [this](int i) {
        schreibe([i](auto& e) { e.planArt = pefInhalte[static_cast<std::size_t>(i)]; });
    });

    richtungWahl_ = new QComboBox;
    for (const auto r : PlanBlattTexte::richtungen)
        richtungWahl_->addItem(QString::fromStdString(cad::anzeige(r)));
    zeile("cad.ansicht.richtungWahl", richtungWahl_);
    connect(richtungWahl_, &QComboBox::activated, this, [this](int i) {
        schreibe(
            [i](auto& e) { e.ansichtRichtung = PlanBlattTexte::richtungen[static_cast<std::size_t>(i)]; });
    });

    nordpfeil_ = new QCheckBox;
    zeile("cad.plan.form.nordpfeil", nordpfeil_);
    connect(nordpfeil_, &QCheckBox::clicked, this,
            [this](bool an) { schreibe([an](auto& e) { e.nordpfeilAnzeigen = an; }); });

    winkelZeile_ = new QWidget;
    auto* winkelLayout = new QHBoxLayout(winkelZeile_);
    winkelLayout->setContentsMargins(0, 0, 0, 0);
    winkel_ = new QSlider(Qt::Horizontal, winkelZeile_);
    winkel_->setObjectName(QStringLiteral("planNordwinkelRegler"));
    winkel_->setRange(0, 360 / pefSchritt);
    winkel_->setSingleStep(1);
    winkel_->setPageStep(1);
    winkel_->setAccessibleName(werkzeugText("cad.plan.nordpfeilWinkel"));
    winkelWert_ = new QLabel(winkelZeile_);
    winkelWert_->setObjectName(QStringLiteral("planNordwinkelWert"));
    winkelWert_->setFont(ui::kelvoFont(DT::Typography::fieldValue));
    winkelWert_->setFixedWidth(36);
    winkelWert_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    winkelLayout->addWidget(winkel_, 1);
    winkelLayout->addWidget(winkelWert_);
    zeile("cad.plan.nordpfeilWinkel", winkelZeile_);
    // It was decided that a slider takes one undo step per gesture: a drag writes when it ends, a key
    // step at once.
    connect(winkel_, &QSlider::sliderReleased, this, &PlanEinstellungenForm::schreibeWinkel);
    connect(winkel_, &QSlider::valueChanged, this, [this](int) {
        if (!winkel_->isSliderDown()) schreibeWinkel();
    });

    setWidget(flaeche);
}

QString PlanEinstellungenForm::winkelText(double grad) {
    // Beyond ±9.2e18 the cut is no whole number of 64 bits.
    if (!std::isfinite(grad) || std::fabs(grad) >= 9.2e18) return QStringLiteral("—");
    char puffer[32];
    const auto [ende, fehler] =
        std::to_chars(puffer, puffer + sizeof puffer, static_cast<long long>(std::trunc(grad)));
    if (fehler != std::errc{}) return QStringLiteral("—");
    return QString::fromLatin1(puffer, static_cast<int>(ende - puffer)) + QStringLiteral("°");
}

bool PlanEinstellungenForm::zeigtZeile(QWidget* feld) const {
    return form_->isRowVisible(feld);
}

void PlanEinstellungenForm::setze(const cad::CADPlan& plan) {
    const bool anderes = !hatPlan_ || plan.id != plan_->id;
    plan_ = plan;
    hatPlan_ = true;
    const auto& e = plan.einstellungen;
    if (anderes) name_->setText(QString::fromStdString(plan.name));
    pefZeige(blattWahl_, pefStelle(PlanBlattTexte::formate, e.blattformat));
    pefZeige(ausrichtungWahl_, pefStelle(pefAusrichtungen, e.ausrichtung));
    {
        const QSignalBlocker sperre(einpassen_);
        einpassen_->setChecked(e.einpassen);
    }
    pefZeige(massstabWahl_, pefStelle(cad::alleMassstaebe, e.massstab));
    {
        const QSignalBlocker sperre(geschossWahl_);
        geschossWahl_->clear();
        geschossWahl_->addItem(werkzeugText("cad.plan.form.alleGeschosse"), QString());
        int gewaehlt = 0;
        for (const auto& g : controller_.dokument().geschosse) {
            geschossWahl_->addItem(QString::fromStdString(g.name), QString::fromStdString(g.id.uuidString()));
            if (e.geschossId == g.id) gewaehlt = geschossWahl_->count() - 1;
        }
        geschossWahl_->setCurrentIndex(gewaehlt);
    }
    pefZeige(inhaltWahl_, pefStelle(pefInhalte, e.planArt));
    pefZeige(richtungWahl_, pefStelle(PlanBlattTexte::richtungen, e.ansichtRichtung));
    {
        const QSignalBlocker sperre(nordpfeil_);
        nordpfeil_->setChecked(e.nordpfeilAnzeigen);
    }
    if (!winkel_->isSliderDown()) {
        const QSignalBlocker sperre(winkel_);
        const double stufe = e.nordpfeilWinkelGrad / pefSchritt;
        winkel_->setValue(std::isfinite(stufe) ? static_cast<int>(std::clamp(std::round(stufe), 0.0, 72.0))
                                               : 0);
    }
    winkelWert_->setText(winkelText(e.nordpfeilWinkelGrad));

    form_->setRowVisible(massstabWahl_, !e.einpassen);
    const bool inhalt = !e.schnittId;
    form_->setRowVisible(inhaltWahl_, inhalt);
    form_->setRowVisible(richtungWahl_, inhalt && e.planArt == cad::PlanInhaltArt::ansicht);
    form_->setRowVisible(winkelZeile_, e.nordpfeilAnzeigen);
}

void PlanEinstellungenForm::schreibe(const std::function<void(cad::PlanEinstellungen&)>& aenderung) {
    if (!hatPlan_) return;
    const auto id = plan_->id;
    cad::CADPlanSchritte::aendereEinstellungen(controller_, id, aenderung);
}

void PlanEinstellungenForm::schreibeWinkel() {
    const double grad = static_cast<double>(winkel_->value() * pefSchritt);
    if (plan_ && grad == plan_->einstellungen.nordpfeilWinkelGrad) return;
    schreibe([grad](auto& e) { e.nordpfeilWinkelGrad = grad; });
}

void PlanEinstellungenForm::uebernehmeTitel() {
    if (!hatPlan_) return;
    const std::string text = name_->text().toStdString();
    if (text.empty() || text == plan_->name) return;
    cad::CADPlanSchritte::benenne(controller_, plan_->id, text);
}

} // namespace kelvo::app
