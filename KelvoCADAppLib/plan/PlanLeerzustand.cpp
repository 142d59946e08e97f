/*
 * Offers three choices and a create button, centred in the space available. The chosen values live
 * in members and the widgets only mirror them: a choice writes its member, then zeigeWerte puts
 * all three members back into the boxes and renews the button text. zuruecksetzen takes the same
 * path, which is why the constructor calls it only after all widgets exist. legeAn passes the
 * members on, not the state of the boxes.
 */
#include "KelvoCADAppLib/plan/PlanLeerzustand.hpp"
#include "KelvoCAD/plan/CADPlanSchritte.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlanBearbeitung.hpp"
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"
#include "KelvoCADAppLib/plan/PlanBlattTexte.hpp"
#include "KelvoCADAppLib/text/CADSchriften.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphIconEngine.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <QEvent>

#include <algorithm>
#include <array>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;
// Portrait comes first here, so the starting value quer is entry 1. The export dialog lists the
// two the other way round; indexes are not interchangeable.
constexpr std::array<cad::Ausrichtung, 2> plzAusrichtungen{cad::Ausrichtung::hoch, cad::Ausrichtung::quer};

// Adds a column of caption over combo box to zeile and returns the box still empty. The caption
// comes back through label so that changeEvent can translate it later. The text key doubles as
// object name, which stays the same in every language.
QComboBox* plzWahl(QWidget* eltern, QHBoxLayout* zeile, const char* schluessel, QLabel*& label) {
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    label = new QLabel(werkzeugText(schluessel), eltern);
    label->setFont(ui::kelvoFont(DT::Typography::caption));
    label->setForegroundRole(QPalette::PlaceholderText);
    auto* wahl = new QComboBox(eltern);
    wahl->setObjectName(QString::fromLatin1(schluessel));
    wahl->setAccessibleName(label->text());
    spalte->addWidget(label);
    spalte->addWidget(wahl);
    zeile->addLayout(spalte);
    return wahl;
}

} // namespace

