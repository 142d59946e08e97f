// The export sheet: formats and proposals, the files of the house judged by ezdxf, the glTF validator
// and Blender, an empty model, a missing Blender, the scratch folder a conversion leaves behind and a
// cancelled conversion's text.
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/tests/support/DreiDTestHaus.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include "KelvoCAD/blender/CADBlenderAbbruch.hpp"
#include "KelvoCADAppLib/exchange/AustauschExportView.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWidget>

#include <cstdlib>
#include <fstream>

namespace austausch_export_tests {

using namespace kelvo::app;
using namespace kelvo::app::test;
using Format = AustauschExportFormat;
namespace fs = std::filesystem;
namespace DT = kelvo::ui::DesignTokens;

// What the sheet asked and showed.
struct Protokoll {
    std::vector<std::pair<std::string, std::string>> gefragt; // proposal, extension
    // Empty stands for a cancelled panel, a path for a chosen target; tests that want a file set
    // it before they call exportieren().
    std::optional<fs::path> antwort;
    std::vector<std::pair<std::string, QString>> warnungen;
};

// The lambdas hold the shared pointer by value, so the record lives as long as the sheet keeps its
// panels, and the test reads the same object afterwards.
AustauschPanels panelsFuer(const std::shared_ptr<Protokoll>& p) {
    AustauschPanels panels;
    panels.zielFragen = [p](const std::string& vorschlag, std::string_view endung) {
        // The extension arrives as a view, so it is copied into a string; the record is read after
        // the call has returned.
        p->gefragt.emplace_back(vorschlag, std::string(endung));
        return p->antwort;
    };
    panels.warnen = [p](const std::string& titel, const QString& meldung) {
        p->warnungen.emplace_back(titel, meldung);
    };
    return panels;
}

// An environment variable set for one scope.
struct Umgebung {
    std::string name;
    // An empty optional means the variable did not exist, which is kept apart from a variable set
    // to an empty string.
    std::optional<std::string> vorher;
    Umgebung(std::string n, const std::string& wert)
        : name(std::move(n)) {
        // The old value is copied before setenv runs, because the pointer from getenv may no
        // longer be valid after the environment changes.
        if (const char* v = std::getenv(name.c_str())) vorher = v;
        ::setenv(name.c_str(), wert.c_str(), 1);
    }
    // Puts back what the constructor found. A variable that was missing is removed again, not left
    // behind as an empty one.
    ~Umgebung() {
        if (vorher)
            ::setenv(name.c_str(), vorher->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
};

// A fresh window, controller, record and sheet for one round of a test. The folder is declared
// first and so destroyed last, after everything that may still have files in it.
struct Host {
    Ordner ordner;
    QWidget fenster;
    std::shared_ptr<kelvo::cad::CADWerkzeugController> controller;
    std::shared_ptr<Protokoll> protokoll = std::make_shared<Protokoll>();
    // Turns null by itself when the sheet is deleted elsewhere, so the destructor can delete it
    // without asking.
    QPointer<AustauschExportView> blatt;
    explicit Host(kelvo::cad::CADDocument dokument) {
        controller = std::make_shared<kelvo::cad::CADWerkzeugController>(std::move(dokument));
        fenster.resize(800, 600);
        fenster.show();
        blatt = new AustauschExportView(*controller, panelsFuer(protokoll), &fenster);
        // open() returns at once and starts no nested event loop, so the test goes on and drives
        // the sheet itself.
        blatt->open();
    }
    ~Host() {
        // The sheet is a child of the window and was given a reference to the controller. Members
        // go in reverse order, so without this line the controller would be gone before the window
        // deleted the sheet.
        delete blatt.data();
        QCoreApplication::processEvents();
    }
};

kelvo::cad::CADDocument beispielHaus() {
    auto d = dreiDtest::haus().d;
    // The title becomes the base of the proposed file name: "Haus" leads to "Haus.dxf" or
    // "Haus.glb" in the checks below.
    d.titel = "Haus";
    return d;
}

// Standard error is merged into the result, so a Python traceback or a tool's complaint shows up
// in the compared text instead of getting lost.
std::string ausgabe(const std::string& befehl) {
    return kelvo::testwerkzeuge::befehlsAusgabe(befehl + " 2>&1");
}

std::vector<fs::path> arbeitsordner(const fs::path& tmp) {
    std::vector<fs::path> gefunden;
    // Looks at the direct entries of the folder. rfind with start position 0 can match nowhere but
    // at the beginning, which makes it a prefix test.
    for (const auto& e : fs::directory_iterator(tmp))
        if (e.path().filename().string().rfind("kelvocad-export-", 0) == 0) gefunden.push_back(e.path());
    return gefunden;
}

TEST(AustauschExportView, FormateUndVorschlaege) {
    Host h(beispielHaus());
    // An assertion that stops the test, because the items at index 0 and 7 are read next.
    ASSERT_EQ(h.blatt->formatWahl()->count(), 8);
    EXPECT_EQ(h.blatt->format(), Format::dxf2000) << "every opening starts at DXF 2000";
    EXPECT_EQ(h.blatt->formatWahl()->itemText(0), inspektorText("cad.export.format.dxfR12"));
    EXPECT_EQ(h.blatt->formatWahl()->itemText(7), inspektorText("cad.export.format.usdz"));
    EXPECT_EQ(h.blatt->width(), 420) << "the sheet is 420 wide, no wider";
    // The form comes first, the hint is in the callout style, cancel leads and export trails.
    EXPECT_FALSE(h.blatt->titel()->isVisibleTo(h.blatt));
    auto* hinweis = h.blatt->findChild<QLabel*>(QStringLiteral("cad.export.hinweis"));
    ASSERT_NE(hinweis, nullptr);
    // Compares the font the label asks for; the font that is really used is checked in the next
    // test.
    EXPECT_EQ(hinweis->font().pixelSize(), 12);
    EXPECT_EQ(hinweis->font().weight(), QFont::Normal);
    auto* abbrechen = h.blatt->findChild<kelvo::ui::KelvoSheetCancel*>();
    auto* exportKnopf = h.blatt->findChild<QWidget*>(QStringLiteral("cad.export.exportieren"));
    ASSERT_NE(abbrechen, nullptr);
    ASSERT_NE(exportKnopf, nullptr);
    // Lets pending layout events run first, otherwise the positions below could be those from
    // before the layout.
    QCoreApplication::processEvents();
    // mapTo gives the button's left edge in the sheet's own coordinates. With a width of 420 the
    // middle is at 210: cancel has to start left of it and export right of it.
    EXPECT_LT(abbrechen->mapTo(h.blatt, QPoint(0, 0)).x(), h.blatt->width() / 2);
    EXPECT_GT(exportKnopf->mapTo(h.blatt, QPoint(0, 0)).x(), h.blatt->width() / 2);

    // Both DXF versions propose the title with "dxf"; a cancelled panel writes nothing and keeps the sheet.
    const struct {
        Format format;
        const char* vorschlag;
        const char* endung;
    } faelle[] = {{Format::dxf2000, "Haus.dxf", "dxf"},
                  {Format::dxfR12, "Haus.dxf", "dxf"},
                  {Format::glb, "Haus.glb", "glb"},
                  {Format::usdz, "Haus.usdz", "usdz"}};
    // The record's answer stays empty here, so each call ends after the question. The list of
    // questions grows from one to four entries, and back() is the one from the current round.
    for (const auto& fall : faelle) {
        h.blatt->setzeFormat(fall.format);
        h.blatt->exportieren();
        ASSERT_FALSE(h.protokoll->gefragt.empty());
        EXPECT_EQ(h.protokoll->gefragt.back().first, fall.vorschlag);
        EXPECT_EQ(h.protokoll->gefragt.back().second, fall.endung);
    }
    EXPECT_TRUE(h.blatt->isVisible());
    // No target was ever handed out, and nothing may have been written to the host's folder on the
    // way either.
    EXPECT_TRUE(fs::is_empty(h.ordner.pfad));
    EXPECT_TRUE(h.protokoll->warnungen.empty());
}

TEST(AustauschExportView, AktionszeileMitZehnPunktenRandUndHinweisInDerCalloutSchrift) {
    Host h(beispielHaus());
    QCoreApplication::processEvents();
    auto* schluss = h.blatt->findChild<QWidget*>(QStringLiteral("kelvo.sheet.schlusszeile"));
    auto* abbrechen = h.blatt->findChild<kelvo::ui::KelvoSheetCancel*>();
    auto* exportKnopf = h.blatt->findChild<QWidget*>(QStringLiteral("cad.export.exportieren"));
    ASSERT_NE(schluss, nullptr);
    ASSERT_NE(abbrechen, nullptr);
    ASSERT_NE(exportKnopf, nullptr);
    // The action row padded by 10 on every side.
    EXPECT_EQ(abbrechen->mapTo(schluss, QPoint(0, 0)), QPoint(10, 10));
    // Maps the point just past the button's right edge into the row, so the 10 is measured from
    // the row's right end.
    EXPECT_EQ(exportKnopf->mapTo(schluss, QPoint(exportKnopf->width(), 0)).x(), schluss->width() - 10);
    // The taller of the two buttons sets the height; the 20 is 10 above and 10 below it.
    EXPECT_EQ(schluss->height(), std::max(abbrechen->height(), exportKnopf->height()) + 20);
    // As tall as the form, the divider and the action row: no room left over below the hint.
    QWidget* inhalt = h.blatt->rollenderInhalt()->widget();
    // The hint wraps, so the form's right height depends on its width. Equality means it is
    // neither cut off nor stretched.
    EXPECT_EQ(inhalt->height(), inhalt->heightForWidth(inhalt->width()));
    // The 1 is the divider between the form and the action row.
    EXPECT_EQ(h.blatt->height(), inhalt->height() + 1 + schluss->height());
    EXPECT_LT(h.blatt->height(), kelvo::ui::KelvoSheet::minimaleHoehe);

    // The hint in the platform's callout style (12, regular) and the secondary colour.
    auto* hinweis = h.blatt->findChild<QLabel*>(QStringLiteral("cad.export.hinweis"));
    ASSERT_NE(hinweis, nullptr);
    // QFontInfo describes the font that was really found for the request, so a substitute of
    // another size or weight is noticed.
    const QFontInfo schrift(hinweis->font());
    EXPECT_EQ(schrift.pixelSize(), 12);
    EXPECT_EQ(schrift.weight(), QFont::Normal);
    EXPECT_FALSE(schrift.italic());
    EXPECT_EQ(hinweis->palette().color(hinweis->foregroundRole()),
              kelvo::ui::qColor(kelvo::ui::kelvoTheme(h.blatt).textSecondary));
}
TEST(AustauschExportView, DasHausInDenEigenenFormaten) {
    // The folder above the resources; the glTF checker's script is looked up from there.
    const fs::path quelle = fs::path(KELVO_SOURCE_RESOURCES_DIR).parent_path();
    auto& log = LogMitschnitt::shared();
    log.neueEintraege();
    struct Fall {
        Format format;
        const char* datei;
    };
    for (const Fall& fall :
         {Fall{Format::dxf2000, "haus2000.dxf"}, Fall{Format::dxfR12, "haus12.dxf"},
          Fall{Format::glb, "haus.glb"}, Fall{Format::obj, "haus.obj"}, Fall{Format::ifc, "haus.ifc"}}) {
        // A successful export closes the sheet, so every format gets a new host with a folder of
        // its own.
        Host h(beispielHaus());
        h.blatt->setzeFormat(fall.format);
        h.protokoll->antwort = h.ordner.pfad / fall.datei;
        h.blatt->exportieren();
        // The export finishes through the event loop, which qWaitFor keeps turning for up to 30
        // seconds. It returns false on a timeout, so its result has to be checked.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !h.blatt->isVisible(); }, 30000)) << fall.datei;
        // file_size throws for a missing file, so this line covers both a file that is not there
        // and one that is empty.
        EXPECT_TRUE(fs::file_size(*h.protokoll->antwort) > 0) << fall.datei;
        EXPECT_TRUE(h.protokoll->warnungen.empty()) << fall.datei;
        EXPECT_FALSE(h.blatt->isVisible()) << "success closes the sheet: " << fall.datei;
        EXPECT_EQ(h.blatt->result(), QDialog::Accepted);
        const auto eintrag = log.eintrag("cad_austausch_export");
        ASSERT_TRUE(eintrag) << fall.datei;
        // The entry must name this round's format; one left from the round before would carry
        // another name and fail here.
        EXPECT_EQ(*eintrag->asObject()->get("details")->asObject()->get("format")->stringValue(),
                  AustauschExport::rawValue(fall.format));

        const std::string pfad = h.protokoll->antwort->string();
        if (fall.format == Format::dxf2000 || fall.format == Format::dxfR12) {
            // Looks in the system Python's package folder because the command below calls
            // /usr/bin/python3 by its full path, whatever python3 the search path would find.
            if (!fs::exists("/usr/lib/python3/dist-packages/ezdxf"))
                KELVO_WERKZEUG_FEHLT("python3-ezdxf missing");
            // Prints the version mark and whether the model space holds anything, for example
            // "AC1015 True". A file that ezdxf cannot read gives a traceback instead.
            const std::string aus = ausgabe("/usr/bin/python3 -c \"import ezdxf; d=ezdxf.readfile('" + pfad +
                                            "'); print(d.dxfversion, len(list(d.modelspace())) > 0)\"");
            // AC1009 is the version mark of R12 and AC1015 that of DXF 2000. The whole output is
            // compared, so an extra warning line fails too.
            EXPECT_EQ(aus, std::string(fall.format == Format::dxfR12 ? "AC1009" : "AC1015") + " True\n");
        }
        if (fall.format == Format::glb) {
            const fs::path pruefer = quelle / "scripts/node/gltf-pruefen.js";
            if (!kelvo::testwerkzeuge::programmVorhanden("node") ||
                !fs::exists(quelle / "scripts/node/node_modules/gltf-validator"))
                KELVO_WERKZEUG_FEHLT("node or the glTF validator missing (scripts/node)");
            const std::string aus = ausgabe("node " + pruefer.string() + " " + pfad);
            // The report has to begin with "errors=0 ". Position 0 also rules out a message
            // printed ahead of it, since both output streams are merged.
            EXPECT_EQ(aus.rfind("errors=0 ", 0), 0u) << aus;
        }
    }
}

TEST(AustauschExportView, LeeresModell) {
    auto leer = kelvo::cad::CADWerkzeugController::standardDokument();
    leer.titel = "Leer";
    // DXF and IFC accept a model without content: a file is written and the sheet closes, unlike
    // GLB and OBJ further down.
    for (const Format f : {Format::dxf2000, Format::ifc}) {
        Host h(leer);
        // The call returns first; the file is written in a task of the next turn.
        h.blatt->exportiere(f, h.ordner.pfad / "leer");
        // Checked before the event loop gets a turn, so a file written inside the call itself
        // would be caught.
        EXPECT_FALSE(fs::exists(h.ordner.pfad / "leer"));
        EXPECT_TRUE(h.blatt->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(h.ordner.pfad / "leer"); }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !h.blatt->isVisible(); }, 10000));
    }
    auto& log = LogMitschnitt::shared();
    log.neueEintraege();
    for (const Format f : {Format::glb, Format::obj}) {
        Host h(leer);
        // Three states: empty while the completion has not been called, a null pointer inside for
        // success, an exception inside for a failure.
        std::optional<std::exception_ptr> fehler;
        // The lambda refers to the local variable, so the test has to wait for the completion
        // before this round's scope ends.
        h.blatt->exportiere(f, h.ordner.pfad / "leer", [&](std::exception_ptr e) { fehler = e; });
        EXPECT_FALSE(fehler.has_value()) << "the completion comes from the task, after the call";
        EXPECT_TRUE(QTest::qWaitFor([&] { return fehler.has_value(); }, 10000));
        ASSERT_TRUE(fehler && *fehler);
        EXPECT_FALSE(fs::exists(h.ordner.pfad / "leer"));
        // Has to stop the test on a mismatch, because entry 0 is read in the next lines.
        ASSERT_EQ(h.protokoll->warnungen.size(), 1u);
        EXPECT_EQ(h.protokoll->warnungen[0].first, "cad.fehler.export.titel");
        EXPECT_EQ(h.protokoll->warnungen[0].second, inspektorText("cad.export.fehler.keinInhalt"));
        EXPECT_TRUE(h.blatt->isVisible()) << "a failure keeps the sheet";
        const auto eintrag = log.eintrag("cad_austausch_export_fehler");
        ASSERT_TRUE(eintrag);
        EXPECT_EQ(*eintrag->asObject()->get("details")->asObject()->get("format")->stringValue(),
                  AustauschExport::rawValue(f));
    }
}

