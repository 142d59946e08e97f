// Building sites, terrain and the user component library through the real program.
#include "KelvoAssetKit/store/CADBibliothek.hpp"
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "KelvoPlatform/ChildProcess.hpp"
#include "KelvoPlatform/SystemErrorText.hpp"
#include "kelvocad-cli/Antwort.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

namespace kelvo::cli::test {

namespace baustelle_gelaende_bibliothek_tests {
namespace {

// One refused call: the full argument list, command name first, and the message expected word for
// word. The list must not be empty, because a mismatch is labelled with its first argument.
struct Fall {
    std::vector<std::string> argumente;
    std::string meldung;
};

// Returns the rows of a list field. A field that is missing or not an array yields a shared empty
// array, so a wrong answer shows up as a wrong row count instead of a null dereference. Otherwise
// the reference points at the array antwortFeld found for this run, which is why callers keep the
// Lauf in a named variable while they read rows.
const json::JSONArray& liste(const Lauf& l, std::string_view name) {
    static const json::JSONArray leer;
    const auto* f = antwortFeld(l, name);
    return f && f->asArray() ? *f->asArray() : leer;
}

class BaustelleGelaendeBibliothek : public ElementDokument {
protected:
    // Runs the cases in order and compares whole messages, not parts of them. EXPECT lets the
    // table run on after a mismatch, so one run shows every message that differs.
    void ablehnungen(const std::vector<Fall>& faelle) {
        for (const auto& f : faelle) {
            const Lauf l = abgelehnt(f.argumente);
            EXPECT_EQ(l.meldung(), f.meldung) << f.argumente.front();
        }
    }
};

// ---- baustelle-anlegen, baustelle-liste ----

TEST_F(BaustelleGelaendeBibliothek, BaustelleAblehnungen) {
    // Nothing creates this file. The cases that use it carry otherwise valid arguments, so the
    // missing document is the only thing left to refuse.
    const std::string fehlt = ordner / "fehlt.qvcad";
    // Giving neither --bei nor --umriss and giving both lead to the same sentence, so two cases
    // share it.
    const std::string variante =
        "genau eine Standort-Variante: --bei x,y (Punkt) oder --umriss x,y;… (Fläche)";
    // Each case breaks one rule and keeps the arguments around it valid, so the message pins down
    // which check answered. An empty title counts as a missing one. In the case with two --foto
    // values the first is well formed but unknown and the second is malformed; the answer names
    // 'f2', so the form of the later value is checked before the earlier one is reported as
    // unknown. Storey names are case-sensitive: 'eg' does not find EG.
    std::vector<Fall> faelle{
        {{"baustelle-anlegen", "--titel", "T"},
         "Dokumentpfad fehlt: baustelle-anlegen <pfad.qvcad> --titel t (--bei x,y | --umriss …) [Optionen]"},
        {{"baustelle-anlegen", doc, "--bei", "1,2"}, "--titel <text> fehlt"},
        {{"baustelle-anlegen", doc, "--titel", "", "--bei", "1,2"}, "--titel <text> fehlt"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "100;200"},
         "--bei ist unlesbar (x,y in mm): '100;200'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "100,200,300"},
         "--bei ist unlesbar (x,y in mm): '100,200,300'"},
        {{"baustelle-anlegen", doc, "--titel", "T"}, variante},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--umriss", "0,0;4000,0;4000,3000"},
         variante},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--status", "Laufend"},
         "--status muss geplant, laufend oder abgeschlossen sein, war 'Laufend'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--von", "2024-5-01"},
         "--von muss yyyy-MM-dd sein, war '2024-5-01'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--bis", "morgen"},
         "--bis muss yyyy-MM-dd sein, war 'morgen'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--von", "2024-05-01", "--bis",
          "2024-04-30"},
         "--bis (2024-04-30) liegt vor --von (2024-05-01)"},
        {{"baustelle-anlegen", fehlt, "--titel", "T", "--bei", "1,2"}, "Dokument nicht gefunden: " + fehlt},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--geschoss", "DG"},
         "Geschoss 'DG' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--foto",
          "11111111-1111-1111-1111-111111111111", "--foto", "f2"},
         "--foto ist keine UUID: 'f2'"},
        {{"baustelle-anlegen", doc, "--titel", "T", "--bei", "1,2", "--foto",
          "11111111-1111-1111-1111-111111111111"},
         "--foto ist keine Fotopunkt-ID des Dokuments: '11111111-1111-1111-1111-111111111111' (`foto-liste "
         "<pfad>` nennt sie)"},
        {{"baustelle-liste"}, "Dokumentpfad fehlt: baustelle-liste <pfad.qvcad> [--geschoss <name|id>]"},
        {{"baustelle-liste", doc, "--geschoss", "eg"},
         "Geschoss 'eg' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
    };
    // Three ways to end up with fewer than three points: only two given, a third whose x is not a
    // number, and separators with nothing between them. The message quotes the value as it was
    // typed.
    for (const std::string umriss : {"0,0;4000,0", "0,0;4000,0;x,3000", ";;"})
        faelle.push_back({{"baustelle-anlegen", doc, "--titel", "T", "--umriss", umriss},
                          "--umriss braucht mindestens drei Punkte x,y;x,y;… in mm, war '" + umriss + "'"});
    ablehnungen(faelle);
}

