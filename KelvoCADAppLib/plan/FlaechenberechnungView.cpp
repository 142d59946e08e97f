/*
 * Shows the area report of the controller's document as a list of rooms and sums with notes below,
 * and saves it as PDF or CSV. The bridge triggers aktualisiere, which computes a report, compares
 * it with the one last shown in stand_ and lets fuelle rebuild rows and notes when they differ.
 * Saving does not use stand_: sichere computes its own report after the destination is chosen,
 * with the same balkonAnteil as the display. Dialogs and warnings go through dienste_, so a caller
 * can supply its own.
 */
#include "KelvoCADAppLib/plan/FlaechenberechnungView.hpp"

#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/plan/Flaechenberechnung.hpp"
#include "KelvoCAD/plan/Nutzungsart.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;

QString flaechenText(std::string_view key) {
    cad::CADResources::bundle();
    return QString::fromStdString(ui::L10n::string(key));
}

// Room rows and sum rows both format their areas here, which keeps the decimals alike throughout
// the list.
QString zweiStellenText(double wert) {
    return QString::fromStdString(ui::formatNumber(wert, 2));
}

QLabel* schlichtText(const QString& text, const DT::FontToken& font, QWidget* eltern) {
    auto* l = new QLabel(text, eltern);
    // A QLabel guesses the format by default and would render text that looks like markup. Room
    // names, storey names and notes come from the document or its report and must appear
    // literally.
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::kelvoFont(font));
    return l;
}

// Both fonts take their size from the body token, so areas, sum titles and the room names beside
// them keep one size if that token changes.
constexpr DT::FontToken gleicheZiffern{DT::FontToken::Familie::sans, DT::Typography::body.pixelSize,
                                       DT::FontToken::Gewicht::regular, true};
constexpr DT::FontToken halbfett{DT::FontToken::Familie::sans, DT::Typography::body.pixelSize,
                                 DT::FontToken::Gewicht::semibold, false};

} // namespace

FlaechenberechnungView::FlaechenberechnungView(cad::CADWerkzeugController& controller, QWidget* fenster)
    : FlaechenberechnungView(controller, fenster, PlanBlattDienste::standard()) {}

FlaechenberechnungView::FlaechenberechnungView(cad::CADWerkzeugController& controller, QWidget* fenster,
                                               PlanBlattDienste dienste)
    : ui::KelvoEigenesSheet(fenster)
    , controller_(controller)
    , dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("cad.blatt.flaechenberechnung"));
    setWindowTitle(flaechenText("cad.blatt.flaechenberechnung"));
    setMinimumSize(minimaleBreite, minimaleHoehe);

    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(12, 12, 12, 12);
    stapel->setSpacing(9);

    titel_ = schlichtText(flaechenText("cad.flaechen.titel"), DT::Typography::headline, this);
    titel_->setObjectName(QStringLiteral("flaechen.titel"));
    stapel->addWidget(titel_);

    liste_ = new QListWidget(this);
    liste_->setObjectName(QStringLiteral("flaechen.liste"));
    // The rows are for reading: without selection and focus, clicks and the Tab key pass over the
    // list to the buttons.
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    liste_->setFocusPolicy(Qt::NoFocus);
    stapel->addWidget(liste_, 1);

    hinweisFlaeche_ = new QWidget(this);
    hinweisFlaeche_->setObjectName(QStringLiteral("flaechen.hinweise"));
    hinweisListe_ = new QVBoxLayout(hinweisFlaeche_);
    hinweisListe_->setContentsMargins(0, 0, 0, 0);
    // Each note is a part of the sheet's stack of its own: as far apart as the other parts.
    hinweisListe_->setSpacing(9);
    stapel->addWidget(hinweisFlaeche_);

    grenze_ = new ui::KelvoThemaText(flaechenText("cad.flaechen.grenze"), DT::Typography::caption,
                                     ui::KelvoThemaText::Rolle::textSecondary, this);
    grenze_->setObjectName(QStringLiteral("flaechen.grenze"));
    grenze_->setWordWrap(true);
    stapel->addWidget(grenze_);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->setContentsMargins(0, 0, 0, 0);
    // Creates a button and appends it to the row, so the order of the calls is the order on
    // screen. The stretch added between the calls pushes the close button to the far end.
    const auto knopf = [this, knoepfe](const char* key, const char* name) {
        auto* k = new QPushButton(flaechenText(key), this);
        k->setObjectName(QString::fromLatin1(name));
        // Buttons in a QDialog are auto-default, so the Enter key would press one of them.
        // Switched off, Enter starts neither a save nor a close by accident.
        k->setAutoDefault(false);
        knoepfe->addWidget(k);
        return k;
    };
    pdf_ = knopf("cad.flaechen.pdf", "flaechen.pdf");
    connect(pdf_, &QPushButton::clicked, this, [this] { sichere(true); });
    csv_ = knopf("cad.flaechen.csv", "flaechen.csv");
    connect(csv_, &QPushButton::clicked, this, [this] { sichere(false); });
    knoepfe->addStretch(1);
    // Escape rejects the dialog as this button does.
    schliessen_ = knopf("cad.flaechen.schliessen", "flaechen.schliessen");
    connect(schliessen_, &QPushButton::clicked, this, &QDialog::reject);
    stapel->addLayout(knoepfe);

    resize(minimaleBreite + 80, 440);
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &FlaechenberechnungView::aktualisiere);
    // The first fill comes last because fuelle writes to the list, the note layout and the note
    // area created above. stand_ is still empty then, so this call does fill them.
    aktualisiere();
}