TEST(AustauschExportView, OhneBlenderDerHinweis) {
    Ordner tmp;
    // A path that does not exist, so no installed Blender is used. Both variables are set before
    // the host is made and restored after it is gone.
    const Umgebung blender("KELVOCAD_BLENDER_PFAD", "/nonexistent");
    // Moves the scratch folders into a folder of this test, so that arbeitsordner() does not count
    // those of other programs. The folder itself was created before the change and therefore does
    // not lie inside itself.
    const Umgebung tmpdir("TMPDIR", tmp.pfad.string());
    auto& log = LogMitschnitt::shared();
    log.neueEintraege();
    Host h(beispielHaus());
    std::optional<std::exception_ptr> fehler;
    h.blatt->exportiere(Format::usdz, h.ordner.pfad / "haus.usdz", [&](std::exception_ptr e) { fehler = e; });
    // No waiting here: the missing Blender is reported before exportiere() returns, while the
    // empty model above is reported from a later task.
    ASSERT_TRUE(fehler && *fehler);
    try {
        // Throwing it again is the way to reach the type inside the pointer. An exception of
        // another type passes the catch below and fails the test.
        std::rethrow_exception(*fehler);
    } catch (const kelvo::cad::CADBlenderFormate::Fehler& e) {
        EXPECT_EQ(e.kind, kelvo::cad::CADBlenderFormate::Fehler::Kind::blenderNichtGefunden);
    }
    ASSERT_EQ(h.protokoll->warnungen.size(), 1u);
    // The title belongs to the hint about Blender, not to the general export failure used for the
    // empty model.
    EXPECT_EQ(h.protokoll->warnungen[0].first, "cad.blender.hinweis.titel");
    EXPECT_EQ(h.protokoll->warnungen[0].second, inspektorText("cad.blender.hinweis.meldung"));
    const auto eintrag = log.eintrag("cad_blender_hinweis");
    ASSERT_TRUE(eintrag);
    EXPECT_EQ(*eintrag->asObject()->get("details")->asObject()->get("reason")->stringValue(),
              "blender_nicht_gefunden");
    EXPECT_FALSE(fs::exists(h.ordner.pfad / "haus.usdz"));
    EXPECT_TRUE(h.blatt->isVisible());
    EXPECT_TRUE(arbeitsordner(tmp.pfad).empty());
}

