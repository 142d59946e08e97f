// The room schedule sheet: its table and footer over the document, the CSV export, and the hand-over
// to KelvoCalc through a private folder, a fake program on PATH and the desktop's opener.
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/PlanBlattTestHilfen.hpp"

#include "KelvoCAD/plan/Raumbuch.hpp"
#include "KelvoCAD/records/CADResources.hpp"
#include "KelvoCADAppLib/plan/KelvoCalcUebergabe.hpp"
#include "KelvoCADAppLib/plan/RaumbuchView.hpp"
#include "KelvoPlatform/AtomicFile.hpp"
#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/localisation/MeasurementUnit.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace raumbuch_view_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;

// The bundle is fetched before the lookup and its result dropped; the call matters for its effect
// on the texts that L10n can find.
std::string text(std::string_view key) {
    cad::CADResources::bundle();
    return ui::L10n::string(key);
}

// lstat judges the path itself, so a symbolic link would not pass with the rights of its target.
// The mask removes the file type and keeps the permission bits: 0100600 becomes 0600.
unsigned modus(const fs::path& pfad) {
    struct stat st {};
    EXPECT_EQ(::lstat(pfad.c_str(), &st), 0) << pfad;
    return st.st_mode & 07777;
}

struct Blatt {
    // Shared with the services handed to the sheet, so a test can change the answers and read the
    // records while the sheet is open.
    std::shared_ptr<PlanGefragt> gefragt = std::make_shared<PlanGefragt>();
    cad::CADWerkzeugController controller;
    QWidget fenster;
    // Owned by fenster as its Qt parent and not deleted here. Members are destroyed in reverse
    // order, so window and sheet are gone before the controller they refer to.
    RaumbuchView* view;
    explicit Blatt(cad::CADDocument d, bool echterStart = false)
        : controller(std::move(d)) {
        fenster.resize(1000, 600);
        view = new RaumbuchView(controller, &fenster, planDienste(gefragt, echterStart));
    }
    // A cell without an item reads as empty text, so a gap in the table fails a comparison and
    // does not crash the test.
    QString zelle(int r, int c) const {
        auto* item = view->tabelle()->item(r, c);
        return item ? item->text() : QString();
    }
};

