// Foreign files into the window state: a DXF with losses as a new tab and its report, broken mesh and
// JSON files, the scale question with its sheet, the Blender read into the asking tab, and the refresh
// of Blender hand-overs with a stand-in Blender; a cancelled read-back's text.
#include "KelvoCAD/tests/blender/BlenderTestHilfen.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoArchiveKit/ZIPArchiveWriter.hpp"
#include "KelvoCAD/blender/BlenderAblageLogik.hpp"
#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"
#include "KelvoCAD/blender/CADBlenderFormate.hpp"
#include "KelvoCAD/blender/CADBlenderSzenenBau.hpp"
#include "KelvoCADAppLib/exchange/CADMassstabFrageView.hpp"
#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"
#include "KelvoCADAppLib/sheets/CADDialogBlaetter.hpp"
#include "KelvoCADAppLib/state/BlenderAblage.hpp"
#include "KelvoCADAppLib/state/CADFremdformatImport.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoFormRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <fstream>

namespace fremdformat_import_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;

// A refresh always names who receives its count.
template <typename A>
concept ErneuertOhneAbschluss = requires(A& a, kelvo::cad::CADDocument d, fs::path p) {
    // Holds when a refresh with only document and path compiles, so it detects both a default for
    // the third argument and an overload without one.
    a.aktualisieren(std::move(d), p);
};
// Checked while compiling: a refresh that lets the caller drop the callback breaks the build,
// before any test runs.
static_assert(!ErneuertOhneAbschluss<BlenderAblage>);

struct BlenderPfad {
    // Empty means the variable was not set at all, which is different from being set to an empty
    // string; the destructor keeps the two apart.
    std::optional<std::string> vorher;
    explicit BlenderPfad(const std::string& wert) {
        // The value is copied into a string before the variable is overwritten, because the
        // pointer from getenv may no longer hold the old text afterwards.
        if (const char* v = std::getenv("KELVOCAD_BLENDER_PFAD")) vorher = v;
        ::setenv("KELVOCAD_BLENDER_PFAD", wert.c_str(), 1);
    }
    ~BlenderPfad() {
        if (vorher)
            ::setenv("KELVOCAD_BLENDER_PFAD", vorher->c_str(), 1);
        else
            ::unsetenv("KELVOCAD_BLENDER_PFAD");
    }
};