// The sites are added in an order that differs from the listing's, and with different sets of
// optional fields, so the listing at the end checks both the sorting and which keys are left out.
TEST_F(BaustelleGelaendeBibliothek, BaustellenAnlegenUndListen) {
    const std::string bild = ordner / "f.jpg";
    // The file is called .jpg but holds PNG bytes; foto-setzen takes it all the same.
    schreibeDatei(bild, kleinesPNG());
    const Lauf foto = erfolg({"foto-setzen", doc, "--bild", bild, "--bei", "0,0"});
    const auto* fotoZeile = antwortFeld(foto, "foto");
    ASSERT_TRUE(fotoZeile && fotoZeile->asObject());
    // --foto accepts only ids of photo points already in the document, so the id has to come from
    // the answer of a real foto-setzen call.
    const std::string fotoId = fotoZeile->asObject()->get("id")->asString()->str();
    // Blanks around the numbers in --bei are accepted: the listing below gives the point back as
    // [100,200]. Start and end on the same day are allowed; only an end before the start is
    // refused.
    const Lauf punkt =
        erfolg({"baustelle-anlegen", doc, "--titel", "Gerüst", "--bei", " 100 , 200 ", "--von", "2024-06-01",
                "--bis", "2024-06-01", "--gewerk", "Maurer", "--verweis", "LV 3", "--foto", fotoId});
    EXPECT_EQ(punkt.meldung(), "Baustelle Gerüst angelegt (geplant)");
    EXPECT_EQ(antwortText(punkt, "geschoss"), "EG");
    // Empty pieces in an outline are dropped. This one splits into five pieces, two of them empty,
    // and the listing reports umrissPunkte 3.
    const Lauf flaeche = erfolg({"baustelle-anlegen", doc, "--titel", "Lager", "--umriss",
                                 "0,0;;4000,0;4000,3000;", "--status", "laufend", "--von", "2024-05-01"});
    EXPECT_EQ(flaeche.meldung(), "Baustelle Lager angelegt (laufend)");
    // Only an end date is given. The listing sorts by start date, so this site belongs to the
    // undated group and comes last although its date is the earliest of all.
    erfolg({"baustelle-anlegen", doc, "--titel", "Zaun", "--bei", "0,0", "--bis", "2024-01-01"});
    erfolg({"baustelle-anlegen", doc, "--titel", "Dach", "--bei", "0,0", "--von", "2024-12-31"});
    const Lauf letzte = erfolg({"baustelle-anlegen", doc, "--titel", "Abriss", "--bei", "0,0"});
    // One sites layer, reused by every later site.
    EXPECT_EQ(zaehlung(letzte, "ebenen"), zaehlung(punkt, "ebenen"));
    // Reads the saved document back, so the layer checks look at what was stored and not at what
    // the program answered.
    const auto dokument = geladen();
    EXPECT_EQ(std::count_if(dokument.ebenen.begin(), dokument.ebenen.end(),
                            [](const cad::Ebene& e) { return e.name == "baustellen"; }),
              1);
    // The site list is optional, and the next line dereferences it, so the test has to stop here
    // if it is missing.
    ASSERT_TRUE(dokument.baustellen);
    EXPECT_EQ(dokument.baustellen->back().ebeneId, dokument.baustellen->front().ebeneId);

    const Lauf l = erfolg({"baustelle-liste", doc, "--geschoss", "EG"});
    EXPECT_EQ(l.meldung(), "5 Baustelle(n)");
    std::vector<std::string> titel;
    for (const auto& z : liste(l, "baustellen"))
        titel.push_back(*z.asObject()->get("titel")->asString());
    // By start date; sites without one last, by title.
    EXPECT_EQ(titel, (std::vector<std::string>{"Lager", "Gerüst", "Dach", "Abriss", "Zaun"}));
    const auto& zeilen = liste(l, "baustellen");
    // Row 1 is Gerüst by the order checked above. sortiert fixes the key order so the whole row
    // can be compared as text, which also catches extra keys. A point site has no outline and
    // reports umrissPunkte 0.
    EXPECT_EQ(sortiert(zeilen[1]).serialized(false),
              "{\"bis\":\"2024-06-01\",\"fotos\":[\"" + fotoId +
                  "\"],\"geschoss\":\"EG\","
                  "\"gewerk\":\"Maurer\",\"id\":\"" +
                  antwortText(punkt, "id") +
                  "\",\"punkt\":[100,200],\"status\":\"geplant\",\"titel\":\"Gerüst\",\"umrissPunkte\":0,"
                  "\"verweis\":\"LV 3\",\"von\":\"2024-06-01\"}");
    // For Lager, which has no point, end date or reference, the keys punkt, bis and verweis are
    // absent, while gewerk stays as an empty string and fotos as an empty array. A reader of the
    // answer has to handle both forms of "not set".
    EXPECT_EQ(sortiert(zeilen[0]).serialized(false),
              "{\"fotos\":[],\"geschoss\":\"EG\",\"gewerk\":\"\",\"id\":\"" + antwortText(flaeche, "id") +
                  "\",\"status\":\"laufend\",\"titel\":\"Lager\",\"umrissPunkte\":3,\"von\":\"2024-05-01\"}");
}

