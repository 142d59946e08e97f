// The record commands through the real program: photo points (with a JPEG whose Exif block Pillow
// wrote), room records, inventory with its CSV (read back by Python's csv module) and progress stages.
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "kelvocad-cli/Antwort.hpp"
#include "kelvocad-cli/Runner.hpp"
#include "kelvocad-cli/tests/ElementHilfen.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace kelvo::cli::test {

namespace akten_befehle_tests {
namespace {

// One refused call: the words of the command line and the complete message expected for it.
struct Fall {
    std::vector<std::string> argumente;
    std::string meldung;
};

// A null pointer or a value of another type gives a shared empty object, so a lookup finds nothing
// instead of dereferencing null. The result otherwise refers into `v`, which must outlive it.
const json::JSONObject& objekt(const json::JSONValue* v) {
    static const json::JSONObject leer;
    return v && v->asObject() ? *v->asObject() : leer;
}

// Refers into the answer held by `l`. Keep the Lauf in a variable, or copy the list, when it is
// used beyond one expression.
const json::JSONArray& liste(const Lauf& l, std::string_view name) {
    static const json::JSONArray leer;
    const auto* f = antwortFeld(l, name);
    return f && f->asArray() ? *f->asArray() : leer;
}

// The marker "<fehlt>" keeps a missing member apart from an empty text, which some tests below
// expect.
std::string text(const json::JSONValue& zeile, std::string_view name) {
    const auto* f = objekt(&zeile).get(name);
    return f && f->asString() ? f->asString()->str() : "<fehlt>";
}

// Runs a shell line; true on exit status 0.
bool shell(const std::string& befehl) {
    return std::system(befehl.c_str()) == 0;
}

// Builders for the elements that the record commands refer to. They return ids as text, ready to
// be passed to the next command.
class AktenBefehle : public ElementDokument {
protected:
    // A room of 4 × 3 m; its number may be empty.
    std::string raum(const std::string& name, const std::string& nummer, int x0 = 0) {
        // Corners run around the rectangle: x0 = 5000 gives 5000,0;9000,0;9000,3000;5000,3000. A
        // second room at 5000 thus stands 1000 mm clear of the first at 0.
        const std::string a = std::to_string(x0), b = std::to_string(x0 + 4000);
        std::vector<std::string> args{
            "raum-anlegen", doc,      "--umriss", a + ",0;" + b + ",0;" + b + ",3000;" + a + ",3000",
            "--licht",      "--name", name};
        // An empty number leaves the option out instead of passing an empty value. Such a room is
        // later shown by its name alone.
        if (!nummer.empty()) args.insert(args.end(), {"--nummer", nummer});
        return neueId(args);
    }
    std::string wand() { return neueId({"wand-anlegen", doc, "--von", "0,0", "--bis", "4000,0"}); }
    // Every call writes the same image file and sets a new photo point at the origin, so two calls
    // give two ids.
    std::string fotoPunkt() {
        const Lauf l = erfolg({"foto-setzen", doc, "--bild", bild("f.jpg"), "--bei", "0,0"});
        // Without an answer the id becomes "<fehlt>" instead of dereferencing a missing field.
        return text(l.antwort ? *antwortFeld(l, "foto") : json::JSONValue(), "id");
    }
    // The content is a small PNG by default, whatever ending the name has: "a.jpg" holds PNG bytes
    // too. That also means these images bring no Exif date unless a test writes its own file.
    std::string bild(const std::string& name, const std::string& inhalt = kleinesPNG()) {
        const std::string pfad = ordner / name;
        schreibeDatei(pfad, inhalt);
        return pfad;
    }
    void ablehnungen(const std::vector<Fall>& faelle) {
        // EXPECT lets the table run on after a mismatch, so one run shows every wrong message. The
        // failure text adds the command word.
        for (const auto& f : faelle) {
            const Lauf l = abgelehnt(f.argumente);
            EXPECT_EQ(l.meldung(), f.meldung) << f.argumente.front();
        }
    }
};

// ---- foto-setzen, foto-liste ----

TEST_F(AktenBefehle, FotoMitExifBehaeltDatumUndBytes) {
    // The upper-case ending is deliberate: the asset name checked below ends in ".jpg".
    const std::string jpeg = ordner / "IMG.JPG";
    // This first call also finds out whether Python and Pillow are there. The later call for the
    // second image can therefore simply assert success.
    if (!shell("/usr/bin/python3 -c \"from PIL import Image\n"
               "im = Image.new('RGB', (16, 16), 'red')\n"
               "ex = im.getexif()\n"
               "ex[0x8769] = {0x9003: '2023:07:14 10:22:05'}\n"
               "im.save('" +
               jpeg + "', exif=ex)\""))
        KELVO_WERKZEUG_FEHLT("python3-pil");
    const Lauf l = erfolg({"foto-setzen", doc, "--bild", jpeg, "--bei", "1200,3400"});
    // The message names the source of the date in brackets. The colons of 2023:07:14 have become
    // the dashes of the document's date form.
    EXPECT_EQ(l.meldung(), "Foto gesetzt: 2023-07-14 (EXIF)");
    const auto& foto = objekt(antwortFeld(l, "foto"));
    // The id is needed twice: it is part of the asset name, and the later command refers to the
    // photo by it.
    const std::string id = *foto.get("id")->asString();
    EXPECT_EQ(*foto.get("asset")->asString(), "foto-" + id + ".jpg");
    EXPECT_EQ(*foto.get("exif")->boolValue(), true);
    EXPECT_EQ(*foto.get("aufnahmedatum")->asString(), "2023-07-14");
    // Compact JSON with whole numbers: the position is an array of x and y, without decimals.
    EXPECT_EQ(foto.get("position")->serialized(false), "[1200,3400]");

    // A later save by another command keeps the image, byte for byte.
    erfolg({"fortschritt-setzen", doc, "--bauteil", wand(), "--zustand", "neu", "--foto", id});
    // The document is a ZIP archive, and unzip -p writes the entry unchanged to standard output,
    // so the two files can be compared byte for byte.
    const std::string kopie = ordner / "kopie.jpg";
    ASSERT_TRUE(shell("unzip -p '" + doc + "' 'assets/foto-" + id + ".jpg' > '" + kopie + "'"));
    EXPECT_EQ(dateiInhalt(kopie), dateiInhalt(jpeg));

    // An Exif day that no calendar has gives way to today.
    const std::string falsch = ordner / "FALSCH.JPG";
    ASSERT_TRUE(shell("/usr/bin/python3 -c \"from PIL import Image\n"
                      "im = Image.new('RGB', (16, 16), 'red')\n"
                      "ex = im.getexif()\n"
                      "ex[0x8769] = {0x9003: '2023:02:30 10:22:05'}\n"
                      "im.save('" +
                      falsch + "', exif=ex)\""));
    // 30 February has the right form but is no day, so `exif` is false. The test only excludes the
    // wrong date, since today's changes with each run.
    const Lauf ohneKalendertag = erfolg({"foto-setzen", doc, "--bild", falsch, "--bei", "0,0"});
    EXPECT_EQ(*objekt(antwortFeld(ohneKalendertag, "foto")).get("exif")->boolValue(), false);
    EXPECT_NE(*objekt(antwortFeld(ohneKalendertag, "foto")).get("aufnahmedatum")->asString(), "2023-02-30");

    // The same image with its 2023 date, but --datum wins: the message has no "(EXIF)" and the
    // flag is false.
    const Lauf mitDatum =
        erfolg({"foto-setzen", doc, "--bild", jpeg, "--bei", "0,0", "--datum", "2024-01-02"});
    EXPECT_EQ(mitDatum.meldung(), "Foto gesetzt: 2024-01-02");
    EXPECT_EQ(*objekt(antwortFeld(mitDatum, "foto")).get("exif")->boolValue(), false);
}

TEST_F(AktenBefehle, FotoSetzenLehntAbUndLaesstDasDokument) {
    // Three images: a usable one, one that exists but has no bytes, and one without an ending,
    // from which no asset name can be formed.
    const std::string gut = bild("a.jpg"), leer = bild("leer.jpg", ""), scan = bild("scan");
    // Never created, so it stands for a document that does not exist.
    const std::string fehlt = ordner / "fehlt.qvcad";
    // Each row has one fault, with the options it needs otherwise given, so the message can be
    // traced to that fault. An empty image and a missing one share a text, while a folder has its
    // own. The semicolon in "1200;3400" separates points in outlines, not x from y.
    ablehnungen({
        {{"foto-setzen", "--bild", gut},
         "Dokumentpfad fehlt: foto-setzen <pfad.qvcad> --bild <datei> --bei x,y [Optionen]"},
        {{"foto-setzen", doc, "--bei", "1,2"}, "--bild <datei> fehlt (Pfad zum Foto)"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1200;3400"},
         "--bei x,y fehlt oder ist unlesbar (Millimeter, z. B. 1200,3400)"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1200"},
         "--bei x,y fehlt oder ist unlesbar (Millimeter, z. B. 1200,3400)"},
        {{"foto-setzen", fehlt, "--bild", gut, "--bei", "1,2"}, "Dokument nicht gefunden: " + fehlt},
        {{"foto-setzen", doc, "--bild", leer, "--bei", "1,2"}, "Bild nicht lesbar: " + leer},
        {{"foto-setzen", doc, "--bild", ordner / "nichts.jpg", "--bei", "1,2"},
         "Bild nicht lesbar: " + ordner / "nichts.jpg"},
        {{"foto-setzen", doc, "--bild", ordner.pfad().string(), "--bei", "1,2"},
         "Eingabe ist keine reguläre Datei: " + ordner.pfad().string() +
             " (Ordner, Geräte und FIFOs werden nicht gelesen)"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1,2", "--datum", "2024-1-5"},
         "--datum muss yyyy-MM-dd sein, war '2024-1-5'"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1,2", "--blickrichtung", "inf"},
         "--blickrichtung ist keine Zahl: 'inf' (Grad, 0 = Osten, positiv gegen den Uhrzeigersinn)"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1,2", "--blickrichtung", " 5"},
         "--blickrichtung ist keine Zahl: ' 5' (Grad, 0 = Osten, positiv gegen den Uhrzeigersinn)"},
        {{"foto-setzen", doc, "--bild", scan, "--bei", "1,2"},
         "Bilddatei ohne Endung (Asset-Name nicht bildbar): " + scan},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1,2", "--geschoss", "OG"},
         "Geschoss 'OG' nicht im Dokument (vorhanden: EG) — `geschoss-anlegen` legt es an"},
        {{"foto-setzen", doc, "--bild", gut, "--bei", "1,2", "--raum", "R1"},
         "--raum ist keine Raum-ID des Dokuments: 'R1' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` "
         "listet sie)"},
    });
}

TEST_F(AktenBefehle, FotoWerteWieGegeben) {
    // Blanks around the two coordinates are accepted, while --blickrichtung refuses " 5" in the
    // test above. The value -45 starts with a dash and must still be read as a value, not as an
    // option.
    const Lauf l = erfolg({"foto-setzen", doc, "--bild", bild("x.PNG"), "--bei", " 5 , 6 ", "--blickrichtung",
                           "-45", "--datum", "2024-12-31", "--notiz", "Riss"});
    EXPECT_EQ(l.meldung(), "Foto gesetzt: 2024-12-31");
    const auto& foto = objekt(antwortFeld(l, "foto"));
    EXPECT_EQ(foto.get("blickrichtungGrad")->serialized(false), "-45");
    EXPECT_EQ(foto.get("position")->serialized(false), "[5,6]");
    // The file was called x.PNG; the ending is stored in lower case.
    EXPECT_TRUE(foto.get("asset")->asString()->ends_with(".png"));
    EXPECT_EQ(*foto.get("notiz")->asString(), "Riss");
    // Without --raum the member is left out altogether, not written as null or as empty text.
    EXPECT_EQ(foto.get("raum"), nullptr);

    // Without metadata and --datum the date is today's.
    const Lauf heute = erfolg({"foto-setzen", doc, "--bild", bild("y.jpg"), "--bei", "0,0"});
    // Only the length is compared, as the day depends on when the test runs. An added " (EXIF)"
    // would make the message longer and fail here.
    EXPECT_EQ(heute.meldung().size(), std::string("Foto gesetzt: yyyy-MM-dd").size());
    EXPECT_EQ(*objekt(antwortFeld(heute, "foto")).get("exif")->boolValue(), false);
}

TEST_F(AktenBefehle, FotoImDokumentOhneGeschossLegtEGUndEbeneAn) {
    const std::string leer = ordner / "leer.qvcad";
    // Written straight through the store, since this test needs a document that starts without any
    // storey.
    cad::CADDocumentStore::save(cad::testhilfen::leeresDokument(), leer, nullptr, cad::CADVersion::current);
    const Lauf l = erfolg({"foto-setzen", leer, "--bild", bild("a.jpg"), "--bei", "0,0"});
    // Both counts are 1 after a single command, so foto-setzen has added the storey and the layer
    // it needs. The photo itself names that storey.
    EXPECT_EQ(zaehlung(l, "geschosse"), 1);
    EXPECT_EQ(zaehlung(l, "ebenen"), 1);
    EXPECT_EQ(text(*antwortFeld(l, "foto"), "geschoss"), "EG");
}

TEST_F(AktenBefehle, FotoListeFiltertUndOrdnet) {
    // A second storey, so that the storey filter has something to tell apart.
    erfolg({"geschoss-anlegen", doc, "--name", "OG", "--hoehenlage", "2800"});
    const std::string bad = raum("Bad", "1.02"), flur = raum("Flur", "", 5000);
    const std::string b = bild("a.jpg");
    // Sets a photo with the common options plus the given ones and returns its id. The calls below
    // are out of date order, so the listing cannot pass by keeping the order of entry.
    auto setze = [&](std::vector<std::string> extra) {
        std::vector<std::string> args{"foto-setzen", doc, "--bild", b, "--bei", "0,0"};
        args.insert(args.end(), extra.begin(), extra.end());
        return text(*antwortFeld(erfolg(args), "foto"), "id");
    };
    const std::string spaet = setze({"--datum", "2024-05-01", "--raum", bad});
    const std::string notizB = setze({"--datum", "2024-04-01", "--raum", bad, "--notiz", "b"});
    // Set after notizB, with the same date and room and on another storey, yet expected before it:
    // the note "a" sorts ahead of "b".
    const std::string notizA =
        setze({"--datum", "2024-04-01", "--raum", bad, "--notiz", "a", "--geschoss", "OG"});
    const std::string gleich1 = setze({"--datum", "2024-03-01", "--raum", flur});
    const std::string gleich2 = setze({"--datum", "2024-03-01", "--raum", flur});
    // These two photos agree in date, room and note, so the id decides. Ids differ from run to
    // run, which is why the expected order is worked out here.
    const auto [kleiner, groesser] = std::minmax(gleich1, gleich2);

    // Returns the ids in listed order. The Lauf is held in a variable because the loop walks a
    // list inside its answer.
    auto ids = [&](std::vector<std::string> filter) {
        std::vector<std::string> args{"foto-liste", doc};
        args.insert(args.end(), filter.begin(), filter.end());
        std::vector<std::string> out;
        const Lauf l = erfolg(args);
        for (const auto& z : liste(l, "fotos"))
            out.push_back(text(z, "id"));
        return out;
    };
    // Oldest first: the two from March, the two from April by note, then the one from May.
    EXPECT_EQ(ids({}), (std::vector<std::string>{kleiner, groesser, notizA, notizB, spaet}));
    EXPECT_EQ(ids({"--raum", bad}), (std::vector<std::string>{notizA, notizB, spaet}));
    // Both filters must hold: notizA is in the same room but on OG, so it drops out.
    EXPECT_EQ(ids({"--raum", bad, "--geschoss", "EG"}), (std::vector<std::string>{notizB, spaet}));

    const Lauf alle = erfolg({"foto-liste", doc, "--geschoss", "OG"});
    EXPECT_EQ(alle.meldung(), "1 Foto(s), chronologisch");
    // The filter takes the room's id, while the listing shows number and name.
    EXPECT_EQ(text(liste(alle, "fotos").front(), "raum"), "1.02 Bad");
    EXPECT_EQ(text(liste(alle, "fotos").front(), "geschoss"), "OG");

    // Deleting the room leaves its photos in place. The first row is one of them and has lost only
    // its `raum` member.
    erfolg({"bauteil-loeschen", doc, "--id", flur});
    const Lauf ohneRaum = erfolg({"foto-liste", doc});
    EXPECT_EQ(objekt(&liste(ohneRaum, "fotos").front()).get("raum"), nullptr);
    EXPECT_EQ(*objekt(&liste(ohneRaum, "fotos").front()).get("exif")->boolValue(), false);
    // The id of a deleted room is refused like an unknown one. The 40 characters are the fixed
    // part of the message, before the quoted id.
    EXPECT_EQ(abgelehnt({"foto-liste", doc, "--raum", flur}).meldung().substr(0, 40),
              "--raum ist keine Raum-ID des Dokuments: ");
}

// ---- akte-hinzufuegen, akte-liste, akte-status ----

TEST_F(AktenBefehle, AkteAblehnungen) {
    // A real room lets the rows below get past the room check and reach the later ones.
    const std::string r = raum("Bad", "1.02");
    const std::string fehlt = ordner / "fehlt.qvcad";
    // Well formed but belonging to nothing, so it separates the check of the form from the search
    // in the document.
    const std::string null = "00000000-0000-0000-0000-000000000000";
    // Some rows hold two faults and so pin the order of checks. In the row with two photos the
    // first passes although no such photo exists, as only its form is checked; then "x" is named,
    // ahead of the bad --inventar.
    std::vector<Fall> faelle{
        {{"akte-hinzufuegen"},
         "Dokumentpfad fehlt: akte-hinzufuegen <pfad.qvcad> --raum <uuid> --typ "
         "aufgabe|befund|entscheidung|notiz --text t [Optionen]"},
        {{"akte-hinzufuegen", fehlt, "--raum", r}, "Dokument nicht gefunden: " + fehlt},
        {{"akte-hinzufuegen", doc}, "--raum <uuid> fehlt: `bauteile <pfad>` listet die Raum-IDs"},
        {{"akte-hinzufuegen", doc, "--raum", null},
         "--raum ist keine Raum-ID des Dokuments: '" + null +
             "' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` listet sie)"},
        {{"akte-hinzufuegen", doc, "--raum", r, "--typ", "Aufgabe"},
         "--typ muss aufgabe, befund, entscheidung oder notiz sein, war 'Aufgabe'"},
        {{"akte-hinzufuegen", doc, "--raum", r, "--status", "fertig"},
         "--status muss offen oder erledigt sein, war 'fertig'"},
        {{"akte-hinzufuegen", doc, "--raum", r, "--datum", "1.2.2024"},
         "--datum muss yyyy-MM-dd sein, war '1.2.2024'"},
        {{"akte-hinzufuegen", doc, "--raum", r, "--foto", null, "--foto", "x", "--inventar", "y"},
         "--foto ist keine UUID: 'x'"},
        {{"akte-hinzufuegen", doc, "--raum", r, "--inventar", "y"}, "--inventar ist keine UUID: 'y'"},
        {{"akte-liste"},
         "Dokumentpfad fehlt: akte-liste <pfad.qvcad> [--raum <uuid>] [--status offen|erledigt]"},
        {{"akte-liste", fehlt}, "Dokument nicht gefunden: " + fehlt},
        {{"akte-liste", doc, "--status", "Offen"}, "--status muss offen oder erledigt sein, war 'Offen'"},
        {{"akte-status", "--id", null},
         "Dokumentpfad fehlt: akte-status <pfad.qvcad> --id <uuid> --status offen|erledigt"},
        {{"akte-status", doc, "--id", "123"}, "--id <uuid> fehlt oder ist unlesbar"},
        {{"akte-status", fehlt, "--id", null}, "Dokument nicht gefunden: " + fehlt},
        // The status is read only once the entry is found.
        {{"akte-status", doc, "--id", null, "--status", "kaputt"},
         "Kein Akteneintrag mit ID " + null + " — `akte-liste <pfad>` nennt die IDs"},
    };
    // Negative, fractional, empty, blank-led and doubly signed values are refused. The last is
    // 2^63, one more than a signed 64-bit number holds. An empty value counts as a mistake, not as
    // an option left out.
    for (const std::string kosten : {"-5", "2.50", "", " 5", "+-5", "9223372036854775808"})
        faelle.push_back({{"akte-hinzufuegen", doc, "--raum", r, "--kosten", kosten},
                          "--kosten ist keine ganze Zahl ≥ 0 (Cent), war '" + kosten + "'"});
    ablehnungen(faelle);
}

TEST_F(AktenBefehle, AkteAnlegenListenUndStatus) {
    const std::string bad = raum("Bad", "1.02"), flur = raum("Flur", "", 5000);
    // Only the room is given, so the message shows the defaults: type notiz, status offen.
    const Lauf nurRaum = erfolg({"akte-hinzufuegen", doc, "--raum", bad});
    // The room is named by its number when it has one; the entry for Flur below falls back on the
    // name.
    EXPECT_EQ(nurRaum.meldung(), "Akteneintrag notiz für Raum 1.02 angelegt (offen)");
    EXPECT_EQ(zaehlung(nurRaum, "raeume"), 2);
    const std::string f1 = fotoPunkt(), f2 = fotoPunkt();
    // Gives all options at once. --foto and --verweis may be repeated and keep their order, and a
    // leading plus in --kosten is accepted.
    const Lauf voll = erfolg(
        {"akte-hinzufuegen", doc,         "--raum",   flur,      "--typ",      "aufgabe",  "--text",
         "Fliesen",          "--status",  "erledigt", "--datum", "2020-01-01", "--gewerk", "Fliesenleger",
         "--kosten",         "+250",      "--foto",   f1,        "--foto",     f2,         "--verweis",
         "Angebot 7",        "--verweis", "Mail"});
    EXPECT_EQ(voll.meldung(), "Akteneintrag aufgabe für Raum Flur angelegt (erledigt)");
    // Shares the date with the entry above, so the listing has a tie to settle. A cost of 0 is
    // allowed.
    erfolg({"akte-hinzufuegen", doc, "--raum", flur, "--kosten", "0", "--datum", "2020-01-01"});

    const Lauf alle = erfolg({"akte-liste", doc});
    EXPECT_EQ(alle.meldung(), "3 Akteneintrag/Einträge, älteste zuerst");
    const auto& zeilen = liste(alle, "akten");
    // ASSERT, not EXPECT: the lines below index into the list.
    ASSERT_EQ(zeilen.size(), 3u);
    // Same date: by id text.
    EXPECT_LT(text(zeilen[0], "id"), text(zeilen[1], "id"));
    // Which of the two entries from 2020 comes first depends on their generated ids, so the full
    // one is picked by its id.
    const auto& z = zeilen[text(zeilen[0], "id") == antwortText(voll, "id") ? 0 : 1];
    // Members are sorted by name before comparing, so the order in which the command writes them
    // does not matter. The list of inventory ids is present even when empty.
    EXPECT_EQ(sortiert(z).serialized(false),
              "{\"datum\":\"2020-01-01\",\"fotos\":[\"" + f1 + "\",\"" + f2 +
                  "\"],"
                  "\"gewerk\":\"Fliesenleger\",\"id\":\"" +
                  antwortText(voll, "id") +
                  "\",\"inventar\":[],\"kostenCents\":250,\"raum\":\"Flur\",\"status\":\"erledigt\","
                  "\"text\":\"Fliesen\",\"typ\":\"aufgabe\",\"verweise\":[\"Angebot 7\",\"Mail\"]}");
    // This entry was created first but carries today's date, so it comes after the two from 2020.
    const auto& neu = zeilen[2];
    EXPECT_EQ(text(neu, "raum"), "1.02 Bad");
    EXPECT_EQ(text(neu, "typ"), "notiz");
    EXPECT_EQ(text(neu, "text"), "");
    // Ten characters are the length of yyyy-MM-dd; the day itself depends on the run.
    EXPECT_EQ(text(neu, "datum").size(), 10u);

    // Flur has one open and one finished entry, so a result of 1 shows that room and status are
    // applied together.
    EXPECT_EQ(liste(erfolg({"akte-liste", doc, "--raum", flur, "--status", "offen"}), "akten").size(), 1u);
    EXPECT_EQ(liste(erfolg({"akte-liste", doc, "--status", "erledigt"}), "akten").size(), 1u);

    // akte-status finds a lower-case id, repeats it as typed, and defaults to offen.
    std::string klein = antwortText(voll, "id");
    // tolower is undefined for negative values, and char may be signed, hence the detour through
    // unsigned char.
    for (char& c : klein)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Lauf status = erfolg({"akte-status", doc, "--id", klein});
    EXPECT_EQ(status.meldung(), "Akteneintrag " + klein + ": status = offen");
    // The single finished entry was set back to offen, so this filter now finds nothing. That
    // proves the change was saved and not just reported.
    EXPECT_EQ(liste(erfolg({"akte-liste", doc, "--status", "erledigt"}), "akten").size(), 0u);

    erfolg({"bauteil-loeschen", doc, "--id", flur});
    // `auto` copies the list here; a reference would dangle once the temporary Lauf is gone.
    const auto nachher = liste(erfolg({"akte-liste", doc}), "akten");
    // The entry outlives its room and shows the bare id in place of the label. A photo drops the
    // member in the same situation.
    EXPECT_EQ(text(nachher[0], "raum"), flur);
}

TEST_F(AktenBefehle, AkteListeOhneEintraege) {
    // No match is a success, not a refusal: the count is 0 and `akten` is an empty array rather
    // than missing.
    const Lauf l = erfolg({"akte-liste", doc, "--status", "erledigt"});
    EXPECT_EQ(l.meldung(), "0 Akteneintrag/Einträge, älteste zuerst");
    EXPECT_EQ(antwortFeld(l, "akten")->serialized(false), "[]");
}

// ---- inventar-hinzufuegen, inventar-liste, inventar-csv ----

TEST_F(AktenBefehle, InventarAblehnungen) {
    const std::string fehlt = ordner / "fehlt.qvcad";
    // Ends in letters so that a change of case shows; an id made of digits alone would look the
    // same either way.
    const std::string null = "00000000-0000-0000-0000-0000000000ab";
    // The rows also fix the order of checks: --raum together with --lagerort is refused as a
    // contradiction although that room does not exist either.
    std::vector<Fall> faelle{
        {{"inventar-hinzufuegen", "--gegenstand", "x"},
         "Dokumentpfad fehlt: inventar-hinzufuegen <pfad.qvcad> --gegenstand t [Optionen]"},
        {{"inventar-hinzufuegen", doc}, "--gegenstand <text> fehlt"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", ""}, "--gegenstand <text> fehlt"},
        {{"inventar-hinzufuegen", fehlt, "--gegenstand", "x"}, "Dokument nicht gefunden: " + fehlt},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--zustand", "Gut"},
         "--zustand muss gut, mittel oder schlecht sein, war 'Gut'"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--wert", "-1"},
         "--wert ist keine ganze Zahl ≥ 0 (Cent), war '-1'"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--raum", "R"}, "--raum ist keine UUID: 'R'"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--ziel-raum", "Z"},
         "--ziel-raum ist keine UUID: 'Z'"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--raum", null, "--lagerort", "Keller"},
         "--raum und --lagerort schließen sich aus: ein Eintrag ist entweder raumgebunden oder Lagergut"},
        // The destination room check comes before the photo check; the id is shown in upper case.
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--ziel-raum", null, "--foto", "F"},
         "--ziel-raum ist keine Raum-ID des Dokuments: '00000000-0000-0000-0000-0000000000AB'"},
        {{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--foto", "F"}, "--foto ist keine UUID: 'F'"},
        {{"inventar-liste"}, "Dokumentpfad fehlt: inventar-liste <pfad.qvcad> [--raum <uuid>] [--lager]"},
        // A switch takes no value: a path after it is refused by name, never swallowed.
        {{"inventar-liste", "--lager", doc}, "--lager ist ein Schalter ohne Wert, war '" + doc + "'"},
        {{"inventar-csv", doc}, "--ziel <datei.csv> fehlt"},
        {{"inventar-csv", "--ziel", "x.csv"},
         "Dokumentpfad fehlt: inventar-csv <pfad.qvcad> --ziel <datei.csv> [--raum <uuid>]"},
        {{"inventar-csv", fehlt, "--ziel", ordner / "x.csv"}, "Dokument nicht gefunden: " + fehlt},
    };
    // Unlike a cost, a quantity of 0 is refused. "4 " fails for its trailing blank and the last
    // value for exceeding the signed 64-bit range by one.
    for (const std::string menge : {"0", "-3", "2.5", "4 ", "", "9223372036854775808"})
        faelle.push_back({{"inventar-hinzufuegen", doc, "--gegenstand", "x", "--menge", menge},
                          "--menge ist keine ganze Zahl > 0, war '" + menge + "'"});
    ablehnungen(faelle);
    // The export above named this target but had no document to read; the refusal must not leave a
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(ordner / "x.csv"));
}

