// The modify commands: options, refusals that leave the file's bytes as they were, and successful runs
// whose result is in the saved file.
#include "KelvoCAD/store/CADDocumentStore.hpp"
#include "kelvocad-cli/RunnerAendern.hpp"
#include "kelvocad-cli/tests/CLIHilfen.hpp"

#include <gtest/gtest.h>

namespace kelvo::cli::test {
namespace {

using cad::CADDocument;
using cad::CADVerformenArt;

class Verformen : public ::testing::Test {
protected:
    Verformen()
        : a(UUID(), UUID(), {}, {}, 0)
        , b(UUID(), UUID(), {}, {}, 0) {}
    TempOrdner ordner;
    std::string doc = ordner / "d.qvcad";
    cad::CADLinie a, b;

    void SetUp() override {
        CADDocument d = CADDocument::neu("Modify");
        a = {UUID::generate(), d.ebenen[0].id, {0, 0}, {1000, 0}, 0};
        b = {UUID::generate(), d.ebenen[0].id, {1000, 0}, {1000, 1000}, 0};
        d.linien.push_back(a);
        d.linien.push_back(b);
        cad::CADDocumentStore::save(d, doc, nullptr, cad::CADVersion::current, {});
    }

    Antwort lauf(const std::vector<std::string>& argumente) {
        const Runner r(argumente, Anschluesse{});
        const auto art = verformenArt(r.befehl);
        EXPECT_TRUE(art) << r.befehl;
        try {
            return verformen(r, *art);
        } catch (AntwortErgeht& ende) {
            return std::move(ende.antwort);
        }
    }

    // A refusal: exit status 1, only ok, befehl and meldung, and the file's bytes untouched.
    std::string abgelehnt(const std::vector<std::string>& argumente) {
        const std::string vorher = dateiInhalt(doc);
        const Antwort antwort = lauf(argumente);
        EXPECT_EQ(antwort.exitStatus(), 1);
        EXPECT_EQ(antwort.befehl, argumente.front());
        EXPECT_EQ(antwort.json().asObject()->count(), 3u);
        EXPECT_EQ(dateiInhalt(doc), vorher);
        return antwort.meldung.value_or("");
    }
};

TEST_F(Verformen, OffsetSavesTheNewLineAndAnswersItsId) {
    const Antwort antwort = lauf({"versatz", "--elemente", a.id.uuidString(), "--abstand", "100", doc});
    ASSERT_TRUE(antwort.ok) << antwort.meldung.value_or("");
    EXPECT_EQ(antwort.meldung, "versatz: 1 Element(e)");
    const CADDocument d = cad::CADDocumentStore::load(doc);
    ASSERT_EQ(d.linien.size(), 3u);
    EXPECT_EQ(d.linien[2].start, (cad::CADPoint{0, 100}));
    EXPECT_EQ(*antwort.elemente, (std::vector<std::string>{d.linien[2].id.uuidString()}));
    EXPECT_TRUE(antwort.zaehlung);
    EXPECT_EQ(*antwort.dokument, Runner::pfadText(Runner::dateiURL(doc)));

    // Right side, a lower-case id.
    std::string klein = a.id.uuidString();
    for (auto& ch : klein)
        ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    ASSERT_TRUE(lauf({"versatz", "--elemente", klein, "--abstand", "100", "--seite", "rechts", doc}).ok);
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien[3].start, (cad::CADPoint{0, -100}));
}

TEST_F(Verformen, ChamferAndFilletAnswerTheResultingElements) {
    const std::string ids = a.id.uuidString() + "," + b.id.uuidString();
    const Antwort fase = lauf({"fase", "--elemente", ids, "--abstand", "100", "--radius", "x", doc});
    ASSERT_TRUE(fase.ok) << fase.meldung.value_or("");
    EXPECT_EQ(fase.elemente->size(), 3u);
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien.size(), 3u);
    const Antwort rund = lauf({"abrunden", "--elemente", ids, "--radius", "50", doc});
    ASSERT_TRUE(rund.ok) << rund.meldung.value_or("");
    EXPECT_EQ(cad::CADDocumentStore::load(doc).boegen.size(), 1u);
}

