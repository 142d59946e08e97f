// The inspectors of openings, rooms with their photos, records and inventory, dimensions, lines,
// arcs, polylines, symbols and imported models, on the offscreen platform in German, reached through
// the dispatch as the user reaches them.
#include <gtest/gtest.h>

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCAD/model/CADAktenEintrag.hpp"
#include "KelvoCAD/model/CADInventarEintrag.hpp"
#include "KelvoCAD/plan/Nutzungsart.hpp"
#include "KelvoCAD/records/CADAktenVerzeichnis.hpp"
#include "KelvoCAD/records/CADFotoMetadaten.hpp"
#include "KelvoCAD/tests/controller/CADTestAenderung.hpp"
#include "KelvoCADAppLib/inspectors/AkteEintragBlatt.hpp"
#include "KelvoCADAppLib/inspectors/BemassungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/BogenInspektor.hpp"
#include "KelvoCADAppLib/inspectors/CommitTextField.hpp"
#include "KelvoCADAppLib/inspectors/InspektorDialoge.hpp"
#include "KelvoCADAppLib/inspectors/InspektorEingaben.hpp"
#include "KelvoCADAppLib/inspectors/InspektorView.hpp"
#include "KelvoCADAppLib/inspectors/InventarEintragBlatt.hpp"
#include "KelvoCADAppLib/inspectors/LinieInspektor.hpp"
#include "KelvoCADAppLib/inspectors/MMEingabe.hpp"
#include "KelvoCADAppLib/inspectors/OeffnungsInspektor.hpp"
#include "KelvoCADAppLib/inspectors/PolylinienInspektor.hpp"
#include "KelvoCADAppLib/inspectors/RaumAkteSektion.hpp"
#include "KelvoCADAppLib/inspectors/RaumFotoSektion.hpp"
#include "KelvoCADAppLib/inspectors/RaumInspektor.hpp"
#include "KelvoCADAppLib/inspectors/RaumInventarSektion.hpp"
#include "KelvoCADAppLib/inspectors/ReferenzInspektor.hpp"
#include "KelvoCADAppLib/inspectors/SymbolInspektor.hpp"
#include "KelvoCADAppLib/state/BibliotheksZugriff.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/controls/KelvoSchalter.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSelectRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoToggleRow.hpp"
#include "KelvoUI/qt/controls/KelvoValueRow.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoDateiImporter.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