TEST_F(AktenBefehle, InventarListenUndCSV) {
    const std::string bad = raum("Bad", "1.02"), flur = raum("Flur", "", 5000);
    // The leading plus is read as a sign and not repeated in the message. An item in a room gets
    // no storage note.
    EXPECT_EQ(erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Stuhl", "--menge", "+4", "--raum", bad,
                      "--wert", "250", "--zustand", "mittel", "--ziel-raum", flur})
                  .meldung(),
              "Inventar: Stuhl ×4");
    // With neither a room nor a storage place the item counts as stored, and a dash stands for the
    // missing place.
    EXPECT_EQ(erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Kiste"}).meldung(),
              "Inventar: Kiste ×1 (Lager: —)");
    EXPECT_EQ(
        erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Lampe", "--lagerort", "Keller"}).meldung(),
        "Inventar: Lampe ×1 (Lager: Keller)");
    // An item whose room was deleted later is listed after the existing rooms, without a label.
    const std::string weg = raum("Weg", "", 10000);
    erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Alt", "--raum", weg});
    erfolg({"bauteil-loeschen", doc, "--id", weg});
    // The name holds the separator and quotation marks, so the CSV must quote the field and double
    // the marks to be read back correctly.
    erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Tisch; groß \"eiche\"", "--raum", flur, "--menge",
            "2", "--wert", "0"});

    // Names in listed order, enough to compare both order and selection. Callers may pass a
    // temporary, because the names are copied out.
    auto namen = [&](const Lauf& l) {
        std::vector<std::string> out;
        for (const auto& z : liste(l, "inventar"))
            out.push_back(text(z, "bezeichnung"));
        return out;
    };
    const Lauf gesamt = erfolg({"inventar-liste", doc});
    EXPECT_EQ(gesamt.meldung(), "5 Inventar-Eintrag/Einträge");
    // Rooms come first, with 1.02 Bad ahead of Flur, then the item whose room is gone, then the
    // two in storage.
    EXPECT_EQ(namen(gesamt),
              (std::vector<std::string>{"Stuhl", "Tisch; groß \"eiche\"", "Alt", "Kiste", "Lampe"}));
    const auto& stuhl = liste(gesamt, "inventar")[0];
    EXPECT_EQ(text(stuhl, "raum"), "1.02 Bad");
    EXPECT_EQ(text(stuhl, "zielRaum"), "Flur");
    EXPECT_EQ(text(stuhl, "zustand"), "mittel");
    // Index 2 is "Alt": the id of its deleted room gives no label, so the member is left out.
    EXPECT_EQ(objekt(&liste(gesamt, "inventar")[2]).get("raum"), nullptr);
    // With --lager the room is neither checked nor used: "kein-raum" is no id, yet the call
    // succeeds and lists the stored items. "Alt" is not among them, as it is still tied to a room.
    EXPECT_EQ(namen(erfolg({"inventar-liste", doc, "--lager", "--raum", "kein-raum"})),
              (std::vector<std::string>{"Kiste", "Lampe"}));
    EXPECT_EQ(namen(erfolg({"inventar-liste", doc, "--raum", flur})),
              (std::vector<std::string>{"Tisch; groß \"eiche\""}));

    const std::string csv = ordner / "inventar.csv";
    // Exports one room; the call after it writes the same path again without a filter. The file
    // read back below is therefore the full list.
    const Lauf l = erfolg({"inventar-csv", doc, "--ziel", csv, "--raum", bad});
    EXPECT_EQ(l.meldung(), "Inventar-CSV geschrieben (ein Raum)");
    EXPECT_EQ(antwortText(l, "datei"), csv);
    EXPECT_EQ(erfolg({"inventar-csv", doc, "--ziel", csv}).meldung(), "Inventar-CSV geschrieben (gesamt)");
    // Python's csv module reads the fields back, quoted name included.
    const std::string aus = ordner / "zeilen.txt";
    ASSERT_TRUE(shell("/usr/bin/python3 -c \"import csv,sys\n"
                      "for z in csv.reader(open(sys.argv[1], newline='', encoding='utf-8'), delimiter=';'): "
                      "print('|'.join(z))\" '" +
                      csv + "' > '" + aus + "'"));
    // The total row adds 4 + 2 + 1 + 1 + 1 = 9 pieces and 4 × 250 = 1000 cents. The table's value
    // of 0 appears as an empty field, and items without --zustand show gut.
    EXPECT_EQ(dateiInhalt(aus), "Bezeichnung|Menge|Zustand|Wert (Cent)|Raum|Lagerort|Ziel-Raum|Foto\n"
                                "Stuhl|4|mittel|250|1.02 Bad||Flur|\n"
                                "Tisch; groß \"eiche\"|2|gut||Flur|||\n"
                                "Alt|1|gut|||||\n"
                                "Kiste|1|gut|||||\n"
                                "Lampe|1|gut|||Keller||\n"
                                "Gesamt|9||1000||||\n");
}