// One conversion that Debian's Blender manages and one it cannot: FBX reads back in Blender, USD ends
// in the converter's alert; neither leaves its scratch folder.
TEST(AustauschExportView, BlenderFormateUndIhrArbeitsordner) {
    if (!kelvo::testwerkzeuge::programmVorhanden("blender")) KELVO_WERKZEUG_FEHLT("blender missing");
    Ordner tmp;
    const Umgebung tmpdir("TMPDIR", tmp.pfad.string());
    for (const Format f : {Format::fbx, Format::usd}) {
        Host h(beispielHaus());
        const fs::path ziel = h.ordner.pfad / ("haus." + std::string(AustauschExport::endung(f)));
        std::optional<std::exception_ptr> fehler;
        h.blatt->exportiere(f, ziel, [&](std::exception_ptr e) { fehler = e; });
        // A real Blender is started here, hence the long limit of 120 seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return fehler.has_value(); }, 120000));
        ASSERT_TRUE(fehler);
        // Checked as soon as the completion has come and before the two cases part, so it holds
        // for the success and for the failure.
        EXPECT_TRUE(arbeitsordner(tmp.pfad).empty())
            << "no working folder after " << AustauschExport::rawValue(f);
        if (f == Format::fbx) {
            // A null exception pointer is the success case.
            EXPECT_FALSE(*fehler);
            EXPECT_FALSE(h.blatt->isVisible());
            // The file is read into an emptied scene. Blender's start scene has a mesh of its own,
            // which would otherwise be counted even if the import brought none.
            const std::string aus = ausgabe(
                "blender -b --factory-startup --python-expr \"import bpy; "
                "bpy.ops.wm.read_factory_settings(use_empty=True); bpy.ops.import_scene.fbx(filepath='" +
                ziel.string() +
                "'); print('NETZE', len([o for o in bpy.data.objects if o.type == 'MESH']))\"");
            // Blender prints other lines as well, so the marker is searched for instead of
            // comparing the whole output.
            const auto stelle = aus.find("NETZE ");
            ASSERT_NE(stelle, std::string::npos) << aus;
            // "NETZE " is six characters long, so the number starts at stelle + 6; stoi stops at
            // the first character that is no digit.
            EXPECT_GT(std::stoi(aus.substr(stelle + 6)), 0) << aus;
        } else {
            // Debian's Blender has no USD writer: the converter's text, no file, the sheet stays.
            EXPECT_TRUE(*fehler);
            ASSERT_EQ(h.protokoll->warnungen.size(), 1u);
            EXPECT_EQ(h.protokoll->warnungen[0].first, "cad.fehler.export.titel");
            EXPECT_FALSE(h.protokoll->warnungen[0].second.isEmpty());
            EXPECT_FALSE(fs::exists(ziel));
            EXPECT_TRUE(h.blatt->isVisible());
        }
    }
}