// Writes an executable shell script and returns its path. The body goes in verbatim, so quoting
// paths inside it is the caller's task.
fs::path skript(const fs::path& ordner, const std::string& name, const std::string& rumpf) {
    const fs::path p = ordner / name;
    // The stream is a temporary and closes at the end of this statement. The script is therefore
    // complete on disk and no longer open for writing when it is started; Linux refuses to execute
    // a file that is still open for writing.
    std::ofstream(p) << "#!/bin/sh\n" << rumpf << "\n";
    // Replaces the mode rather than adding to it: read, write and execute for the owner, nothing
    // for others. Without the execute bit the script could not be started as a program.
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

// A binary glTF file of the JSON text: the references are checked before Blender reads it.
std::string glbAus(std::string json = R"({"asset":{"version":"2.0"}})") {
    return kelvo::cad::blendertest::glbMit(std::move(json));
}

// Reads one text detail of a log entry. Nothing is checked on the way: the entry must be an object
// with a "details" object that holds a string under this name. Counts are therefore compared as
// text, such as "5".
std::string detail(const kelvo::json::JSONValue& eintrag, const char* name) {
    return *eintrag.asObject()->get("details")->asObject()->get(name)->stringValue();
}

TEST(CADFremdformatImport, DXFMitVerlustenWirdEinNeuerTab) {
    // The drawing is written by the ezdxf module of the system's Python, so its folder is looked
    // for before the window is built.
    if (!fs::exists("/usr/lib/python3/dist-packages/ezdxf")) KELVO_WERKZEUG_FEHLT("python3-ezdxf missing");
    Fenster f;
    // The capital extension is part of the test: the file must be recognised as DXF whatever the
    // case of its ending. The expected title "Plan" is the name without it.
    const fs::path dxf = f.ordner / "Plan.DXF";
    // Solid fills and 3D solids are what the reader cannot carry over.
    const std::string aus = kelvo::testwerkzeuge::befehlsAusgabe(
        "/usr/bin/python3 -c \"import ezdxf\n"
        "d = ezdxf.new('R2000'); m = d.modelspace()\n"
        "m.add_line((0, 0), (4000, 0)); m.add_line((4000, 0), (4000, 3000))\n"
        "for i in range(3):\n"
        "    h = m.add_hatch(color=2); h.paths.add_polyline_path([(0, 0), (10, 0), (10, 10)], "
        "is_closed=True)\n"
        "m.add_3dsolid(); m.add_3dsolid()\n"
        "d.saveas('" +
        dxf.string() + "')\" 2>&1");
    // The command sends its error output into the same text, so a failing Python script shows its
    // traceback here.
    ASSERT_TRUE(fs::exists(dxf)) << aus;
    // Something else in the tab, so the import opens a new one.
    aendereDokument(*f->aktiv()->ablage().controller(), [](auto& d) { d.titel = "Anderes"; });
    // Counted after the edit above, so that the comparison below sees just the tab opened by the
    // import.
    const auto vorher = f->sitzungen().size();
    LogMitschnitt::shared().neueEintraege();
    f->oeffneExternesDokument(dxf);
    EXPECT_EQ(f->sitzungen().size(), vorher + 1);
    const auto& dokument = f->aktiv()->ablage().controller()->dokument();
    EXPECT_EQ(dokument.titel, "Plan");
    EXPECT_FALSE(f->aktiv()->dokumentURL) << "the first save asks for a name";
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().linien.size(), 2u);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.dxf.verlust.titel");
    // The solids stand first although the script draws the hatches earlier and there are more of
    // them. The order of the list thus follows neither the drawing nor the counts.
    const std::string liste = inspektorText("cad.dxf.typ.solid").toStdString() + " \u00d72, " +
                              inspektorText("cad.dxf.typ.hatch").toStdString() + " \u00d73";
    EXPECT_EQ(f.gefragt->fehler[0].second, inspektorText("cad.dxf.verlust.hinweis", liste).toStdString());
    const auto eintrag = LogMitschnitt::shared().eintrag("cad_dxf_import");
    ASSERT_TRUE(eintrag);
    // Single elements are counted, not kinds: 3 hatches and 2 solids make 5.
    EXPECT_EQ(detail(*eintrag, "verluste"), "5");

    // The new tab saves, and the saved file holds the imported lines.
    f.gefragt->sichernZiel = f.ordner / "Plan.qvcad";
    // Saving under a new name asks for a target, and the stubbed dialog answers with the path set
    // above.
    ASSERT_TRUE(f->sichernUnter());
    EXPECT_TRUE(fs::exists(f.ordner / "Plan.qvcad"));
}