namespace element_inspektor_tests {

using namespace kelvo::app;
using namespace kelvo::cad;
using kelvo::UUID;
namespace fs = std::filesystem;

// Deferred deletions are sent explicitly, because processEvents() can leave them pending when no
// event loop is running. Replaced inspectors and closed sheets are therefore really gone before a
// test looks for their successors.
void drehe(int runden = 3) {
    for (int i = 0; i < runden; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Replaces the whole text and commits it with Return. The event rounds at the end let the
// inspector take over the stored value, which may differ from the text typed.
void tippe(QLineEdit* e, const QString& text) {
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClicks(e, text);
    QTest::keyClick(e, Qt::Key_Return);
    drehe();
}

void tippe(MMEingabe* m, const QString& text) {
    tippe(m->feld()->eingabe(), text);
}

// The text as shown, not the parsed number, so that tests can check formatting and the decimal
// separator.
QString feldText(MMEingabe* m) {
    return m->feld()->eingabe()->text();
}

// An empty store with a random name, shared by all fixtures of this run, so saved section states
// of the user have no influence on what is visible.
kelvo::platform::UserDefaults& leereVorgaben() {
    static kelvo::platform::UserDefaults vorgaben("kelvo-elementinspektor-tests-" +
                                                  UUID::generate().uuidString());
    return vorgaben;
}

// A scratch folder removed afterwards.
struct Ablage {
    kelvo::testwerkzeuge::TempOrdner ordner{"kelvo-elementinspektor"};
    // Initialised from ordner, so it has to stay declared after it: members are built in the order
    // of their declaration.
    fs::path pfad = ordner.path;
};

// Shows the whole inspector and not a single one, so each test passes through the choice of
// inspector by selection. The controller comes first and therefore outlives the window whose
// widgets refer to it.
struct Aufbau {
    CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
    QWidget fenster;
    InspektorView* view;
    // A plain field outside the inspector. Moving the focus here makes an inspector field lose it,
    // which is one of the occasions on which a field commits.
    QLineEdit* anderes;

    Aufbau() {
        // Has to happen before the view is built, so that its sections start from the empty store
        // and nothing folded in a test is saved.
        kelvo::ui::InspectorSectionZustand::setDefaults(leereVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        auto* spalte = new QVBoxLayout(&fenster);
        view = new InspektorView(controller, nullptr, true);
        anderes = new QLineEdit;
        spalte->addWidget(anderes);
        spalte->addWidget(view);
        fenster.resize(340, 1600);
        fenster.show();
        fenster.activateWindow();
        // Fields take typed text and focus changes properly in an active window. EXPECT is used
        // because a fatal assertion is not possible in a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&fenster));
        drehe();
    }
    // Gives back the static settings, which later tests in the same process share.
    ~Aufbau() {
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }

    // Both return references into the current document and need the storey and the layer that a
    // new document brings along.
    const UUID& geschoss() const { return controller.dokument().geschosse[0].id; }
    const UUID& ebene() const { return controller.dokument().ebenen[0].id; }
    int schritte() const { return controller.anzahlUndoSchritte(); }

    // Selects an element and returns its inspector, or null if the selection shows none of type T,
    // so callers check it first. A pointer from an earlier selection must not be used after the
    // selection has moved to another element.
    template <typename T> T* zeige(const CADAuswahl& auswahl) {
        controller.waehle(std::optional<CADAuswahl>(auswahl));
        drehe();
        return view->auswahlInhalt() ? view->auswahlInhalt()->findChild<T*>() : nullptr;
    }
    // Changes the document behind the inspector's back, as another part of the program would, and
    // waits until the rows have caught up.
    template <typename F> void aendere(F&& f) {
        aendereDokument(controller, std::forward<F>(f));
        drehe();
    }

    // Adds a room numbered 0.01 on the first layer and returns its id. Without a storey id it goes
    // on the first storey; passing an id that no storey has makes an orphaned room.
    UUID raum(std::vector<CADPoint> umriss, double lichteHoehe = 2500, std::optional<UUID> geschossId = {}) {
        Raum r(UUID::generate(), geschossId.value_or(geschoss()), ebene(), std::move(umriss), "Raum", "0.01",
               lichteHoehe, {}, std::nullopt, std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
               {}, 0, std::nullopt, std::nullopt);
        aendere([&](CADDocument& d) { d.raeume.bearbeiten().push_back(r); });
        return r.id;
    }
    const Raum& gespeicherterRaum(const UUID& id) const {
        for (const auto& r : controller.dokument().raeume)
            if (r.id == id) return r;
        // Ends the test with an error in place of returning a reference to nothing.
        throw std::runtime_error("kein Raum");
    }
};

// The first button of that name inside a widget.
QPushButton* knopf(QWidget* in, const QString& name) {
    return in->findChild<QPushButton*>(name);
}

// ---- Openings ----------------------------------------------------------------------------------

TEST(OeffnungsInspektorTest, SizesClampTheTitleFollowsAndTheHostIsNamed) {
    // Runs one door through title, host, size limits and switches, with a single undo baseline
    // from which the later step counts are measured.
    Aufbau a;
    const UUID wand = UUID::generate();
    const UUID tuer = UUID::generate();
    a.aendere([&](CADDocument& d) {
        // The wall runs from the origin to (5000, 0), hence 5,00 m in the host row. The door
        // stands 2000 along it, 1010 wide and 2100 high, with a sill of 900.
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {5000, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende.bearbeiten().push_back(w);
        Oeffnung o(tuer, wand, d.ebenen[0].id, 2000, 1010, 2100, 900, OeffnungsArt::tuer,
                   AnschlagSeite::links, false, std::nullopt, std::nullopt);
        d.oeffnungen.bearbeiten().push_back(o);
    });
    auto* i = a.zeige<OeffnungsInspektor>(CADAuswahl::oeffnung(tuer));
    ASSERT_NE(i, nullptr);
    // The title picks the unit by size: 1010 and 2100 mm appear in metres, 900 mm as 90 cm, and
    // after the edits below a width of 1 stays in millimetres.
    EXPECT_EQ(i->masse()->kopf()->accessibleName(), QString("Tür · 1,01 m × 2,10 m · Brüstung 90 cm"));
    EXPECT_EQ(i->wirt()->wert()->text(), QStringLiteral("Wand · 5,00 m"));
    // A door offers its hinge side and direction.
    EXPECT_TRUE(i->anschlag()->isVisibleTo(i));
    EXPECT_TRUE(i->nachInnen()->isVisibleTo(i));

    // The current width with its unit is no change.
    const int vorher = a.schritte();
    // The unit is read along with the number. The result equals the stored width, so no step is
    // made although the text differs.
    tippe(i->breite(), "1010 mm");
    EXPECT_EQ(a.schritte(), vorher);

    // A width of 0 is raised to 1, a sill of −50 and a distance of −1 are raised to 0, and 2250 is
    // taken as it is. All four differ from the stored values, so they make four steps.
    tippe(i->breite(), "0");
    tippe(i->bruestung(), "-50");
    tippe(i->abstand(), "-1");
    tippe(i->hoehe(), "2250");
    EXPECT_EQ(a.schritte(), vorher + 4);
    // Fetched after the last of these edits, so it shows the result of all four.
    const Oeffnung& o = *a.controller.dokument().oeffnung(tuer);
    EXPECT_EQ(o.breite, 1);
    EXPECT_EQ(o.bruestung, 0);
    EXPECT_EQ(o.abstandAufAchse, 0);
    EXPECT_EQ(o.hoehe, 2250);
    EXPECT_EQ(i->masse()->kopf()->accessibleName(), QString("Tür · 1 mm × 2,25 m · Brüstung 0 mm"));

    // Hinge side and direction: one step each.
    i->anschlag()->segment(1)->click();
    i->nachInnen()->schalter()->click();
    drehe();
    // Four steps from the sizes and one each from the hinge side and the direction.
    EXPECT_EQ(a.schritte(), vorher + 6);
    EXPECT_EQ(a.controller.dokument().oeffnung(tuer)->anschlag, AnschlagSeite::rechts);
    EXPECT_TRUE(a.controller.dokument().oeffnung(tuer)->oeffnetNachInnen);
    EXPECT_EQ(i->nachInnen()->schalter()->accessibleName(),
              inspektorText("cad.inspektor.oeffnetNachInnen.ax"));
}

TEST(OeffnungsInspektorTest, HostTextsNameTheHostAndNeverAnId) {
    // wirtText() is static and needs just an opening and a document, so no window is built.
    // Whenever the host cannot be found the text is a dash, so that no id is shown to the user.
    CADDocument d = CADDocument::neu("Unbenannt");
    Oeffnung tuer(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links, false,
                  std::nullopt, std::nullopt);
    EXPECT_EQ(OeffnungsInspektor::wirtText(tuer, d), QString("—"));
    // A wall id that names no wall.
    tuer.wandId = UUID::generate();
    EXPECT_EQ(OeffnungsInspektor::wirtText(tuer, d), QString("—"));

    const UUID dach = UUID::generate();
    Oeffnung fenster(UUID(), std::nullopt, UUID(), 0, 0, 0, 0, OeffnungsArt::tuer, AnschlagSeite::links,
                     false, std::nullopt, std::nullopt);
    fenster.art = OeffnungsArt::fenster;
    // The roof is named before it exists in the document, which is the dangling case for a roof
    // host.
    fenster.dachOeffnung = DachOeffnungsBezug{dach, 0, 0};
    EXPECT_EQ(OeffnungsInspektor::wirtText(fenster, d), QString("—"));
    CADDach r(dach, UUID(), UUID(), "", CADDach::Form::satteldach, {0, 0}, 0, 0, 0, 0, 0, 0, std::nullopt,
              std::nullopt);
    // The list of roofs is optional and a new document has none, so it is created first. The
    // roof's name is empty at this point, and the text is then just the word for a roof without a
    // separator.
    d.daecher.emplace().bearbeiten().push_back(r);
    EXPECT_EQ(OeffnungsInspektor::wirtText(fenster, d), QString("Dach"));
    d.daecher->bearbeiten().front().name = "Hauptdach";
    EXPECT_EQ(OeffnungsInspektor::wirtText(fenster, d), QString("Dach · Hauptdach"));
}

TEST(OeffnungsInspektorTest, AWindowOffersNoDoorFields) {
    Aufbau a;
    const UUID wand = UUID::generate();
    const UUID fenster = UUID::generate();
    // The same setup as for the door but with the kind set to window. Its sizes are 0, since just
    // the visible rows and the host text matter here.
    a.aendere([&](CADDocument& d) {
        Wand w(wand, d.geschosse[0].id, d.ebenen[0].id, CADPoint(), {3250, 0}, 200, 2800,
               WandAusrichtung::mittig, "", "vollwand");
        d.waende.bearbeiten().push_back(w);
        Oeffnung o(fenster, wand, d.ebenen[0].id, 1000, 0, 0, 0, OeffnungsArt::fenster, AnschlagSeite::links,
                   false, std::nullopt, std::nullopt);
        d.oeffnungen.bearbeiten().push_back(o);
    });
    auto* i = a.zeige<OeffnungsInspektor>(CADAuswahl::oeffnung(fenster));
    ASSERT_NE(i, nullptr);
    // The rows exist and are hidden. isVisibleTo() asks about the row's state within the inspector
    // and does not depend on whether the window itself is on screen.
    EXPECT_FALSE(i->anschlag()->isVisibleTo(i));
    EXPECT_FALSE(i->nachInnen()->isVisibleTo(i));
    EXPECT_TRUE(i->wirt()->isVisibleTo(i));
    EXPECT_EQ(i->wirt()->wert()->text(), QStringLiteral("Wand · 3,25 m"));
}

// ---- Rooms -------------------------------------------------------------------------------------

TEST(RaumInspektorTest, FiguresUsageAndUntouchedOrOrphanedFieldsInGerman) {
    Aufbau a;
    // 4000 by 2500 mm gives 10,00 m² and a perimeter of 2 × (4 + 2.5) = 13,00 m. Without a slope
    // the volume would be 25 m³.
    const UUID id = a.raum({{0, 0}, {4000, 0}, {4000, 2500}, {0, 2500}});
    a.aendere([&](CADDocument& d) {
        auto& r = d.raeume.bearbeiten(0);
        // A slope of 200 takes 100 mm off the mean height: 10 m² × 2.40 m gives the 24,00 m³
        // expected below. The heading of the height section still shows the clear height of 2,50
        // m.
        r.gefaelle = CADGefaelle({1, 0}, 200);
        r.nutzung = "Wohnzimmer";
    });
    auto* i = a.zeige<RaumInspektor>(CADAuswahl::raum(id));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->masse()->text(), QString("10,00 m² · 13,00 m Umfang · 24,00 m³"));
    EXPECT_EQ(i->flaecheDin277()->wert()->text(), "10,00");
    EXPECT_EQ(i->flaecheWoflv()->wert()->text(), "10,00");
    EXPECT_EQ(i->hoeheSektion()->kopf()->accessibleName(), QString("Raumhöhe · 2,50 m"));
    EXPECT_FALSE(i->hinweisSektion()->isVisibleTo(i));
    EXPECT_FALSE(i->grenze()->isVisibleTo(i));

    // Entering and leaving name and number without typing changes nothing.
    const int vorher = a.schritte();
    // Return and the loss of focus are both occasions to commit, so each field goes through both
    // with its text untouched.
    for (CommitTextField* f : {i->name(), i->nummer()}) {
        f->eingabe()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f->eingabe(), Qt::Key_Return);
        a.anderes->setFocus(Qt::TabFocusReason);
    }
    drehe();
    EXPECT_EQ(a.schritte(), vorher);

    // The stored usage is the free text Wohnzimmer, and the menu still finds the matching entry
    // for it.
    EXPECT_EQ(i->nutzungsart()->selection().toInt(), static_cast<int>(Nutzungsart::wohnen));
    // Entry 0 stands for no usage and stores an empty text. The usages follow from 1 on, which is
    // why the enum value is shifted by one below.
    i->nutzungsart()->menue()->setCurrentIndex(0);
    drehe();
    EXPECT_EQ(a.gespeicherterRaum(id).nutzung, "");
    i->nutzungsart()->menue()->setCurrentIndex(1 + static_cast<int>(Nutzungsart::buero));
    drehe();
    EXPECT_EQ(a.gespeicherterRaum(id).nutzung, bezeichnung(Nutzungsart::buero));
    // The usage text row follows the choice; a typed floor covering is one step of its own.
    EXPECT_EQ(i->nutzung()->eingabe()->text().toStdString(), bezeichnung(Nutzungsart::buero));
    const int vorBelag = a.schritte();
    tippe(i->bodenbelag()->eingabe(), "Parkett");
    EXPECT_EQ(a.gespeicherterRaum(id).bodenbelag, "Parkett");
    EXPECT_EQ(a.schritte(), vorBelag + 1);

    // This menu has no empty entry, so the enum value is the index itself. Choosing this method
    // brings up the note about its limits, which was hidden before.
    i->ermittlung()->menue()->setCurrentIndex(static_cast<int>(FlaechenErmittlung::woflv));
    drehe();
    EXPECT_TRUE(i->grenze()->isVisibleTo(i));
    EXPECT_EQ(i->grenze()->text(), inspektorText("cad.raumbuch.grenze.woflv"));
    // The boundary note in the caption size and the secondary text colour.
    EXPECT_EQ(i->grenze()->font(), kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption));
    // The colour is read through KelvoThemaText, so the cast also checks that the note is a label
    // of that kind.
    const auto* grenzText = qobject_cast<kelvo::ui::KelvoThemaText*>(i->grenze());
    ASSERT_NE(grenzText, nullptr);
    EXPECT_EQ(grenzText->farbe(), kelvo::ui::qColor(kelvo::ui::kelvoTheme(i).textSecondary));
    // So is the empty photo list's text.
    const auto leer = i->fotos()->liste()->findChildren<kelvo::ui::KelvoThemaText*>();
    ASSERT_EQ(leer.size(), 1);
    EXPECT_EQ(leer[0]->text(), inspektorText("cad.bauakte.fotos.keine"));
    EXPECT_EQ(leer[0]->font(), kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption));
    EXPECT_EQ(leer[0]->farbe(), kelvo::ui::qColor(kelvo::ui::kelvoTheme(i).textSecondary));

    // The clear height has a lower limit of 1, while the floor offset below may be negative and is
    // stored as typed.
    tippe(i->lichteHoehe(), "0");
    EXPECT_EQ(a.gespeicherterRaum(id).lichteHoehe, 1);
    tippe(i->fussboden(), "-30");
    EXPECT_EQ(a.gespeicherterRaum(id).fussbodenVersatz, -30);
    // An empty note is still a note: the optional holds a value, and that alone makes the section
    // visible.
    a.aendere([&](CADDocument& d) { d.raeume.bearbeiten(0).massHinweis = std::string(); });
    EXPECT_TRUE(i->hinweisSektion()->isVisibleTo(i));
}

TEST(RaumInspektorTest, TheLevelOfAMissingStoreyShowsZeroAndTakesNothing) {
    Aufbau a;
    // The random storey id belongs to no storey, so the room has no level that could be shown or
    // changed.
    const UUID id = a.raum({{0, 0}, {1000, 0}, {1000, 1000}}, 2500, UUID::generate());
    auto* i = a.zeige<RaumInspektor>(CADAuswahl::raum(id));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(feldText(i->geschossZ()), "0");
    const int vorher = a.schritte();
    tippe(i->geschossZ(), "3000");
    EXPECT_EQ(a.schritte(), vorher);
    // The entry must not end up on another storey either; the first one keeps its level.
    EXPECT_EQ(a.controller.dokument().geschosse[0].hoehenlage, 0);
}

// ---- Photos, records and inventory -------------------------------------------------------------

void jpeg(const fs::path& pfad) {
    // A small real picture. The format is named explicitly, so it does not depend on the file
    // name. If saving fails, the fatal assertion leaves this helper but not the calling test.
    QImage bild(40, 30, QImage::Format_RGB32);
    bild.fill(Qt::darkCyan);
    ASSERT_TRUE(bild.save(QString::fromStdString(pfad.string()), "JPG"));
}

TEST(RaumFotoSektionTest, APhotoLandsAtTheCentreDatedByItsExifOrToday) {
    // The picture written by Qt carries no capture date, so an external program has to add one.
    if (!kelvo::testwerkzeuge::programmVorhanden("exiftool"))
        KELVO_WERKZEUG_FEHLT("exiftool is not installed");
    Ablage ablage;
    const fs::path mitDatum = ablage.pfad / "FOTO.JPG";
    jpeg(mitDatum);
    ASSERT_EQ(std::system(("exiftool -q -overwrite_original -DateTimeOriginal='2021:05:03 10:11:12' '" +
                           mitDatum.string() + "'")
                              .c_str()),
              0);
    // A picture without a file extension, to see which extension the stored photo gets.
    const fs::path ohneEndung = ablage.pfad / "ohne";
    jpeg(ablage.pfad / "ohne.jpg");
    fs::rename(ablage.pfad / "ohne.jpg", ohneEndung);
    // Larger than a saved document's entry can be: refused like an unreadable file. A large photo below
    // that is taken.
    const fs::path gross = ablage.pfad / "gross.jpg";
    { std::ofstream(gross, std::ios::binary) << "x"; }
    // resize_file() lengthens the file to one byte above the limit without the test having to
    // write that much data.
    fs::resize_file(gross, RaumFotoSektion::groessteDatei + 1);
    const fs::path mittel = ablage.pfad / "mittel.jpg";
    { std::ofstream(mittel, std::ios::binary) << "x"; }
    // 64 MiB and one byte, 67108865 in all. The content is no picture, yet the photo is taken:
    // size and readability of the file decide, not whether it can be decoded.
    fs::resize_file(mittel, (std::uintmax_t{64} << 20) + 1);

    Aufbau a;
    const UUID id = a.raum({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    auto* i = a.zeige<RaumInspektor>(CADAuswahl::raum(id));
    ASSERT_NE(i, nullptr);
    // One answer for each click, in this order. The first three become photos; the file that is
    // too large and the missing one do not.
    std::vector<fs::path> antworten{mitDatum, ohneEndung, mittel, gross, ablage.pfad / "fehlt.jpg"};
    std::vector<std::vector<std::string>> gefragt;
    // Stands in for the file dialog: it notes the extensions asked for and answers at once with
    // the next file. The request is noted first, so the index is the number of requests less one.
    kelvo::ui::KelvoDateiImporter::setAnzeige([&](QWidget*,
                                                  const kelvo::ui::KelvoDateiImporter::Anfrage& anfrage,
                                                  kelvo::ui::KelvoDateiImporter::Fertig fertig) {
        gefragt.push_back(anfrage.endungen);
        fertig(std::vector<fs::path>{antworten[gefragt.size() - 1]});
    });
    for (std::size_t n = 0; n < antworten.size(); ++n) {
        i->fotos()->hinzufuegen()->click();
        drehe();
    }
    // The replacement refers to local variables of this test and must be removed before they go
    // out of scope.
    kelvo::ui::KelvoDateiImporter::setAnzeige(nullptr);
    ASSERT_EQ(gefragt.size(), 5u);
    EXPECT_EQ(gefragt[0], (std::vector<std::string>{"jpg", "jpeg", "tif", "tiff", "heic", "png"}));

    const auto& fotos = *a.controller.dokument().fotoPunkte;
    ASSERT_EQ(fotos.size(), 3u);
    // The picture data is held by the controller under the photo's id. The full length shows that
    // nothing was cut off.
    EXPECT_EQ(a.controller.ausstehendeFotoBilder.at(fotos[2].id).size(), (std::size_t{64} << 20) + 1);
    // The middle of the room's outline of 4000 by 3000.
    EXPECT_EQ(fotos[0].position, (CADPoint{2000, 1500}));
    EXPECT_EQ(fotos[0].blickrichtungGrad, 0);
    // EXIF separates the parts of the date with colons; the document stores them with hyphens and
    // without the time.
    EXPECT_EQ(fotos[0].aufnahmedatum, "2021-05-03");
    EXPECT_EQ(fotos[0].raumId, id);
    EXPECT_EQ(fotos[0].geschossId, a.geschoss());
    // The asset name is built from the photo's id and a lower-case extension, so the original name
    // FOTO.JPG does not survive. A file without an extension gets .jpg as well.
    EXPECT_EQ(fotos[0].assetName, "foto-" + fotos[0].id.uuidString() + ".jpg");
    EXPECT_EQ(fotos[1].aufnahmedatum, CADFotoMetadaten::heute());
    EXPECT_EQ(fotos[1].assetName, "foto-" + fotos[1].id.uuidString() + ".jpg");
    // All listed, each with its remove button; removing is one step.
    drehe();
    // Three rows for three photos: the two refused files leave no entry in the list.
    auto entfernen = i->fotos()->liste()->findChildren<QPushButton*>("cad.bauakte.entfernen");
    ASSERT_EQ(entfernen.size(), 3);
    // The note (a dash for none) in the secondary text colour.
    const auto notizen = i->fotos()->liste()->findChildren<kelvo::ui::KelvoThemaText*>("fotoNotiz");
    ASSERT_EQ(notizen.size(), 3);
    EXPECT_EQ(notizen[0]->text(), QStringLiteral("—"));
    EXPECT_EQ(notizen[0]->farbe(), kelvo::ui::qColor(kelvo::ui::kelvoTheme(i).textSecondary));
    // The date beside it: the body font with digits of equal width.
    const auto daten = i->fotos()->liste()->findChildren<QLabel*>();
    // The date label is looked for by its text. The dereference further down needs the fatal check
    // in between.
    const auto datum = std::find_if(daten.begin(), daten.end(), [&](const QLabel* l) {
        return l->text() == QString::fromStdString(fotos[0].aufnahmedatum);
    });
    ASSERT_NE(datum, daten.end());
    // A copy of the body font token with one property changed, since the shared token must stay as
    // it is.
    kelvo::ui::DesignTokens::FontToken ziffern = kelvo::ui::DesignTokens::Typography::body;
    ziffern.gleicheZiffern = true;
    EXPECT_EQ((*datum)->font(), kelvo::ui::kelvoFont(ziffern));
    const int vorher = a.schritte();
    entfernen[0]->click();
    drehe();
    EXPECT_EQ(a.schritte(), vorher + 1);
    EXPECT_EQ(a.controller.dokument().fotoPunkte->size(), 2u);
    // A room without an outline has no middle; the origin is returned in its place.
    EXPECT_EQ(RaumFotoSektion::raummitte(Raum({}, {}, {}, {}, "Raum", {}, 2500, {}, std::nullopt,
                                              std::nullopt, std::nullopt, FlaechenErmittlung::licht, {}, {},
                                              {}, 0, std::nullopt, std::nullopt)),
              (CADPoint{0, 0}));
}

TEST(RaumAkteTest, WholeNumbersCostsAndQuantities) {
    using namespace InspektorEingaben;
    // The number typed is already in cents, so 1250 means 1250 and 12,50 is refused rather than
    // converted. An empty field costs 0. Blanks, negative numbers and twenty digits, which do not
    // fit into 64 bits, are refused.
    const std::vector<std::pair<QString, std::optional<std::int64_t>>> kosten{
        {"1250", 1250},
        {"+1250", 1250},
        {"", 0},
        {"12,50", std::nullopt},
        {"12.50", std::nullopt},
        {"abc", std::nullopt},
        {" 1", std::nullopt},
        {"-5", std::nullopt},
        {"€5", std::nullopt},
        {"99999999999999999999", std::nullopt}};
    for (const auto& [text, cents] : kosten)
        EXPECT_EQ(kostenCents(text), cents) << text.toStdString();
    // A quantity is not refused: whatever is empty, unreadable or below 1 counts as one piece.
    const std::vector<std::pair<QString, std::int64_t>> mengen{{"", 1},    {"0", 1}, {"-3", 1},
                                                               {"abc", 1}, {"3", 3}, {"+4", 4}};
    for (const auto& [text, n] : mengen)
        EXPECT_EQ(menge(text), n) << text.toStdString();
    // The reader covers the whole 64-bit range: the smallest value is still read, and one above
    // the largest yields nothing and does not wrap around.
    EXPECT_EQ(ganzeZahl("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ganzeZahl("9223372036854775808"), std::nullopt);
    // Spaces and tabs count as empty. A line break does not, which is why a text of one line break
    // can be saved in the sheet test.
    EXPECT_TRUE(istLeer(" \t "));
    EXPECT_TRUE(istLeer(""));
    EXPECT_FALSE(istLeer(" x "));
    EXPECT_FALSE(istLeer(" \n\t"));
}

TEST(RaumAkteTest, SheetsRefuseBlankTextAndBadCostAndTheStatusFlipsBack) {
    Aufbau a;
    const UUID id = a.raum({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    auto* i = a.zeige<RaumInspektor>(CADAuswahl::raum(id));
    ASSERT_NE(i, nullptr);

    // The sheet opens without blocking, so the click returns and the test can work on the open
    // sheet.
    i->akte()->hinzufuegen()->click();
    drehe();
    AkteEintragBlatt* blatt = i->akte()->blatt();
    ASSERT_NE(blatt, nullptr);
    // The heading opens the column in the headline style; the frame's larger title row is not shown.
    EXPECT_FALSE(blatt->titel()->isVisibleTo(blatt));
    EXPECT_TRUE(blatt->ueberschrift()->isVisibleTo(blatt));
    EXPECT_EQ(blatt->ueberschrift()->text(), inspektorText("cad.bauakte.akte.hinzufuegen"));
    EXPECT_EQ(blatt->ueberschrift()->font().pixelSize(), 13);
    EXPECT_EQ(blatt->ueberschrift()->font().weight(), QFont::DemiBold);
    EXPECT_GE(blatt->minimumWidth(), 420);
    // The buttons are the column's last row, at its leading edge; no footer below a divider.
    EXPECT_EQ(blatt->sizeHint().width(), 420);
    // Qt's default for a widget without a height limit, so the sheet can be made taller.
    EXPECT_EQ(blatt->maximumHeight(), QWIDGETSIZE_MAX);
    EXPECT_TRUE(blatt->rollenderInhalt()->widget()->isAncestorOf(blatt->schliessen()));
    EXPECT_TRUE(blatt->rollenderInhalt()->widget()->isAncestorOf(blatt->sichern()));
    EXPECT_LT(blatt->schliessen()->x(), blatt->sichern()->x());
    // x() is relative to the parent, so 0 means flush with the leading edge of the button row.
    EXPECT_EQ(blatt->schliessen()->x(), 0);
    // The text field is as tall as its lines and never scrolls: one line when empty, five for five.
    drehe();
    // Measured with the empty text as the base for the comparisons below, so margins and frame
    // cancel out.
    const int eineZeile = blatt->text()->height();
    const int zeilenHoehe = blatt->text()->fontMetrics().lineSpacing();
    blatt->text()->setPlainText("1\n2\n3\n4\n5");
    drehe();
    // Five lines are four more than one, so the field must have grown by four line spacings,
    // within 4 pixels.
    EXPECT_NEAR(blatt->text()->height() - eineZeile, 4 * zeilenHoehe, 4);
    EXPECT_EQ(blatt->text()->verticalScrollBar()->maximum(), 0);
    EXPECT_LT(eineZeile, 2 * zeilenHoehe + 16) << "no floor of its own";
    // Blanks and a tab: the field shrinks back to one line, and the text still counts as empty for
    // saving.
    blatt->text()->setPlainText(" \t ");
    drehe();
    EXPECT_EQ(blatt->text()->height(), eineZeile);
    EXPECT_FALSE(blatt->sichern()->istAktiv());
    // Only blanks and tabs make a text empty: a line break is text.
    blatt->text()->setPlainText("\n");
    EXPECT_TRUE(blatt->sichern()->istAktiv());
    blatt->text()->setPlainText(" Fenster prüfen ");
    EXPECT_TRUE(blatt->sichern()->istAktiv());
    // A cost that cannot be read both blocks saving and marks the field, although the text above
    // would be valid by itself.
    for (const char* falsch : {"12,50", "abc"}) {
        blatt->kosten()->setText(falsch);
        EXPECT_FALSE(blatt->sichern()->istAktiv()) << falsch;
        EXPECT_TRUE(blatt->kostenUngueltig());
    }
    blatt->kosten()->setText("1250");
    // Entry 1 is stored as befund, which is checked below.
    blatt->typ()->setCurrentIndex(1);
    const int vorher = a.schritte();
    blatt->sichern()->click();
    drehe();
    // The sheet is gone after saving and the section has dropped its pointer, so blatt must not be
    // used from here on.
    EXPECT_EQ(i->akte()->blatt(), nullptr);
    EXPECT_EQ(a.schritte(), vorher + 1);
    const auto eintraege = CADAktenVerzeichnis::eintraege(a.controller.dokument(), id);
    ASSERT_EQ(eintraege.size(), 1u);
    EXPECT_EQ(eintraege[0].kostenCents, 1250);
    // The text is stored with its outer blanks: they matter for the check for an empty text but
    // are not trimmed away.
    EXPECT_EQ(eintraege[0].text, " Fenster prüfen ");
    EXPECT_EQ(eintraege[0].typ, CADAktenTyp::befund);
    EXPECT_EQ(eintraege[0].status, CADAktenStatus::offen);
    EXPECT_EQ(eintraege[0].datum, CADAktenVerzeichnis::heute());

    // The status button twice: done, then open again, one step each.
    for (const auto& [erwartet, titel] :
         {std::pair{CADAktenStatus::erledigt, "cad.bauakte.akte.erledigtKnopf"},
          std::pair{CADAktenStatus::offen, "cad.bauakte.akte.offen"}}) {
        // Fetched again in each round and again after the click, as the list may have made a new
        // button for the changed entry.
        QPushButton* status = knopf(i->akte()->liste(), "aktenStatus");
        ASSERT_NE(status, nullptr);
        status->click();
        drehe();
        EXPECT_EQ(CADAktenVerzeichnis::eintraege(a.controller.dokument(), id)[0].status, erwartet);
        EXPECT_EQ(knopf(i->akte()->liste(), "aktenStatus")->text(), inspektorText(titel));
    }
    // One step for the new entry and two for the changes of status.
    EXPECT_EQ(a.schritte(), vorher + 3);

    // Inventory: a blank name cannot be saved; "+4" pieces are four.
    i->inventar()->hinzufuegen()->click();
    drehe();
    InventarEintragBlatt* inventar = i->inventar()->blatt();
    ASSERT_NE(inventar, nullptr);
    EXPECT_EQ(inventar->menge()->text(), "1");
    // A blank and a tab are no name. The button comes on once a real one is entered, as the saved
    // entry below shows.
    inventar->bezeichnung()->setText(" \t");
    EXPECT_FALSE(inventar->sichern()->istAktiv());
    inventar->bezeichnung()->setText("Stuhl");
    inventar->menge()->setText("+4");
    // Entry 2 is stored as schlecht. The value field is left alone and is stored as 0.
    inventar->zustand()->setCurrentIndex(2);
    inventar->sichern()->click();
    drehe();
    const auto& liste = *a.controller.dokument().inventar;
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].menge, 4);
    EXPECT_EQ(liste[0].zustand, CADInventarZustand::schlecht);
    EXPECT_EQ(liste[0].raumId, id);
    EXPECT_EQ(liste[0].wertCents, 0);
    QList<QLabel*> texte = i->inventar()->liste()->findChildren<QLabel*>();
    bool zeile = false;
    // Looks for the row by its text, with the number of pieces and the condition in one label.
    for (QLabel* l : texte)
        zeile = zeile || l->text() == "×4 · " + inspektorText("cad.bauakte.inventar.zustand.schlecht");
    EXPECT_TRUE(zeile);
}

// Whether the label shows its text as it stands: a label left to guess reads text that looks like
// markup as rich text and shows something else.
bool zeigtWoertlich(const QLabel* l) {
    // Plain text passes whatever it contains. Automatic detection passes if Qt sees no markup in
    // this text. A label set to rich text fails.
    return l->textFormat() == Qt::PlainText ||
           (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text()));
}

// A label of the widget holding exactly `text`, or null.
QLabel* labelMit(QWidget* in, const std::string& text) {
    // Compares the text that was set, not what is drawn; whether the two agree is for
    // zeigtWoertlich() to say.
    for (QLabel* l : in->findChildren<QLabel*>())
        if (l->text().toStdString() == text) return l;
    return nullptr;
}

TEST(RaumInspektorTest, StoredTextsOfTheRoomAndItsRecordsAreShownAsWritten) {
    Aufbau a;
    const UUID id = a.raum({{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}});
    // Each of these texts contains something that looks like a tag, so a label that guesses its
    // format would hide part of it.
    const std::string hinweis = "Maße <b>am Bau</b> prüfen";
    const std::string notiz = "Blick <i>Nord</i>";
    const std::string datum = "2024-05-01 <u>";
    const std::string akte = "Kabel <br> tauschen";
    const std::string gegenstand = "<u>Stuhl</u>";
    a.aendere([&](CADDocument& d) { d.raeume.bearbeiten(0).massHinweis = hinweis; });
    // The three bytes are no picture; the row needs just the date and the note.
    a.controller.fotoPunktHinzufuegen(UUID::generate(), {1, 2, 3}, "jpg", a.geschoss(), id, {0, 0}, 0, datum,
                                      notiz);
    CADAktenEintrag e(UUID::generate(), id, CADAktenTyp::notiz, CADAktenStatus::offen, "<i>2024</i>-05-01",
                      "", 0, akte, {}, {}, {});
    a.controller.aktenEintragHinzufuegen(e);
    a.controller.inventarHinzufuegen(CADInventarEintrag(UUID::generate(), gegenstand, 1,
                                                        CADInventarZustand::gut, 0, id, std::nullopt,
                                                        std::nullopt, std::nullopt));
    drehe();
    auto* i = a.zeige<RaumInspektor>(CADAuswahl::raum(id));
    ASSERT_NE(i, nullptr);
    EXPECT_TRUE(zeigtWoertlich(i->hinweis())) << hinweis;
    EXPECT_EQ(i->hinweis()->font().pixelSize(), 12) << "the note in the callout size";
    // The expected colour is taken from the theme in use at the inspector, so the check holds in
    // the light and the dark theme.
    EXPECT_EQ(i->hinweis()->palette().color(QPalette::WindowText),
              kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(kelvo::ui::kelvoTheme(i)).orange));
    // The record's date shares one label with its type, joined by a dot, so the whole line is
    // looked up. The other texts stand alone.
    for (const std::string& text :
         {notiz, datum, akte, gegenstand,
          e.datum + " · " + inspektorText(anzeigeSchluessel(CADAktenTyp::notiz)).toStdString()}) {
        QLabel* l = labelMit(i, text);
        ASSERT_NE(l, nullptr) << text;
        EXPECT_TRUE(zeigtWoertlich(l)) << text;
    }
}

// The inspectors' warning shows its message and its informative text (often an error naming a file)
// as they are, also when they look like markup.
TEST(InspektorDialogeTest, TheWarningShowsItsTextsAsWritten) {
    // Removes any replacement, so that the real message box opens.
    InspektorDialoge::setWarnung(nullptr);
    for (const auto& [meldung, info] : std::vector<std::pair<QString, QString>>{
             {QStringLiteral("<b>x</b> & <br>y"), QStringLiteral("open: /tmp/<u>Plan</u>.glb")},
             {QStringLiteral("Modell <i>A</i>"), QStringLiteral("Zeile 1<br>Zeile 2 &amp; mehr")}}) {
        QString gezeigt, gezeigtInfo;
        // The warning blocks until it is answered, so the first function has to run while the box
        // is open. It reads both texts and then clicks a button, without which the call would not
        // return.
        kelvo::ui::testhilfe::beantworte(
            [&](QMessageBox* box) {
                // These are the object names Qt gives the labels inside its message box. If a
                // label is not found, its string stays empty and the comparison below fails.
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    gezeigt = kelvo::ui::test::labelZeigt(l);
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                    gezeigtInfo = kelvo::ui::test::labelZeigt(l);
                box->buttons().at(0)->click();
            },
            [&] { InspektorDialoge::warne(nullptr, meldung, info); });
        EXPECT_EQ(gezeigt.toStdString(), meldung.toStdString());
        EXPECT_EQ(gezeigtInfo.toStdString(), info.toStdString());
    }
}

// ---- Dimensions, lines, arcs, polylines, symbols -------------------------------------------------

TEST(AnmerkungsInspektorTest, DimensionTextHeightAndTheLevelRowOfLevelMarksOnly) {
    Aufbau a;
    const UUID linear = UUID::generate();
    const UUID kote = UUID::generate();
    a.aendere([&](CADDocument& d) {
        // A linear dimension between two points and a level mark with a single point, since just
        // the latter has a level to edit.
        d.bemassungen.bearbeiten().push_back(Bemassung(linear, d.ebenen[0].id, BemassungsArt::linear,
                                                       {{0, 0}, {1000, 0}}, 500,
                                                       CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                                       std::nullopt, std::nullopt, std::nullopt));
        d.bemassungen.bearbeiten().push_back(Bemassung(kote, d.ebenen[0].id, BemassungsArt::kote, {{0, 0}}, 0,
                                                       CADVorlagenWerte::Bemassungsstil::modern, std::nullopt,
                                                       std::nullopt, std::nullopt, std::nullopt));
    });
    auto* i = a.zeige<BemassungsInspektor>(CADAuswahl::bemassung(linear));
    ASSERT_NE(i, nullptr);
    // For other dimensions the level row is not created at all; it is not merely hidden, as the
    // door rows of a window are.
    EXPECT_EQ(i->kote(), nullptr);
    // The separator is taken from the number field, so the expected text fits whatever separator
    // is in use.
    EXPECT_EQ(feldText(i->texthoehe()), "2" + kelvo::ui::KelvoNumberField::dezimalTrenner() + "5");
    const int vorher = a.schritte();
    // A text height of 0 is refused without a step. It is not raised to a minimum, as widths and
    // radii are.
    tippe(i->texthoehe(), "0");
    EXPECT_EQ(a.schritte(), vorher);
    tippe(i->texthoehe(), "3,5");
    EXPECT_EQ(a.controller.dokument().bemassungen[0].texthoeheMm, 3.5);
    i->pfeilform()->menue()->setCurrentIndex(4);
    drehe();
    EXPECT_EQ(a.controller.dokument().bemassungen[0].pfeilform, Pfeilform::punkt);
    i->stil()->segment(1)->click();
    drehe();
    EXPECT_EQ(a.controller.dokument().bemassungen[0].stil, CADVorlagenWerte::Bemassungsstil::klassisch);
    // Three steps: the height of 3,5, the arrow shape and the style. The refused 0 does not count.
    EXPECT_EQ(a.schritte(), vorher + 3);

    auto* k = a.zeige<BemassungsInspektor>(CADAuswahl::bemassung(kote));
    ASSERT_NE(k, nullptr);
    ASSERT_NE(k->kote(), nullptr);
    EXPECT_EQ(feldText(k->kote()), "0");
    tippe(k->kote(), "2,75");
    // The level is stored in metres, as typed, and not in millimetres like the lengths in the
    // plan.
    EXPECT_EQ(a.controller.dokument().bemassungen[1].koteM, 2.75);
}

TEST(AnmerkungsInspektorTest, LineLengthArcLengthAndPolylineLength) {
    Aufbau a;
    // A right triangle with sides 3000 and 4000, so the line is exactly 5000 long.
    CADLinie l(UUID::generate(), a.ebene(), CADPoint{}, {3000, 4000}, 0);
    CADBogen viertel(UUID::generate(), a.ebene(), CADPoint{}, 1000, 0, 90, 0);
    // A copy under a new id, extended to 270 degrees, so both arcs share the radius of 1000.
    CADBogen dreiviertel = viertel.mitId(UUID::generate());
    dreiviertel.endWinkelGrad = 270;
    // Closed, so the way back from the last point counts: 3000 + 4000 + 5000 = 12000. Opened
    // further down, it loses the 5000 and shows 7000.
    CADPolylinie p(UUID::generate(), a.ebene(), {{0, 0}, {3000, 0}, {3000, 4000}}, 0, true);
    a.aendere([&](CADDocument& d) {
        d.linien.bearbeiten().push_back(l);
        d.boegen.bearbeiten().push_back(viertel);
        d.boegen.bearbeiten().push_back(dreiviertel);
        d.polylinien.bearbeiten().push_back(p);
    });

    auto* li = a.zeige<LinieInspektor>(CADAuswahl::linie(l.id));
    ASSERT_NE(li, nullptr);
    EXPECT_EQ(feldText(li->laenge()), "5000");
    // The start stays in place and the end moves along the line: 2500 / 5000 halves (3000, 4000)
    // to (1500, 2000).
    tippe(li->laenge(), "2500");
    EXPECT_EQ(a.controller.dokument().linien[0].ende, (CADPoint{1500, 2000}));
    // A line of no length takes no length.
    a.aendere([&](CADDocument& d) { d.linien.bearbeiten(0).ende = {0, 0}; });
    const int vorher = a.schritte();
    // Called directly on the calculation. Start and end coincide, so there is no direction in
    // which the line could be extended.
    LinieMassRechnung::setzeLaenge(a.controller, l.id, 1000);
    EXPECT_EQ(a.schritte(), vorher);

    // A quarter circle of radius 1000 is 1570.8 mm long and is shown as 1570: the decimals are cut
    // off, not rounded. Three quarters are 4712.4 and show 4712.
    for (const auto& [bogen, text] :
         {std::pair{viertel.id, "1570 mm"}, std::pair{dreiviertel.id, "4712 mm"}}) {
        auto* b = a.zeige<BogenInspektor>(CADAuswahl::bogen(bogen));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->bogenlaenge()->wert()->text(), QString(text));
    }
    // The loop ended on the other arc, so the quarter arc is selected again before its buttons and
    // radius are used.
    auto* b = a.zeige<BogenInspektor>(CADAuswahl::bogen(viertel.id));
    // The two buttons sit 6 in from both sides of the rows above them.
    const QRect zeile = b->bogenlaenge()->geometry();
    for (QPushButton* knopf : {b->radiusBemassen(), b->durchmesserBemassen()}) {
        EXPECT_EQ(knopf->x(), zeile.x() + 6) << knopf->objectName().toStdString();
        EXPECT_EQ(knopf->geometry().right(), zeile.right() - 6) << knopf->objectName().toStdString();
    }
    // The comma is read as the decimal separator, and 0.2 is raised to the smallest radius of 1.
    tippe(b->radius(), "0,2");
    EXPECT_EQ(a.controller.dokument().boegen[0].radius, 1);
    b->durchmesserBemassen()->click();
    drehe();
    EXPECT_EQ(a.controller.dokument().bemassungen.size(), 1u);

    auto* pl = a.zeige<PolylinienInspektor>(CADAuswahl::polylinie(p.id));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->laenge()->wert()->text(), "12000 mm");
    pl->geschlossen()->schalter()->click();
    drehe();
    EXPECT_FALSE(a.controller.dokument().polylinien[0].geschlossen);
    EXPECT_EQ(pl->laenge()->wert()->text(), "7000 mm");
}

TEST(AnmerkungsInspektorTest, SymbolScaleAngleInTheUserSystemAndOneLibrarySaveAtATime) {
    Aufbau a;
    CADSymbol s(UUID::generate(), "gibt.es.nicht", a.geschoss(), a.ebene(), {}, 90, 1, std::nullopt,
                std::nullopt, std::nullopt);
    a.aendere([&](CADDocument& d) {
        // The user's coordinate system is turned by 30 degrees. The inspector shows the stored 90
        // as 60, and 45 typed there is stored as 45 + 30 = 75.
        d.symbole.bearbeiten().push_back(s);
        d.benutzerKS = CADBenutzerKS{{0, 0, 0}, 30};
    });
    // The system in the document has no effect on the angle until it is switched on here.
    a.controller.ksAktiv.setze(true);
    drehe();
    auto* i = a.zeige<SymbolInspektor>(CADAuswahl::symbol(s.id));
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->werte()->kopf()->accessibleName(), QString("Symbol · gibt.es.nicht"));
    EXPECT_EQ(feldText(i->winkel()), "60");
    tippe(i->winkel(), "45");
    EXPECT_NEAR(a.controller.dokument().symbole[0].drehungGrad, 75, 1e-9);
    // A scale of 0 is raised to 0.1, the smallest one stored.
    tippe(i->skalierung(), "0");
    EXPECT_EQ(a.controller.dokument().symbole[0].skalierung, 0.1);