TEST_F(AktenBefehle, InventarSummeAusDemBereichWirdNichtGeschrieben) {
    // The quantity is the largest signed 64-bit number and is accepted by itself. Only the product
    // with the value of 2 leaves the range, so the fault shows up in the export.
    erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "Gold", "--menge", "9223372036854775807", "--wert",
            "2"});
    const std::string csv = ordner / "summe.csv";
    // The target already has content, so the check at the end can tell an untouched file from one
    // emptied or half written.
    schreibeDatei(csv, "alt");
    const Lauf l = abgelehnt({"inventar-csv", doc, "--ziel", csv});
    EXPECT_EQ(l.meldung(),
              "CSV nicht geschrieben: Die Summe des Inventars ist zu groß, um sie darzustellen.");
    EXPECT_EQ(dateiInhalt(csv), "alt");
}

TEST_F(AktenBefehle, InventarDreiMal250UndZweiOhneWert) {
    // A adds 3 × 250 = 750. B has no value and adds only its 2 pieces, so the total is 5 pieces
    // and 750 cents.
    erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "A", "--menge", "3", "--wert", "250"});
    erfolg({"inventar-hinzufuegen", doc, "--gegenstand", "B", "--menge", "2"});
    const std::string csv = ordner / "i.csv";
    erfolg({"inventar-csv", doc, "--ziel", csv});
    const std::string inhalt = dateiInhalt(csv);
    // The leading line break ties the match to the start of the last line, so a longer row with
    // the same ending would not pass.
    EXPECT_TRUE(inhalt.ends_with("\nGesamt;5;;750;;;;\n")) << inhalt;
}