TEST(CADFremdformatImport, KaputteDateienAendernNichts) {
    auto& log = LogMitschnitt::shared();
    Fenster f;
    // A full copy of the document, compared as a whole after each case. All cases share one
    // window, so a trace left by one of them would also show in the following ones.
    const auto vorher = f->aktiv()->ablage().controller()->dokument();
    // Each failure is worded by the program in its interface language, never by the reader.
    const struct {
        const char* datei;
        const char* inhalt;
        // The name under which the failure is logged. OBJ, STL and DAE share "stl" as mesh files;
        // which of them failed shows only in the text key.
        const char* format;
        // Key of the message the user reads. The OBJ case, for example, has one incomplete vertex
        // and a face naming three, so no face can be built and the text says that there are none.
        const char* text;
    } faelle[] = {{"kaputt.obj", "v 1 2\nf 1 2 3\n", "stl", "cad.obj.fehler.keineFlaechen"},
                  {"kaputt.stl", "kein Netz", "stl", "cad.stl.fehler.keinSTL"},
                  {"kaputt.dae", "<a/>", "stl", "cad.dae.fehler.keinDAE"},
                  {"fremd.json", "{\"a\": 1}", "json", "cad.import.fehler.vindrel.kein"},
                  {"kaputt.dxf", "0\nHALLO\n", "dxf", "cad.import.fehler.dxf.keineDXF"},
                  {"kaputt.sh3d", "kein Archiv", "sh3d", "cad.import.fehler.sh3d"},
                  {"kaputt.lhzd", "kein Archiv", "lhzd", "cad.import.fehler.lhzd"}};
    for (const auto& fall : faelle) {
        // Called before each file, so that the entry looked up below belongs to this case and not
        // to the one before.
        log.neueEintraege();
        f.gefragt->fehler.clear();
        std::ofstream(f.ordner / fall.datei) << fall.inhalt;
        f->oeffneExternesDokument(f.ordner / fall.datei);
        const auto eintrag = log.eintrag("cad_fremdformat_fehler");
        ASSERT_TRUE(eintrag) << fall.datei;
        EXPECT_EQ(detail(*eintrag, "format"), fall.format);
        ASSERT_EQ(f.gefragt->fehler.size(), 1u) << fall.datei;
        // The title is the same for every format; the reason is in the second part.
        EXPECT_EQ(f.gefragt->fehler[0].first, "cad.ablage.fehler.oeffnen");
        EXPECT_EQ(f.gefragt->fehler[0].second, inspektorText(fall.text).toStdString()) << fall.datei;
        EXPECT_EQ(f->sitzungen().size(), 1u);
        EXPECT_EQ(f->aktiv()->ablage().controller()->dokument(), vorher) << fall.datei;
    }
}

// A Live Home 3D project lists the skipped element names as they stand, beside what the model
// could not hold.
TEST(CADFremdformatImport, LiveHome3DBerichtetUebersprungeneNamen) {
    Fenster f;
    kelvo::archive::ZIPArchiveWriter zip;
    // Two cameras and two walls go in. The first wall runs from 0 to 4000 and is kept; the second
    // starts at 1e308, which the model cannot hold.
    zip.addFile("p/project.xml",
                std::string_view("<project><camera/><camera/><wall x1='0' y1='0' x2='4000' y2='0'/>"
                                 "<wall x1='1e308' y1='0' x2='1' y2='0'/></project>"),
                true);
    const auto daten = zip.finalize();
    const fs::path datei = f.ordner / "Haus.lhzd";
    // The archive is binary, so the stream is opened in binary mode and the bytes are written with
    // their exact length.
    std::ofstream(datei, std::ios::binary).write(reinterpret_cast<const char*>(daten.data()), daten.size());
    f->oeffneExternesDokument(datei);
    ASSERT_EQ(f->aktiv()->ablage().controller()->dokument().waende.size(), 1u);
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].first, "cad.dxf.verlust.titel");
    // The single wall in the list is the one at 1e308, since the other arrived in the document.
    // The project element is counted as well, so the report covers elements around the walls too.
    EXPECT_EQ(f.gefragt->fehler[0].second,
              inspektorText("cad.dxf.verlust.hinweis", "camera \u00d72, project \u00d71, wall \u00d71")
                  .toStdString());
}

TEST(CADFremdformatImport, OhneBlenderKeineMassstabFrage) {
    // No program exists at this path, which stands for a machine without Blender.
    const BlenderPfad pfad("/nonexistent");
    Fenster f;
    std::ofstream(f.ordner / "m.blend") << "BLENDER";
    f->oeffneExternesDokument(f.ordner / "m.blend");
    // Without Blender an answer would lead nowhere, so the question does not open and the notice
    // comes straight away.
    EXPECT_FALSE(f->massstabAnfrage());
    ASSERT_EQ(f.gefragt->fehler.size(), 1u);
    EXPECT_EQ(f.gefragt->fehler[0].second, inspektorText("cad.blender.hinweis.meldung").toStdString());
}

