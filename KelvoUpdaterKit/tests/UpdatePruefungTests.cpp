// The update check against a local HTTPS feed and against injected answers.
#include "KelvoUpdateKit/SignaturSchluessel.hpp"
#include "KelvoUpdateKit/UpdateAnfrage.hpp"
#include "KelvoUpdaterKit/KelvoAppUpdate.hpp"
#include "KelvoUpdaterKit/tests/UpdaterTestServer.hpp"

#include <gtest/gtest.h>
#include <type_traits>

using namespace kelvo::update;
using namespace kelvo::update::testserver;
using kelvo::json::JSONObject;
using kelvo::json::JSONValue;
using Art = KelvoAppUpdate::Ergebnis::Art;
using K = UpdateFeedFehler::Kind;

// A check's result and its feedback always name their case.
static_assert(!std::is_default_constructible_v<KelvoAppUpdate::Ergebnis>);
static_assert(!std::is_default_constructible_v<KelvoAppUpdate::Rueckmeldung>);

namespace {

// Version 1.4, beta, build 120: the installed state that answers are measured against. It appears
// in the request as version=1.4-beta and build=120.
const UpdateVersionsstand installiert140{{1, 4}, UpdateKanal::beta, 120};
// A fixed present, so that the distance to the last check can be set to the exact second.
const auto jetzt = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Runs KelvoAppUpdate::pruefe against an answer that the test chooses. antwort builds a complete
// signed entry, pruefeMit serves a body and checks it over HTTPS, and fehler builds the expected
// result so that whole results can be compared.
class UpdatePruefung : public ::testing::Test {
protected:
    void SetUp() override {
        KELVO_BRAUCHT_SERVER();
        ordner_.emplace("kelvo-pruefung");
        basis_ = ordner_->path;
        u_ = server().umgebung(basis_);
    }

    // A signed answer of the feed for an app and version.
    JSONObject antwort(const std::string& app, const std::string& version, int64_t build,
                       const std::string& kanal) {
        // The check reads the address and the digest but downloads nothing, so they only have to
        // be well formed; 64 times c has the length of a SHA-256 digest.
        const std::string url = "https://h/KelvoHub.tar.xz";
        const std::string sha = std::string(64, 'c');
        // The signed text repeats six fields, for instance KelvoCAD|1.5.0|130|beta, then the
        // address and the digest. A test that changes one of them afterwards breaks the signature.
        return JSONObject{
            {"app", app},
            {"latest_version", version},
            {"build", JSONValue::integer(build)},
            {"channel", kanal},
            {"url", url},
            {"sha256", sha},
            {"size", JSONValue::integer(10)},
            {"mandatory", false},
            {"changelog", "neu"},
            {"signature", "x"},
            {"signature_payload", server().signiere(app + "|" + version + "|" + std::to_string(build) + "|" +
                                                    kanal + "|" + url + "|" + sha)},
            {"update_available", true}};
    }
    KelvoAppUpdate::Ergebnis pruefeMit(const std::string& body, std::string_view app = "KelvoCAD",
                                       KelvoUpdater::Trigger t = KelvoUpdater::Trigger::manual) {
        // The body stays served after the call, so a later request in the same test gets it again.
        // The check is given no time of a last check and no fetch function of its own, and so goes
        // to the server.
        server().datei("v1/updates/latest", body);
        return KelvoAppUpdate::pruefe(app, installiert140, std::nullopt, t, jetzt, {}, u_);
    }
    static KelvoAppUpdate::Ergebnis fehler(K k) {
        return KelvoAppUpdate::Ergebnis::mitFehler(UpdateFeedFehler(k));
    }

    std::optional<kelvo::testwerkzeuge::TempOrdner> ordner_;
    fs::path basis_;
    UpdateUmgebung u_;
};

} // namespace

