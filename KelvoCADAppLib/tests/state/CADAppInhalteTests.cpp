#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoCADAppLib/tests/support/CADAppStateTestHilfen.hpp"

#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "KelvoCAD/templates/CADVorlagenBau.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <fstream>

namespace cad_app_inhalte_tests {

using namespace kelvo;
using namespace kelvo::app;
using namespace kelvo::app::test;
namespace fs = std::filesystem;
using testwerkzeuge::befehlsAusgabe;
using testwerkzeuge::programmVorhanden;

TEST(CADAppInhalte, TheTutorialOpensAsAnUntitledCopyThatPassesItsCheck) {
    bool gemerkt = false;
    Fenster f(true, false);
    f->gedaechtnis().merken = [&] { gemerkt = true; };
    ASSERT_TRUE(f->assistentZeigen());
    f->lernpaketOeffnen(cad::CADLernpaket::zimmerInFuenfMinuten);
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_FALSE(f->assistentZeigen());
    EXPECT_TRUE(gemerkt);
    ASSERT_EQ(f->sitzungen().size(), 1u);
    EXPECT_FALSE(f->aktiv()->dokumentURL);
    EXPECT_FALSE(f->aktiv()->container);
    EXPECT_FALSE(f->geaendert());
    ASSERT_TRUE(f->lernpaketErgebnis());
    EXPECT_TRUE(f->lernpaketErgebnis()->second.gueltig);
    EXPECT_TRUE(f->lernpaketErgebnis()->second.gruende.empty());
    const auto& d = f->aktiv()->ablage().controller()->dokument();
    ASSERT_EQ(d.raeume.size(), 1u);
    EXPECT_NEAR(d.raeume[0].flaecheQuadratmeter(), 12.6736, 0.001);

    // An empty document checked as the tutorial names what is missing, in the order of the checks.
    const auto leer = cad::CADLernpaketPruefung::pruefe(cad::testhilfen::leeresDokument(),
                                                        cad::CADLernpaket::zimmerInFuenfMinuten);
    EXPECT_FALSE(leer.gueltig);
    EXPECT_EQ(leer.gruende, (std::vector<std::string>{"cad.lernpaket.pruefung.wandAnzahl",
                                                      "cad.lernpaket.pruefung.tuerAnzahl",
                                                      "cad.lernpaket.pruefung.fensterAnzahl",
                                                      "cad.lernpaket.pruefung.raumAnzahl"}));
}

TEST(CADAppInhalte, TheAssistantResultGetsTheTemplateOfItsChoiceAndSelectsTheFirstRoom) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f(true, false);
    auto dokument =
        cad::CADVorlagenBau::erzeuge(cad::CADVorlagenBau::Art::wohnung,
                                     cad::CADVorlagenBau::Masse(std::nullopt, std::nullopt, std::nullopt,
                                                                std::nullopt, std::nullopt, std::nullopt),
                                     cad::CADVorlagenBau::Ausstattung(false, false, false, false));
    ASSERT_FALSE(dokument.raeume.empty());
    const UUID ersterRaum = dokument.raeume.front().id;
    f->assistentHatErzeugt(std::move(dokument), cad::CADEinsteigWahl::wohnung);
    const auto& controller = *f->aktiv()->ablage().controller();
    EXPECT_EQ(controller.dokument().vorlage(), cad::CADZeichnungsVorlage::sanierungHausbau);
    EXPECT_EQ(controller.auswahl(), cad::CADAuswahl::raum(ersterRaum));
    EXPECT_FALSE(f->assistentZeigen());
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_FALSE(f->aktiv()->dokumentURL);
    const auto fertig = LogMitschnitt::shared().eintrag("cad_assistent_fertig");
    ASSERT_TRUE(fertig);
    EXPECT_NE(fertig->serialized().find("wohnung"), std::string::npos);

    // Without rooms nothing is selected; free bodies get the product-design template.
    f->assistentHatErzeugt(cad::testhilfen::leeresDokument(), cad::CADEinsteigWahl::freierKoerper);
    EXPECT_EQ(f->sitzungen().size(), 2u) << "the flat was touched, so a new tab";
    EXPECT_FALSE(f->aktiv()->ablage().controller()->auswahl());
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().vorlage(),
              cad::CADZeichnungsVorlage::produktdesign);
}

TEST(CADAppInhalte, ChoosingATemplateOverTheStartScreenOpensTheEditor) {
    Fenster f(true, false);
    f->waehleVorlage(cad::CADZeichnungsVorlage::leeresBlatt);
    EXPECT_FALSE(f->startbildschirm());
    EXPECT_FALSE(f->assistentZeigen());
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().vorlage(),
              cad::CADZeichnungsVorlage::leeresBlatt);
}

