#include "KelvoCADAppLib/plan/RaumbuchView.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/plan/CADPlanExport.hpp"
#include "KelvoCAD/plan/Raumbuch.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/plan/KelvoCalcUebergabe.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/CADAnzeigeText.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelvo::app {

namespace {

namespace DT = ui::DesignTokens;

QString raumbuchText(std::string_view key) {
    cad::CADResources::bundle();
    return QString::fromStdString(ui::L10n::string(key));
}

// "%.2f" without a locale: two decimals and a point in every interface language.
QString zweiStellen(double wert) {
    return QString::fromStdString(ui::formatNumber(wert, 2));
}

QTableWidgetItem* zelle(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Numbers are plain cells too, aligned as the texts are.
QTableWidgetItem* zahlZelle(double wert) {
    return zelle(zweiStellen(wert));
}

} // namespace

const std::array<RaumbuchView::Spalte, 10> RaumbuchView::spalten{{
    {"cad.raumbuch.spalte.nummer", 50, 60},
    {"cad.raumbuch.spalte.name", 100, 140},
    {"cad.raumbuch.spalte.geschoss", 60, 80},
    {"cad.raumbuch.spalte.flaeche", 70, 80},
    {"cad.raumbuch.spalte.umfang", 70, 80},
    {"cad.raumbuch.spalte.volumen", 70, 80},
    {"cad.raumbuch.spalte.ermittlung", 90, 130},
    {"cad.raumbuch.spalte.nutzung", 70, 110},
    {"cad.raumbuch.spalte.bodenbelag", 70, 110},
    {"cad.inspektor.hinweis", 120, 220},
}};

RaumbuchView::RaumbuchView(cad::CADWerkzeugController& controller, QWidget* fenster)
    : RaumbuchView(controller, fenster, PlanBlattDienste::standard()) {}

RaumbuchView::RaumbuchView(cad::CADWerkzeugController& controller, QWidget* fenster, PlanBlattDienste dienste)
    : ui::KelvoEigenesSheet(fenster)
    , controller_(controller)
    , dienste_(std::move(dienste)) {
    setObjectName(QStringLiteral("cad.blatt.raumbuch"));
    setWindowTitle(raumbuchText("cad.blatt.raumbuch"));
    setMinimumSize(minimaleBreite, minimaleHoehe);

    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    tabelle_ = new QTableWidget(0, static_cast<int>(spalten.size()), this);
    tabelle_->setObjectName(QStringLiteral("raumbuch.tabelle"));
    tabelle_->setFrameShape(QFrame::NoFrame);
    tabelle_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle_->verticalHeader()->hide();
    tabelle_->setWordWrap(false);
    QStringList titel;
    for (const auto& s : spalten)
        titel << raumbuchText(s.titelSchluessel);
    tabelle_->setHorizontalHeaderLabels(titel);
    auto* kopf = tabelle_->horizontalHeader();
    kopf->setSectionResizeMode(QHeaderView::Interactive);
    kopf->setMinimumSectionSize(spalten[0].minimum);
    for (std::size_t i = 0; i < spalten.size(); ++i)
        tabelle_->setColumnWidth(static_cast<int>(i), spalten[i].ideal);
    // Each column keeps its own minimum; the header only knows one for all.
    connect(kopf, &QHeaderView::sectionResized, this, [kopf](int index, int, int breite) {
        if (index < 0 || index >= static_cast<int>(spalten.size())) return;
        const int minimum = spalten[static_cast<std::size_t>(index)].minimum;
        if (breite < minimum) kopf->resizeSection(index, minimum);
    });
    stapel->addWidget(tabelle_, 1);
    stapel->addWidget(new ui::KelvoTrennlinie(this));

    auto* fuss = new QWidget(this);
    fuss->setObjectName(QStringLiteral("raumbuch.fuss"));
    auto* reihe = new QHBoxLayout(fuss);
    reihe->setContentsMargins(10, 10, 10, 10);
    fusszeile_ = new ui::KelvoThemaText(QString(), DT::Typography::caption,
                                        ui::KelvoThemaText::Rolle::textSecondary, fuss);
    fusszeile_->setObjectName(QStringLiteral("raumbuch.fusszeile"));
    reihe->addWidget(fusszeile_, 0, Qt::AlignVCenter);
    reihe->addStretch(1);
    csv_ = new QPushButton(raumbuchText("cad.raumbuch.csvExport"), fuss);
    csv_->setObjectName(QStringLiteral("raumbuch.csvExport"));
    csv_->setAccessibleName(raumbuchText("cad.raumbuch.csv.ax"));
    csv_->setAutoDefault(false);
    connect(csv_, &QPushButton::clicked, this, [this] { exportiereCSV(); });
    reihe->addWidget(csv_, 0, Qt::AlignVCenter);
    // The title is looked up as written and shown so while no table has it.
    calc_ = new QPushButton(QString::fromStdString(ui::L10n::string("In KelvoCalc öffnen")), fuss);
    calc_->setObjectName(QStringLiteral("raumbuch.kelvoCalc"));
    calc_->setAccessibleName(raumbuchText("cad.raumbuch.calc.ax"));
    calc_->setAutoDefault(false);
    connect(calc_, &QPushButton::clicked, this, [this] { oeffneInKelvoCalc(); });
    reihe->addWidget(calc_, 0, Qt::AlignVCenter);
    fertig_ = new QPushButton(raumbuchText("cad.raumbuch.fertig"), fuss);
    fertig_->setObjectName(QStringLiteral("raumbuch.fertig"));
    fertig_->setDefault(true);
    connect(fertig_, &QPushButton::clicked, this, &QDialog::accept);
    reihe->addWidget(fertig_, 0, Qt::AlignVCenter);
    stapel->addWidget(fuss);

    resize(900, 420);
    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &RaumbuchView::aktualisiere);
    aktualisiere();
}