TEST_F(UpdatePruefung, AnfrageUndAntwortenUeberHTTPS) {
    const size_t vorher = server().anfragen().size();
    EXPECT_EQ(pruefeMit(R"({"update_available":false})"), KelvoAppUpdate::Ergebnis::keinUpdate());
    const auto anfragen = server().anfragen();
    // One check makes exactly one request.
    ASSERT_EQ(anfragen.size(), vorher + 1);
    EXPECT_EQ(anfragen.back(), "/v1/updates/latest?app=KelvoCAD&version=1.4-beta&build=120&channel=beta"
                               "&platform=linux&arch=" +
                                   UpdateAnfrage::architektur());

    // A JSON object that lacks fields is an invalid entry unless it says false for
    // update_available. A field of the wrong type, an array instead of an object or an unusable
    // address instead counts as a feed that could not be reached.
    EXPECT_EQ(pruefeMit("{}"), fehler(K::eintragUngueltig));
    EXPECT_EQ(pruefeMit(R"({"update_available":true})"), fehler(K::eintragUngueltig));
    EXPECT_EQ(pruefeMit(R"({"build":"120"})"), fehler(K::feedNichtErreichbar));
    EXPECT_EQ(pruefeMit("[]"), fehler(K::feedNichtErreichbar));
    EXPECT_EQ(pruefeMit(R"({"url":"kein ort"})"), fehler(K::feedNichtErreichbar));
    // With status 200 this body means no update, so here the status alone turns the result into an
    // error.
    server().datei("v1/updates/latest", R"({"update_available":false})", 500);
    EXPECT_EQ(KelvoAppUpdate::pruefe("KelvoCAD", installiert140, std::nullopt, KelvoUpdater::Trigger::manual,
                                     jetzt, {}, u_),
              fehler(K::feedNichtErreichbar));
    server().datei("v1/updates/latest", "", 404);
    EXPECT_EQ(KelvoAppUpdate::pruefe("KelvoCAD", installiert140, std::nullopt, KelvoUpdater::Trigger::manual,
                                     jetzt, {}, u_),
              fehler(K::feedNichtErreichbar));
}

TEST_F(UpdatePruefung, SigniertesNeueresUpdateWirdAngeboten) {
    auto a = antwort("KelvoCAD", "1.5.0", 130, "beta");
    a.set("update_available", false); // a complete entry is checked whatever the flag says
    const auto e = pruefeMit(JSONValue(a).serialized());
    // Fatal, because the entry is dereferenced in the next lines.
    ASSERT_EQ(e.art, Art::update);
    EXPECT_EQ(e.eintrag->version, "1.5.0");
    EXPECT_EQ(e.eintrag->kanal, UpdateKanal::beta);

    // The same stand is no update; through ladeEintrag it is a downgrade.
    const auto gleich = antwort("KelvoCAD", "1.4", 120, "beta");
    // Version, channel and build all equal the installed state, and pruefe reports this quietly as
    // no update.
    EXPECT_EQ(pruefeMit(JSONValue(gleich).serialized()), KelvoAppUpdate::Ergebnis::keinUpdate());
    try {
        // Asks again for the answer that pruefeMit has just served. Unlike pruefe, ladeEintrag
        // throws when the entry is not newer.
        KelvoAppUpdate::ladeEintrag("KelvoCAD", installiert140, {}, u_);
        ADD_FAILURE();
    } catch (const UpdateFeedFehler& f) {
        EXPECT_EQ(f.kind, K::downgrade);
    }

    // Changed after signing.
    a.set("latest_version", "1.5");
    // 1.5 and 1.5.0 mean the same version, but the signed text still says 1.5.0. The fields must
    // match it as text, and the false flag in this answer does not soften the error.
    EXPECT_EQ(pruefeMit(JSONValue(a).serialized()), fehler(K::signaturUngueltig));
}