    const kelvo::testwerkzeuge::TempOrdner bibliotheksOrdner("kelvo-elementinspektor-bib");
    const fs::path bibliothek = bibliotheksOrdner / "bibliothek";
    // Points the library at a scratch folder, so the user's own library is not touched. The
    // setting applies to the whole process and is taken back at the end.
    BibliotheksZugriff::basisUebersteuerungSetzen(bibliothek);
    // Three requests in a row, two through the button and one straight to the method, which goes
    // past a disabled button. Just one may be carried out, and the single library entry at the end
    // confirms it.
    i->bibliothek()->click();
    i->bibliothek()->click();
    i->speichereInBibliothek();
    QElapsedTimer uhr;
    uhr.start();
    // Saving finishes later. qWait() keeps handling events so that the result can arrive, and the
    // limit of 30 seconds keeps a stuck save from hanging the test run.
    while (i->speichernLaeuft() && uhr.elapsed() < 30000)
        QTest::qWait(20);
    EXPECT_FALSE(i->speichernLaeuft());
    EXPECT_TRUE(i->bibliothek()->isEnabled());
    ASSERT_TRUE(i->bibliotheksMeldung().has_value());
    EXPECT_EQ(*i->bibliotheksMeldung(),
              inspektorText("cad.bibliothek.gespeichert", std::string("gibt.es.nicht")));
    EXPECT_TRUE(i->meldung()->isVisibleTo(i));
    // Only the button is inset by 6 on either side; the message below it is not.
    drehe();
    // Both rectangles are mapped into the inspector's coordinates, because the button and the
    // message need not share a parent.
    const QRect knopf(i->bibliothek()->mapTo(i, QPoint(0, 0)), i->bibliothek()->size());
    const QRect meldung(i->meldung()->mapTo(i, QPoint(0, 0)), i->meldung()->size());
    EXPECT_EQ(knopf.left() - meldung.left(), 6);
    EXPECT_EQ(meldung.right() - knopf.right(), 6);
    // Opened afresh and read back, so this counts what was actually stored.
    EXPECT_EQ(BibliotheksZugriff::oeffnen()->eintraegeSynchron().size(), 1u);
    BibliotheksZugriff::basisUebersteuerungSetzen(std::nullopt);
}