// Adding a site to a document without a storey creates the storey EG along with the layers it
// needs, and a stored site that belongs to no storey must still be listed.
TEST_F(BaustelleGelaendeBibliothek, BaustelleImDokumentOhneGeschoss) {
    const std::string leer = ordner / "leer.qvcad";
    cad::CADDocument d = cad::testhilfen::leeresDokument();
    // The list is optional and has to be created before push_back can be used on it.
    d.baustellen.emplace();
    // Both ids are fresh random ones. The second refers to something that does not exist in the
    // document, which is what leaves this site without a storey.
    cad::CADBaustelle verwaist(UUID::generate(), UUID::generate(), "Verwaist", "",
                               cad::CADBaustellenStatus::geplant, std::nullopt, std::nullopt, std::nullopt,
                               {}, {}, std::nullopt, std::nullopt);
    d.baustellen->push_back(verwaist);
    cad::CADDocumentStore::save(d, leer, nullptr, cad::CADVersion::current);
    const Lauf l = erfolg({"baustelle-anlegen", leer, "--titel", "Neu", "--bei", "0,0"});
    EXPECT_EQ(antwortText(l, "geschoss"), "EG");
    EXPECT_EQ(zaehlung(l, "geschosse"), 1);
    // The standard plan layer, then the sites layer.
    EXPECT_EQ(zaehlung(l, "ebenen"), 2);
    // Named liste2 because a local called liste would hide the helper function used on the next
    // line.
    const Lauf liste2 = erfolg({"baustelle-liste", leer});
    const auto& zeilen = liste(liste2, "baustellen");
    ASSERT_EQ(zeilen.size(), 2u);
    // Neither site has a start date, so the title decides: Neu comes before Verwaist.
    EXPECT_EQ(*zeilen[1].asObject()->get("titel")->asString(), "Verwaist");
    // The storey key is kept with an empty value when no storey can be found; the row is not
    // dropped.
    EXPECT_EQ(*zeilen[1].asObject()->get("geschoss")->asString(), "");
}

// ---- gelaende-anlegen, gelaende-hoehe ----