// A conversion whose Blender is stopped (the process's end cancels every Blender run) says that the
// conversion was cancelled, in the interface language, not Blender's word for a cancelled render.
TEST(AustauschExportView, AbgebrocheneKonvertierungNenntDieKonvertierung) {
    Ordner werkzeug;
    // The script creates this file as its first act, which tells the test that the process is
    // really running.
    const fs::path marke = werkzeug.pfad / "laeuft";
    const fs::path probe = werkzeug.pfad / "blender.sh";
    // exec replaces the shell with sleep, so stopping the started process stops the sleep and
    // leaves no child behind. The temporary stream is closed at the end of the statement, before
    // anyone runs the file.
    std::ofstream(probe) << "#!/bin/sh\n: > '" << marke.string() << "'\nexec sleep 120\n";
    fs::permissions(probe, fs::perms::owner_all);
    const Umgebung blender("KELVOCAD_BLENDER_PFAD", probe.string());
    // Cleans up in its destructor, so the stop request and the language are also reset when an
    // assertion leaves the test early.
    struct Zurueck {
        kelvo::ui::AppLanguage sprache = kelvo::ui::L10n::overrideLanguage();
        ~Zurueck() {
            kelvo::cad::CADBlenderProzessEnde::zuruecksetzen();
            kelvo::ui::L10n::setOverrideLanguage(sprache);
        }
    } zurueck;
    // Two languages show that the text follows the interface language and is not fixed.
    for (const auto& [sprache, erwartet] : std::vector<std::pair<kelvo::ui::AppLanguage, std::string>>{
             {kelvo::ui::AppLanguage::de, "Die Konvertierung wurde abgebrochen."},
             {kelvo::ui::AppLanguage::fr, "La conversion a été annulée."}}) {
        kelvo::ui::L10n::setOverrideLanguage(sprache);
        // Removes the mark of the round before; otherwise the second wait would succeed at once,
        // before its own process had started.
        fs::remove(marke);
        Host h(beispielHaus());
        const fs::path ziel = h.ordner.pfad / "haus.fbx";
        std::optional<std::exception_ptr> fehler;
        h.blatt->exportiere(Format::fbx, ziel, [&](std::exception_ptr e) { fehler = e; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(marke); }, 30000)) << "Blender did not start";
        // Asked for after the mark has appeared, so a running conversion is cancelled and not one
        // that has yet to start.
        kelvo::cad::CADBlenderProzessEnde::anfordern();
        EXPECT_TRUE(QTest::qWaitFor([&] { return fehler.has_value(); }, 30000));
        // The request concerns the whole process, so it is withdrawn before the next round starts
        // its conversion.
        kelvo::cad::CADBlenderProzessEnde::zuruecksetzen();
        ASSERT_TRUE(fehler && *fehler);
        ASSERT_EQ(h.protokoll->warnungen.size(), 1u);
        EXPECT_EQ(h.protokoll->warnungen[0].first, "cad.fehler.export.titel");
        EXPECT_EQ(h.protokoll->warnungen[0].second.toStdString(), erwartet);
        EXPECT_FALSE(fs::exists(ziel));
        EXPECT_TRUE(h.blatt->isVisible());
    }
}

TEST(AustauschExportView, BildInBeidenThemen) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-sheets"));
    for (const DT::Theme* thema : {&DT::Themes::light(), &DT::Themes::dark()}) {
        // Declared before the sheet, which was given a reference to it, and so destroyed after it.
        kelvo::cad::CADWerkzeugController controller(beispielHaus());
        // The panels stay empty because nothing is exported here and neither callback is needed.
        AustauschExportView blatt(controller, {}, nullptr);
        blatt.resize(blatt.sizeHint());
        const QImage bild =
            kelvo::ui::test::themenBild(blatt, ordner, QStringLiteral("exchange-export"), *thema);
        EXPECT_GE(bild.width(), 420);
        // The sheet's background and its text differ: something is drawn.
        std::set<QRgb> farben;
        // Every third pixel in both directions is enough: a blank picture would give a single
        // colour, and more than 10 are wanted.
        for (int y = 0; y < bild.height(); y += 3)
            for (int x = 0; x < bild.width(); x += 3)
                farben.insert(bild.pixel(x, y));
        EXPECT_GT(farben.size(), 10u);
        EXPECT_TRUE(blatt.formatWahl()->isVisible());
    }
}

} // namespace austausch_export_tests