// ---- fortschritt-setzen, fortschritt-liste ----

TEST_F(AktenBefehle, FortschrittAblehnungen) {
    // The room serves as an id that exists in the document but is no wall, opening or symbol, so
    // it must be refused as a component.
    const std::string w = wand(), r = raum("Bad", "");
    const std::string fehlt = ordner / "fehlt.qvcad";
    const std::string fremd = "00000000-0000-0000-0000-000000000001";
    // Common ending of both photo messages; the opening quotation mark and the id stand before it.
    const std::string fotoText = "' (`foto-liste <pfad>` nennt sie)";
    // A missing --zustand is reported like a wrong one, with an empty text in quotes. For --foto a
    // malformed id and an unknown one get the same message.
    ablehnungen({
        {{"fortschritt-setzen", "--bauteil", w},
         "Dokumentpfad fehlt: fortschritt-setzen <pfad.qvcad> --bauteil <uuid> --zustand bestand|abbruch|neu "
         "[--datum yyyy-MM-dd] [--foto <uuid>]"},
        {{"fortschritt-setzen", doc, "--zustand", "neu"},
         "--bauteil <uuid> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
        {{"fortschritt-setzen", doc, "--bauteil", "w1", "--zustand", "neu"},
         "--bauteil <uuid> fehlt oder ist unlesbar (`bauteile <pfad>` listet die IDs)"},
        {{"fortschritt-setzen", doc, "--bauteil", w},
         "--zustand muss bestand, abbruch oder neu sein, war ''"},
        {{"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "Neu"},
         "--zustand muss bestand, abbruch oder neu sein, war 'Neu'"},
        {{"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "neu", "--datum", "2024-05-1"},
         "--datum muss yyyy-MM-dd sein, war '2024-05-1'"},
        {{"fortschritt-setzen", fehlt, "--bauteil", w, "--zustand", "neu"},
         "Dokument nicht gefunden: " + fehlt},
        {{"fortschritt-setzen", doc, "--bauteil", r, "--zustand", "neu"},
         "Kein Bauteil (Wand, Öffnung, Symbol) mit ID " + r + " — `bauteile <pfad>` listet die IDs"},
        {{"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "neu", "--foto", fremd},
         "--foto ist keine Fotopunkt-ID des Dokuments: '" + fremd + fotoText},
        {{"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "neu", "--foto", "F1"},
         "--foto ist keine Fotopunkt-ID des Dokuments: 'F1" + fotoText},
        {{"fortschritt-liste"}, "Dokumentpfad fehlt: fortschritt-liste <pfad.qvcad>"},
        {{"fortschritt-liste", fehlt}, "Dokument nicht gefunden: " + fehlt},
    });
}

TEST_F(AktenBefehle, FortschrittStaendeUndBauteilZustand) {
    // Not const, because the id is turned to lower case further down.
    std::string w = wand();
    const std::string foto = text(
        *antwortFeld(erfolg({"foto-setzen", doc, "--bild", bild("a.jpg"), "--bei", "0,0"}), "foto"), "id");
    const Lauf mai = erfolg({"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "abbruch", "--datum",
                             "2024-05-01", "--foto", foto});
    // From here on the wall is named in lower case. The commands must still find the same wall and
    // repeat the id as typed.
    for (char& c : w)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Same day as before with another state: the stage of that day is reused, not doubled, as the
    // equal ids below show.
    const Lauf nochmal = erfolg({"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "neu", "--datum",
                                 "2024-05-01", "--foto", foto});
    EXPECT_EQ(nochmal.meldung(), "Stand 2024-05-01: " + w + " = neu");
    EXPECT_EQ(antwortText(nochmal, "id"), antwortText(mai, "id"));
    EXPECT_EQ(zaehlung(nochmal, "waende"), 1);
    // Set last but dated a month earlier, which separates the order of entry from the order of
    // dates.
    erfolg({"fortschritt-setzen", doc, "--bauteil", w, "--zustand", "bestand", "--datum", "2024-04-01"});

    const Lauf l = erfolg({"fortschritt-liste", doc});
    // Three calls but two stages, since two of them share a day.
    EXPECT_EQ(l.meldung(), "2 Fortschritts-Stand/Stände, älteste zuerst");
    const auto& staende = liste(l, "staende");
    ASSERT_EQ(staende.size(), 2u);
    EXPECT_EQ(text(staende[0], "datum"), "2024-04-01");
    // The stage of May was written twice with the same wall and the same photo, yet counts one
    // component and lists the photo once.
    EXPECT_EQ(sortiert(staende[1]).serialized(false),
              "{\"bauteile\":1,\"datum\":\"2024-05-01\",\"fotos\":[\"" + foto + "\"],\"id\":\"" +
                  antwortText(mai, "id") + "\"}");
    // The wall carries the state last set, also when that stage is older than another.
    EXPECT_EQ(geladen().waende.front().zustand, std::optional(cad::CADBauteilZustand::bestand));
}

// Saving record commands hold their document's lock from reading to saving; listings and the library
// commands (which name a folder) take none, whatever stands where the path would.
TEST(AktenSperre, NurSicherndeBefehleHaltenDasDokument) {
    // Each command word with whether it locks its document. A new command that saves belongs here
    // with true.
    const std::pair<std::string, bool> faelle[] = {
        {"foto-setzen", true},          {"akte-hinzufuegen", true},   {"akte-status", true},
        {"inventar-hinzufuegen", true}, {"fortschritt-setzen", true}, {"baustelle-anlegen", true},
        {"gelaende-anlegen", true},     {"foto-liste", false},        {"akte-liste", false},
        {"inventar-liste", false},      {"inventar-csv", false},      {"fortschritt-liste", false},
        {"baustelle-liste", false},     {"gelaende-hoehe", false},    {"bibliothek-liste", false},
        {"bibliothek-aendern", false},
    };
    for (const auto& [wort, sperrt] : faelle) {
        // The commands are not run, so haus.qvcad need not exist; the Runner only works out which
        // documents it would save. The same words serve for every command, and the --ziel path
        // must not be counted, not even for inventar-csv.
        const Runner r({wort, "haus.qvcad", "--ziel", "inventar.csv"}, Anschluesse{});
        EXPECT_EQ(r.zuSicherndeDokumente().size(), sperrt ? 1u : 0u) << wort;
    }
}

} // namespace
} // namespace akten_befehle_tests

} // namespace kelvo::cli::test
