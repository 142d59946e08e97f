// The pasteboard over the offscreen clipboard, and over a real X server where xclip reads what a copy
// offers to other programs.
#include "KelvoUI/qt/clipboard/QtClipboard.hpp"
#include "KelvoUI/qt/tests/OffscreenTestUmgebung.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

#include <algorithm>

namespace qt_clipboard_tests {

// Initialised before main, so the environment is registered before the tests run; GoogleTest takes
// ownership of the object. Nothing reads the variable, hence the attribute.
[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(
    new kelvo::ui::test::OffscreenTestUmgebung("offscreen", "KelvoUIClipboardTests"));

using namespace kelvo;
using namespace kelvo::ui;

// Each call makes a new id, by which the tests recognise their own copy. With fallbacks the
// payload also carries text, TIFF bytes and a file URL.
PasteboardPayload payload(bool fallbacks) {
    std::vector<PasteboardItem> items{PasteboardItem::makeText("Wand")};
    if (!fallbacks)
        return PasteboardPayload(UUID::generate(), "KelvoCAD", std::nullopt, std::move(items), std::nullopt,
                                 std::nullopt, std::nullopt);
    // The explicit length keeps the zero byte; without it the string would end after three
    // characters.
    return PasteboardPayload(UUID::generate(), "KelvoCAD", std::nullopt, std::move(items), "Wand äu",
                             std::string("II*\0", 4), "file:///tmp/a%20b.pdf");
}

TEST(QtClipboard, OffersThePayloadAndItsFallbacks) {
    ui::QtClipboard clipboard;
    KelvoPasteboard pasteboard(clipboard);
    const auto bare = payload(false);
    pasteboard.copy(bare);
    // Without fallbacks only the private format may appear, so other programs are not offered an
    // empty text or image.
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(),
              QStringList{"com.kelvo.pasteboard.payload"});
    ASSERT_TRUE(pasteboard.hasKelvoPayload());
    EXPECT_EQ(pasteboard.paste()->id(), bare.id());

    const auto full = payload(true);
    pasteboard.copy(full);
    // Fetched again after the second copy, because the clipboard's previous data object may be
    // gone by then.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The payload's own format plus one for each of the three fallbacks.
    EXPECT_EQ(mime->formats().size(), 4);
    EXPECT_EQ(mime->text().toStdString(), "Wand äu");
    EXPECT_EQ(mime->data("image/tiff"), QByteArray("II*\0", 4));
    ASSERT_EQ(mime->urls().size(), 1);
    // The local path has %20 decoded back to a space.
    EXPECT_EQ(mime->urls()[0].toLocalFile().toStdString(), "/tmp/a b.pdf");
    EXPECT_EQ(pasteboard.paste()->textFallback, "Wand äu");

    // Foreign text replaces the whole clipboard content, so the earlier payload must not be found
    // or pasted any more.
    QGuiApplication::clipboard()->setText("fremd");
    EXPECT_FALSE(pasteboard.hasKelvoPayload());
    EXPECT_FALSE(pasteboard.paste());
}

TEST(QtClipboard, OneSharedPasteboardServesTheSystemClipboard) {
    KelvoPasteboard& shared = sharedPasteboard();
    // Each call must return the same object, not merely an equal one.
    EXPECT_EQ(&shared, &sharedPasteboard());
    const auto bare = payload(false);
    shared.copy(bare);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->formats(),
              QStringList{"com.kelvo.pasteboard.payload"});
    ASSERT_TRUE(shared.paste());
    EXPECT_EQ(shared.paste()->id(), bare.id());
}

TEST(QtClipboardXvfb, OtherProgramsSeeEveryFormatAndThePayload) {
    for (const char* tool : {"Xvfb", "xclip", "jq"})
        if (!kelvo::testwerkzeuge::programmVorhanden(tool))
            KELVO_WERKZEUG_FEHLT(std::string(tool) + " is not installed");
    const kelvo::testwerkzeuge::TempOrdner folder("kelvo-clipboard");
    // Error output is merged into the text, so the messages below show why the script failed.
    const std::string text = kelvo::testwerkzeuge::befehlsAusgabe(
        "LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB " " KELVO_FIXTURES_DIR
        "/xvfb-clipboard.sh " KELVO_CLIPBOARD_PROBE " " +
        folder.string() + " 2>&1");
    const auto idLine = text.find("id ");
    ASSERT_NE(idLine, std::string::npos) << text;
    // Skips the three characters of "id " and takes the 36 of a UUID written with hyphens.
    const std::string id = text.substr(idLine + 3, 36);
    // The line breaks on both sides demand a whole line: "text/plain;charset=utf-8" alone would
    // not count as "text/plain".
    for (const char* format : {"com.kelvo.pasteboard.payload", "text/plain", "image/tiff", "text/uri-list"})
        EXPECT_NE(text.find(std::string("\n") + format + "\n"), std::string::npos) << format << "\n" << text;
    // jq prints a JSON string in quotes. Finding the printed id there shows that the payload read
    // back is the one that was copied.
    EXPECT_NE(text.find("jq \"" + id + "\"\n"), std::string::npos) << text;
}

} // namespace qt_clipboard_tests
