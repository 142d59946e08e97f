// What the HTTP client decides before and around a transfer; transfers against a real HTTPS server
// are tested with the updater (KelvoUpdaterKit/tests).
#include "KelvoPlatform/DetachedProcess.hpp"
#include "KelvoPlatform/HttpClient.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

using namespace kelvo::platform;

namespace {

// Runs the call and hands back the kind of the HttpError it throws, so one EXPECT_EQ can name the
// expected refusal. A call that throws nothing is recorded as a failure first, so the test fails
// whatever the returned value is compared with.
HttpError::Kind art(const std::function<void()>& f) {
    try {
        f();
    } catch (const HttpError& e) {
        return e.kind;
    }
    ADD_FAILURE() << "no HttpError";
    return HttpError::Kind::transferFailed;
}

} // namespace

TEST(HttpClient, NurErlaubteSchemataUndKlareFehler) {
    const HttpClient& c = HttpClient::shared();
    EXPECT_EQ(art([&] { c.get("http://127.0.0.1:1/x"); }), HttpError::Kind::invalidAddress);
    EXPECT_EQ(art([&] { c.get("file:///etc/passwd"); }), HttpError::Kind::invalidAddress);
    EXPECT_EQ(art([&] { c.get("ftp://127.0.0.1/x"); }), HttpError::Kind::invalidAddress);
    HttpRequestOptions klartext;
    klartext.allowPlainHttp = true;
    klartext.connectTimeout = std::chrono::seconds(10);
    // With plain HTTP allowed, the address refused above passes the scheme check and fails only at
    // the connection. This relies on nothing listening on port 1.
    EXPECT_EQ(art([&] { c.get("http://127.0.0.1:1/x", klartext); }), HttpError::Kind::connectionFailed);
    EXPECT_EQ(art([&] { c.get("https://127.0.0.1:1/x"); }), HttpError::Kind::connectionFailed);
    // The same address gives connectionFailed from get, so fileFailed here shows that the target
    // file is tried before the connection.
    EXPECT_EQ(art([&] { c.download("https://127.0.0.1:1/x", "/nicht/vorhanden/datei"); }),
              HttpError::Kind::fileFailed);
}

TEST(HttpClient, Prozentkodierung) {
    EXPECT_EQ(percentEncoded("1.4-beta_~"), "1.4-beta_~");
    // The letter ä is two bytes in UTF-8 and each is encoded by itself. The slash is encoded too,
    // so a whole path must not be passed through this.
    EXPECT_EQ(percentEncoded("a b&c=d/ä"), "a%20b%26c%3Dd%2F%C3%A4");
    EXPECT_EQ(percentEncoded(""), "");
}

TEST(DetachedProcess, StartetUndMeldetFehlendeProgramme) {
    namespace fs = std::filesystem;
    const kelvo::testwerkzeuge::TempOrdner ordner("kelvo-losgeloest");
    const fs::path skript = ordner / "s.sh";
    // The script writes under another name and renames, so the marker never exists half-written
    // when the loop below finds it.
    std::ofstream(skript) << "#!/bin/sh\necho \"$1\" > \"$2.tmp\"; mv \"$2.tmp\" \"$2\"\n";
    fs::permissions(skript, fs::perms::owner_all);
    EXPECT_TRUE(startDetached(skript, {"hallo welt", (ordner / "marke").string()}));
    const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(ordner / "marke") && std::chrono::steady_clock::now() < bis)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream ein(ordner / "marke");
    std::string zeile;
    std::getline(ein, zeile);
    EXPECT_EQ(zeile, "hallo welt");
    EXPECT_FALSE(startDetached(ordner / "fehlt"));
    EXPECT_FALSE(startDetached(ordner)); // a folder
}