TEST_F(Verformen, TrimStretchScaleAndExtendReadTheirOptions) {
    const std::string ids = b.id.uuidString() + "," + a.id.uuidString();
    ASSERT_TRUE(
        lauf({"skalieren", "--elemente", a.id.uuidString(), "--faktor", "2", "--bezug", "0,0", doc}).ok);
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien[0].ende, (cad::CADPoint{2000, 0}));
    ASSERT_TRUE(lauf({"trimmen", "--elemente", ids, "--entferne", "ende", doc}).ok);
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien[0].ende, (cad::CADPoint{1000, 0}));
    ASSERT_TRUE(lauf({"strecken", "--elemente", a.id.uuidString(), "--fenster", "900,-1;;1100,1", "--dx",
                      "-500", "--faktor", "x", doc})
                    .ok);
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien[0].ende, (cad::CADPoint{500, 0}));
    const Antwort v = lauf({"verlaengern", "--elemente", ids, "--abstand", "kaputt", doc});
    ASSERT_TRUE(v.ok) << v.meldung.value_or("");
    EXPECT_EQ(cad::CADDocumentStore::load(doc).linien[0].ende, (cad::CADPoint{1000, 0}));
}

TEST_F(Verformen, RefusalsNameTheirReasonAndLeaveTheFile) {
    const std::string id = a.id.uuidString();
    EXPECT_EQ(abgelehnt({"versatz", "--elemente", id, "--abstand", "100"}),
              "Dokumentpfad fehlt: versatz --elemente <id>[,<id>] [Parameter] <pfad.qvcad>");
    EXPECT_EQ(abgelehnt({"versatz", "--abstand", "100", doc}), "--elemente <id>[,<id>] fehlt");
    EXPECT_EQ(abgelehnt({"skalieren", "--elemente", id, doc}), "--faktor fehlt");
    EXPECT_EQ(abgelehnt({"skalieren", "--elemente", id, "--faktor", "zwei", doc}),
              "--faktor ist keine Zahl: 'zwei'");
    EXPECT_EQ(abgelehnt({"skalieren", "--elemente", id, "--faktor", "inf", doc}),
              "--faktor ist keine Zahl: 'inf'");
    EXPECT_EQ(abgelehnt({"skalieren", "--elemente", id, "--faktor", "2", "--bezug", "1", doc}),
              "--bezug ist unlesbar (x,y in mm)");
    EXPECT_EQ(abgelehnt({"strecken", "--elemente", id, doc}), "--fenster x,y;x,y fehlt");
    for (const char* fenster : {"0,0", "0,0;1000,1000;5,5"})
        EXPECT_EQ(abgelehnt({"strecken", "--elemente", id, "--fenster", fenster, doc}),
                  "--fenster ist unlesbar (zwei Punkte x,y;x,y in mm)");
    EXPECT_EQ(abgelehnt({"versatz", "--elemente", id, "--abstand", "1", "--seite", "Rechts", doc}),
              "--seite muss links oder rechts sein");
    EXPECT_EQ(abgelehnt({"trimmen", "--elemente", id, "--entferne", "mitte", doc}),
              "--entferne muss start oder ende sein");
    // A wrong option is named before the missing file.
    EXPECT_EQ(abgelehnt({"abrunden", "--elemente", id, ordner / "fehlt.qvcad"}), "--radius fehlt");
    EXPECT_EQ(abgelehnt({"abrunden", "--elemente", id, "--radius", "5", ordner / "fehlt.qvcad"}),
              "Dokument nicht gefunden: " + Runner::pfadText(Runner::dateiURL(ordner / "fehlt.qvcad")));
    EXPECT_EQ(abgelehnt({"versatz", "--elemente", " " + id, "--abstand", "1", doc}),
              "Kein Element mit ID  " + id + " — `bauteile <pfad>` listet die IDs");
    // A result its kind would refuse, in the command line's words.
    EXPECT_EQ(abgelehnt({"skalieren", "--elemente", id, "--faktor", "1e-7", doc}),
              "Das Ergebnis ist ein Punkt — linie ohne Länge");
    // The operation's own refusals come in German.
    const auto leer = abgelehnt({"versatz", "--elemente", ",", "--abstand", "100", doc});
    EXPECT_EQ(leer, cad::CADVerformenFehler(cad::CADVerformenFehler::Fall::nichtsGewaehlt).meldung());
    const auto zwei = abgelehnt({"abrunden", "--elemente", id, "--radius", "5", doc});
    EXPECT_EQ(zwei, cad::CADVerformenFehler(cad::CADVerformenFehler::Fall::zweiElementeNoetig).meldung());
}