TEST_F(BaustelleGelaendeBibliothek, GelaendeAblehnungen) {
    const std::string fehlt = ordner / "fehlt.qvcad";
    // A call with a name and one readable height point, so the cases built on it differ only in
    // --flaeche or --geschoss.
    const std::vector<std::string> basis{"gelaende-anlegen", doc, "--name", "G", "--punkt", "0,0,0"};
    // Copies the base arguments on each call, so no case sees what another one appended.
    auto mit = [&](std::vector<std::string> extra) {
        auto args = basis;
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    // Some cases break two rules at once to fix the order of the checks. Without --flaeche and
    // --punkt, the outline is asked for first. With --bei "1;1" and an unknown terrain G, the
    // position is refused before G is looked up. The last case also shows that the refused
    // gelaende-anlegen calls before it left no terrain G in the document.
    std::vector<Fall> faelle{
        {{"gelaende-anlegen", "--name", "G"},
         "Dokumentpfad fehlt: gelaende-anlegen <pfad.qvcad> --name <n> --flaeche <name>:x,y;… --punkt x,y,h "
         "[…]"},
        {{"gelaende-anlegen", doc, "--name", ""}, "--name <name> fehlt"},
        {{"gelaende-anlegen", doc, "--name", "G"},
         "--flaeche <name>:x,y;x,y;… fehlt (geschlossener Umriss, mindestens drei Punkte in mm)"},
        {mit({"--flaeche", "Hof:0,0;1,1"}),
         "--flaeche 'Hof' braucht mindestens drei lesbare Punkte x,y in mm"},
        // A second colon in a row stays in the outline, whose first piece then is no point.
        {mit({"--flaeche", "Hof::0,0;10000,0;10000,8000"}),
         "--flaeche 'Hof' braucht mindestens drei lesbare Punkte x,y in mm"},
        {{"gelaende-anlegen", doc, "--name", "G", "--flaeche", "Hof:0,0;10000,0;10000,8000"},
         "mindestens ein --punkt x,y,h (Höhenpunkt) — ohne Punkte hat die Fläche kein Gefälle"},
        {{"gelaende-anlegen", fehlt, "--name", "G", "--flaeche", "Hof:0,0;1,0;1,1", "--punkt", "0,0,0"},
         "Dokument nicht gefunden: " + fehlt},
        {mit({"--flaeche", "Hof:0,0;1,0;1,1", "--geschoss", "KG"}),
         "Geschoss 'KG' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
        {{"gelaende-hoehe", "--gelaende", "G"},
         "Dokumentpfad fehlt: gelaende-hoehe <pfad.qvcad> --gelaende <name|id> --bei x,y"},
        {{"gelaende-hoehe", doc, "--bei", "1,1"}, "--gelaende <name|id> fehlt"},
        {{"gelaende-hoehe", doc, "--gelaende", "", "--bei", "1,1"}, "--gelaende <name|id> fehlt"},
        {{"gelaende-hoehe", doc, "--gelaende", "G", "--bei", "1;1"},
         "--bei x,y fehlt oder ist unlesbar (mm)"},
        {{"gelaende-hoehe", fehlt, "--gelaende", "G", "--bei", "1,1"}, "Dokument nicht gefunden: " + fehlt},
        {{"gelaende-hoehe", doc, "--gelaende", "G", "--bei", "1,1"}, "Gelände 'G' nicht im Dokument"},
    };
    // Leading colons are skipped before the name is read, so ":0,0;1,0;1,1" has no colon left to
    // separate a name from its points. The other forms have no colon, no points, or neither name
    // nor points.
    for (const std::string form : {"Hof", "Hof:", ":0,0;1,0;1,1", ":::"})
        faelle.push_back(
            {mit({"--flaeche", form}), "--flaeche braucht die Form <name>:x,y;x,y;…, war '" + form + "'"});
    // A readable --punkt comes first, so the message proves that later ones are checked too.
    // Unlike --bei, a height point tolerates no blanks, neither inside nor at the end. Too few or
    // too many numbers and a value that is not finite are refused as well.
    for (const std::string punkt : {"1, 2,3", "1,2,3,4", "1,2", "1,2,inf", "1,2,3 "})
        faelle.push_back({{"gelaende-anlegen", doc, "--name", "G", "--flaeche", "Hof:0,0;1,0;1,1", "--punkt",
                           "0,0,0", "--punkt", punkt},
                          "--punkt braucht x,y,h in mm, war '" + punkt + "'"});
    ablehnungen(faelle);
}

TEST_F(BaustelleGelaendeBibliothek, GelaendeHoeheDreieckweise) {
    // The two leading colons are dropped, leaving Hof as the name, as the message confirms. The
    // three height points form a single triangle whose height depends on y alone, rising from 0 at
    // y 0 to 500 at y 8000.
    const Lauf l = erfolg({"gelaende-anlegen", doc, "--name", "Garten", "--flaeche",
                           "::Hof:0,0;10000,0;10000,8000", "--punkt", "0,0,0", "--punkt", "10000,,0,0",
                           "--punkt", "10000,8000,500", "--geschoss", "EG"});
    EXPECT_EQ(l.meldung(), "Gelände Garten angelegt (3 Höhenpunkt(e), Fläche 'Hof')");
    EXPECT_EQ(antwortText(l, "geschoss"), "EG");
    const std::string id = antwortText(l, "id");
    // "10000,,0,0" has an empty piece: it reads as x 10000, y 0, h 0.
    const auto gelaende = geladen().gelaende->front();
    ASSERT_EQ(gelaende.punkte.size(), 3u);
    EXPECT_EQ(gelaende.punkte[1].position, (cad::CADPoint{10000, 0}));
    EXPECT_EQ(gelaende.flaechen.front().umriss.size(), 3u);

    // One height query: the terrain as the user names it, the position as typed, and the expected
    // answer.
    struct Hoehe {
        std::string gelaende, bei, meldung;
    };
    // The first six characters of the id, in lower case, must be enough to find the terrain. The
    // cast to unsigned char is needed because tolower is undefined for negative char values.
    std::string idAnfang = id.substr(0, 6);
    for (char& c : idAnfang)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // At y 3000 the triangle gives 500 * 3000 / 8000 = 187.5, and the answer is 187, so the
    // fraction is cut off, not rounded up. The corner gives its own 500. The terrain is found by
    // name regardless of case, by the start of its id and by the whole id.
    const Hoehe faelle[] = {
        {"garten", "7500,3000", "Geländehöhe 187 mm"},
        {idAnfang, "10000,8000", "Geländehöhe 500 mm"},
        {id, "9999.9,0.5", "Geländehöhe 0 mm"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(erfolg({"gelaende-hoehe", doc, "--gelaende", f.gelaende, "--bei", f.bei}).meldung(),
                  f.meldung)
            << f.bei;
    // The position is cut towards zero before it is reported: -1.9 becomes -1, not -2, and 5000.7
    // becomes 5000. It lies left of the outline, where no height is made up.
    EXPECT_EQ(abgelehnt({"gelaende-hoehe", doc, "--gelaende", "Garten", "--bei", "-1.9,5000.7"}).meldung(),
              "Position (-1, 5000) liegt außerhalb aller Flächen des Geländes 'Garten'");
}

// ---- bibliothek-liste, bibliothek-aendern ----

TEST_F(BaustelleGelaendeBibliothek, BibliothekListeUndAendern) {
    const std::string bestand = ordner / "neu/Bestand";
    std::filesystem::create_directories(bestand);
    const Lauf leer = erfolg({"bibliothek-liste", "--bestand", bestand});
    EXPECT_EQ(leer.meldung(), "0 Bibliothekseintrag/-einträge");
    EXPECT_EQ(antwortFeld(leer, "bibliothek")->serialized(false), "[]");
    // A listing writes nothing, not even an empty store.
    EXPECT_TRUE(std::filesystem::is_empty(bestand));

    assets::CADBibliothekEintrag stuhl(UUID::generate(), "stuhl", "stuhl", 0, 1, std::nullopt, std::nullopt,
                                       {}, "", std::nullopt);
    // Starts as a copy of stuhl, so it needs an id of its own; entries are looked up by id.
    assets::CADBibliothekEintrag bank = stuhl;
    bank.id = UUID::generate();
    bank.name = "Bank";
    bank.darstellung3DReferenz = "bank.obj";
    bank.materialKachelGroesseMm = 250;
    {
        const auto bibliothek = assets::CADBibliothek::bestandOeffnen(bestand);
        bibliothek.speichern(stuhl);
        bibliothek.speichern(bank);
    }
    const Lauf l = erfolg({"bibliothek-liste", "--bestand", bestand});
    const auto& zeilen = liste(l, "bibliothek");
    ASSERT_EQ(zeilen.size(), 2u);
    // stuhl was saved first but is listed after Bank. Its unset optional fields, such as
    // darstellung3D, do not appear in the row at all.
    EXPECT_EQ(sortiert(zeilen[1]).serialized(false),
              "{\"beschreibung\":\"\",\"id\":\"" + stuhl.id.uuidString() +
                  "\",\"name\":\"stuhl\",\"stichworte\":[],\"symbolId\":\"stuhl\"}");
    EXPECT_EQ(zeilen[0].asObject()->get("darstellung3D")->serialized(false), "\"bank.obj\"");

    // The id may be typed in lower case; the answer returns it in its upper-case form.
    std::string klein = stuhl.id.lowercaseString();
    // Keywords are split at commas, trimmed, and dropped when blank, so " Holz, ,Eiche ," becomes
    // Holz and Eiche. An empty --beschreibung still counts as a field that was given. The message
    // lists the fields in a fixed order: kachel comes last although it was passed first.
    const Lauf aenderung =
        erfolg({"bibliothek-aendern", "--bestand", bestand, "--id", klein, "--kachel", "300",
                "--beschreibung", "", "--stichworte", " Holz, ,Eiche ,", "--wandansicht", " s.png "});
    EXPECT_EQ(aenderung.meldung(), "Bibliothekseintrag stuhl: stichworte, beschreibung, wandansicht, kachel");
    EXPECT_EQ(antwortText(aenderung, "id"), stuhl.id.uuidString());
    // Opens the store anew, so the checks read what the program wrote to disk.
    const auto nachher = assets::CADBibliothek::bestandOeffnen(bestand).eintrag(stuhl.id);
    ASSERT_TRUE(nachher);
    EXPECT_EQ(nachher->stichworte, (std::vector<std::string>{"Holz", "Eiche"}));
    EXPECT_EQ(nachher->wandAnsichtReferenz, std::optional<std::string>("s.png"));
    EXPECT_EQ(nachher->materialKachelGroesseMm, std::optional<double>(300));

    // A blank file name and a tile size of 0 remove the values: bank had "bank.obj" and 250 before
    // and has neither afterwards.
    erfolg({"bibliothek-aendern", "--bestand", bestand, "--id", bank.id.uuidString(), "--darstellung3d", "  ",
            "--kachel", "0"});
    const auto bankNachher = assets::CADBibliothek::bestandOeffnen(bestand).eintrag(bank.id);
    ASSERT_TRUE(bankNachher);
    EXPECT_EQ(bankNachher->darstellung3DReferenz, std::nullopt);
    EXPECT_EQ(bankNachher->materialKachelGroesseMm, std::nullopt);

    const std::string id = stuhl.id.uuidString();
    const std::string fremd = "abcdef00-0000-0000-0000-000000000000";
    // --kachel takes the whole text as one number, so a unit, a leading blank, a negative value
    // and "inf" are all refused. File names may not contain a folder part, whether it leads
    // upwards or into a subfolder. The unknown id is typed in lower case and reported in upper
    // case.
    const Fall faelle[] = {
        {{"bibliothek-liste"}, "--bestand <ordner> fehlt (Suite-Bestand mit KelvoAssetKit.sqlite)"},
        {{"bibliothek-aendern", "--bestand", bestand},
         "--id <uuid> fehlt: bibliothek-aendern --bestand <ordner> --id <uuid> [Felder]"},
        {{"bibliothek-aendern", "--id", id},
         "--bestand <ordner> fehlt (Suite-Bestand mit KelvoAssetKit.sqlite)"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", fremd, "--kachel", "1"},
         "Kein Bibliothekseintrag mit ID ABCDEF00-0000-0000-0000-000000000000 — `bibliothek-liste --bestand "
         "<ordner>` nennt die IDs"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id},
         "Kein Feld übergeben — nichts zu ändern "
         "(--stichworte/--beschreibung/--darstellung3d/--wandansicht/--kachel)"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--kachel", "-5"},
         "--kachel muss eine Zahl ≥ 0 sein (mm), war '-5'"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--kachel", "5mm"},
         "--kachel muss eine Zahl ≥ 0 sein (mm), war '5mm'"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--kachel", " 5"},
         "--kachel muss eine Zahl ≥ 0 sein (mm), war ' 5'"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--kachel", "inf"},
         "--kachel muss eine Zahl ≥ 0 sein (mm), war 'inf'"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--darstellung3d", "../x.obj"},
         "--darstellung3d muss ein Dateiname im Ordner KelvoCAD-Bibliothek sein (ohne Ordnerangabe), war "
         "'../x.obj'"},
        {{"bibliothek-aendern", "--bestand", bestand, "--id", id, "--wandansicht", "a/b.png"},
         "--wandansicht muss ein Dateiname im Ordner KelvoCAD-Bibliothek sein (ohne Ordnerangabe), war "
         "'a/b.png'"},
    };
    // Each entry has a JSON file named after its upper-case id. Its content is taken before the
    // refused calls and compared after them, so a partial change would show.
    const std::string payload = bestand + "/KelvoCAD-Bibliothek/" + id + ".json";
    const std::string vorher = dateiInhalt(payload);
    for (const auto& f : faelle) {
        const Lauf a = starte(f.argumente);
        EXPECT_EQ(a.status, 1) << a.ausgabe;
        EXPECT_EQ(a.meldung(), f.meldung);
    }
    EXPECT_EQ(dateiInhalt(payload), vorher);

    // A bad id is refused before the folder is opened, so nothing is created.
    const std::string nie = ordner / "nie";
    EXPECT_EQ(starte({"bibliothek-aendern", "--bestand", nie, "--id", "123"}).meldung(),
              "--id ist keine UUID: '123'");
    EXPECT_FALSE(std::filesystem::exists(nie));
    // An existing path that is a plain file gets its own message.
    const std::string datei = ordner / "datei";
    schreibeDatei(datei, "x");
    EXPECT_EQ(starte({"bibliothek-liste", "--bestand", datei}).meldung(),
              "Bestand ist kein Ordner: " + datei);
}

// A FIFO among the payloads blocked the listing until killed, a link to /dev/zero read until memory
// ran out, and a payload that is a link had the change written over what it names.
TEST_F(BaustelleGelaendeBibliothek, BibliothekLiestNurRegulaereDateienUndSchreibtNichtDurchVerweise) {
    namespace fs = std::filesystem;
    const fs::path bestand = ordner / "Bestand";
    const assets::CADBibliothekEintrag stuhl(UUID::generate(), "stuhl", "", 0, 1, std::nullopt, std::nullopt,
                                             {}, "", std::nullopt);
    assets::CADBibliothek::bestandOeffnen(bestand).speichern(stuhl);
    const fs::path ablage = bestand / assets::CADBibliothek::ablageOrdnerName;
    // Opening a FIFO for reading waits until someone opens it for writing, and nobody does here.
    ASSERT_EQ(::mkfifo((ablage / "fifo.json").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", ablage / "null.json");
    const Lauf l = erfolg({"bibliothek-liste", "--bestand", bestand.string()});
    // Only stuhl is counted. The two odd files are passed over without making the listing fail.
    EXPECT_EQ(l.meldung(), "1 Bibliothekseintrag/-einträge");

    const fs::path payload = ablage / (stuhl.id.uuidString() + ".json");
    const fs::path opfer = ordner / "victimB.json";
    // The real payload is moved away and a link to it takes its place. Reading through the link
    // would give a perfectly valid entry, so only a check for the link itself can refuse the
    // change.
    fs::rename(payload, opfer);
    fs::create_symlink(opfer, payload);
    const std::string vorher = dateiInhalt(opfer);
    const Lauf a = starte({"bibliothek-aendern", "--bestand", bestand.string(), "--id", stuhl.id.uuidString(),
                           "--kachel", "5"});
    EXPECT_EQ(a.status, 1) << a.ausgabe;
    EXPECT_EQ(a.meldung(),
              "Nicht gesichert: Bibliotheksablage folgt keinem symbolischen Verweis: " + payload.string());
    EXPECT_EQ(dateiInhalt(opfer), vorher);
    // The link must still be there: the change may neither go through it nor replace it with a new
    // file.
    EXPECT_TRUE(fs::is_symlink(payload));
}

// With no inode left no file can be made, though blocks are free: the answer says the store cannot be
// written, with the reason a full disk gives, not that it cannot be read. The disk is a tmpfs mounted
// in a mount namespace of its own, as the user's mapped root.
TEST_F(BaustelleGelaendeBibliothek, BibliothekOhneFreieInodesIstNichtBeschreibbar) {
    namespace fs = std::filesystem;
    const fs::path platte = ordner / "platte", aus = ordner / "aus", vorlage = ordner / "Vorlage";
    fs::create_directories(platte);
    fs::create_directories(aus);
    // A trial run that only mounts a tmpfs, to learn whether this machine permits it. The path is
    // passed as $0, so the shell does not parse it as part of the script. The mount lives in the
    // child's own namespace and disappears with it.
    platform::ChildProcessOptions o;
    o.program = "/usr/bin/unshare";
    o.arguments = {"-rm", "sh", "-c", "mount -t tmpfs -o size=64k tmpfs \"$0\"", platte.string()};
    bool namensraum = false;
    // A program that cannot be started counts the same as a refused mount.
    try {
        namensraum = platform::runChildProcess(o).succeeded();
    } catch (const std::exception&) {
    }
    if (!namensraum)
        KELVO_WERKZEUG_FEHLT("unshare -rm with a tmpfs (the kernel refuses user namespaces here)");

    const assets::CADBibliothekEintrag stuhl(UUID::generate(), "stuhl", "", 0, 1, std::nullopt, std::nullopt,
                                             {}, "", std::nullopt);
    assets::CADBibliothek::bestandOeffnen(vorlage).speichern(stuhl);
    // The store is copied in before touch uses up the inodes. set -e covers mounting and copying;
    // it is switched off afterwards because the command is expected to fail and df must still run.
    // The answer and the df output go to a folder outside the tmpfs, since no file can be made
    // inside it and its content is gone once the child ends.
    o.arguments = {
        "-rm", "sh", "-c",
        "set -e\n"
        "mount -t tmpfs -o size=8M,nr_inodes=64 tmpfs \"$P\"\n"
        "cp -r \"$V\" \"$P/Bestand\"\n"
        "set +e\n"
        "i=0; while touch \"$P/f$i\" 2>/dev/null; do i=$((i+1)); done\n"
        "\"$CLI\" bibliothek-aendern --bestand \"$P/Bestand\" --id \"$ID\" --kachel 5 > \"$A/antwort\"\n"
        "df -i \"$P\" > \"$A/df\"\n"};
    o.environment = platform::currentEnvironment();
    auto& env = *o.environment;
    env["P"] = platte.string();
    env["V"] = vorlage.string();
    env["A"] = aus.string();
    env["CLI"] = KELVOCAD_CLI_PFAD;
    env["ID"] = stuhl.id.uuidString();
    env["LANGUAGE"] = "de";
    const auto r = platform::runChildProcess(o);
    // The script's status is that of its last command, df. The refusal of bibliothek-aendern is
    // therefore read from its answer, not from this status.
    ASSERT_TRUE(r.succeeded()) << r.standardOutput << r.standardError;
    const auto antwort = json::JSONValue::parse(dateiInhalt(aus / "antwort"));
    EXPECT_EQ(*antwort.asObject()->get("meldung")->asString(),
              "Bestand unter " + (platte / "Bestand").string() + " nicht beschreibbar (" +
                  platform::SystemErrorText::germanText(ENOSPC) + ")")
        << dateiInhalt(aus / "df");
}

// A store whose database is a link to another store's had the change written into that one.
TEST_F(BaustelleGelaendeBibliothek, BibliothekSchreibtNichtInEineVerwieseneDatenbank) {
    namespace fs = std::filesystem;
    const std::string datenbank = assets::AssetStore::databaseFileName;
    const fs::path basis = ordner.pfad();
    const assets::CADBibliothekEintrag stuhl(UUID::generate(), "stuhl", "", 0, 1, std::nullopt, std::nullopt,
                                             {}, "", std::nullopt);
    assets::CADBibliothek::bestandOeffnen(basis / "andere").speichern(stuhl);
    const fs::path fremd = basis / "andere" / datenbank;
    const std::string vorher = dateiInhalt(fremd);
    const fs::path bestand = basis / "AY";
    // The folder holds nothing but the link to the other store's database.
    fs::create_directories(bestand);
    fs::create_symlink(fremd, bestand / datenbank);
    const Lauf a = starte({"bibliothek-aendern", "--bestand", bestand.string(), "--id", stuhl.id.uuidString(),
                           "--kachel", "5"});
    EXPECT_EQ(a.status, 1) << a.ausgabe;
    // The link is refused without the "Nicht gesichert" prefix that a linked payload gets, and the
    // payload folder is not created either.
    EXPECT_EQ(a.meldung(),
              "Bibliotheksablage folgt keinem symbolischen Verweis: " + (bestand / datenbank).string());
    EXPECT_EQ(dateiInhalt(fremd), vorher);
    EXPECT_FALSE(fs::exists(bestand / assets::CADBibliothek::ablageOrdnerName));

    // A --bestand folder that is itself a link is the user's choice.
    fs::create_directory_symlink(basis / "andere", basis / "verweis");
    erfolg({"bibliothek-aendern", "--bestand", (basis / "verweis").string(), "--id", stuhl.id.uuidString(),
            "--kachel", "5"});
    // Reads through the real folder to show that the change made by way of the link arrived there.
    EXPECT_EQ(
        *assets::CADBibliothek::bestandOeffnen(basis / "andere").eintrag(stuhl.id)->materialKachelGroesseMm,
        5);
}

} // namespace
} // namespace baustelle_gelaende_bibliothek_tests

} // namespace kelvo::cli::test
