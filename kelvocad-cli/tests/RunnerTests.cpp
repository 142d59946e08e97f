// The runner in-process: number rule, option readers, answer encoding, usage text and batch arguments.
#include "KelvoCAD/tests/model/DokumentVorgaben.hpp"
#include "kelvocad-cli/Runner.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <type_traits>

namespace kelvo::cli {
namespace {

using json::JSONValue;

// Every answer says whether it succeeded; nothing falls back to a refusal by itself.
static_assert(!std::is_default_constructible_v<Antwort>);
// The wired backends are always named, none in a test that draws nothing.
static_assert(!std::is_constructible_v<Runner, std::vector<std::string>>);
// The rows are made whole; no count or measure has a value of its own.
static_assert(!std::is_default_constructible_v<Zaehlung>);
static_assert(!std::is_default_constructible_v<GeschossZeile>);
static_assert(!std::is_default_constructible_v<StapelZeile>);

// The refusal text a call ends with; fails the test when it does not refuse.
template <typename F> std::string ablehnung(F&& aufruf) {
    try {
        // Another exception type is not caught here and ends the test through the framework.
        aufruf();
    } catch (const AntwortErgeht& ende) {
        // The exception carries a whole answer, so its type alone does not prove a refusal; the ok
        // flag does.
        EXPECT_FALSE(ende.antwort.ok);
        return ende.antwort.meldung.value_or("");
    }
    // This failure does not stop the test, so an empty text goes back and the caller's comparison
    // fails as well.
    ADD_FAILURE() << "keine Ablehnung";
    return {};
}

// Puts the command word in front, so a test lists just what follows it. mit({"--d", "5"}) yields
// the arguments test, --d, 5. The default word matters only where a test looks at the command.
Runner mit(std::vector<std::string> rest, std::string befehl = "test") {
    rest.insert(rest.begin(), std::move(befehl));
    return Runner(std::move(rest), Anschluesse{});
}

TEST(Zahlregel, LiestNurGanzeDezimaleTokenImCFormat) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
    };
    // The whole token has to be a number: blanks at either end, a unit or a decimal comma refuse
    // it. Overflow such as 1e400 is refused too rather than becoming infinity.
    const Fall faelle[] = {
        {"2.5e2", 250},
        {"-100", -100},
        {"+7", 7},
        {"-.5", -0.5},
        {"5.", 5},
        {"1E+3", 1000},
        // Subnormal results are no numbers; the smallest normal one is.
        {"1e-320", std::nullopt},
        {"1e-308", std::nullopt},
        {"-1e-310", std::nullopt},
        {"2.3e-308", 2.3e-308},
        {"0x10", std::nullopt},
        {"0x1p3", std::nullopt},
        {"inf", std::nullopt},
        {"-Infinity", std::nullopt},
        {"nan", std::nullopt},
        {"NAN(1)", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"--1", std::nullopt},
        {"1.2.3", std::nullopt},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"2,5", std::nullopt},
        {"200mm", std::nullopt},
        {"1e400", std::nullopt},
        {"1e-400", std::nullopt},
        {"\t1", std::nullopt},
    };
    for (const auto& f : faelle) {
        const auto z = Runner::zahl(f.text);
        // Presence is compared before the value, so a wrong refusal is reported with its text and
        // the empty result is never dereferenced.
        EXPECT_EQ(z.has_value(), f.wert.has_value()) << f.text;
        if (z && f.wert) {
            EXPECT_DOUBLE_EQ(*z, *f.wert) << f.text;
        }
    }
    // The explicit length keeps the NUL in the view; a plain C string would end before it and read
    // as a valid 1. The NUL must count as a trailing character.
    EXPECT_FALSE(Runner::zahl(std::string_view("1\0", 2)).has_value());
}