TEST(RaumbuchView, LeeresDokumentZeigtKeineZeilenUndExportiertNurDenKopf) {
    Blatt b(cad::CADDocument::neu("Unbenannt"));
    auto* t = b.view->tabelle();
    EXPECT_EQ(t->rowCount(), 0);
    ASSERT_EQ(t->columnCount(), 10);
    for (int c = 0; c < 10; ++c) {
        // Titles and widths are compared with the same static column table that the view offers,
        // ten entries in the order of the columns.
        EXPECT_EQ(t->horizontalHeaderItem(c)->text().toStdString(),
                  text(RaumbuchView::spalten[static_cast<std::size_t>(c)].titelSchluessel));
        EXPECT_EQ(t->columnWidth(c), RaumbuchView::spalten[static_cast<std::size_t>(c)].ideal);
    }
    // A column dragged narrower stops at its own minimum, not the header's common one.
    t->horizontalHeader()->resizeSection(1, 20);
    // Column 1 has a minimum of 100: a drag to 20 stops there, while one to 400 is taken as it is.
    EXPECT_EQ(t->columnWidth(1), 100);
    t->horizontalHeader()->resizeSection(1, 400);
    EXPECT_EQ(t->columnWidth(1), 400);
    EXPECT_EQ(b.view->fusszeile()->text().toStdString(), ui::L10n::string("cad.raumbuch.fusszeile", 0));
    EXPECT_TRUE(b.view->fusszeile()->text().contains(QLatin1Char('0')));
    // Without rooms there is nothing to hand over, so the KelvoCalc button is off; the CSV button
    // still works, as the clicks below show.
    EXPECT_FALSE(b.view->calcKnopf()->isEnabled());
    EXPECT_EQ(b.view->calcKnopf()->text(), QStringLiteral("In KelvoCalc öffnen"));
    EXPECT_EQ(b.view->calcKnopf()->accessibleName().toStdString(), text("cad.raumbuch.calc.ax"));
    EXPECT_EQ(b.view->csvKnopf()->accessibleName().toStdString(), text("cad.raumbuch.csv.ax"));
    EXPECT_TRUE(b.view->fertigKnopf()->isDefault());
    EXPECT_GE(b.view->minimumWidth(), 560);
    EXPECT_GE(b.view->minimumHeight(), 320);

    testwerkzeuge::TempOrdner ordner("kelvo-raumbuch");
    // Cancelled: nothing written, nothing shown.
    QTest::mouseClick(b.view->csvKnopf(), Qt::LeftButton);
    // No target has been set yet, so the panel counts as cancelled. The name was proposed
    // nonetheless.
    ASSERT_EQ(b.gefragt->vorschlaege.size(), 1u);
    EXPECT_EQ(b.gefragt->vorschlaege[0], (std::pair<std::string, std::string>{"Raumbuch.csv", ".csv"}));
    EXPECT_TRUE(fs::is_empty(ordner.path));
    EXPECT_TRUE(b.gefragt->warnungen.empty());

    b.gefragt->ziel = ordner / "Raumbuch.csv";
    QTest::mouseClick(b.view->csvKnopf(), Qt::LeftButton);
    const std::string inhalt = planLies(ordner / "Raumbuch.csv");
    EXPECT_EQ(inhalt, cad::Raumbuch::csv({}, false));
    // One line break means the header line alone. It ends with "Letztes Foto", so the file is
    // complete up to its last column even without rooms.
    EXPECT_EQ(std::count(inhalt.begin(), inhalt.end(), '\n'), 1);
    EXPECT_TRUE(inhalt.ends_with("Letztes Foto\n"));
    EXPECT_TRUE(b.gefragt->warnungen.empty());

    // Return is the done button's; neither export closed the sheet.
    b.fenster.show();
    // open() shows the sheet without blocking, so the test can go on and send the key itself;
    // exec() would wait here for someone to close it.
    b.view->open();
    QTest::keyClick(b.view, Qt::Key_Return);
    EXPECT_FALSE(b.view->isVisible());
    EXPECT_EQ(b.view->result(), QDialog::Accepted);
}

// Every column title fits its column at the ideal width in each interface language: the header's own
// font against the column less the header's margins on both sides.
TEST(RaumbuchView, SpaltentitelPassenInJederSpracheInIhreSpalte) {
    // Titles that do not fit are collected over the six languages and compared once at the end, so
    // a single run reports them together.
    std::string fehler;
    for (const ui::AppLanguage sprache : {ui::AppLanguage::de, ui::AppLanguage::en, ui::AppLanguage::es,
                                          ui::AppLanguage::fr, ui::AppLanguage::it, ui::AppLanguage::nl}) {
        // The language is set before the sheet is built, because each round reads its titles from
        // a new sheet.
        ui::L10n::setOverrideLanguage(sprache);
        Blatt b(cad::CADDocument::neu("Unbenannt"));
        b.fenster.show();
        b.view->show();
        QCoreApplication::processEvents();
        auto* kopf = b.view->tabelle()->horizontalHeader();
        const int rand = 2 * kopf->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, kopf);
        const QFontMetrics masse(kopf->font());
        for (int c = 0; c < 10; ++c) {
            const QString titel = b.view->tabelle()->horizontalHeaderItem(c)->text();
            // The title's width in the header font plus the margin on both sides: a title of 90
            // pixels with a margin of 4 needs 98.
            const int noetig = masse.horizontalAdvance(titel) + rand;
            if (noetig > kopf->sectionSize(c))
                fehler += std::string(ui::AppLanguages::rawValue(sprache)) + " \"" + titel.toStdString() +
                          "\" needs " + std::to_string(noetig) + ", has " +
                          std::to_string(kopf->sectionSize(c)) + "\n";
        }
    }
    // The override applies to the whole process, so it is taken back for the tests that follow.
    ui::L10n::setOverrideLanguage(ui::AppLanguage::system);
    EXPECT_EQ(fehler, "");
}

