/*
 * Builds a form whose fields write straight into one settings object, and hands that object with
 * the chosen file format to exportierePlan when the export button is pressed. The constructor
 * prepares the settings first, then creates the rows and connects each field to a small lambda
 * that updates one setting. The combo boxes hold no typed values: an entry's index is its link to
 * the setting, so each box and the table or list behind it must keep the same order. The document
 * is read through the controller, for the lists while building and again at export.
 */
#include "KelvoCADAppLib/plan/PlanExportView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/records/CADFortschritt.hpp"
#include "KelvoCADAppLib/plan/BrandkitStempelQuelle.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace kelvo::app {

namespace {

// The paper box is filled in this order and its index looks the value up again. a4 comes first
// because the box starts at index 0 and the settings start with a4.
constexpr std::array<cad::Blattformat, 4> pevFormate{cad::Blattformat::a4, cad::Blattformat::a3,
                                                     cad::Blattformat::a2, cad::Blattformat::a1};
// The same index rule holds for the scales; 1:50 is entry 1, which the constructor selects.
constexpr std::array<cad::Massstab, 4> pevMassstaebe{cad::Massstab::m1_20, cad::Massstab::m1_50,
                                                     cad::Massstab::m1_100, cad::Massstab::m1_200};

// The dialog starts from the given title-block source or the brand kit's, with stand-ins for an empty
// project or drawer.
cad::PlanEinstellungen pevStartEinstellungen(const cad::CADDocument& d,
                                             const cad::PlanStempelQuelle* quelle) {
    // A named object, so that the choice below binds to the base class by reference without
    // slicing, and stays alive until ausQuelle has returned.
    const auto eigene = BrandkitStempelQuelle::aktuell();
    auto e = cad::PlanEinstellungen::ausQuelle(
        quelle ? *quelle : eigene, cad::Blattformat::a4, cad::Ausrichtung::quer, cad::Massstab::m1_50, false,
        std::nullopt, d.titel, cad::PlanEinstellungen::heutigesDatum(), true);
    if (e.projekt.empty()) e.projekt = "Eigenes Projekt";
    if (e.zeichner.empty()) e.zeichner = BrandkitStempelQuelle::systemVollerName();
    return e;
}

} // namespace

PlanExportView::PlanExportView(cad::CADWerkzeugController& controller, QWidget* fenster)
    : PlanExportView(controller, fenster, PlanBlattDienste::standard(), nullptr) {}