TEST(Optionen, MillimeterUndGanzzahlen) {
    EXPECT_DOUBLE_EQ(mit({"--d", "2.5e2"}).millimeter("d", 7), 250);
    EXPECT_DOUBLE_EQ(mit({}).millimeter("d", 7), 7);
    for (const char* schlecht : {"200mm", "2,5", " 1", "inf", "-inf", "nan", "1e400", "0x10"}) {
        EXPECT_EQ(ablehnung([&] {
                      mit({"--d", schlecht}).millimeter("d", 0);
                  }),
                  std::string("--d ist keine Zahl: '") + schlecht + "' (Millimeter, z. B. 200)");
    }
    // The limit itself is still allowed, on the negative side too. The next case, 1000000100 mm,
    // is just past it and gets a message of its own, distinct from the one for text that is no
    // number.
    EXPECT_DOUBLE_EQ(mit({"--d", "-1e9"}).millimeter("d", 0), -1e9);
    EXPECT_EQ(ablehnung([&] {
                  mit({"--d", "1.0000001e9"}).millimeter("d", 0);
              }),
              "--d liegt außerhalb des Modells: '1.0000001e9' (höchstens 1000000000 mm)");
    // Points obey the same limit as single measures, but here the answer is an empty optional
    // instead of a refusal.
    EXPECT_FALSE(Runner::punkt("0,-2e9").has_value());
    // Whole numbers go through the general number syntax, so a fraction of zero or an exponent is
    // fine as long as the value is whole and not negative.
    EXPECT_EQ(mit({"--n", "2.0"}).optionalGanzzahl("n"), 2);
    EXPECT_EQ(mit({"--n", "1e2"}).optionalGanzzahl("n"), 100);
    EXPECT_EQ(mit({"--n", "-0"}).optionalGanzzahl("n"), 0);
    // 9223372036854775808 is 2^63, one more than a signed 64-bit integer can hold. A double
    // represents it exactly, so the range must be checked before any conversion to an integer.
    for (const char* schlecht : {"-1", "1.5", "9223372036854775808", "inf"})
        EXPECT_EQ(ablehnung([&] {
                      mit({"--n", schlecht}).optionalGanzzahl("n");
                  }),
                  std::string("--n ist keine ganze Zahl: '") + schlecht + "'");
    // The angle is handed on as given; 400 is neither refused nor reduced to 40.
    EXPECT_DOUBLE_EQ(mit({"--nordwinkel", "400"}).nordwinkelWert(), 400);
    EXPECT_EQ(ablehnung([] {
                  mit({"--nordwinkel", "inf"}).nordwinkelWert();
              }),
              "--nordwinkel ist keine Zahl: 'inf' (Grad, 0 = Norden oben, im Uhrzeigersinn)");
}

TEST(Optionen, StellungWertUndWerte) {
    // An option swallows the word after it, so a.qvcad counts as the value of --lager and no
    // positional argument is left.
    EXPECT_EQ(mit({"--lager", "a.qvcad"}).stellung(), std::nullopt);
    EXPECT_EQ(mit({"a.qvcad", "--lager"}).stellung(), "a.qvcad");
    // A single dash does not start an option. After --x has taken 1, -h is therefore the first
    // positional word.
    EXPECT_EQ(mit({"--x", "1", "-h", "b"}).stellung(), "-h");
    EXPECT_EQ(mit({"--titel"}).wert("titel"), std::nullopt);
    const Runner r = mit({"--titel", "--ziel", "p.qvcad"});
    // The word after an option is its value even when it looks like an option itself. Looking up
    // ziel still finds the same word as an option, because wert does not skip words that served as
    // values.
    EXPECT_EQ(r.wert("titel"), "--ziel");
    EXPECT_EQ(r.wert("ziel"), "p.qvcad");
    EXPECT_EQ(mit({"--g", "1", "--g", "2"}).wert("g"), "1");
    // Unlike wert, werte consumes in pairs: the first --p takes the second as its value, the third
    // takes x, and the last has nothing after it and adds no entry.
    EXPECT_EQ(mit({"--p", "--p", "--p", "x", "--p"}).werte("p"), (std::vector<std::string>{"--p", "x"}));
}