TEST(RaumbuchView, MusterhausMitDezimalpunktInTabelleUndDatei) {
    // A precondition of the test: with a decimal comma in the locale, a point in the table can
    // only come from the view's own formatting.
    ASSERT_EQ(ui::L10n::locale().decimalSeparator(), ",") << "the tests run in German";
    Blatt b(planMusterhaus());
    const auto eintraege = cad::Raumbuch::eintraege(b.controller.dokument());
    auto* t = b.view->tabelle();
    ASSERT_EQ(t->rowCount(), static_cast<int>(eintraege.size()));
    ASSERT_GE(eintraege.size(), 5u);
    // Exactly two decimals after a point: "12.50" matches, "12,50" and "12.5" do not.
    const QRegularExpression punkt(QStringLiteral("^-?\\d+\\.\\d\\d$"));
    const QColor orange = ui::qColor(DT::Color::warning(ui::kelvoTheme(b.view)));
    for (int r = 0; r < t->rowCount(); ++r) {
        const auto& e = eintraege[static_cast<std::size_t>(r)];
        SCOPED_TRACE(e.name);
        // Document order, duplicates kept as rows of their own.
        EXPECT_EQ(b.zelle(r, 0).toStdString(), e.nummer);
        EXPECT_EQ(b.zelle(r, 1).toStdString(), e.name);
        EXPECT_EQ(b.zelle(r, 2).toStdString(), e.geschoss);
        EXPECT_EQ(b.zelle(r, 3).toStdString(), ui::formatNumber(e.flaecheQm, 2));
        for (int c : {3, 4, 5}) {
            EXPECT_TRUE(punkt.match(b.zelle(r, c)).hasMatch()) << b.zelle(r, c).toStdString();
            EXPECT_EQ(t->item(r, c)->textAlignment(), t->item(r, 1)->textAlignment()) << "a plain cell";
        }
        EXPECT_EQ(b.zelle(r, 6).toStdString(),
                  text("cad.raumbuch.ermittlung." + std::string(cad::text(e.ermittlung))));
        // A room without a note must give an empty cell, not a placeholder.
        EXPECT_EQ(b.zelle(r, 9).toStdString(), e.hinweis.value_or(""));
        EXPECT_EQ(t->item(r, 9)->foreground().color(), orange);
        EXPECT_EQ(t->item(r, 9)->font(), ui::kelvoFont(DT::Typography::caption));
    }
    const int n = t->rowCount();
    // Counted from the end, the sample house has a noted room at n - 4 and two rooms of the same
    // name at n - 3 and n - 2. The equal names show that duplicates are not merged.
    EXPECT_EQ(b.zelle(n - 4, 9), QStringLiteral("Nische nicht aufgemessen"));
    EXPECT_EQ(b.zelle(n - 3, 1), b.zelle(n - 2, 1));
    EXPECT_EQ(b.view->fusszeile()->text().toStdString(), ui::L10n::string("cad.raumbuch.fusszeile", n));
    EXPECT_TRUE(b.view->calcKnopf()->isEnabled());

    testwerkzeuge::TempOrdner ordner("kelvo-raumbuch");
    b.gefragt->ziel = ordner / "Haus.csv";
    b.view->exportiereCSV();
    EXPECT_EQ(planLies(ordner / "Haus.csv"), cad::Raumbuch::csv(eintraege, false));
    if (!testwerkzeuge::programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3 is missing");
    // Python's reader: every row 16 fields, the quoted name whole, numbers with a point.
    const std::string pruefung = testwerkzeuge::befehlsAusgabe(
        "python3 -c 'import csv,sys\n"
        "z=list(csv.reader(open(sys.argv[1],encoding=\"utf-8\",newline=\"\"),delimiter=\";\"))\n"
        "print(len(z),sorted({len(r) for r in z}),all(\",\" not in r[3] and \".\" in r[3] for r in z[1:]),"
        "any(r[1]==\"Abstell; \\\"Nord\\\"\" for r in z))' " +
        (ordner / "Haus.csv").string());
    // The header and n rooms make n + 1 rows. "[16]" is the set of row lengths, so a separator or
    // quote that was not escaped would add a second number to it.
    EXPECT_EQ(pruefung, std::to_string(n + 1) + " [16] True True\n");

    // The sheet follows the document while open.
    aendereDokument(b.controller, [](cad::CADDocument& d) { d.raeume.bearbeiten().pop_back(); });
    planDrehe();
    EXPECT_EQ(t->rowCount(), n - 1);
    // Undo brings the removed room back, so the table must follow changes in both directions.
    b.controller.rueckgaengig();
    planDrehe();
    EXPECT_EQ(t->rowCount(), n);
}

// One test's private world: a runtime folder, a home without KelvoCalc and a PATH of our own.
struct Uebergabe {
    // Declared first because the paths below are built from it, and therefore destroyed last,
    // after the two environment settings.
    testwerkzeuge::TempOrdner wurzel{"kelvo-uebergabe"};
    fs::path laufzeit = wurzel / "run";
    fs::path bin = wurzel / "bin";
    fs::path ausgabe = wurzel / "ausgabe";
    // Optional, so that the folders can be created in the constructor before the variables point
    // at them.
    std::optional<Umgebung> xdg;
    std::optional<Umgebung> pfad;
    Uebergabe() {
        fs::create_directories(laufzeit);
        // The rights are narrowed to the owner because a runtime folder open to others is not
        // accepted for the hand-over.
        fs::permissions(laufzeit, fs::perms::owner_all);
        fs::create_directories(bin);
        fs::create_directories(ausgabe);
        xdg.emplace("XDG_RUNTIME_DIR", laufzeit.string());
        // The test's own folder stands first, so a fake kelvocalc in it is found before an
        // installed one; the system folders remain for the cp and mv in the fake's script.
        pfad.emplace("PATH", bin.string() + ":/usr/bin:/bin");
        platform::PlatformFolders::setOverrideRoot(wurzel / "wurzel");
    }
    // The override is global and would otherwise point later tests at a deleted folder.
    ~Uebergabe() { platform::PlatformFolders::setOverrideRoot(std::nullopt); }
    // A kelvocalc that copies what it is given and notes the path last.
    fs::path falschesKelvoCalc(const fs::path& ordner) const {
        fs::create_directories(ordner);
        const fs::path programm = ordner / "kelvocalc";
        // The copy is made first and the path is moved into place last. A rename shows the file
        // whole or not at all, so once "pfad" exists, copy and path are both complete.
        std::ofstream(programm) << "#!/bin/sh\ncp \"$1\" '" << (ausgabe / "kopie.csv").string()
                                << "'\nprintf '%s' \"$1\" > '" << (ausgabe / "pfad.tmp").string() << "'\nmv '"
                                << (ausgabe / "pfad.tmp").string() << "' '" << (ausgabe / "pfad").string()
                                << "'\n";
        fs::permissions(programm, fs::perms::owner_all);
        return programm;
    }
    std::optional<fs::path> empfangen() const {
        // Waits up to 60 seconds while Qt events keep running; nullopt means that the fake was not
        // started in time.
        const bool da = QTest::qWaitFor([this] { return fs::exists(ausgabe / "pfad"); }, 60000);
        if (!da) return std::nullopt;
        const fs::path p = planLies(ausgabe / "pfad");
        // Removed after reading, so a second hand-over is not taken for received on the strength
        // of the first one's file.
        fs::remove(ausgabe / "pfad");
        return p;
    }
};

TEST(RaumbuchView, FalschesKelvoCalcAufPathBekommtDiePrivateDatei) {
    Uebergabe u;
    u.falschesKelvoCalc(u.bin);
    // The second argument asks the services for a real start, which the fake program needs in
    // order to run.
    Blatt b(planMusterhaus(), true);
    QTest::mouseClick(b.view->calcKnopf(), Qt::LeftButton);
    const auto erhalten = u.empfangen();
    ASSERT_TRUE(erhalten) << "the fake kelvocalc was not started";
    EXPECT_EQ(*erhalten, u.laufzeit / "kelvocad" / "KelvoCAD-Raumbuch.csv");
    // Owner-only rights on the file and on its folder keep other users away from the room data.
    EXPECT_EQ(modus(*erhalten), 0600u);
    EXPECT_EQ(modus(erhalten->parent_path()), 0700u);
    EXPECT_EQ(planLies(u.ausgabe / "kopie.csv"),
              cad::Raumbuch::csv(cad::Raumbuch::eintraege(b.controller.dokument()), false));
    ASSERT_EQ(b.gefragt->gestartet.size(), 1u);
    EXPECT_EQ(b.gefragt->gestartet[0].first, u.bin / "kelvocalc");
    EXPECT_TRUE(b.gefragt->warnungen.empty());
    EXPECT_TRUE(b.gefragt->geoeffnet.empty());

    // A second hand-over replaces the file whole, still closed to others even if it was opened up.
    fs::permissions(*erhalten, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                   fs::perms::others_read);
    // A changed room name makes the second file distinguishable from the first, which has the same
    // path.
    aendereDokument(b.controller,
                    [](cad::CADDocument& d) { d.raeume.bearbeiten(0).name = "Zweite Übergabe"; });
    planDrehe();
    b.view->oeffneInKelvoCalc();
    ASSERT_EQ(u.empfangen(), *erhalten);
    EXPECT_EQ(modus(*erhalten), 0600u);
    EXPECT_NE(planLies(u.ausgabe / "kopie.csv").find("Zweite Übergabe"), std::string::npos);
    // One entry in the folder is the file itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(erhalten->parent_path()), fs::directory_iterator()), 1)
        << "no temporary files are left beside it";
}

TEST(RaumbuchView, OhneKelvoCalcOeffnetDerDesktopUndOhneAusfuehrungsrechtKommtDerStartfehler) {
    Uebergabe u;
    Blatt b(planMusterhaus(), true);
    // No fake was put on PATH this time, so the desktop's opener gets the file and no start is
    // recorded.
    b.view->oeffneInKelvoCalc();
    EXPECT_TRUE(b.gefragt->gestartet.empty());
    ASSERT_EQ(b.gefragt->geoeffnet.size(), 1u);
    EXPECT_EQ(b.gefragt->geoeffnet[0], u.laufzeit / "kelvocad" / "KelvoCAD-Raumbuch.csv");
    EXPECT_TRUE(b.gefragt->warnungen.empty()) << "a missing KelvoCalc is no failure";
    // Nor any opener: the alert names the file and the opener that is missing.
    b.gefragt->oeffnerFehlschlag = CADOeffnerFehlschlag{"xdg-open", true};
    b.view->oeffneInKelvoCalc();
    ASSERT_EQ(b.gefragt->warnungen.size(), 1u);
    EXPECT_TRUE(b.gefragt->warnungen[0].first.contains("KelvoCAD-Raumbuch.csv"))
        << b.gefragt->warnungen[0].first.toStdString();
    EXPECT_TRUE(b.gefragt->warnungen[0].second.contains("xdg-open"))
        << b.gefragt->warnungen[0].second.toStdString();
    b.gefragt->oeffnerFehlschlag.reset();
    b.gefragt->warnungen.clear();
    // The second attempt may have been recorded too; cutting the list back to one entry makes the
    // count at the end of the test meaningful.
    b.gefragt->geoeffnet.resize(1);

    // The update installer's copy comes first, found by its path alone, even when it cannot run.
    const fs::path installiert =
        u.falschesKelvoCalc(u.wurzel / "wurzel/home/.local/opt/KelvoCREATE/KelvoCalc/bin");
    // A working copy on PATH is offered as well, so choosing the installed one follows from the
    // order of the search and not from a lack of alternatives.
    u.falschesKelvoCalc(u.bin);
    // The file stays in place but loses its right to execute. The search still returns it, and the
    // start then fails with the alert checked below.
    fs::permissions(installiert, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(KelvoCalcUebergabe::programm(), installiert);
    b.view->oeffneInKelvoCalc();
    // The attempt is recorded even though the start fails, and the working program on PATH is not
    // tried afterwards.
    ASSERT_EQ(b.gefragt->gestartet.size(), 1u);
    EXPECT_EQ(b.gefragt->gestartet[0].first, installiert);
    ASSERT_EQ(b.gefragt->warnungen.size(), 1u);
    EXPECT_EQ(b.gefragt->warnungen[0].first.toStdString(), text("cad.raumbuch.fehler.calcStart"));
    EXPECT_FALSE(b.gefragt->warnungen[0].second.isEmpty());
    EXPECT_EQ(b.gefragt->geoeffnet.size(), 1u) << "a failed start does not fall back to the opener";
}

TEST(RaumbuchView, UebergabeOrdnerIstPrivatOderEinEigenerImTemporaerenOrdner) {
    testwerkzeuge::TempOrdner tmp("kelvo-uebergabe-tmp");
    // The fallback folder is created under the temporary folder, so TMPDIR is redirected into one
    // that belongs to the test.
    Umgebung tmpdir("TMPDIR", tmp.string());
    struct Fall {
        const char* name;
        // Prepares its case inside a fresh folder and returns the value for XDG_RUNTIME_DIR;
        // nullopt leaves the variable unset.
        std::function<std::optional<std::string>(const fs::path&)> laufzeit;
        bool imLaufzeitOrdner;
    };
    // An unset, a relative and a world-accessible runtime folder lead to the temporary folder; the
    // one with owner-only rights is used itself.
    const Fall faelle[] = {
        {"unset", [](const fs::path&) { return std::nullopt; }, false},
        {"relative", [](const fs::path&) { return std::string("run"); }, false},
        {"open to others",
         [](const fs::path& w) {
             fs::create_directories(w / "offen");
             fs::permissions(w / "offen", fs::perms::all);
             return (w / "offen").string();
         },
         false},
        {"private",
         [](const fs::path& w) {
             fs::create_directories(w / "privat/kelvocad");
             fs::permissions(w / "privat", fs::perms::owner_all);
             // An earlier folder of ours that was opened up is closed again.
             fs::permissions(w / "privat/kelvocad", fs::perms::all);
             return (w / "privat").string();
         },
         true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testwerkzeuge::TempOrdner w("kelvo-uebergabe-lauf");
        Umgebung xdg("XDG_RUNTIME_DIR", fall.laufzeit(w.path));
        const fs::path ordner = KelvoCalcUebergabe::ordner();
        // The rights are the same wherever the folder lies, including the one that the last case
        // had opened to everyone beforehand.
        EXPECT_EQ(modus(ordner), 0700u);
        if (fall.imLaufzeitOrdner)
            EXPECT_EQ(ordner, w / "privat/kelvocad");
        else
            EXPECT_EQ(ordner.parent_path(), tmp.path);
        const fs::path datei = KelvoCalcUebergabe::schreibe("a;b\n");
        EXPECT_EQ(datei, ordner / "KelvoCAD-Raumbuch.csv");
        EXPECT_EQ(modus(datei), 0600u);
        EXPECT_EQ(planLies(datei), "a;b\n");
        // The same folder for the next hand-over of this process.
        EXPECT_EQ(KelvoCalcUebergabe::ordner(), ordner);
    }
}

TEST(RaumbuchView, SchreibfehlerZeigenDieWarnungUndLassenNichtsHalbes) {
    testwerkzeuge::TempOrdner ordner("kelvo-raumbuch");
    Blatt b(planMusterhaus());
    // The target is one that cannot be written, so the export has to end in its alert.
    b.gefragt->ziel = unschreibbaresZiel(ordner, "Raumbuch.csv");
    b.view->exportiereCSV();
    ASSERT_EQ(b.gefragt->warnungen.size(), 1u);
    EXPECT_EQ(b.gefragt->warnungen[0].first.toStdString(), text("cad.raumbuch.fehler.csv"));
    EXPECT_FALSE(b.gefragt->warnungen[0].second.isEmpty());
    EXPECT_TRUE(b.view->tabelle()->rowCount() > 0) << "the sheet stays as it was";

    // A failed hand-over file: the write alert, no start, no opener.
    Uebergabe u;
    u.falschesKelvoCalc(u.bin);
    b.gefragt->warnungen.clear();
    // Makes the atomic write fail at its last step, the rename, after the content has been
    // prepared.
    platform::AtomicFile::setFailureForTesting(platform::AtomicFileError::Kind::rename);
    b.view->oeffneInKelvoCalc();
    // The failure switch applies to the whole process and is turned off before the checks, since a
    // failed ASSERT would otherwise leave it on for later tests.
    platform::AtomicFile::setFailureForTesting(std::nullopt);
    ASSERT_EQ(b.gefragt->warnungen.size(), 1u);
    EXPECT_EQ(b.gefragt->warnungen[0].first.toStdString(), text("cad.raumbuch.fehler.csv"));
    // The hand-over stops at the failed write: with no complete file, neither the program nor the
    // desktop may be asked to open one.
    EXPECT_TRUE(b.gefragt->gestartet.empty());
    EXPECT_TRUE(b.gefragt->geoeffnet.empty());
}

TEST(RaumbuchViewBilder, BeideThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-plan"));
    for (const auto* theme : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // A new sheet per theme, so no colours from the first picture carry over into the second.
        Blatt b(planMusterhaus());
        b.view->resize(980, 420);
        const QImage bild = ui::test::themenBild(*b.view, ordner, "raumbuch", *theme);
        // The picture is measured in device pixels: at a ratio of 2 the 980 by 420 sheet gives
        // 1960 by 840.
        EXPECT_EQ(bild.size(), QSize(980, 420) * b.view->devicePixelRatioF());
        // The background is the theme's, and the note of the measures shows orange.
        EXPECT_EQ(bild.pixelColor(bild.width() - 2, bild.height() - 2).rgb(),
                  ui::qColor(theme->backgroundPrimary).rgb());
        const QColor orange = ui::qColor(DT::Color::warning(*theme));
        bool orangeDa = false;
        for (int y = 0; y < bild.height() && !orangeDa; ++y)
            for (int x = 0; x < bild.width() && !orangeDa; ++x) {
                const QColor c = bild.pixelColor(x, y);
                // Smoothed letters blend with the background and seldom show the pure colour, so
                // 40 steps of difference are allowed in red, green and blue. The search ends at
                // the first hit.
                orangeDa = std::abs(c.red() - orange.red()) < 40 &&
                           std::abs(c.green() - orange.green()) < 40 &&
                           std::abs(c.blue() - orange.blue()) < 40;
            }
        EXPECT_TRUE(orangeDa);
        b.view->close();
    }
}

} // namespace raumbuch_view_tests