TEST_F(Verformen, UnreadableDocumentIsRefused) {
    schreibeDatei(doc, "kein zip");
    EXPECT_EQ(abgelehnt({"versatz", "--elemente", a.id.uuidString(), "--abstand", "1", doc}),
              "Dokument nicht lesbar: " + Runner::pfadText(Runner::dateiURL(doc)));
}

// The real program, once its dispatcher routes the modify words here.
TEST_F(Verformen, TheProgramRunsTheCommand) {
    const std::string vorher = dateiInhalt(doc);
    const Lauf nein = starte({"versatz", "--elemente", a.id.uuidString(), "--abstand", "-1", doc});
    ASSERT_EQ(nein.meldung().find("nicht verfügbar"), std::string::npos) << nein.meldung();
    EXPECT_EQ(nein.status, 1);
    EXPECT_EQ(dateiInhalt(doc), vorher);
    const Lauf ja = starte({"versatz", "--elemente", a.id.uuidString(), "--abstand", "100", doc});
    EXPECT_EQ(ja.status, 0) << ja.ausgabe;
    EXPECT_TRUE(ja.ok());
}

// Scaling and stretching are the modify operations themselves, as in the program's modify tools: the
// walls joined to a changed wall stay where they are, in smart-wall mode too.
TEST_F(Verformen, EineWandZiehtIhreAnschlusswaendeNichtMit) {
    CADDocument d = CADDocument::neu("Smart");
    const auto wand = [&](cad::CADPoint s, cad::CADPoint e) {
        cad::Wand w(UUID::generate(), d.geschosse[0].id, d.ebenen[0].id, s, e, 200, 2800,
                    cad::WandAusrichtung::mittig, "", "vollwand");
        d.waende.push_back(w);
        return w;
    };
    const cad::Wand w1 = wand({0, 0}, {4000, 0}), w2 = wand({4000, 0}, {4000, 3000});
    ASSERT_TRUE(d.smartWand.value_or(true));
    cad::CADDocumentStore::save(d, doc, nullptr, cad::CADVersion::current, {});

    const Lauf skaliert =
        starte({"skalieren", "--elemente", w1.id.uuidString(), "--faktor", "0.5", "--bezug", "0,0", doc});
    ASSERT_EQ(skaliert.status, 0) << skaliert.ausgabe;
    CADDocument aus = cad::CADDocumentStore::load(doc);
    EXPECT_EQ(aus.wand(w1.id)->achseEnde, (cad::CADPoint{2000, 0}));
    EXPECT_EQ(aus.wand(w2.id)->achseStart, (cad::CADPoint{4000, 0}));
    EXPECT_EQ(aus.wand(w2.id)->achseEnde, (cad::CADPoint{4000, 3000}));

    ASSERT_TRUE(lauf({"strecken", "--elemente", w1.id.uuidString(), "--fenster", "1999,-1;;2001,1", "--dy",
                      "-300", doc})
                    .ok);
    aus = cad::CADDocumentStore::load(doc);
    EXPECT_EQ(aus.wand(w1.id)->achseStart, (cad::CADPoint{0, 0}));
    EXPECT_EQ(aus.wand(w1.id)->achseEnde, (cad::CADPoint{2000, -300}));
    EXPECT_EQ(aus.wand(w2.id)->achseStart, (cad::CADPoint{4000, 0}));

    for (const std::string faktor : {"0", "-1"})
        EXPECT_EQ(abgelehnt({"skalieren", "--elemente", w1.id.uuidString(), "--faktor", faktor, doc}),
                  "--faktor muss größer 0 sein, war '" + faktor + "'");
}

} // namespace
} // namespace kelvo::cli::test
