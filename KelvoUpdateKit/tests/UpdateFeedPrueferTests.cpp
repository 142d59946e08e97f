// The signature check against keys and signatures made by the openssl tool.
#include "KelvoUpdateKit/SignaturSchluessel.hpp"
#include "KelvoUpdateKit/UpdateFeedFehler.hpp"
#include "KelvoUpdateKit/UpdateFeedPruefer.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include "testsupport/KelvoTestTools.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace kelvo::update;
namespace fs = std::filesystem;

namespace {

class UpdateFeedPrueferTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!kelvo::testwerkzeuge::programmVorhanden("openssl")) return;
        halter_ = std::make_unique<kelvo::testwerkzeuge::TempOrdner>("kelvo-pruefer");
        ordner_ = halter_->path;
        const std::string o = ordner_.string();
        std::system(("cd '" + o + "' && openssl genrsa -out k.pem 2048 2>/dev/null && " +
                     "openssl rsa -in k.pem -pubout -out spki.pem 2>/dev/null && " +
                     "openssl rsa -in k.pem -RSAPublicKey_out -out pkcs1.pem 2>/dev/null && " +
                     "openssl genrsa -out klein.pem 1024 2>/dev/null && " +
                     "openssl rsa -in klein.pem -pubout -out klein-pub.pem 2>/dev/null")
                        .c_str());
    }
    static void TearDownTestSuite() {
        halter_.reset();
        ordner_.clear();
    }
    void SetUp() override {
        if (!kelvo::testwerkzeuge::programmVorhanden("openssl")) KELVO_WERKZEUG_FEHLT("openssl is missing");
        ASSERT_TRUE(fs::exists(ordner_ / "spki.pem"));
    }

    static std::string signiere(const std::string& nutzlast) {
        const fs::path datei = ordner_ / "nutzlast";
        std::ofstream(datei, std::ios::binary) << nutzlast;
        return kelvo::testwerkzeuge::befehlsAusgabe("openssl dgst -sha256 -sign '" +
                                                    (ordner_ / "k.pem").string() + "' '" + datei.string() +
                                                    "' | base64 -w0");
    }
    static UpdateFeedEintrag eintrag() {
        UpdateFeedEintrag e{
            "KelvoCAD", "1.4.0", 120,   UpdateKanal::beta, "https://h/x.tar.xz", std::string(64, 'a'), 1,
            false,      "",      "sig", std::nullopt};
        e.nutzlastSignatur = signiere("KelvoCAD|1.4.0|120|beta|https://h/x.tar.xz|" + std::string(64, 'a'));
        return e;
    }
    static UpdateFeedPruefer pruefer(const char* datei = "spki.pem") {
        return UpdateFeedPruefer{SignaturSchluessel::laden(ordner_ / datei)};
    }
    static UpdateFeedFehler::Kind fehler(const UpdateFeedEintrag& e, std::string_view kennung = "KelvoCAD") {
        try {
            pruefer().pruefe(e, kennung, installiert);
        } catch (const UpdateFeedFehler& f) {
            return f.kind;
        }
        ADD_FAILURE() << "no error for " << e.kanonischeNutzlast();
        return UpdateFeedFehler::Kind::feedNichtErreichbar;
    }

    static inline std::unique_ptr<kelvo::testwerkzeuge::TempOrdner> halter_;
    static inline fs::path ordner_;
    static inline const UpdateVersionsstand installiert{{1, 3}, UpdateKanal::final, 100};
};

} // namespace

TEST_F(UpdateFeedPrueferTest, GueltigeSignaturMitBeidenSchluesselformen) {
    const auto e = eintrag();
    EXPECT_NO_THROW(pruefer("spki.pem").pruefe(e, "KelvoCAD", installiert));
    EXPECT_NO_THROW(pruefer("pkcs1.pem").pruefe(e, "KelvoCAD", installiert));
}

TEST_F(UpdateFeedPrueferTest, VeraenderteNutzlastUndKaputteSignaturen) {
    using K = UpdateFeedFehler::Kind;
    auto e = eintrag();
    // Same stand, other published text: the payload carries the text.
    e.version = "1.4";
    EXPECT_EQ(fehler(e), K::signaturUngueltig);

    const std::string basis = "KelvoCAD|1.4.0|120|beta|https://h/x.tar.xz|" + std::string(64, 'a');
    for (const std::string& andere : std::vector<std::string>{
             basis + "|", "KelvoCAD;1.4.0;120;beta;https://h/x.tar.xz;" + std::string(64, 'a'),
             "KelvoCAD|1.4.0|120|BETA|https://h/x.tar.xz|" + std::string(64, 'a')}) {
        e = eintrag();
        e.nutzlastSignatur = signiere(andere);
        EXPECT_EQ(fehler(e), K::signaturUngueltig) << andere;
    }

    e = eintrag();
    const std::string gut = *e.nutzlastSignatur;
    for (const std::optional<std::string>& kaputt :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>(gut.substr(0, 40) + "\n" + gut.substr(40)),
          std::optional<std::string>(gut + "!"), std::optional<std::string>(gut.substr(1))}) {
        e.nutzlastSignatur = kaputt;
        EXPECT_EQ(fehler(e), K::eintragUngueltig);
    }
}

TEST_F(UpdateFeedPrueferTest, ReihenfolgeDerPruefschritte) {
    using K = UpdateFeedFehler::Kind;
    auto e = eintrag();
    try {
        pruefer().pruefe(e, "KelvoHub", installiert);
        ADD_FAILURE();
    } catch (const UpdateFeedFehler& f) {
        EXPECT_EQ(f, UpdateFeedFehler::fremdeKennung("KelvoHub", "KelvoCAD"));
    }
    // Version checks come before any signature is looked at.
    e.nutzlastSignatur.reset();
    e.version = "1.3";
    e.build = 100;
    e.kanal = UpdateKanal::final;
    EXPECT_EQ(fehler(e), K::downgrade);
    e.version = "v1.5";
    EXPECT_EQ(fehler(e), K::eintragUngueltig);
}

TEST_F(UpdateFeedPrueferTest, SchluesselDieNichtTaugen) {
    using K = UpdateFeedFehler::Kind;
    auto art = [](auto&& laden) {
        try {
            laden();
        } catch (const UpdateFeedFehler& f) {
            return f.kind;
        }
        return K::feedNichtErreichbar;
    };
    EXPECT_EQ(art([] { SignaturSchluessel::laden(ordner_ / "klein-pub.pem"); }), K::eintragUngueltig);
    EXPECT_EQ(art([] { SignaturSchluessel::laden(ordner_ / "fehlt.pem"); }), K::eintragUngueltig);
    EXPECT_EQ(
        art([] { SignaturSchluessel::ausPEM("-----BEGIN PUBLIC KEY-----\n!!\n-----END PUBLIC KEY-----\n"); }),
        K::eintragUngueltig);
    // The private key's block keeps its markers, which make no key.
    EXPECT_EQ(art([] { SignaturSchluessel::laden(ordner_ / "k.pem"); }), K::eintragUngueltig);
    EXPECT_THROW(SignaturSchluessel::laden(ordner_), UpdateSchluesselFehler);

    // Blanks, carriage returns and stray characters around the body are tolerated.
    std::ifstream ein(ordner_ / "spki.pem");
    std::string text{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    EXPECT_NO_THROW(SignaturSchluessel::ausPEM("  " + crlf + "\t"));
}