TEST_F(UpdatePruefung, EinmalAmTagBeimStart) {
    server().datei("v1/updates/latest", R"({"update_available":false})");
    using namespace std::chrono;
    // Returns the outcome together with the number of requests it caused, to show that a check
    // that is not due stays off the network.
    auto pruefe = [&](system_clock::time_point letzter, KelvoUpdater::Trigger t) {
        const size_t vorher = server().anfragen().size();
        const auto e = KelvoAppUpdate::pruefe("KelvoCAD", installiert140, letzter, t, jetzt, {}, u_);
        return std::pair(e.art, server().anfragen().size() - vorher);
    };
    // One second short of a day (86,400 seconds) is too early; exactly a day, in the next case, is
    // due.
    EXPECT_EQ(pruefe(jetzt - seconds(86'399), KelvoUpdater::Trigger::launch),
              std::pair(Art::nichtFaellig, size_t(0)));
    EXPECT_EQ(pruefe(jetzt - seconds(86'400), KelvoUpdater::Trigger::launch),
              std::pair(Art::keinUpdate, size_t(1)));
    // A last check in the future, as after the clock was set back, is not due at launch.
    EXPECT_EQ(pruefe(jetzt + hours(1), KelvoUpdater::Trigger::launch),
              std::pair(Art::nichtFaellig, size_t(0)));
    // A manual check ignores the interval, even ten seconds after the last one.
    EXPECT_EQ(pruefe(jetzt - seconds(10), KelvoUpdater::Trigger::manual),
              std::pair(Art::keinUpdate, size_t(1)));
}

TEST_F(UpdatePruefung, NurHTTPSUndNurDerEigeneSchluessel) {
    u_.server = "http://127.0.0.1:1";
    // pruefeMit still places the body on the HTTPS server, but the check asks the plain HTTP
    // address in u_ and reports the refusal as an unreachable feed.
    EXPECT_EQ(pruefeMit(R"({"update_available":false})"), fehler(K::feedNichtErreichbar));
    EXPECT_THROW(server().client().get("http://127.0.0.1:1/x"), kelvo::platform::HttpError);
    // The system's authorities do not know the test server.
    EXPECT_THROW(kelvo::platform::HttpClient::shared().get(server().adresse() + "/x"),
                 kelvo::platform::HttpError);

    // Restores the HTTPS address changed above. The same body serves all the key cases that
    // follow, so only the key file differs between them.
    u_ = server().umgebung(basis_);
    const std::string body = JSONValue(antwort("KelvoCAD", "1.5.0", 130, "beta")).serialized();
    u_.schluesselDatei = basis_ / "fehlt.pem";
    // A missing key file makes the entry invalid; a path that exists but cannot be read, as in the
    // next case, is reported as an unreachable feed.
    EXPECT_EQ(pruefeMit(body), fehler(K::eintragUngueltig));
    u_.schluesselDatei = basis_; // a folder cannot be read as text
    EXPECT_EQ(pruefeMit(body), fehler(K::feedNichtErreichbar));
    // The key shipped in the bundle is a 2048-bit RSA key, but not the one the test signs with.
    u_.schluesselDatei = standardSchluesselDatei();
    // Shows that this key loads, so the following error comes from the signature and not from the
    // key file.
    EXPECT_NO_THROW(SignaturSchluessel::laden(*u_.schluesselDatei));
    EXPECT_EQ(pruefeMit(body), fehler(K::signaturUngueltig));
}

TEST_F(UpdatePruefung, AntwortenOhneVollstaendigenEintrag) {
    std::string gefragt;
    // Hands the check a fetch function that notes the address and returns the text, so the test
    // server is not asked. The object is serialized once, when the function is built.
    auto mit = [&](JSONObject a, std::string_view app = "KelvoCAD") {
        return KelvoAppUpdate::pruefe(
            app, installiert140, std::nullopt, KelvoUpdater::Trigger::manual, jetzt,
            [&, text = JSONValue(a).serialized()](const std::string& adresse) {
                gefragt = adresse;
                return text;
            },
            u_);
    };
    auto a = antwort("KelvoCAD", "1.5.0", 130, "beta");
    // Works on a copy, as mitWert does, so that a stays complete and each case differs from it in
    // one field.
    auto ohne = [&](const char* k) {
        auto b = a;
        b.remove(k);
        return b;
    };
    auto mitWert = [&](const char* k, JSONValue w) {
        auto b = a;
        b.set(k, std::move(w));
        return b;
    };
    EXPECT_EQ(mit(ohne("signature_payload")), fehler(K::eintragUngueltig));
    EXPECT_EQ(mit(mitWert("signature", "")), fehler(K::eintragUngueltig));
    EXPECT_EQ(mit(mitWert("changelog", nullptr)), fehler(K::eintragUngueltig)); // null is missing
    // Channel names are compared with case, so Beta makes the entry incomplete. Only then does the
    // flag count: with update_available set to false the same entry means no update, while a
    // complete entry is checked in spite of the flag.
    auto beta = mitWert("channel", "Beta");
    EXPECT_EQ(mit(beta), fehler(K::eintragUngueltig));
    beta.set("update_available", false);
    EXPECT_EQ(mit(beta), KelvoAppUpdate::Ergebnis::keinUpdate());
    // The identifier asked for comes first in the error, the one received second.
    EXPECT_EQ(mit(a, "KelvoHub"),
              KelvoAppUpdate::Ergebnis::mitFehler(UpdateFeedFehler::fremdeKennung("KelvoHub", "KelvoCAD")));

    // The office light edition is fed under its own identifier.
    EXPECT_EQ(mit(antwort("KelvoOfficeLight", "2", 1, "final"), "KelvoOfficeLight"),
              KelvoAppUpdate::Ergebnis::mitFehler(
                  UpdateFeedFehler::fremdeKennung("kelvoofficelight", "KelvoOfficeLight")));
    // Looks at the address from the call just before. The question mark and the ampersand enclose
    // the parameter, so a longer identifier would not match.
    EXPECT_NE(gefragt.find("?app=kelvoofficelight&"), std::string::npos) << gefragt;
    // The version outranks the build: 2 is newer than 1.4 although build 1 is lower than 120.
    EXPECT_EQ(mit(antwort("kelvoofficelight", "2", 1, "final"), "KelvoOfficeLight").art, Art::update);

    // What the fetch throws: its own update error stays, anything else is an unreachable feed.
    auto wirft = [&](auto fehler) {
        return KelvoAppUpdate::pruefe(
            "KelvoCAD", installiert140, std::nullopt, KelvoUpdater::Trigger::manual, jetzt,
            [fehler](const std::string&) -> std::string { throw fehler; }, u_);
    };
    EXPECT_EQ(wirft(UpdateFeedFehler(K::signaturUngueltig)), fehler(K::signaturUngueltig));
    EXPECT_EQ(wirft(std::runtime_error("weg")), fehler(K::feedNichtErreichbar));
}

TEST(UpdateInstallationsStand, AusDerAppInfo) {
    auto info = [](std::initializer_list<std::pair<std::string, JSONValue>> paare) {
        return JSONObject(paare);
    };
    // 2.3.0 counts as equal to 2.3, and the build comes from a string.
    EXPECT_EQ(KelvoAppUpdate::installationsStand(info({{"CFBundleShortVersionString", "2.3.0"},
                                                       {"CFBundleVersion", "57"},
                                                       {"KelvoUpdateChannel", "beta"}})),
              (UpdateVersionsstand{{2, 3}, UpdateKanal::beta, 57}));
    // The information wins over a channel suffix; an unknown channel is final.
    EXPECT_EQ(KelvoAppUpdate::installationsStand(info({{"CFBundleShortVersionString", "1.4-beta"},
                                                       {"CFBundleVersion", "+7"},
                                                       {"KelvoUpdateChannel", "Beta"}})),
              (UpdateVersionsstand{{1, 4}, UpdateKanal::final, 7}));
    // The build must be digits throughout, with at most one plus sign in front: +7 is read as 7,
    // while +-3, a leading space or a decimal point gives no value at all.
    for (const char* build : {"57a", "", " 57", "5.0", "-3", "+-3"})
        EXPECT_FALSE(KelvoAppUpdate::installationsStand(
            info({{"CFBundleShortVersionString", "2.3.0"}, {"CFBundleVersion", build}})))
            << build;
    EXPECT_FALSE(KelvoAppUpdate::installationsStand(info({{"CFBundleVersion", "57"}})));
    // A build given as a JSON number is not accepted, even though 57 as a string is.
    EXPECT_FALSE(KelvoAppUpdate::installationsStand(
        info({{"CFBundleShortVersionString", "2.3"}, {"CFBundleVersion", JSONValue::integer(57)}})));

    // The build writes the program's own file beside the resources.
    const auto eigene = KelvoAppUpdate::appInfo("KelvoCAD");
    // Fatal, because the optional is dereferenced next.
    ASSERT_TRUE(eigene.has_value());
    EXPECT_TRUE(KelvoAppUpdate::installationsStand(*eigene).has_value());
    // An unknown program gives an empty optional, not an exception.
    EXPECT_FALSE(KelvoAppUpdate::appInfo("KelvoNichts").has_value());
}

TEST(UpdateRueckmeldung, NachErgebnisUndAusloeser) {
    using R = KelvoAppUpdate::Rueckmeldung::Art;
    using T = KelvoUpdater::Trigger;
    const UpdateFeedFehler f(K::feedNichtErreichbar);
    const auto art = [](const KelvoAppUpdate::Ergebnis& e, T t) {
        return KelvoAppUpdate::rueckmeldung(e, t).art;
    };
    // Having no update is worth a message only if the user asked for the check; at launch it
    // passes silently.
    EXPECT_EQ(art(KelvoAppUpdate::Ergebnis::keinUpdate(), T::manual), R::info);
    EXPECT_EQ(art(KelvoAppUpdate::Ergebnis::keinUpdate(), T::launch), R::keine);
    // A check that was not due gives no feedback, whatever the trigger.
    EXPECT_EQ(art(KelvoAppUpdate::Ergebnis::nichtFaellig(), T::manual), R::keine);
    EXPECT_EQ(art(KelvoAppUpdate::Ergebnis::mitFehler(f), T::manual), R::fehlerZeigen);
    // Compares the whole feedback: at launch an error is only logged, but it is still carried
    // along, with no entry beside it.
    EXPECT_EQ(KelvoAppUpdate::rueckmeldung(KelvoAppUpdate::Ergebnis::mitFehler(f), T::launch),
              (KelvoAppUpdate::Rueckmeldung{R::fehlerStillProtokollieren, std::nullopt, f}));
    // The empty fields do no harm, since the feedback follows the kind of result and does not
    // check the entry again. An update is announced at launch too.
    EXPECT_EQ(art(KelvoAppUpdate::Ergebnis::mitUpdate(UpdateFeedEintrag("", "", 0, UpdateKanal::final, "", "",
                                                                        0, false, "", "", std::nullopt)),
                  T::launch),
              R::update);
    // The app's key is the error's own key without the leading hub. part.
    EXPECT_EQ(KelvoAppUpdate::meldungsSchluessel(f), "update.error.feedUnreachable");
    EXPECT_EQ(f.meldungsSchluessel(), "hub.update.error.feedUnreachable");
}