TEST(Optionen, Punkte) {
    struct Fall {
        const char* text;
        std::optional<cad::CADPoint> punkt;
    };
    // Empty pieces are dropped, so 100,,200 still has two coordinates. Spaces, tabs and Unicode
    // blanks (here U+00A0 and U+2009) are trimmed, but a line break is not. The literal with
    // U+00A0 is split in two because the hex escape would otherwise swallow the digit 5.
    const Fall faelle[] = {
        {"100,200", cad::CADPoint{100, 200}},
        {"100,,200", cad::CADPoint{100, 200}},
        {" 100 , 200\t", cad::CADPoint{100, 200}},
        {"1e3,-2.5", cad::CADPoint{1000, -2.5}},
        {"\xC2\xA0"
         "5,6\xE2\x80\x89",
         cad::CADPoint{5, 6}},
        {"100", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1;2", std::nullopt},
        {"inf,0", std::nullopt},
        {"0,nan", std::nullopt},
        {"1\n,2", std::nullopt},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Runner::punkt(f.text), f.punkt) << f.text;
}

TEST(Optionen, GanzeMillimeterInTexten) {
    // The fraction is cut off toward zero, not rounded. A result of zero carries no minus sign,
    // and 1e20 must print in full although it does not fit a 64-bit integer.
    EXPECT_EQ(Runner::ganz(2750.9), "2750");
    EXPECT_EQ(Runner::ganz(-2750.9), "-2750");
    EXPECT_EQ(Runner::ganz(-0.4), "0");
    EXPECT_EQ(Runner::ganz(1e20), "100000000000000000000");
}

TEST(Optionen, GeschossWahl) {
    cad::CADDocument d = cad::testhilfen::leeresDokument();
    EXPECT_EQ(ablehnung([&] {
                  mit({"--geschoss", "OG"}).geschossWahl(d);
              }),
              "Geschoss 'OG' nicht im Dokument (vorhanden: keines) — `geschoss-anlegen` legt es an");
    const cad::Geschoss eg{UUID::generate(), "EG", 0, 2800};
    // The second storey bears the first one's id as its name, so the same text matches one storey
    // by name and the other by id.
    const cad::Geschoss mitIdName{UUID::generate(), eg.id.uuidString(), 3000, 2800};
    d.geschosse = {eg, mitIdName};
    // A storey named like another's id wins over the id.
    EXPECT_EQ(mit({"--geschoss", eg.id.uuidString()}).geschossWahl(d)->id, mitIdName.id);
    // No name matches this text, so the id decides, and its letter case does not matter.
    EXPECT_EQ(mit({"--geschoss", mitIdName.id.lowercaseString()}).geschossWahl(d)->id, mitIdName.id);
    // Without the option the choice stays empty even though storeys exist; no default is picked
    // here.
    EXPECT_EQ(mit({}).geschossWahl(d), std::nullopt);
}

TEST(Optionen, RaumWahlUndDatum) {
    cad::CADDocument d = cad::CADDocument::neu("Unbenannt");
    // The id is valid and present in the document but belongs to a wall, so the lookup must search
    // the rooms alone.
    cad::Wand w(UUID::generate(), UUID(), UUID(), cad::CADPoint(), cad::CADPoint(), 200, 2800,
                cad::WandAusrichtung::mittig, "", "vollwand");
    d.waende.push_back(w);
    EXPECT_EQ(ablehnung([&] {
                  mit({"--raum", w.id.uuidString()}).raumWahl(d);
              }),
              "--raum ist keine Raum-ID des Dokuments: '" + w.id.uuidString() +
                  "' (raumbuch <pfad> nennt keine IDs — `bauteile <pfad>` listet sie)");
    EXPECT_EQ(mit({"--von", "2024-02-29"}).datumOption("von", "baustelle-anlegen"), "2024-02-29");
    // 2000 is a leap year because it is divisible by 400; 1900 in the next list is divisible by
    // 100 only and has no 29 February.
    for (const char* tag : {"2024-02-29", "2000-02-29", "0001-01-01", "9999-12-31", "2023-04-30"})
        EXPECT_TRUE(Runner::istDatum(tag)) << tag;
    for (const char* tag :
         {"2023-02-29", "1900-02-29", "2024-02-30", "2024-04-31", "2024-13-45", "0000-01-01", "2024-00-10",
          "2024-01-00", "2024-99-99", "2024-1-05", "2024/01/05"})
        EXPECT_FALSE(Runner::istDatum(tag)) << tag;
    // Written out instead of using ablehnung, which returns just the message. The runner was built
    // with the command test, yet the answer must name the command passed to datumOption.
    try {
        mit({"--von", "2024-1-5"}).datumOption("von", "baustelle-anlegen");
        ADD_FAILURE();
    } catch (const AntwortErgeht& e) {
        EXPECT_EQ(e.antwort.befehl, "baustelle-anlegen");
        EXPECT_EQ(*e.antwort.meldung, "--von muss yyyy-MM-dd sein, war '2024-1-5'");
    }
}

TEST(Optionen, GeschossUndEbeneWerdenNurBeiBedarfAngelegt) {
    cad::CADDocument leer = cad::testhilfen::leeresDokument();
    const auto [g, e] = mit({}).geschossUndEbeneSicher(leer);
    ASSERT_EQ(leer.geschosse.size(), 1u);
    EXPECT_EQ(leer.geschosse[0].name, "EG");
    EXPECT_EQ(leer.geschosse[0].geschosshoehe, 2800);
    ASSERT_EQ(leer.ebenen.size(), 1u);
    EXPECT_EQ(leer.ebenen[0].name, "grundriss");
    // The returned ids must be those of the entries just added, since a caller attaches new parts
    // by them.
    EXPECT_EQ(g, leer.geschosse[0].id);
    EXPECT_EQ(e, leer.ebenen[0].id);
    cad::CADDocument voll = cad::CADDocument::neu("Unbenannt");
    // Comparing with a full copy shows that a document which already has a storey and a layer gets
    // no second one and no other change.
    const auto kopie = voll;
    mit({}).geschossUndEbeneSicher(voll);
    EXPECT_EQ(voll, kopie);
}

TEST(Kerne, HaeufigsteWanddickeUndGefaelle) {
    cad::CADDocument d = cad::testhilfen::leeresDokument();
    EXPECT_EQ(Runner::haeufigsteWanddicke(d), std::nullopt);
    // Both thicknesses occur twice. The tie must go to 115, so neither the first wall nor the
    // thicker one wins.
    for (double dicke : {240.0, 240.0, 115.0, 115.0}) {
        cad::Wand w(UUID(), UUID(), UUID(), cad::CADPoint(), cad::CADPoint(), dicke, 2800,
                    cad::WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
    }
    EXPECT_EQ(Runner::haeufigsteWanddicke(d), 115);

    const Runner r = mit({});
    for (const char* gut : {"1 , 0 , 800", "1,,0,800"}) {
        const auto g = r.gefaelleWert(gut);
        EXPECT_EQ(g.richtung, (cad::CADPoint{1, 0})) << gut;
        EXPECT_EQ(g.differenzMm, 800) << gut;
    }
    // The cases cover a zero vector, a zero difference, too few and too many pieces, infinite
    // values and plain text. They share one message that quotes the raw input.
    for (const char* schlecht : {"0,0,800", "1,0,0", "1,0", "1,0,800,1", "inf,0,800", "1,0,inf", "a,b,c"})
        EXPECT_EQ(ablehnung([&] { r.gefaelleWert(schlecht); }),
                  std::string("--gefaelle braucht dx,dy,differenz (Vektor ≠ 0, Differenz > 0 in mm), war '") +
                      schlecht + "' (z. B. -1,0,800 = fällt nach Westen, 800 mm)");
}

TEST(Kerne, RaumAusAchsumrissUndOptionen) {
    cad::CADDocument d = cad::CADDocument::neu("Unbenannt");
    // The trailing semicolon adds no fifth corner. The outline runs along the wall axes, so half
    // of 240 is taken off at both ends: 4000 - 240 = 3760 per side, or 14.1376 m², which would
    // read 14.14 without the hole.
    Runner r = mit({"--umriss", "0,0;4000,0;4000,4000;0,4000;", "--wanddicke", "240", "--fussboden", "-700",
                    "--decke", "absolut", "--patmuster", " ansi31 ", "--loch", "100,100;200,100;200,200"},
                   "raum-anlegen");
    const auto anlage = r.raumAnlegenKern(d);
    EXPECT_EQ(anlage.meldung, "Raum angelegt (14.13 m²)"); // 3760² less the 0.01 m² hole
    ASSERT_EQ(d.raeume.size(), 1u);
    const auto& raum = d.raeume[0];
    // With an absolute ceiling the default height of 2500 counts from the storey's zero level, so
    // a floor at -700 adds to it: 2500 + 700 = 3200. The second room lacks that option and keeps
    // 2500 above its lowered floor.
    EXPECT_EQ(raum.lichteHoehe, 3200);
    // The pattern name is trimmed and put in upper case before it is stored.
    EXPECT_EQ(raum.patMusterName, "ANSI31");
    EXPECT_EQ(raum.loecher.size(), 1u);
    EXPECT_EQ(raum.umriss.size(), 4u);
    EXPECT_EQ(anlage.geschoss, "EG");
    EXPECT_EQ(anlage.id, raum.id.uuidString());

    Runner ohneDecke =
        mit({"--umriss", "0,0;1000,0;1000,1000", "--licht", "--fussboden", "-700"}, "raum-anlegen");
    ohneDecke.raumAnlegenKern(d);
    EXPECT_EQ(d.raeume[1].lichteHoehe, 2500);
    // With --licht the outline is already the clear one and is stored unchanged, without the inset
    // seen above.
    EXPECT_EQ(d.raeume[1].umriss, (std::vector<cad::CADPoint>{{0, 0}, {1000, 0}, {1000, 1000}}));
}

TEST(Antwort, SortierteSchluesselUnescapteSchraegstricheUndKeineNulls) {
    Antwort a{false, "lesen"};
    a.meldung = "Wände/Räume — fertig";
    const std::string text = a.text();
    // Keys come out in alphabetical order whatever order they were set in. Umlauts and the dash
    // stay as UTF-8, and the text ends with a line break.
    EXPECT_EQ(text,
              "{\n  \"befehl\": \"lesen\",\n  \"meldung\": \"Wände/Räume — fertig\",\n  \"ok\": false\n}\n");
    EXPECT_EQ(a.exitStatus(), 1);

    Antwort b{true, "x"};
    b.hoehe = 2800;
    b.hoeheQuelle = "geschoss";
    b.bruestung = 0.5;
    b.bruestungQuelle = "standard";
    // A list that is set but empty is written as [], whereas a field never set is left out
    // altogether.
    b.geschosse = std::vector<GeschossZeile>{};
    // The unset optional in the row must vanish from the nested object too, not appear as null.
    b.ergebnisse = std::vector<StapelZeile>{{4, "wand-anlegen", "ID", std::nullopt, "m"}};
    b.typen = std::map<std::string, int64_t>{{"b", 2}, {"A", 1}};
    const std::string t = b.text();
    const std::vector<std::string> reihenfolge{"\"befehl\"",
                                               "\"bruestung\": 0.5",
                                               "\"bruestungQuelle\"",
                                               "\"ergebnisse\"",
                                               "\"befehl\": \"wand-anlegen\"",
                                               "\"zeile\": 4",
                                               "\"geschosse\": []",
                                               "\"hoehe\": 2800",
                                               "\"hoeheQuelle\"",
                                               "\"ok\": true",
                                               "\"typen\"",
                                               "\"A\": 1",
                                               "\"b\": 2"};
    std::size_t stelle = 0;
    for (const auto& stueck : reihenfolge) {
        const auto gefunden = t.find(stueck, stelle);
        // Has to stop the test: a missing piece gives npos, which would then be the start of the
        // next search.
        ASSERT_NE(gefunden, std::string::npos) << stueck << "\n" << t;
        // Starting at the previous hit makes the list an order check: a piece that occurs only
        // earlier in the text is not found.
        stelle = gefunden;
    }
    EXPECT_EQ(t.find("\"ref\""), std::string::npos);
    EXPECT_EQ(t.find("null"), std::string::npos);
}

TEST(Antwort, NichtEndlicheZahlGibtFesteAblehnung) {
    Antwort a{true, "wand-anlegen"};
    a.hoehe = std::numeric_limits<double>::infinity();
    const Ausgabe aus = ausgabe(a);
    // JSON has no infinity, so the whole answer is replaced by the fixed refusal, and the status
    // becomes 1 although ok was true.
    EXPECT_EQ(aus.status, 1);
    EXPECT_EQ(aus.text, std::string(unkodierbareAntwort));
    // The fixed text bypasses the encoder, so it is parsed here to prove that it is valid JSON
    // itself.
    EXPECT_NO_THROW(JSONValue::parse(aus.text));

    Antwort b{true, "lesen"};
    // A value that is not finite deep inside a row spoils the whole answer just like one at the
    // top level.
    b.geschosse = std::vector<GeschossZeile>{{"EG", "ID", std::nan(""), 2800}};
    EXPECT_EQ(ausgabe(b).status, 1);
}

TEST(Nutzungstext, FesteZeilenUndSpalten) {
    const std::string& text = Runner::nutzungstext();
    std::vector<std::string> zeilen;
    std::istringstream s(text);
    for (std::string z; std::getline(s, z);)
        zeilen.push_back(z);
    ASSERT_EQ(zeilen.size(), 359u);
    EXPECT_EQ(zeilen[0], "kelvocad-cli <befehl> [optionen]");
    EXPECT_EQ(zeilen[1], "");
    EXPECT_EQ(zeilen[2], "Befehle:");
    EXPECT_EQ(zeilen[357], "");
    EXPECT_EQ(zeilen[358], "Koordinaten und Maße in Millimetern. Ungültige Zahlen bricht den Befehl ab.");
    // getline yields no extra entry for a final line break, so the line count alone would not
    // notice one.
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(zeilen[3],
              "  neu --titel <titel> --ziel <pfad.qvcad> [--geschosshoehe mm] [--nordwinkel grad]");
    EXPECT_NE(text.find("\n  stapel <pfad.qvcad> --eingabe <datei.jsonl>\n"), std::string::npos);
    EXPECT_NE(text.find("KELVOCAD_LANG"), std::string::npos);
    EXPECT_EQ(text.find("ifc-exportieren"), std::string::npos);
    // Every entry line starts with two spaces and a command word; every other line with 44 spaces.
    for (std::size_t i = 3; i < 357; ++i) {
        const auto& z = zeilen[i];
        // An entry has exactly two leading spaces. For a line of just two characters, z[2] reads
        // the string's terminator, which is allowed. A blank line fits neither form and fails.
        const bool eintrag = z.starts_with("  ") && z[2] != ' ';
        const bool weiter = z.starts_with(std::string(44, ' ')) && z[44] != ' ';
        EXPECT_TRUE(eintrag || weiter) << i << ": " << z;
    }
}

TEST(Stapel, ArgumenteAusEinerZeile) {
    const Runner r = mit({});
    const std::map<std::string, std::string> refs{{"w1", "ABC"}};
    auto argumente = [&](std::string_view zeile) {
        // The parsed value is a temporary that lives until the call has returned, so the object
        // may be used inside it but not kept. Each line given here must hold a JSON object.
        return r.argumenteAus(*JSONValue::parse(zeile).asObject(), refs);
    };
    using V = std::vector<std::string>;
    // Options follow the sorted field names, not the order in the line, and underscores become
    // hyphens. The fields befehl and ref are not passed on, and false drops its option entirely.
    EXPECT_EQ(argumente(R"({"befehl":"raum-anlegen","umriss":[[0,0],[4000,0],[4000,3000],[0,3000]],)"
                        R"("lichte_hoehe":2400,"aus_waenden":false,"ref":"r"})"),
              (V{"--lichte-hoehe", "2400", "--umriss", "0,0;4000,0;4000,3000;0,3000"}));
    // The nesting depth decides: a list of rings repeats the option once per ring, while a single
    // ring, as in the next case, gives it once.
    EXPECT_EQ(argumente(R"({"loch":[[[0,0],[1,0],[1,1]],[[2,2],[3,2],[3,3]]]})"),
              (V{"--loch", "0,0;1,0;1,1", "--loch", "2,2;3,2;3,3"}));
    EXPECT_EQ(argumente(R"({"loch":[[0,0],[1,0],[1,1]]})"), (V{"--loch", "0,0;1,0;1,1"}));
    // A lone true becomes an option without a value, but inside a list booleans turn into 1 and 0.
    // Whole numbers lose their fraction, negative zero its sign, and @w1 is replaced by the id
    // stored under w1.
    EXPECT_EQ(
        argumente(R"({"a":2800.0,"b":2.5,"c":-0.0,"d":1e15,"e":[true,false],"f":"","g":"@w1","h":true})"),
        (V{"--a", "2800", "--b", "2.5", "--c", "0", "--d", "1e+15", "--e", "1,0", "--f", "", "--g", "ABC",
           "--h"}));
    // A null inside a list is skipped, while the same null as a field's whole value is refused. An
    // empty list still passes its option, with an empty value.
    EXPECT_EQ(argumente(R"({"x":[1,null,2],"y":[]})"), (V{"--x", "1,2", "--y", ""}));
    EXPECT_EQ(ablehnung([&] { argumente(R"({"name":null})"); }), "Feld \"name\" hat keinen lesbaren Wert");
    EXPECT_EQ(ablehnung([&] { argumente(R"({"o":{}})"); }), "Feld \"o\" hat keinen lesbaren Wert");
    EXPECT_EQ(ablehnung([&] { argumente(R"({"wand":"@w9"})"); }),
              "Rückverweis '@w9' unbekannt (ref muss vorher stehen)");
    // References are resolved inside lists too, so an unknown one there is refused with the same
    // message.
    EXPECT_EQ(ablehnung([&] { argumente(R"({"p":["@w2"]})"); }),
              "Rückverweis '@w2' unbekannt (ref muss vorher stehen)");
}

} // namespace
} // namespace kelvo::cli