// An unassigned room gets its text before raum.art is read, so a value left in that field is not
// shown as if it had been chosen. An assigned one shows the short code, a middle dot and the label
// in the interface language.
QString FlaechenberechnungView::artText(const cad::FlaechenRaum& raum) {
    if (!raum.zugeordnet) return flaechenText("cad.flaechen.nichtZugeordnet");
    return QString::fromStdString(cad::kuerzel(raum.art)) + QStringLiteral(" \u00B7 ") +
           flaechenText(cad::anzeigeSchluessel(raum.art));
}

// The living area has a translated label, while NUF, TF and VF are fixed text in every language.
// The four values come in this order for storeys and for the building, so the sum rows can be
// compared by position.
QString FlaechenberechnungView::summenText(const cad::FlaechenSumme& summe) {
    const QString trenner = QStringLiteral(" \u00B7 ");
    return flaechenText("cad.flaechen.wohnflaeche") + QLatin1Char(' ') + zweiStellenText(summe.wohnflaeche) +
           trenner + QStringLiteral("NUF ") + zweiStellenText(summe.nufGesamt()) + trenner +
           QStringLiteral("TF ") + zweiStellenText(summe.tf) + trenner + QStringLiteral("VF ") +
           zweiStellenText(summe.vf);
}

// The flag chooses just the ending: an empty title gives "-Flaechen.pdf" when it is true and
// "-Flaechen.csv" otherwise.
std::string FlaechenberechnungView::vorschlag(const std::string& titel, bool pdf) {
    // Without a title the name is the suffix alone; it was decided that a title is made one file-name
    // component, so a slash in it cannot point the dialog into another folder.
    const std::string stamm = titel.empty() ? std::string() : cad::CADBlenderSzenenBau::dateiName(titel);
    return stamm + (pdf ? "-Flaechen.pdf" : "-Flaechen.csv");
}

void FlaechenberechnungView::aktualisiere() {
    auto bericht = cad::Flaechenberechnung::bericht(controller_.dokument(), balkonAnteil);
    // The controller publishes on every pointer move: rows are made again only when they changed.
    if (stand_ && *stand_ == bericht) return;
    fuelle(bericht);
    // Stored after fuelle has read the report, since the move empties the local one. If fuelle
    // throws, stand_ keeps its former value and the next change tries again.
    stand_ = std::move(bericht);
}

void FlaechenberechnungView::raumZeile(const cad::FlaechenRaum& raum) {
    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(6, 3, 6, 3);
    const std::string nummerName = raum.nummer + " " + raum.name;
    auto* name = schlichtText(QString::fromStdString(nummerName), DT::Typography::body, zeile);
    name->setObjectName(QStringLiteral("flaechen.raum.name"));
    reihe->addWidget(name);
    auto* art = new ui::KelvoThemaText(artText(raum), DT::Typography::body,
                                       ui::KelvoThemaText::Rolle::textSecondary, zeile);
    art->setObjectName(QStringLiteral("flaechen.raum.art"));
    reihe->addWidget(art);
    reihe->addStretch(1);
    auto* flaeche =
        schlichtText(zweiStellenText(raum.flaecheQm) + QStringLiteral(" m\u00B2"), gleicheZiffern, zeile);
    flaeche->setObjectName(QStringLiteral("flaechen.raum.flaeche"));
    reihe->addWidget(flaeche);
    // Constructing the item with the list as parent already appends it, so the order of the
    // raumZeile and summenZeile calls is the order of the rows.
    auto* item = new QListWidgetItem(liste_);
    // The item has no display text, because the labels lie in a widget on top of it. This role
    // gives assistive tools the whole row as one text.
    item->setData(Qt::AccessibleTextRole,
                  name->text() + QLatin1Char(' ') + art->text() + QLatin1Char(' ') + flaeche->text());
    // The list sizes a row by its item, not by the widget set on it. The hint is therefore taken
    // once the labels are in the layout; without it the row would not get the height they need.
    item->setSizeHint(zeile->sizeHint());
    // The list takes ownership of the row widget, which is why it is created without a parent and
    // not deleted here.
    liste_->setItemWidget(item, zeile);
}