TEST(CADMassstabFrage, FeldKnoepfeUndGueltigkeit) {
    // The proposal is text for an input field. A whole number such as 1000 must come without ".0"
    // or separators, as the field's text is read back as a number.
    EXPECT_EQ(CADMassstabFrageView::vorgabeText(1000), "1000");
    EXPECT_EQ(CADMassstabFrageView::vorgabeText(2.54), "2.54");
    // Whole numbers that fit 64 bits have no fraction; others are written with a point, never an exponent.
    EXPECT_EQ(CADMassstabFrageView::vorgabeText(9.21e18), "9210000000000000000");
    EXPECT_EQ(CADMassstabFrageView::vorgabeText(1e-7), "0.0000001");
    // A request cannot be built empty: the id and the file have to be given.
    static_assert(!std::is_default_constructible_v<CADMassstabAnfrage>);
    CADMassstabAnfrage anfrage(kelvo::UUID::generate(), "/x/Stuhl.glb", 1000, std::nullopt);
    // A request is its id, file and proposal; the tab it came from is no part of it.
    CADMassstabAnfrage ausAnderemTab = anfrage;
    ausAnderemTab.sitzung = kelvo::UUID::generate();
    EXPECT_EQ(ausAnderemTab, anfrage);
    std::vector<double> gelesen;
    int abgebrochen = 0;
    // Both callbacks write into the locals above. These are declared before the sheet and so
    // outlive it.
    CADMassstabFrageView blatt(
        anfrage, [&](double m) { gelesen.push_back(m); }, [&] { ++abgebrochen; }, nullptr);
    // The sheet has to be shown first, because Qt reports children of a hidden window as not
    // visible and the hint checks below would prove nothing.
    blatt.show();
    EXPECT_EQ(blatt.feld()->text(), QStringLiteral("1000"));
    EXPECT_TRUE(blatt.einlesenKnopf()->istAktiv());
    // The hint names the file alone, without its folder "/x/".
    EXPECT_EQ(blatt.hinweis()->text(), inspektorText("cad.massstab.frage.datei", std::string("Stuhl.glb")));
    // The factor is millimetres per unit of the file: a centimetre gives 10, and the proposed 1000
    // is a metre.
    QTest::mouseClick(blatt.knopf("cad.massstab.frage.zentimeter"), Qt::LeftButton);
    EXPECT_EQ(blatt.feld()->text(), QStringLiteral("10"));
    EXPECT_TRUE(gelesen.empty()) << "the unit buttons only fill the field";
    // Zero and negative factors give no usable size. "inf", "nan", "0x10" and " 2" are listed
    // because common number parsers such as strtod accept them, so the field must refuse them
    // itself.
    for (const char* falsch : {"0", "", "inf", "nan", "0x10", "-5", " 2", "abc"}) {
        blatt.feld()->setText(QString::fromLatin1(falsch));
        EXPECT_FALSE(blatt.einlesenKnopf()->istAktiv()) << falsch;
        EXPECT_TRUE(blatt.zeile()->hinweis()->isVisible()) << falsch;
        // Return must not get round the disabled button; the list of read factors is still empty
        // after the loop.
        QTest::keyClick(blatt.feld(), Qt::Key_Return);
    }
    EXPECT_TRUE(gelesen.empty());
    // A decimal comma counts as a point, so "0,5" becomes 0.5.
    blatt.feld()->setText(QStringLiteral("0,5"));
    EXPECT_TRUE(blatt.einlesenKnopf()->istAktiv());
    EXPECT_FALSE(blatt.zeile()->hinweis()->isVisible());
    QTest::keyClick(blatt.feld(), Qt::Key_Return);
    // One entry shows that typing and the earlier Return keys confirmed nothing, and that this
    // Return confirmed once.
    EXPECT_EQ(gelesen, std::vector<double>{0.5});
    EXPECT_EQ(abgebrochen, 0);
}