// The dialog keeps no pointer to quelle itself; it is read here, while the starting settings are
// built.
PlanExportView::PlanExportView(cad::CADWerkzeugController& controller, QWidget* fenster,
                               PlanBlattDienste dienste, const cad::PlanStempelQuelle* quelle)
    : ui::KelvoEigenesSheet(fenster)
    , controller_(controller)
    , dienste_(std::move(dienste))
    , einstellungen_(pevStartEinstellungen(controller.dokument(), quelle)) {
    setObjectName(QStringLiteral("PlanExportView"));
    setWindowTitle(werkzeugText("cad.blatt.planExport"));
    const auto& d = controller_.dokument();

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    auto* flaeche = new QWidget(this);
    flaeche->setFixedWidth(420);
    form_ = new QFormLayout(flaeche);
    // The handlers below copy this pointer to a member. They are connected with the dialog as
    // context, so they are cut off when it is destroyed.
    auto* e = &einstellungen_;

    formatWahl_ = new QComboBox(flaeche);
    for (const char* key : {"cad.plan.form.pdfVektor", "cad.plan.form.svg", "cad.plan.form.png"})
        formatWahl_->addItem(werkzeugText(key));
    // The index is cast to the enum, so the entries above must follow the order pdf, svg, png.
    // Connecting after filling matters: the first addItem moves the index from -1 to 0 and would
    // already fire the signal.
    connect(formatWahl_, &QComboBox::currentIndexChanged, this,
            [this](int i) { format_ = static_cast<PlanExportFormat>(i); });
    form_->addRow(werkzeugText("cad.plan.form.format"), formatWahl_);

    const auto staende = cad::CADFortschritt::staende(d);
    // Without any state there is no row and standWahl_ stays null, so a caller of standWahl() has
    // to expect null.
    if (!staende.empty()) {
        standWahl_ = new QComboBox(flaeche);
        standWahl_->addItem(werkzeugText("cad.bauakte.fortschritt.keinStand"));
        for (const auto& s : staende)
            standWahl_->addItem(QString::fromStdString(s.datum), QString::fromStdString(s.id.uuidString()));
        // The handler owns a copy of the list, so an index still fits the entries shown if the
        // document changes meanwhile. Entry 0 means no state, hence the shift by one: index 2
        // reads staende[1].
        connect(standWahl_, &QComboBox::currentIndexChanged, this, [this, e, staende](int i) {
            if (i <= 0)
                e->fortschrittStandId.reset();
            else
                e->fortschrittStandId = staende[static_cast<std::size_t>(i - 1)].id;
        });
        form_->addRow(werkzeugText("cad.bauakte.fortschritt.standFeld"), standWahl_);
    }

    blattWahl_ = new QComboBox(flaeche);
    for (const auto f : pevFormate)
        blattWahl_->addItem(QString::fromStdString(cad::anzeige(f)).toUpper());
    connect(blattWahl_, &QComboBox::currentIndexChanged, this,
            [e](int i) { e->blattformat = pevFormate[static_cast<std::size_t>(i)]; });
    form_->addRow(werkzeugText("cad.plan.form.blatt"), blattWahl_);

    ausrichtungWahl_ = new QComboBox(flaeche);
    ausrichtungWahl_->addItem(werkzeugText("cad.plan.form.quer"));
    ausrichtungWahl_->addItem(werkzeugText("cad.plan.form.hoch"));
    connect(ausrichtungWahl_, &QComboBox::currentIndexChanged, this,
            [e](int i) { e->ausrichtung = i == 0 ? cad::Ausrichtung::quer : cad::Ausrichtung::hoch; });
    form_->addRow(werkzeugText("cad.plan.form.ausrichtung"), ausrichtungWahl_);

    einpassen_ = new QCheckBox(flaeche);
    einpassen_->setAccessibleName(werkzeugText("cad.plan.form.einpassen"));
    form_->addRow(werkzeugText("cad.plan.form.einpassen"), einpassen_);

    massstabWahl_ = new QComboBox(flaeche);
    for (const auto m : pevMassstaebe)
        massstabWahl_->addItem(QString::fromStdString(cad::anzeige(m)));
    // The settings already hold 1:50; this brings the box in line before its handler is connected.
    massstabWahl_->setCurrentIndex(1);
    connect(massstabWahl_, &QComboBox::currentIndexChanged, this,
            [e](int i) { e->massstab = pevMassstaebe[static_cast<std::size_t>(i)]; });
    form_->addRow(werkzeugText("cad.plan.form.massstab"), massstabWahl_);
    // Fitting keeps the chosen scale; it only hides its row.
    connect(einpassen_, &QCheckBox::toggled, this, [this, e](bool an) {
        e->einpassen = an;
        form_->setRowVisible(massstabWahl_, !an);
    });

    geschossWahl_ = new QComboBox(flaeche);
    geschossWahl_->addItem(werkzeugText("cad.plan.form.alleGeschosse"));
    // Filled in the same pass as the names, so both lists stay parallel. The box has one more
    // entry in front: the second storey sits at index 2 and reads geschossIds[1].
    std::vector<UUID> geschossIds;
    for (const auto& g : d.geschosse) {
        geschossWahl_->addItem(QString::fromStdString(g.name));
        geschossIds.push_back(g.id);
    }
    connect(geschossWahl_, &QComboBox::currentIndexChanged, this, [e, geschossIds](int i) {
        if (i <= 0)
            e->geschossId.reset();
        else
            e->geschossId = geschossIds[static_cast<std::size_t>(i - 1)];
    });
    form_->addRow(werkzeugText("cad.plan.form.geschoss"), geschossWahl_);

    // The member pointer says which text a row shows and edits. This lambda may capture by
    // reference because it runs only inside the constructor; the inner one lives on with the field
    // and therefore copies e and feld.
    const auto textFeld = [&](const char* key, std::string cad::PlanEinstellungen::*feld) {
        auto* f = new QLineEdit(QString::fromStdString(einstellungen_.*feld), flaeche);
        connect(f, &QLineEdit::textChanged, this,
                [e, feld](const QString& t) { e->*feld = t.toStdString(); });
        form_->addRow(werkzeugText(key), f);
        return f;
    };
    projekt_ = textFeld("cad.plan.form.projekt", &cad::PlanEinstellungen::projekt);
    titel_ = textFeld("cad.plan.form.plan", &cad::PlanEinstellungen::titel);
    zeichner_ = textFeld("cad.plan.form.zeichner", &cad::PlanEinstellungen::zeichner);

    nordpfeil_ = new QCheckBox(flaeche);
    nordpfeil_->setChecked(einstellungen_.nordpfeilAnzeigen);
    nordpfeil_->setAccessibleName(werkzeugText("cad.plan.form.nordpfeil"));
    connect(nordpfeil_, &QCheckBox::toggled, this, [e](bool an) { e->nordpfeilAnzeigen = an; });
    form_->addRow(werkzeugText("cad.plan.form.nordpfeil"), nordpfeil_);
    spalte->addWidget(flaeche);

    auto* linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    spalte->addWidget(linie);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(10, 10, 10, 10);
    knoepfe->addStretch(1);
    auto* abbrechen = new QPushButton(werkzeugText("cad.plan.form.abbrechen"), this);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    exportieren_ = new QPushButton(werkzeugText("cad.plan.form.exportieren"), this);
    exportieren_->setDefault(true);
    connect(exportieren_, &QPushButton::clicked, this, &PlanExportView::exportiere);
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(exportieren_);
    spalte->addLayout(knoepfe);
}

bool PlanExportView::zeigtZeile(QWidget* feld) const {
    return feld != nullptr && form_->isRowVisible(feld);
}

// After a cancelled or failed export the dialog stays open with its values, ready for another try.
// The document is fetched at this moment, not when the dialog was opened.
void PlanExportView::exportiere() {
    if (exportierePlan(this, format_, einstellungen_, controller_.dokument(), dienste_)) accept();
}

} // namespace kelvo::app
