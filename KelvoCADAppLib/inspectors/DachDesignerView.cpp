/*
 * Turns typed dimensions into a preview roof and, on confirmation, into one controller call. The
 * constructor takes its starting size from the selected room, builds a form column and a preview
 * column, and wires the inputs so that a committed value lands in its member before folgen() runs.
 * folgen() builds a temporary roof with vorschau() and feeds the drawing and the derived figures
 * from it. A controller bridge repeats that step along with knopfFolgen() on a reported change, so
 * the create button tracks the active storey while the typed values stay untouched.
 */
#include "KelvoCADAppLib/inspectors/DachDesignerView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADDocument.hpp"
#include "KelvoCAD/model/CADEnum.hpp"
#include "KelvoCADAppLib/inspectors/DachDesignerVorschau.hpp"
#include "KelvoCADAppLib/inspectors/DachInspektor.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace kelvo::app {

using cad::CADDach;
using cad::CADWerkzeugController;

namespace {

QString formWert(CADDach::Form f) {
    const std::string_view t = cad::text(f);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

} // namespace

// Four cases end in the default proposal: no selection, a selection that is not a room, an id the
// document does not hold, and an outline with fewer than three points. The caller does not have to
// tell them apart.
DachDesignerView::Vorschlag DachDesignerView::vorschlag(const CADWerkzeugController& controller) {
    const auto a = controller.auswahl();
    if (!a || a->art != cad::CADAuswahl::Art::raum) return {};
    const cad::CADDocument& d = controller.dokument();
    const auto raum =
        std::find_if(d.raeume.begin(), d.raeume.end(), [&](const auto& r) { return r.id == a->id; });
    if (raum == d.raeume.end() || raum->umriss.size() < 3) return {};
    // The box starts inverted, minima at plus and maxima at minus infinity, so the first point
    // sets all four limits. minX comes first because the other three are initialised from it.
    double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
    for (const auto& p : raum->umriss) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // The 500 mm floor widens the size but not the centre, which comes from the real box. A room
    // spanning x 1000 to 1300 and y 0 to 4000 gives dx = 500 and dy = 4000, hence length 4000,
    // breadth 500 and centre (1150, 2000).
    const double dx = std::max(500.0, maxX - minX);
    const double dy = std::max(500.0, maxY - minY);
    return {std::max(dx, dy), std::min(dx, dy), {(minX + maxX) / 2, (minY + maxY) / 2}};
}

DachDesignerView::DachDesignerView(CADWerkzeugController& controller, QWidget* fenster)
    : ui::KelvoSheet(inspektorText("cad.dachDesigner.titel"), std::nullopt, std::nullopt, Breite::breit,
                     fenster)
    , controller_(controller) {
    // The proposal has to be in the members before the rows are built, since the rows take their
    // starting values from there. The change handler further down leaves these members alone, so
    // typed values survive a change of selection.
    const Vorschlag v = vorschlag(controller);
    laenge_ = v.laenge;
    breite_ = v.breite;
    mitte_ = v.mitte;

    setObjectName(QStringLiteral("dachDesigner"));
    setAccessibleName(inspektorText("cad.dachDesigner.titel"));
    setFixedWidth(640);
    // The title is a heading of its own, above the divider.
    ohneTitelzeile();
    // Marked before it has a text: setting one already asks for its description.
    ueberschrift_ = new ui::KelvoThemaText(QString(), ui::DesignTokens::Typography::headline,
                                           ui::KelvoThemaText::Rolle::textPrimary);
    ui::KelvoZugangsMarken::setzeRolle(ueberschrift_, QAccessible::Heading);
    ui::KelvoZugangsMarken::einrichten(ueberschrift_);
    ueberschrift_->setAccessibleName(inspektorText("cad.dachDesigner.titel"));
    ueberschrift_->setText(inspektorText("cad.dachDesigner.titel"));
    addInhalt(ueberschrift_);
    addInhalt(new ui::KelvoTrennlinie);

    // Form column.
    auto* formular = new QWidget;
    formular->setFixedWidth(280);
    auto* formSpalte = new QVBoxLayout(formular);
    formSpalte->setContentsMargins(0, 0, 0, 0);
    formSpalte->setSpacing(6);
    // An option pairs the displayed title with the case name as its value; the handler below
    // parses that name back, and a value it cannot parse leaves form_ and the preview as they are.
    std::vector<ui::KelvoAuswahl> formen;
    for (const CADDach::Form f : cad::alleFaelle<CADDach::Form>())
        formen.push_back({DachInspektorRechnung::formTitel(f), formWert(f)});
    formWahl_ = new ui::KelvoSelectRow(inspektorText("cad.dach.form"), formen, formWert(form_));
    formWahl_->setObjectName(QStringLiteral("dachDesigner.form"));
    connect(formWahl_, &ui::KelvoSelectRow::selectionChanged, this, [this](const QVariant& wert) {
        if (const auto f = cad::ausText<CADDach::Form>(wert.toString().toStdString())) {
            form_ = *f;
            folgen();
        }
    });
    formSpalte->addWidget(formWahl_);
    const QString mm = mmSuffix();
    // A committed value goes into its state unchanged; the row then shows it.
    const auto zeile = [&](const char* key, double* wert, MMEingabe** feld, const QString& einheit) {
        *feld = new MMEingabe(
            inspektorText(key), *wert,
            [this, wert, feld](double neu) {
                *wert = neu;
                (*feld)->setWert(neu);
                folgen();
            },
            std::nullopt, einheit, std::nullopt, 1);
        (*feld)->feld()->eingabe()->installEventFilter(this);
        formSpalte->addWidget(*feld);
    };
    // The callbacks keep both addresses passed here, so they must point at members; a local of
    // this constructor would be gone at the first edit. The field goes in by address because its
    // callback is made before the row exists.
    zeile("cad.dach.laenge", &laenge_, &laengeFeld_, mm);
    zeile("cad.dach.breite", &breite_, &breiteFeld_, mm);
    zeile("cad.dach.neigung", &neigung_, &neigungFeld_, QStringLiteral("°"));
    zeile("cad.dach.traufhoehe", &traufhoehe_, &traufhoeheFeld_, mm);
    zeile("cad.dach.ueberstand", &ueberstand_, &ueberstandFeld_, mm);
    zeile("cad.dach.krueppelEinzug", &einzug_, &einzugFeld_, mm);
    auto* hinweis = new ui::KelvoThemaText(QString(), ui::DesignTokens::Typography::caption,
                                           ui::KelvoThemaText::Rolle::textSecondary);
    hinweis->setWordWrap(true);
    hinweis_ = hinweis;
    formSpalte->addWidget(hinweis_);
    formSpalte->addStretch(1);

    // Preview column.
    auto* vorschauSpalte = new QWidget;
    vorschauSpalte->setFixedWidth(300);
    auto* rechts = new QVBoxLayout(vorschauSpalte);
    rechts->setContentsMargins(0, 0, 0, 0);
    rechts->setSpacing(6);
    vorschau_ = new DachDesignerVorschau;
    // A drawing with the form as its value; the role stays that of a plain widget.
    ui::KelvoZugangsMarken::setzeRolle(vorschau_, QAccessible::Client);
    ui::KelvoZugangsMarken::einrichten(vorschau_);
    vorschau_->setAccessibleName(inspektorText("cad.dachDesigner.vorschau"));
    rechts->addWidget(vorschau_);
    flaeche_ = new ui::KelvoValueRow(inspektorText("cad.dach.flaeche"), QString());
    volumen_ = new ui::KelvoValueRow(inspektorText("cad.dach.volumen"), QString());
    firsthoehe_ = new ui::KelvoValueRow(inspektorText("cad.dach.firsthoehe"), QString());
    woflv_ = new ui::KelvoValueRow(inspektorText("cad.dach.woflv"), QString());
    for (QWidget* w : {static_cast<QWidget*>(flaeche_), static_cast<QWidget*>(volumen_),
                       static_cast<QWidget*>(firsthoehe_), static_cast<QWidget*>(woflv_)})
        rechts->addWidget(w);

    auto* reihe = new QWidget;
    auto* reiheLayout = new QHBoxLayout(reihe);
    reiheLayout->setContentsMargins(0, 0, 0, 0);
    reiheLayout->setSpacing(8);
    reiheLayout->addWidget(formular, 0, Qt::AlignTop);
    auto* trenner = new ui::KelvoTrennlinie;
    trenner->setMinimumHeight(0);
    trenner->setMaximumHeight(QWIDGETSIZE_MAX);
    trenner->setFixedWidth(1);
    trenner->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    reiheLayout->addWidget(trenner);
    reiheLayout->addWidget(vorschauSpalte, 0, Qt::AlignTop);
    // The fixed parts add up to 280 + 8 + 1 + 8 + 300 = 597 within the 640 wide sheet; the stretch
    // takes up what is left, so the columns are not spread apart.
    reiheLayout->addStretch(1);
    addInhalt(reihe);

    anlegen_ =
        new ui::KelvoSheetConfirm(inspektorText("cad.dachDesigner.anlegen"), false, [this] { anlegen(); });
    anlegen_->setObjectName(QStringLiteral("dachDesigner.anlegen"));
    anlegen_->setAccessibleName(inspektorText("cad.dachDesigner.anlegen"));
    abbrechen_ = new ui::KelvoSheetCancel(inspektorText("common.cancel"));
    // The buttons close the preview column, not the frame's footer across the whole sheet.
    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(0, 0, 0, 0);
    knoepfe->setSpacing(6);
    knoepfe->addStretch(1);
    knoepfe->addWidget(anlegen_);
    knoepfe->addWidget(abbrechen_);
    rechts->addLayout(knoepfe);
    ohneSchlusszeile();

    // The button depends on the active storey and the preview roof carries storey and layer ids,
    // so a reported change refreshes both. With the sheet as context object, the connection ends
    // when the sheet is destroyed.
    auto* bruecke = new CADControllerBruecke(controller_, this);
    connect(bruecke, &CADControllerBruecke::geaendert, this, [this] {
        knopfFolgen();
        folgen();
    });
    // The first pass comes last: both methods write to widgets whose pointers are set in the
    // course of this constructor, so an earlier call would go through pointers without a value.
    knopfFolgen();
    folgen();
}

// A throwaway roof for the drawing and the figures. Its id is new on each call, and a missing
// storey or layer id is replaced by a generated one, so the preview works without either; the
// result must not be looked up in the document by these ids.
CADDach DachDesignerView::vorschau() const {
    const auto geschoss = controller_.aktivesGeschoss();
    const auto ebene = controller_.aktiveEbene();
    return CADDach(UUID::generate(), geschoss ? geschoss->id : UUID::generate(),
                   ebene ? ebene->id : UUID::generate(), "Dach", form_, mitte_, laenge_, breite_, 0, neigung_,
                   traufhoehe_, ueberstand_, std::nullopt,
                   form_ == CADDach::Form::krueppelwalm ? std::optional<double>(einzug_) : std::nullopt);
}

// Reached from the button and from the queued Return in eventFilter(). The button is tested here
// again because the active storey may have gone between the key press and the queued call.
void DachDesignerView::anlegen() {
    // Without a storey the button is off; without a layer the controller refuses and only logs.
    if (!anlegen_->isEnabled()) return;
    controller_.dachNachMass(form_, mitte_, laenge_, breite_, neigung_, traufhoehe_, ueberstand_,
                             form_ == CADDach::Form::krueppelwalm ? std::optional<double>(einzug_)
                                                                  : std::nullopt);
    accept();
}

// Follows the storey alone; a missing layer leaves the button on.
void DachDesignerView::knopfFolgen() {
    anlegen_->setIstAktiv(controller_.aktivesGeschoss().has_value());
}

void DachDesignerView::folgen() {
    const bool krueppel = form_ == CADDach::Form::krueppelwalm;
    // Hiding the row does not clear einzug_: after 1200 is entered, switching to satteldach and
    // back to krueppelwalm brings the same 1200 back into the preview.
    einzugFeld_->setVisible(krueppel);
    hinweis_->setText(inspektorText(krueppel ? "cad.dachDesigner.hinweis.krueppelwalm"
                                             : "cad.dachDesigner.hinweis.giebelwand"));
    // Built once and shared, so the drawing and the four figures describe the same values.
    const CADDach d = vorschau();
    vorschau_->setDach(d);
    ui::KelvoZugangsMarken::setzeWert(vorschau_, DachInspektorRechnung::formTitel(form_));
    flaeche_->setValue(DachInspektorRechnung::flaecheText(d));
    volumen_->setValue(DachInspektorRechnung::volumenText(d));
    firsthoehe_->setValue(DachInspektorRechnung::firsthoeheText(d));
    woflv_->setValue(DachInspektorRechnung::woflvText(d));
}

// Watches the line edits of the number rows and hands the key on to the base class, so the field
// can still commit. With 8000 stored and 9000 typed as the breadth, breite_ is still 8000 at this
// point; the commit makes it 9000 before the queued call creates the roof.
bool DachDesignerView::eventFilter(QObject* watched, QEvent* event) {
    // Return in a number field first hands its value over (the field's own handling, after this
    // filter), then creates with it on the next turn, as Return does elsewhere in the sheet.
    if (event->type() == QEvent::KeyPress) {
        const auto* taste = static_cast<QKeyEvent*>(event);
        if ((taste->key() == Qt::Key_Return || taste->key() == Qt::Key_Enter) && anlegen_->isEnabled())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Two quick presses can queue two calls. The first creates the roof and closes
                    // the sheet, so the second finds it hidden and does nothing; without this test
                    // it would create a second roof.
                    if (isVisible()) anlegen();
                },
                Qt::QueuedConnection);
    }
    return ui::KelvoSheet::eventFilter(watched, event);
}

} // namespace kelvo::app