// A stand-in Blender for the reader: answers one triangle, the factor as its size, and notes the call.
fs::path falscherLeser(const fs::path& ordner) {
    // The seventh argument is the factor. Each run appends it as a line to aufrufe.txt, so the
    // line count is the number of runs. The answer is a line starting with KELVOCAD_MESCH: with
    // 0.5 the corners are (0,0,0), (0.5,0,0) and (0,0.5,0), each with the normal (0,0,1).
    return skript(ordner, "blender-leser.sh",
                  "echo \"$7\" >> '" + (ordner / "aufrufe.txt").string() +
                      "'\n"
                      "echo \"KELVOCAD_MESCH {\\\"objekte\\\":1,\\\"positionen\\\":[0,0,0,$7,0,0,0,$7,0],"
                      "\\\"normalen\\\":[0,0,1,0,0,1,0,0,1]}\"");
}

TEST(CADMassstabFrage, GLBInDenFragendenTab) {
    Fenster f;
    const BlenderPfad pfad(falscherLeser(f.ordner).string());
    QWidget fenster;
    fenster.resize(800, 600);
    fenster.show();
    // Puts the sheets of the window state onto the host window. It is declared after that window
    // and therefore goes first.
    CADDialogBlaetter blaetter(*f, &fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster));
    const fs::path glb = f.ordner / "Stuhl.glb";
    std::ofstream(glb, std::ios::binary) << glbAus();
    // Kept from before the question, to find the asking tab again once another one is active.
    const auto fragender = f->aktiv();
    f->oeffneExternesDokument(glb);
    ASSERT_TRUE(f->massstabAnfrage());
    EXPECT_EQ(f->massstabAnfrage()->vorgabe, 1000);
    auto* blatt = qobject_cast<CADMassstabFrageView*>(blaetter.massstabBlatt());
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->feld()->text(), QStringLiteral("1000"));
    EXPECT_FALSE(fs::exists(f.ordner / "aufrufe.txt")) << "nothing is read before the answer";

    // Another tab becomes active while the question stands; the answer goes to the one that asked.
    aendereDokument(*fragender->ablage().controller(), [](auto& d) { d.titel = "Fragender"; });
    f->neuOhneAssistent();
    ASSERT_NE(f->aktiv(), fragender);
    blatt->feld()->setText(QStringLiteral("0,5"));
    QTest::mouseClick(blatt->einlesenKnopf(), Qt::LeftButton);
    // The request ends with the click, before the reading is finished; the reference arrives
    // later.
    EXPECT_FALSE(f->massstabAnfrage());
    // Fetches the list anew on each call, because the reading changes the document while the test
    // waits.
    const auto& referenzen = [&]() -> const auto& {
        return fragender->ablage().controller()->dokument().meshReferenzen;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !referenzen().empty(); }, 60000));
    EXPECT_EQ(referenzen().size(), 1u);
    EXPECT_EQ(referenzen().front().massstab, 0.5);
    EXPECT_EQ(referenzen().front().quelle, "Stuhl.glb");
    // The tab that is active when the result arrives stays without a reference.
    EXPECT_TRUE(f->aktiv()->ablage().controller()->dokument().meshReferenzen.empty());
    QCoreApplication::processEvents();

    // Again from the asking tab: the stored factor is proposed, and another one replaces the reference
    // (the same factor would read the same reference, a change of nothing without a step).
    const auto schritteVorher = fragender->ablage().controller()->anzahlUndoSchritte();
    // The proposal comes from the active tab's document. Only the asking tab knows Stuhl.glb with
    // 0.5; another one would propose 1000 again.
    f->aktiviere(fragender);
    f->oeffneExternesDokument(glb);
    ASSERT_TRUE(f->massstabAnfrage());
    EXPECT_EQ(f->massstabAnfrage()->vorgabe, 0.5);
    // Fetched again, since the earlier pointer belongs to the sheet of the question already
    // answered.
    blatt = qobject_cast<CADMassstabFrageView*>(blaetter.massstabBlatt());
    ASSERT_TRUE(blatt);
    EXPECT_EQ(blatt->feld()->text(), QStringLiteral("0.5"));
    blatt->feld()->setText(QStringLiteral("0.25"));
    QTest::keyClick(blatt->feld(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            std::ifstream in(f.ordner / "aufrufe.txt");
            return std::count(std::istreambuf_iterator<char>(in), {}, '\n') == 2;
        },
        60000));
    // The read lands as one step of the asking tab.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return fragender->ablage().controller()->anzahlUndoSchritte() > schritteVorher; }, 60000));
    ASSERT_EQ(referenzen().size(), 1u) << "replaced, not added";
    EXPECT_EQ(referenzen().front().massstab, 0.25);
}