// ---- Imported models ---------------------------------------------------------------------------

TEST(ReferenzInspektorTest, ScaleTextsAreReadByTheOwnReader) {
    // A point and a comma are both decimal separators, so 1.000 is one and not a thousand.
    // Exponents are read. Refused are blanks at either end, zero, negative numbers, trailing
    // letters, inf, and 1e999, which is too large for a double.
    const std::vector<std::pair<QString, std::optional<double>>> faelle{
        {"0,5", 0.5},         {"1.000", 1.0},       {"1e3", 1000},         {"1,5", 1.5},
        {" 1", std::nullopt}, {"0", std::nullopt},  {"-2", std::nullopt},  {"1e999", std::nullopt},
        {"", std::nullopt},   {"1x", std::nullopt}, {"inf", std::nullopt}, {"1 ", std::nullopt}};
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(InspektorEingaben::massstab(text), wert) << text.toStdString();
    // The text written into the field uses a point and as many digits as needed, and massstab()
    // can read it back.
    EXPECT_EQ(ReferenzInspektor::massstabText(1000), "1000");
    EXPECT_EQ(ReferenzInspektor::massstabText(0.001), "0.001");
    EXPECT_EQ(ReferenzInspektor::massstabText(2.5), "2.5");
}

TEST(ReferenzInspektorTest, LicenceScaleLineAndAFailingReloadAlertsAndLogs) {
    Aufbau a;
    CADMeshReferenz ohne(UUID::generate(), "Stuhl", "stuhl.stl", {}, {}, std::nullopt, std::nullopt,
                         std::nullopt, "CC-BY");
    CADMeshReferenz mit(UUID::generate(), "Haus", "haus.glb", {}, {}, std::nullopt, std::nullopt,
                        std::nullopt, std::nullopt);
    // A source path with a random name, so the file cannot be there and the reload is bound to
    // fail.
    mit.quelleURL =
        (fs::temp_directory_path() / ("fehlt-" + UUID::generate().uuidString() + ".glb")).string();
    a.aendere([&](CADDocument& d) {
        d.meshReferenzen.bearbeiten().push_back(ohne);
        d.meshReferenzen.bearbeiten().push_back(mit);
    });

    auto* o = a.zeige<ReferenzInspektor>(CADAuswahl::referenz(ohne.id));
    ASSERT_NE(o, nullptr);
    // Without a source path there is nothing to reload, so neither the scale field nor the button
    // is created.
    EXPECT_EQ(o->massstab(), nullptr);
    EXPECT_EQ(o->aktualisierenKnopf(), nullptr);
    EXPECT_EQ(o->lizenz()->text(), "CC-BY");
    const int vorher = a.schritte();
    // A licence of blanks and tabs is stored as none, not as an empty text.
    o->lizenz()->setText("  \t ");
    QTest::keyClick(o->lizenz(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.controller.dokument().meshReferenzen[0].lizenz, std::nullopt);
    tippe(o->lizenz(), " CC0 ");
    EXPECT_EQ(a.controller.dokument().meshReferenzen[0].lizenz, "CC0");
    EXPECT_EQ(a.schritte(), vorher + 2);
    // Return on the stored text changes nothing and takes no undo step.
    QTest::keyClick(o->lizenz(), Qt::Key_Return);
    drehe();
    EXPECT_EQ(a.controller.dokument().meshReferenzen[0].lizenz, "CC0");
    EXPECT_EQ(a.schritte(), vorher + 2);
    // Only spaces and tabs are trimmed: a line break at the end stays part of the text.
    o->lizenz()->setText(QStringLiteral("\tCC0\n "));
    QTest::keyClick(o->lizenz(), Qt::Key_Return);
    drehe();
    // The tab in front and the blank at the end are cut. Cutting stops at the line break, so that
    // remains.
    EXPECT_EQ(a.controller.dokument().meshReferenzen[0].lizenz, "CC0\n");

    auto* m = a.zeige<ReferenzInspektor>(CADAuswahl::referenz(mit.id));
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->massstab(), nullptr);
    EXPECT_EQ(m->massstab()->text(), "1000");
    // One value row, the source's name; the file a reload reads is not shown.
    const auto werte = m->findChildren<kelvo::ui::KelvoValueRow*>();
    ASSERT_EQ(werte.size(), 1);
    EXPECT_EQ(werte[0]->wert()->text(), "haus.glb");
    std::vector<std::pair<QString, QString>> warnungen;
    // Collects the warnings and opens no box, which would block the test. It refers to a local
    // list and is removed once the reload has been tried.
    InspektorDialoge::setWarnung([&](QWidget*, const QString& meldung, const QString& info) {
        warnungen.emplace_back(meldung, info);
    });
    // An unreadable scale is refused before the file is touched: the field is marked, and no
    // warning about the missing file appears.
    for (const char* falsch : {" 1", "0", "1e999"}) {
        m->massstab()->setText(falsch);
        m->aktualisierenKnopf()->click();
        EXPECT_TRUE(m->massstabUngueltig()) << falsch;
        EXPECT_TRUE(m->ungueltig()->isVisibleTo(m));
    }
    // The refusal line in the caption font and the platform's red.
    EXPECT_EQ(m->ungueltig()->font(), kelvo::ui::kelvoFont(kelvo::ui::DesignTokens::Typography::caption));
    EXPECT_EQ(m->ungueltig()->palette().color(QPalette::WindowText),
              kelvo::ui::qColor(kelvo::ui::PlattformFarben::fuer(kelvo::ui::kelvoTheme(m)).rot));
    EXPECT_TRUE(warnungen.empty());

    kelvo::app::test::LogMitschnitt::shared().neueEintraege();
    // A valid scale at last: the mark goes away and the reload gets as far as the missing file,
    // which gives one warning and one log entry.
    m->massstab()->setText("0,5");
    m->aktualisierenKnopf()->click();
    drehe();
    InspektorDialoge::setWarnung(nullptr);
    EXPECT_FALSE(m->massstabUngueltig());
    EXPECT_FALSE(m->ungueltig()->isVisibleTo(m));
    ASSERT_EQ(warnungen.size(), 1u);
    EXPECT_EQ(warnungen[0].first, inspektorText("cad.ablage.fehler.oeffnen"));
    EXPECT_FALSE(warnungen[0].second.isEmpty());
    const auto eintrag =
        kelvo::app::test::LogMitschnitt::shared().eintrag("cad_referenz_aktualisieren_fehler");
    ASSERT_TRUE(eintrag.has_value());
    EXPECT_EQ(*eintrag->asObject()->get("level")->stringValue(), "error");
    EXPECT_FALSE(eintrag->asObject()->get("details")->asObject()->get("reason")->stringValue()->empty());
    // Nothing was read, so nothing changed.
    EXPECT_EQ(a.controller.dokument().meshReferenzen[1], mit);
}