PlanLeerzustand::PlanLeerzustand(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller) {
    setObjectName(QStringLiteral("PlanLeerzustand"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(6, 6, 6, 6);
    auto* inhalt = new QWidget(this);
    // Kept because resizeEvent sets the width again; the 460 below is only the starting value.
    inhalt_ = inhalt;
    inhalt->setFixedWidth(460);
    aussen->addStretch(1);
    aussen->addWidget(inhalt, 0, Qt::AlignHCenter);
    aussen->addStretch(1);

    auto* spalte = new QVBoxLayout(inhalt);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(9);
    nachricht_ = new QLabel(werkzeugText("cad.plan.keine"), inhalt);
    nachricht_->setWordWrap(true);
    nachricht_->setFont(ui::kelvoFont(CADSchriften::callout));
    nachricht_->setAlignment(Qt::AlignHCenter);
    nachricht_->setForegroundRole(QPalette::PlaceholderText);
    spalte->addWidget(nachricht_);

    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(9);
    // The caption slots 0, 1 and 2 must match the order of the two arrays in changeEvent.
    blattWahl_ = plzWahl(inhalt, zeile, "cad.plan.form.blatt", beschriftungen_[0]);
    for (const auto f : PlanBlattTexte::formate)
        blattWahl_->addItem(PlanBlattTexte::format(f));
    ausrichtungWahl_ = plzWahl(inhalt, zeile, "cad.plan.form.ausrichtung", beschriftungen_[1]);
    for (const auto a : plzAusrichtungen)
        ausrichtungWahl_->addItem(PlanBlattTexte::ausrichtungName(a));
    massstabWahl_ = plzWahl(inhalt, zeile, "cad.plan.form.massstab", beschriftungen_[2]);
    for (const auto m : cad::alleMassstaebe)
        massstabWahl_->addItem(PlanBlattTexte::massstab(m));
    auto* zeilenHalter = new QHBoxLayout;
    zeilenHalter->addStretch(1);
    zeilenHalter->addLayout(zeile);
    zeilenHalter->addStretch(1);
    spalte->addLayout(zeilenHalter);

    // Created without text; zeigeWerte supplies it, as it depends on the chosen format and
    // orientation.
    anlegen_ = new QPushButton(
        QIcon(new ui::KelvoGlyphIconEngine(ui::KelvoGlyph::plus, DT::Layout::GlyphSize::toolbar)), QString(),
        inhalt);
    anlegen_->setObjectName(QStringLiteral("cad.plan.leerzustand.anlegen"));
    anlegen_->setDefault(true);
    spalte->addWidget(anlegen_, 0, Qt::AlignHCenter);

    // activated reports only choices made by the user, so the setCurrentIndex calls in zeigeWerte
    // do not lead back into these handlers.
    connect(blattWahl_, &QComboBox::activated, this, [this](int i) {
        blattformat_ = PlanBlattTexte::formate[static_cast<std::size_t>(i)];
        zeigeWerte();
    });
    connect(ausrichtungWahl_, &QComboBox::activated, this, [this](int i) {
        ausrichtung_ = plzAusrichtungen[static_cast<std::size_t>(i)];
        zeigeWerte();
    });
    connect(massstabWahl_, &QComboBox::activated, this, [this](int i) {
        massstab_ = cad::alleMassstaebe[static_cast<std::size_t>(i)];
        zeigeWerte();
    });
    connect(anlegen_, &QPushButton::clicked, this, &PlanLeerzustand::legeAn);
    zuruecksetzen();
}

void PlanLeerzustand::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    // Every text the view shows is looked up again in the new language.
    nachricht_->setText(werkzeugText("cad.plan.keine"));
    const char* schluessel[] = {"cad.plan.form.blatt", "cad.plan.form.ausrichtung", "cad.plan.form.massstab"};
    const std::array<QComboBox*, 3> wahlen{blattWahl_, ausrichtungWahl_, massstabWahl_};
    for (std::size_t i = 0; i < 3; ++i) {
        beschriftungen_[i]->setText(werkzeugText(schluessel[i]));
        wahlen[i]->setAccessibleName(beschriftungen_[i]->text());
    }
    // Replacing the texts in place keeps the entries and the selection; clearing and refilling the
    // boxes would lose the selection.
    for (std::size_t i = 0; i < PlanBlattTexte::formate.size(); ++i)
        blattWahl_->setItemText(static_cast<int>(i), PlanBlattTexte::format(PlanBlattTexte::formate[i]));
    for (std::size_t i = 0; i < plzAusrichtungen.size(); ++i)
        ausrichtungWahl_->setItemText(static_cast<int>(i),
                                      PlanBlattTexte::ausrichtungName(plzAusrichtungen[i]));
    for (std::size_t i = 0; i < cad::alleMassstaebe.size(); ++i)
        massstabWahl_->setItemText(static_cast<int>(i), PlanBlattTexte::massstab(cad::alleMassstaebe[i]));
    // The button text is put together from the members, so it needs a new build rather than a
    // plain lookup.
    zeigeWerte();
}

// The 12 is the left and right margin of 6 each. A width of 400 gives 400 - 12 - 40 = 348, from
// 512 on it stays at 460, and a width of 50 would give -2 and is raised to 0.
void PlanLeerzustand::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // 460 px, or 40 px less than the area within the margins where that is narrower (never below 0).
    inhalt_->setFixedWidth(std::max(0, std::min(460, width() - 12 - 40)));
}

void PlanLeerzustand::zuruecksetzen() {
    blattformat_ = cad::CADPlanBearbeitung::vorlagenFormat(controller_.dokument());
    ausrichtung_ = cad::Ausrichtung::quer;
    massstab_ = cad::Massstab::m1_50;
    zeigeWerte();
}

void PlanLeerzustand::zeigeWerte() {
    // Finds the index by value, since the enum's own numbers need not match the table. For quer in
    // plzAusrichtungen it returns 1. A value not in the table returns 0, so the box shows its
    // first entry instead of going blank.
    const auto stelle = [](auto& liste, auto wert) {
        for (std::size_t i = 0; i < liste.size(); ++i)
            if (liste[i] == wert) return static_cast<int>(i);
        return 0;
    };
    blattWahl_->setCurrentIndex(stelle(PlanBlattTexte::formate, blattformat_));
    ausrichtungWahl_->setCurrentIndex(stelle(plzAusrichtungen, ausrichtung_));
    massstabWahl_->setCurrentIndex(stelle(cad::alleMassstaebe, massstab_));
    const QString titel = PlanBlattTexte::neuerPlan(blattformat_, ausrichtung_);
    anlegen_->setText(titel);
    anlegen_->setAccessibleName(titel);
}

void PlanLeerzustand::legeAn() {
    // Built at the moment of the press, so it takes the brand kits as they are then. It is a local
    // object, and its address is good for this call only.
    const BrandkitStempelQuelle quelle(assets::BrandkitLibrary::shared().brandkits());
    cad::CADPlanSchritte::legeVorlagenPlanAn(controller_, blattformat_, ausrichtung_, massstab_, &quelle);
}

} // namespace kelvo::app