// A source naming a file outside its folder is refused before Blender runs, a read-back beyond the
// model's limit after it; each with its alert, and no reference is stored.
TEST(CADMassstabFrage, VerweisNachDraussenUndJenseitsDerGrenzeAbgelehnt) {
    namespace BF = kelvo::cad::CADBlenderFormate;
    Fenster f;
    const BlenderPfad pfad(falscherLeser(f.ordner).string());
    // The source lies in a folder of its own, so that "../geheim.bin" leaves that folder while
    // still pointing into the test's directory.
    fs::create_directories(f.ordner / "quelle");
    const fs::path flucht = f.ordner / "quelle" / "Flucht.glb", stuhl = f.ordner / "Stuhl.glb";
    std::ofstream(flucht, std::ios::binary)
        << glbAus(R"({"asset":{"version":"2.0"},"buffers":[{"uri":"../geheim.bin"}]})");
    std::ofstream(stuhl, std::ios::binary) << glbAus();
    const struct {
        fs::path datei;
        double massstab;
        BF::Fehler fehler;
    } faelle[] = {
        {flucht, 1000, BF::Fehler(BF::Fehler::Kind::verweisAusserhalb, "Flucht.glb", "../geheim.bin")},
        {stuhl, 2e9, BF::Fehler(BF::Fehler::Kind::ausserhalbDesModells, "Stuhl.glb")},
    };
    for (const auto& fall : faelle) {
        f.gefragt->fehler.clear();
        f->oeffneExternesDokument(fall.datei);
        ASSERT_TRUE(f->massstabAnfrage()) << fall.datei;
        // A copy, because confirming ends the window's request and a reference to it would not
        // survive the call.
        const auto anfrage = *f->massstabAnfrage();
        // Confirms directly, as the sheet would do; this test needs no host window.
        CADFremdformatImport::massstabBestaetigt(*f, anfrage, fall.massstab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.gefragt->fehler.empty(); }, 60000)) << fall.datei;
        EXPECT_EQ(f.gefragt->fehler[0].second, fall.fehler.userText());
        EXPECT_TRUE(f->aktiv()->ablage().controller()->dokument().meshReferenzen.empty());
    }
    // Blender read only the source whose references stay in its folder.
    std::ifstream in(f.ordner / "aufrufe.txt");
    EXPECT_EQ(std::count(std::istreambuf_iterator<char>(in), {}, '\n'), 1);
}