TEST(CADAppInhalte, BasicBodiesSitAtTheModelCentreAndAreNamedByTheirKind) {
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    auto& controller = *f->aktiv()->ablage().controller();
    f->grundKoerperEinfuegen(cad::CADKoerper::Art::zylinder);
    ASSERT_EQ(controller.dokument().koerper.size(), 1u);
    const auto& zylinder = controller.dokument().koerper[0];
    EXPECT_EQ(zylinder.position, (cad::CADPoint3D{0, 0, 0}));
    EXPECT_EQ(zylinder.name, "Zylinder");
    EXPECT_EQ(controller.auswahl(), cad::CADAuswahl::koerper(zylinder.id));
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("cad_koerper_eingefuegt"));

    f->grundKoerperEinfuegen(cad::CADKoerper::Art::sweep);
    ASSERT_EQ(controller.dokument().koerper.size(), 2u);
    EXPECT_EQ(controller.dokument().koerper[1].name, "sweep") << "no text: the bare word";
}

TEST(CADAppInhalte, ThreeMFExportProposesTheTitleAndWritesAnArchive) {
    if (!programmVorhanden("python3")) KELVO_WERKZEUG_FEHLT("python3 is not installed");
    LogMitschnitt::shared().neueEintraege();
    Fenster f;
    aendereAktives(*f, "Hocker");
    f->grundKoerperEinfuegen(cad::CADKoerper::Art::quader);
    std::vector<std::string> vorschlaege;
    std::optional<fs::path> ziel;
    f->fragen().druckZielFragen = [&](const std::string& vorschlag) {
        vorschlaege.push_back(vorschlag);
        return ziel;
    };
    f->exportiereDruckformat(cad::CADDruckExportFormat::dreimf, cad::CADDruckPreset::standard);
    EXPECT_EQ(vorschlaege, std::vector<std::string>{"Hocker.3mf"});
    EXPECT_FALSE(LogMitschnitt::shared().eintrag("cad_druck_export")) << "a cancelled panel logs nothing";

    ziel = f.ordner / "Hocker.3mf";
    f->exportiereDruckformat(cad::CADDruckExportFormat::dreimf, cad::CADDruckPreset::fein);
    const auto eintrag = LogMitschnitt::shared().eintrag("cad_druck_export");
    ASSERT_TRUE(eintrag);
    EXPECT_NE(eintrag->serialized().find("\"dreimf\""), std::string::npos);
    EXPECT_NE(eintrag->serialized().find("\"fein\""), std::string::npos);
    const auto pruefung = befehlsAusgabe("python3 -m zipfile -t '" + ziel->string() + "' 2>&1; echo rc=$?");
    EXPECT_NE(pruefung.find("rc=0"), std::string::npos) << pruefung;

    // An empty model fails: the alert names the export, the file chosen before stays whole.
    const auto vorher = befehlsAusgabe("cat '" + ziel->string() + "' | md5sum");
    Fenster leer;
    leer->fragen().druckZielFragen = [&](const std::string&) { return ziel; };
    leer->exportiereDruckformat(cad::CADDruckExportFormat::stl, cad::CADDruckPreset::standard);
    ASSERT_EQ(leer.gefragt->fehler.size(), 1u);
    EXPECT_EQ(leer.gefragt->fehler[0].first, "cad.fehler.export.titel");
    EXPECT_EQ(befehlsAusgabe("cat '" + ziel->string() + "' | md5sum"), vorher);
    EXPECT_TRUE(LogMitschnitt::shared().eintrag("cad_druck_export_fehler"));
}

TEST(CADAppInhalte, UnderlayImportsStoreTheImageAsPNGUnderTheirOwnNames) {
    Fenster f;
    const auto jpeg = bildBytes("JPEG", 8, 6);
    const auto a = f->unterlageImportieren(jpeg, 8, 6, "Bestand.jpg");
    const auto b = f->unterlageImportieren(jpeg, 8, 6, "Bestand.jpg");
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->id, b->id);
    EXPECT_NE(a->assetName, b->assetName);
    EXPECT_EQ(a->assetName.rfind("unterlage-", 0), 0u);
    EXPECT_EQ(a->deckkraft, 0.6);
    EXPECT_EQ(a->geschossId, f->aktiv()->ablage().controller()->aktivesGeschoss()->id);
    const auto& gespeichert = f->aktiv()->unterlagenBilder.at(a->id);
    ASSERT_GE(gespeichert.size(), 8u);
    EXPECT_EQ(std::string(gespeichert.begin() + 1, gespeichert.begin() + 4), "PNG") << "re-encoded";
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().unterlagen.size(), 2u);

    // Refused without change: no size, or bytes that are no image.
    EXPECT_FALSE(f->unterlageImportieren(jpeg, 0, 6, "x"));
    EXPECT_FALSE(f->unterlageImportieren({'n', 'i', 'c', 'h', 't'}, 8, 6, "x"));
    EXPECT_EQ(f->aktiv()->ablage().controller()->dokument().unterlagen.size(), 2u);

    f->unterlageBildEntfernen(a->id);
    f->unterlageBildEntfernen(UUID::generate());
    EXPECT_EQ(f->aktiv()->unterlagenBilder.size(), 1u);
}

} // namespace cad_app_inhalte_tests