// ---- Pictures ----------------------------------------------------------------------------------

TEST(ElementInspektorBildTest, RoomOpeningAndReferenceInBothThemes) {
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/cad-inspektor"));
    for (const auto* theme :
         {&kelvo::ui::DesignTokens::Themes::light(), &kelvo::ui::DesignTokens::Themes::dark()}) {
        CADWerkzeugController controller{CADDocument::neu("Unbenannt")};
        // Aufbau is not used here, so the section settings are replaced by hand and given back at
        // the end of each theme.
        kelvo::ui::InspectorSectionZustand::setDefaults(leereVorgaben());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(false);
        Raum r(UUID::generate(), controller.dokument().geschosse[0].id, controller.dokument().ebenen[0].id,
               {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}}, "Wohnen", "0.01", 2500, {}, "Maße am Bau prüfen",
               std::nullopt, std::nullopt, FlaechenErmittlung::licht, "Wohnen", {}, {}, 0, std::nullopt,
               std::nullopt);
        // A door without a wall is enough for the picture; its host row shows a dash.
        Oeffnung o(UUID::generate(), std::nullopt, r.ebeneId, 0, 1010, 2100, 0, OeffnungsArt::tuer,
                   AnschlagSeite::links, false, std::nullopt, std::nullopt);
        // The source path is just text here. It makes the scale field and the reload button
        // appear, and no file is read.
        CADMeshReferenz m(UUID::generate(), "Haus", "haus.glb", {}, {}, std::nullopt, "/daten/haus.glb",
                          std::nullopt, "CC-BY 4.0");
        aendereDokument(controller, [&](CADDocument& d) {
            d.raeume.bearbeiten().push_back(r);
            d.oeffnungen.bearbeiten().push_back(o);
            d.meshReferenzen.bearbeiten().push_back(m);
        });
        CADAktenEintrag e(UUID::generate(), r.id, CADAktenTyp::aufgabe, CADAktenStatus::offen, "2021-05-03",
                          "", 0, "Fenster abdichten", {}, {}, {});
        controller.aktenEintragHinzufuegen(e);
        controller.inventarHinzufuegen(CADInventarEintrag(UUID::generate(), "Stuhl", 4,
                                                          CADInventarZustand::gut, 0, r.id, std::nullopt,
                                                          std::nullopt, std::nullopt));
        // Three selections in each of two themes give six pictures, named after the selection.
        for (const auto& [name, auswahl] :
             {std::pair{"raum", CADAuswahl::raum(r.id)}, std::pair{"oeffnung", CADAuswahl::oeffnung(o.id)},
              std::pair{"referenz", CADAuswahl::referenz(m.id)}}) {
            controller.waehle(std::optional<CADAuswahl>(auswahl));
            // Declared inside the loop, so the frame and its inspector are destroyed before the
            // next selection and before the controller.
            QWidget rahmen;
            // A fixed size, because the picture is expected to measure exactly 320 by 1400.
            rahmen.setFixedSize(320, 1400);
            auto* spalte = new QVBoxLayout(&rahmen);
            spalte->addWidget(new InspektorView(controller, nullptr, true));
            const QImage bild = kelvo::ui::test::themenBild(rahmen, ordner, name, *theme);
            ASSERT_EQ(bild.size(), QSize(320, 1400));
            std::set<QRgb> farben;
            // Every third pixel in both directions is enough to count colours. More than 20 of
            // them show that text and controls were drawn and not just an empty background.
            for (int y = 0; y < bild.height(); y += 3)
                for (int x = 0; x < bild.width(); x += 3)
                    farben.insert(bild.pixel(x, y));
            EXPECT_GT(farben.size(), 20u) << name;
        }
        kelvo::ui::InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        kelvo::ui::InspectorSectionZustand::setSpeichernAktiv(true);
    }
}

} // namespace element_inspektor_tests