void FlaechenberechnungView::summenZeile(const QString& titel, const cad::FlaechenSumme& summe) {
    auto* zeile = new QWidget;
    auto* reihe = new QHBoxLayout(zeile);
    reihe->setContentsMargins(6, 3, 6, 3);
    auto* kopf = schlichtText(titel, halbfett, zeile);
    kopf->setObjectName(QStringLiteral("flaechen.summe.titel"));
    reihe->addWidget(kopf);
    reihe->addStretch(1);
    auto* werte = schlichtText(summenText(summe), gleicheZiffern, zeile);
    werte->setObjectName(QStringLiteral("flaechen.summe.werte"));
    reihe->addWidget(werte);
    // Built like a room row: append the item, give it a readable text and a size, then hand over
    // the widget.
    auto* item = new QListWidgetItem(liste_);
    item->setData(Qt::AccessibleTextRole, titel + QLatin1Char(' ') + werte->text());
    item->setSizeHint(zeile->sizeHint());
    liste_->setItemWidget(item, zeile);
}

void FlaechenberechnungView::fuelle(const cad::FlaechenBericht& bericht) {
    // Removes the items together with the row widgets set on them, so no label from an earlier
    // fill may be kept.
    liste_->clear();
    for (const auto& raum : bericht.raeume)
        raumZeile(raum);
    // Without rooms every storey sum is empty: the building row alone says so. With rooms, every storey
    // shows, as in the saved report.
    if (!bericht.raeume.empty())
        for (const auto& geschoss : bericht.geschosse)
            summenZeile(flaechenText("cad.flaechen.geschoss") + QLatin1Char(' ') +
                            QString::fromStdString(geschoss.name),
                        geschoss.summe);
    // Added whether or not there are rooms, so the list has at least this row.
    summenZeile(flaechenText("cad.flaechen.gebaeude"), bericht.gebaeude);

    // hinweise() returns a separate vector, so removing labels from the layout does not disturb
    // the loop. They are deleted at once rather than later, which leaves the layout count at the
    // new notes alone for the visibility test below.
    for (QLabel* alt : hinweise()) {
        hinweisListe_->removeWidget(alt);
        delete alt;
    }
    const QColor orange = ui::qColor(DT::Color::warning(ui::kelvoTheme(this)));
    for (const auto& text : bericht.hinweise()) {
        auto* l = schlichtText(QString::fromStdString(text), DT::Typography::caption, hinweisFlaeche_);
        l->setObjectName(QStringLiteral("flaechen.hinweis"));
        l->setWordWrap(true);
        QPalette farben = l->palette();
        // WindowText is the role in which a QLabel draws its text. Changing a copy of the label's
        // own palette leaves its other colours as they are.
        farben.setColor(QPalette::WindowText, orange);
        l->setPalette(farben);
        hinweisListe_->addWidget(l);
    }
    // A hidden widget takes neither room nor spacing in the stack, so without notes no double gap
    // stays between the list and the text below.
    hinweisFlaeche_->setVisible(hinweisListe_->count() > 0);
}

std::vector<QLabel*> FlaechenberechnungView::hinweise() const {
    std::vector<QLabel*> aus;
    for (int i = 0; i < hinweisListe_->count(); ++i)
        if (auto* l = qobject_cast<QLabel*>(hinweisListe_->itemAt(i)->widget())) aus.push_back(l);
    return aus;
}

void FlaechenberechnungView::sichere(bool pdf) {
    // Without a destination service there is nowhere to write, so the click does nothing.
    if (!dienste_.sichernZiel) return;
    // Read once before the dialog, so the suggested file name and the title given to the PDF come
    // from the same text.
    const std::string titel = controller_.dokument().titel;
    const auto ziel = dienste_.sichernZiel(this, vorschlag(titel, pdf), std::string());
    // No destination or an empty one ends the save without a message and before a report is
    // computed.
    if (!ziel || ziel->empty()) return;
    try {
        // Inside the try block, so that a failure in computing, rendering or writing ends in the
        // same warning instead of leaving a Qt slot as an exception.
        const auto bericht = cad::Flaechenberechnung::bericht(controller_.dokument(), balkonAnteil);
        // It was decided that both are written atomically: a failed direct write would leave an earlier
        // report cut short.
        cad::CADPlanExport::schreibe(*ziel, pdf ? cad::Flaechenberechnung::pdf(bericht, titel)
                                                : cad::Flaechenberechnung::csv(bericht, false));
    } catch (const std::exception& fehler) {
        if (dienste_.warnung)
            dienste_.warnung(this, flaechenText("cad.raumbuch.fehler.csv"),
                             QString::fromStdString(cadAnzeigeText(fehler)));
    }
}

} // namespace kelvo::app