void RaumbuchView::aktualisiere() {
    auto eintraege = cad::Raumbuch::eintraege(controller_.dokument());
    // The controller publishes on every pointer move: rows are made again only when they changed.
    if (stand_ && *stand_ == eintraege) return;
    fuelle(eintraege);
    stand_ = std::move(eintraege);
}

void RaumbuchView::fuelle(const std::vector<cad::RaumbuchEintrag>& eintraege) {
    tabelle_->setRowCount(static_cast<int>(eintraege.size()));
    const QFont caption = ui::kelvoFont(DT::Typography::caption);
    const QColor orange = ui::qColor(DT::Color::warning(ui::kelvoTheme(this)));
    for (std::size_t z = 0; z < eintraege.size(); ++z) {
        const auto& e = eintraege[z];
        const int r = static_cast<int>(z);
        tabelle_->setItem(r, 0, zelle(QString::fromStdString(e.nummer)));
        tabelle_->setItem(r, 1, zelle(QString::fromStdString(e.name)));
        tabelle_->setItem(r, 2, zelle(QString::fromStdString(e.geschoss)));
        tabelle_->setItem(r, 3, zahlZelle(e.flaecheQm));
        tabelle_->setItem(r, 4, zahlZelle(e.umfangM));
        tabelle_->setItem(r, 5, zahlZelle(e.volumenQbm));
        tabelle_->setItem(
            r, 6, zelle(raumbuchText("cad.raumbuch.ermittlung." + std::string(cad::text(e.ermittlung)))));
        tabelle_->setItem(r, 7, zelle(QString::fromStdString(e.nutzung)));
        tabelle_->setItem(r, 8, zelle(QString::fromStdString(e.bodenbelag)));
        auto* hinweis = zelle(QString::fromStdString(e.hinweis.value_or(std::string())));
        hinweis->setFont(caption);
        hinweis->setForeground(orange);
        tabelle_->setItem(r, 9, hinweis);
    }
    cad::CADResources::bundle();
    fusszeile_->setText(QString::fromStdString(
        ui::L10n::string("cad.raumbuch.fusszeile", static_cast<int>(eintraege.size()))));
    calc_->setEnabled(!eintraege.empty());
}

std::string RaumbuchView::csvText() const {
    return cad::Raumbuch::csv(cad::Raumbuch::eintraege(controller_.dokument()), false);
}

void RaumbuchView::schreibFehler(const std::exception& fehler) {
    if (dienste_.warnung)
        dienste_.warnung(this, raumbuchText("cad.raumbuch.fehler.csv"),
                         QString::fromStdString(cadAnzeigeText(fehler)));
}

void RaumbuchView::exportiereCSV() {
    if (!dienste_.sichernZiel) return;
    const auto ziel = dienste_.sichernZiel(this, exportName, ".csv");
    if (!ziel || ziel->empty()) return;
    try {
        cad::CADPlanExport::schreibe(*ziel, csvText());
    } catch (const std::exception& fehler) {
        schreibFehler(fehler);
    }
}

std::optional<std::filesystem::path> RaumbuchView::csvInTempDatei() {
    try {
        return KelvoCalcUebergabe::schreibe(csvText());
    } catch (const std::exception& fehler) {
        schreibFehler(fehler);
        return std::nullopt;
    }
}

void RaumbuchView::oeffneInKelvoCalc() {
    const auto datei = csvInTempDatei();
    if (!datei) return;
    if (const auto programm = KelvoCalcUebergabe::programm()) {
        if (!dienste_.starte) return;
        if (const auto grund = dienste_.starte(*programm, {datei->string()}); grund && dienste_.warnung)
            dienste_.warnung(this, raumbuchText("cad.raumbuch.fehler.calcStart"),
                             QString::fromStdString(*grund));
        return;
    }
    if (!dienste_.standardOeffnen) return;
    // Without any opener on the machine the button would do nothing without a word: it was decided that a
    // failed open names the file and the missing opener.
    if (const auto grund = dienste_.standardOeffnen(*datei); grund && dienste_.warnung)
        dienste_.warnung(this, CADDesktopOeffner::nachricht(*datei), CADDesktopOeffner::info(*datei, *grund));
}

} // namespace kelvo::app
