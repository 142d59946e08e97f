#include "KelvoUpdateKit/UpdateAnfrage.hpp"
#include "KelvoUpdateKit/UpdateFeedEintrag.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"
#include "KelvoUpdateKit/UpdateVersionsstand.hpp"

#include <gtest/gtest.h>

#include <type_traits>

using namespace kelvo::update;

// Both records are made from all their fields, in field order.
static_assert(!std::is_default_constructible_v<UpdateVersionsstand>);
static_assert(!std::is_default_constructible_v<UpdateFeedEintrag>);
static_assert(!std::is_constructible_v<UpdateVersionsstand, std::vector<int64_t>, UpdateKanal>);

namespace {

UpdateVersionsstand stand(std::string_view version, int64_t build) {
    auto s = UpdateVersionsstand::parse(version, build);
    EXPECT_TRUE(s.has_value()) << version;
    return s.value_or(UpdateVersionsstand({}, UpdateKanal::final, 0));
}

} // namespace

TEST(UpdateVersionsstand, VersionstexteWerdenZerlegt) {
    struct Fall {
        std::string text;
        std::vector<int64_t> basis;
        UpdateKanal kanal;
    };
    const std::vector<Fall> faelle = {
        {"1.2+77", {1, 2}, UpdateKanal::final},
        {"1.2-BETA", {1, 2}, UpdateKanal::beta},
        {"2.0-alpha", {2}, UpdateKanal::alpha},
        {"1.2-beta.1", {1, 2}, UpdateKanal::final},
        {"1.2-beta+3", {1, 2}, UpdateKanal::final},
        {"1.2-rc", {1, 2}, UpdateKanal::final},
        {"1.2-", {1, 2}, UpdateKanal::final},
        {"1.0.0", {1}, UpdateKanal::final},
        {"0.0", {0}, UpdateKanal::final},
        {"1.0.2", {1, 0, 2}, UpdateKanal::final},
        {" \t1.2\u00A0 ", {1, 2}, UpdateKanal::final},
        // Numeric but not ASCII digits, or beyond 64 bits: the component counts as 0.
        {"\u0661.2", {0, 2}, UpdateKanal::final},
        {"99999999999999999999.3", {0, 3}, UpdateKanal::final},
    };
    for (const auto& f : faelle) {
        const auto s = UpdateVersionsstand::parse(f.text, 7);
        ASSERT_TRUE(s.has_value()) << f.text;
        EXPECT_EQ(s->basis, f.basis) << f.text;
        EXPECT_EQ(s->kanal, f.kanal) << f.text;
        EXPECT_EQ(s->build, 7) << f.text;
    }
    for (const std::string& text : std::vector<std::string>{"1.2\n", "v1.2", "1.2a", "1..2", "1.2.", ".1", "",
                                                            "   ", "-beta", "1 .2", std::string("1.\xff")})
        EXPECT_FALSE(UpdateVersionsstand::parse(text, 1).has_value()) << text;
    EXPECT_FALSE(UpdateVersionsstand::parse("1.2", -1).has_value());
}

TEST(UpdateVersionsstand, OrdnungNachKomponentenKanalUndBuild) {
    EXPECT_GT(stand("1.10", 1), stand("1.9", 1));
    EXPECT_LT(stand("2.0-alpha", 50), stand("2.0-beta", 1));
    EXPECT_LT(stand("2.0-beta", 1), stand("2.0", 1));
    EXPECT_LT(stand("1.2-beta", 900), stand("1.2", 5));
    EXPECT_EQ(stand("1.2.0", 3), stand("1.2", 3));
    EXPECT_LT(stand("1.2", 7), stand("1.2", 8));
    // Equal in order but not in fields: [1, 2, 0] cannot arise from the parser, [1, 2] and [1, 2, 0] can
    // only be compared by order.
    const UpdateVersionsstand lang{{1, 2, 0}, UpdateKanal::final, 3};
    EXPECT_FALSE(lang < stand("1.2", 3));
    EXPECT_TRUE(lang <= stand("1.2", 3));
    EXPECT_TRUE(lang >= stand("1.2", 3));
    EXPECT_NE(lang, stand("1.2", 3));

    EXPECT_TRUE(UpdateVersionsstand::istUpdate("1.4", 1, "1.3.9", 900));
    EXPECT_FALSE(UpdateVersionsstand::istUpdate("1.4", 1, "1.4.0", 1));
    EXPECT_FALSE(UpdateVersionsstand::istUpdate("v1.5", 1, "1.4", 1));
    EXPECT_FALSE(UpdateVersionsstand::istUpdate("1.5", 1, "1.4\n", 1));
}

TEST(UpdateVersionsstand, VersionsstringUndJSON) {
    EXPECT_EQ((UpdateVersionsstand{{1, 4}, UpdateKanal::alpha, 0}).versionsstring(), "1.4-alpha");
    EXPECT_EQ((UpdateVersionsstand{{3}, UpdateKanal::final, 0}).versionsstring(), "3");
    EXPECT_EQ(stand("1.4.0-beta", 120).versionsstring(), "1.4-beta");

    const UpdateVersionsstand s{{1, 4}, UpdateKanal::beta, 120};
    EXPECT_EQ(s.toJSON().serialized(), R"({"basis":[1,4],"kanal":"beta","build":120})");
    EXPECT_EQ(UpdateVersionsstand::fromJSON(s.toJSON()), s);
    for (const char* text :
         {R"({"basis":[1],"kanal":"beta"})", R"({"basis":[1],"kanal":"Beta","build":1})",
          R"({"basis":["1"],"kanal":"beta","build":1})", R"({"basis":[1],"kanal":"beta","build":null})"})
        EXPECT_THROW(UpdateVersionsstand::fromJSON(kelvo::json::JSONValue::parse(text)), UpdateDekodierFehler)
            << text;
}