// A read-back whose Blender is stopped (the process's end cancels every Blender run) says that reading
// was cancelled, in the interface language; so does a reload in the reference inspector.
TEST(CADMassstabFrage, AbgebrochenesEinlesenNenntDasEinlesen) {
    namespace SB = kelvo::cad::CADBlenderSzenenBau;
    Fenster f;
    const fs::path marke = f.ordner / "laeuft";
    // The script creates the marker file and then waits. With exec the sleep takes the shell's
    // place, so stopping the process hits the sleep itself and leaves no child behind. Its 120
    // seconds exceed the 30 of the waits, so the script does not end by itself in time.
    const BlenderPfad pfad(
        skript(f.ordner, "blender-wartet.sh", ": > '" + marke.string() + "'\nexec sleep 120").string());
    const fs::path stuhl = f.ordner / "Stuhl.glb";
    std::ofstream(stuhl, std::ios::binary) << glbAus();
    // Takes back the stop request and the language even when an ASSERT leaves the test early; both
    // apply to the whole process and would reach later tests.
    struct Zurueck {
        kelvo::ui::AppLanguage sprache = kelvo::ui::L10n::overrideLanguage();
        ~Zurueck() {
            kelvo::cad::CADBlenderProzessEnde::zuruecksetzen();
            kelvo::ui::L10n::setOverrideLanguage(sprache);
        }
    } zurueck;
    for (const auto& [sprache, erwartet] : std::vector<std::pair<kelvo::ui::AppLanguage, std::string>>{
             {kelvo::ui::AppLanguage::de, "Das Einlesen wurde abgebrochen."},
             {kelvo::ui::AppLanguage::fr, "La lecture du fichier a été annulée."}}) {
        kelvo::ui::L10n::setOverrideLanguage(sprache);
        // A marker left from the first language would let the wait below pass before the second
        // Blender has started.
        fs::remove(marke);
        f.gefragt->fehler.clear();
        f->oeffneExternesDokument(stuhl);
        ASSERT_TRUE(f->massstabAnfrage());
        const auto anfrage = *f->massstabAnfrage();
        CADFremdformatImport::massstabBestaetigt(*f, anfrage, 1000);
        // The stop is requested only once the script is running, so a reading under way is
        // cancelled and not one that has yet to begin.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(marke); }, 30000)) << "Blender did not start";
        kelvo::cad::CADBlenderProzessEnde::anfordern();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.gefragt->fehler.empty(); }, 30000));
        // Taken back before the next round, which has to start a Blender of its own.
        kelvo::cad::CADBlenderProzessEnde::zuruecksetzen();
        ASSERT_EQ(f.gefragt->fehler.size(), 1u);
        EXPECT_EQ(f.gefragt->fehler[0].second, erwartet);
        EXPECT_TRUE(f->aktiv()->ablage().controller()->dokument().meshReferenzen.empty());
        // The inspector words the error through its own function; both places must give the same
        // sentence.
        EXPECT_EQ(ReferenzInspektor::fehlerText(SB::Fehler(SB::Fehler::Kind::abgebrochen)).toStdString(),
                  erwartet);
    }
}

TEST(CADMassstabFrage, BildInBeidenThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    CADMassstabAnfrage anfrage(kelvo::UUID::generate(), "/x/Stuhl.glb", 1000, std::nullopt);
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // The callbacks are empty because nothing is pressed here, only drawn.
        CADMassstabFrageView blatt(anfrage, {}, {}, nullptr);
        // Without a parent nothing lays the sheet out, so it takes its own preferred size.
        blatt.resize(blatt.sizeHint());
        const QImage bild =
            kelvo::ui::test::themenBild(blatt, ordner, QStringLiteral("scale-question"), *thema);
        EXPECT_GE(bild.width(), 320);
        EXPECT_TRUE(blatt.knopf("cad.massstab.frage.meter")->isVisible());
        EXPECT_FALSE(blatt.zeile()->hinweis()->isVisible()) << "a valid proposal shows no hint";
    }
}