TEST(UpdateKanal, RohwerteUndSuffixe) {
    EXPECT_EQ(kanalAusRohwert("beta"), UpdateKanal::beta);
    EXPECT_FALSE(kanalAusRohwert("Beta").has_value());
    EXPECT_EQ(kanalAusSuffix(std::nullopt), UpdateKanal::final);
    EXPECT_EQ(kanalAusSuffix("ALPHA"), UpdateKanal::alpha);
    EXPECT_EQ(kanalAusSuffix("beta2"), UpdateKanal::final);
    EXPECT_LT(UpdateKanal::alpha, UpdateKanal::beta);
    EXPECT_LT(UpdateKanal::beta, UpdateKanal::final);
}

TEST(UpdateAnfrage, BeideFormenDesPfads) {
    const UpdateVersionsstand s{{1, 4}, UpdateKanal::beta, 120};
    const std::string ende = "&platform=linux&arch=" + UpdateAnfrage::architektur();
    EXPECT_EQ(UpdateAnfrage::pfad("KelvoCAD", s, "x"),
              "/updates/latest?app=KelvoCAD&version=1.4-beta&build=120&channel=beta" + ende);
    EXPECT_EQ(UpdateAnfrage::pfad("KelvoCAD", UpdateVersionsstand{{2}, UpdateKanal::final, 3}, "x"),
              "/updates/latest?app=KelvoCAD&version=2&build=3&channel=final" + ende);
    EXPECT_EQ(UpdateAnfrage::pfad("KelvoCAD", std::nullopt, "1.0 beta"),
              "/updates/latest?app=KelvoCAD&version=1.0 beta" + ende);
    EXPECT_EQ(UpdateAnfrage::pfad("A", "1", std::nullopt, "", "p", "a"),
              "/updates/latest?app=A&version=1&platform=p&arch=a");
    EXPECT_EQ(UpdateAnfrage::pfad("A", "1", -2, "alpha", "p", "a"),
              "/updates/latest?app=A&version=1&build=-2&channel=alpha&platform=p&arch=a");
    EXPECT_FALSE(UpdateAnfrage::architektur().empty());
}

TEST(UpdateFeedEintrag, JSONFormUndNutzlast) {
    UpdateFeedEintrag e{"KelvoCAD", "1.4.0", -3,    UpdateKanal::beta, "https://h/x.tar.xz", "ABcd", 10,
                        true,       "neu",   "sig", std::nullopt};
    EXPECT_EQ(e.kanonischeNutzlast(), "KelvoCAD|1.4.0|-3|beta|https://h/x.tar.xz|ABcd");
    const std::string text = e.toJSON().serialized();
    EXPECT_EQ(text,
              R"({"app":"KelvoCAD","version":"1.4.0","build":-3,"kanal":"beta","url":"https://h/x.tar.xz",)"
              R"("sha256":"ABcd","size":10,"mandatory":true,"changelog":"neu","signature":"sig"})");
    EXPECT_EQ(UpdateFeedEintrag::fromJSON(e.toJSON()), e);
    e.nutzlastSignatur = "QUJD";
    EXPECT_EQ(UpdateFeedEintrag::fromJSON(e.toJSON()), e);
    EXPECT_FALSE(UpdateFeedEintrag("", "", 0, UpdateKanal::final, "", "", 0, false, "", "", std::nullopt)
                     .versionsstand()
                     .has_value());
    EXPECT_FALSE(e.versionsstand().has_value()); // negative build
    e.build = 120;
    e.version = "1.4.0-alpha";
    ASSERT_TRUE(e.versionsstand().has_value());
    EXPECT_EQ(e.versionsstand()->kanal, UpdateKanal::beta); // the entry's channel wins

    auto ohne = [&](const char* schluessel) {
        auto o = *e.toJSON().asObject();
        o.remove(schluessel);
        return kelvo::json::JSONValue(o);
    };
    auto mit = [&](const char* schluessel, kelvo::json::JSONValue wert) {
        auto o = *e.toJSON().asObject();
        o.set(schluessel, std::move(wert));
        return kelvo::json::JSONValue(o);
    };
    EXPECT_THROW(UpdateFeedEintrag::fromJSON(ohne("changelog")), UpdateDekodierFehler);
    EXPECT_THROW(UpdateFeedEintrag::fromJSON(mit("kanal", "Beta")), UpdateDekodierFehler);
    EXPECT_THROW(UpdateFeedEintrag::fromJSON(mit("build", "120")), UpdateDekodierFehler);
    EXPECT_THROW(UpdateFeedEintrag::fromJSON(mit("mandatory", "true")), UpdateDekodierFehler);
    EXPECT_THROW(UpdateFeedEintrag::fromJSON(mit("url", "kein adresse")), UpdateDekodierFehler);
    EXPECT_FALSE(UpdateFeedEintrag::fromJSON(ohne("signature_payload")).nutzlastSignatur.has_value());
}

TEST(UpdateFeedFehler, SchluesselUndGleichheit) {
    EXPECT_EQ(UpdateFeedFehler(UpdateFeedFehler::Kind::signaturUngueltig).meldungsSchluessel(),
              "hub.update.error.signatureInvalid");
    EXPECT_EQ(UpdateFeedFehler::fremdeKennung("a", "b").meldungsSchluessel(), "hub.update.error.foreignApp");
    EXPECT_EQ(UpdateFeedFehler::fremdeKennung("a", "b"), UpdateFeedFehler::fremdeKennung("a", "b"));
    EXPECT_FALSE(UpdateFeedFehler::fremdeKennung("a", "b") == UpdateFeedFehler::fremdeKennung("a", "c"));
}