TEST(BlenderAblageFenster, ErneuernMitFalschemBlender) {
    Fenster f;
    const fs::path zaehler = f.ordner / "laeufe.txt";
    // Builds the scene file and renders frame 1 as the renderer expects, counting the runs.
    const fs::path blender =
        skript(f.ordner, "blender-render.sh",
               "echo x >> '" + zaehler.string() +
                   "'\n"
                   "if [ \"$2\" = \"--python\" ]; then printf BLENDER > \"$6\"; exit 0; fi\n"
                   "muster=\"$5\"; : > \"${muster%####}0001.png\"\n");
    const fs::path qvcad = f.ordner / "Haus.qvcad";
    auto dokument = dreiDtest::haus().d;
    dokument.titel = "Haus";
    // The target is derived from the document's path and title, so the title has to be set before
    // this.
    const fs::path glb = kelvo::cad::BlenderAblageLogik::glbZiel(qvcad, dokument.titel);
    fs::create_directories(glb.parent_path());
    // Three bytes as the old content; the size check after the refresh relies on that.
    std::ofstream(glb) << "alt";
    const auto registry = kelvo::interop::linkedObjectRegistry();
    // Enters the link in the registry, from which it must be removed at the end of the test.
    const auto link = kelvo::cad::BlenderAblageLogik::verknuepfen(
        dokument, qvcad, glb, registry, kelvo::ui::AppIdentity::cad().bundleIdentifier);
    // Saved after the hand-over: the document is newer than its rendering.
    std::ofstream(qvcad) << "d";
    // The date is set instead of waited for. A gap of 5 seconds also holds on file systems with
    // coarse timestamps.
    fs::last_write_time(glb, fs::last_write_time(qvcad) - std::chrono::seconds(5));

    // Turns the callback into a return value: waits up to 60 seconds for the count and gives -1 if
    // none came, which no expected count matches.
    const auto erneuere = [&](BlenderAblage& ablage) {
        std::optional<int> anzahl;
        ablage.aktualisieren(dokument, qvcad, [&](int n) { anzahl = n; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return anzahl.has_value(); }, 60000));
        return anzahl.value_or(-1);
    };
    BlenderAblage& ablage = f->blender();
    {
        const BlenderPfad pfad(blender.string());
        EXPECT_EQ(erneuere(ablage), 1);
        std::ifstream in(zaehler);
        // One refresh starts Blender twice, once to build the scene and once to render frame 1.
        EXPECT_EQ(std::count(std::istreambuf_iterator<char>(in), {}, '\n'), 2) << "scene build and frame";
        EXPECT_NE(fs::file_size(glb), 3u) << "the link's file holds the new model";
        // Nothing due now (the rendering is newer than the file; its own date stays as written).
        fs::last_write_time(qvcad, fs::last_write_time(glb) - std::chrono::seconds(5));
        EXPECT_EQ(erneuere(ablage), 0);

        // The window's command logs how many links it refreshed.
        fs::last_write_time(glb, fs::last_write_time(qvcad) - std::chrono::seconds(5));
        LogMitschnitt::shared().neueEintraege();
        kelvo::cad::CADWerkzeugController controller(dokument);
        f->verknuepfungenErneuern(controller, qvcad);
        // Declared outside the wait, because the lambda stores the entry it finds here for the
        // check that follows.
        std::optional<kelvo::json::JSONValue> eintrag;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return (eintrag = LogMitschnitt::shared().eintrag("cad_blender_aktualisiert")).has_value();
            },
            60000));
        // EXPECT does not end the test, so the entry may be missing here. Going on instead of
        // stopping lets the link be unregistered at the end.
        if (eintrag) {
            EXPECT_EQ(detail(*eintrag, "anzahl"), "1");
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !ablage.laeuft(); }, 60000));
    }
    EXPECT_FALSE(ablage.hinweis());
    {
        const BlenderPfad pfad("/nonexistent");
        // A count of 0 also means that nothing was due; only the hint checked next shows that
        // Blender is missing.
        EXPECT_EQ(erneuere(ablage), 0);
        EXPECT_EQ(ablage.hinweis(), inspektorText("cad.blender.hinweis.titel"));
    }
    registry->unregister(link.id);
}

} // namespace fremdformat_import_tests
