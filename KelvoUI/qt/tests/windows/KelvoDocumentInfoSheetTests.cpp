// The document information sheet: keyword text, timestamps, facts, what OK and cancel hand back, and
// its picture in both themes.
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoDocumentInfoSheet.hpp"
#include "KelvoUI/qt/windows/KelvoTimestampFormatter.hpp"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <type_traits>

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;
using Strings = std::vector<std::string>;

namespace {

// Returns equal records on every call, so a test can change one and compare it with a fresh one.
// It has no imported layouts and no thumbnail; tests that need them add them.
KelvoDocumentInfo beispiel() {
    return KelvoDocumentInfo("KelvoCAD", "2.4.1", "2024-01-05T15:04:00Z", "2024-03-18T09:30:00+01:00",
                             "7F3C2A10-9B4E-4D21-8C6A-5E0F1B2D3C4A", "Haus am See", "Marta Weber",
                             "Bestand und Umbau", {"x", "y"}, "© 2024 Architekturbüro Weber", false, {},
                             std::nullopt);
}

// The record is built from all its values: none may be left out by accident.
static_assert(!std::is_default_constructible_v<KelvoDocumentInfo>);

// The time zone of the process for one test; ICU's formatter reads it at every call.
struct Zeitzone {
    // The old value is copied into a string at once, because the pointer from `getenv` may become
    // invalid with the `setenv` that follows.
    explicit Zeitzone(const char* zone) {
        if (const char* alt = std::getenv("TZ")) vorher_ = alt;
        setenv("TZ", zone, 1);
        tzset();
    }
    // An unset variable is removed again instead of being set to an empty text, which the C
    // library would treat differently. Nested objects unwind in reverse order, each restoring the
    // zone it found.
    ~Zeitzone() {
        if (vorher_)
            setenv("TZ", vorher_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> vorher_;
};

// A parent window for the sheets that also records what they hand back: `gesichert` counts the
// calls and `zurueck` holds the latest record, so a test can tell "once" from "twice with the same
// content".
struct Fenster {
    QWidget fenster;
    int gesichert = 0;
    std::optional<KelvoDocumentInfo> zurueck;
    Fenster() {
        fenster.resize(900, 700);
        fenster.show();
    }
    KelvoDocumentInfoSheet* oeffne(const KelvoDocumentInfo& info) {
        auto* sheet = new KelvoDocumentInfoSheet(
            info,
            [this](const KelvoDocumentInfo& i) {
                ++gesichert;
                zurueck = i;
            },
            &fenster);
        // `open()` returns at once, unlike `exec()`, so the test can go on to operate the sheet
        // itself.
        sheet->open();
        QApplication::processEvents();
        return sheet;
    }
};

// Each value label is found by its text key as object name. The marker for a missing label keeps
// "row not there" apart from a row that shows a dash or nothing.
QString fakt(QWidget* sheet, const char* key) {
    auto* label = sheet->findChild<QLabel*>(QString::fromLatin1(key));
    return label ? label->text() : QStringLiteral("<none>");
}

// Goes through key events as a user would. `setText()` would not emit `textEdited`, so a field
// filled that way might not count as edited.
void ersetze(QLineEdit* feld, const QString& text) {
    feld->setFocus();
    feld->selectAll();
    QTest::keyClick(feld, Qt::Key_Backspace);
    QTest::keyClicks(feld, text);
}

} // namespace

using KelvoDocumentInfoSheetTest = SprachTest;

// Parts are trimmed, including tabs and line breaks, and empty ones dropped, so a text of
// separators alone gives an empty list. Order, repeats and upper or lower case are kept: "b, a, b,
// A" stays four keywords.
TEST_F(KelvoDocumentInfoSheetTest, KeywordTextSplitsAtCommasAndSemicolons) {
    struct Fall {
        const char* text;
        Strings erwartet;
    } faelle[] = {
        {" a, b;;c ; ,d ", {"a", "b", "c", "d"}},
        {",; ;,", {}},
        {"", {}},
        {"Dach\n;\tKeller", {"Dach", "Keller"}},
        {"b, a, b, A", {"b", "a", "b", "A"}},
        {"Haus am See", {"Haus am See"}},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(KelvoDocumentInfoSheet::parseKeywords(f.text), f.erwartet) << f.text;
}

// Offsets are converted to the process zone: 17:04 at +02:00 and 10:04 at -05:00 are both 15:04 in
// UTC. A fraction, a missing zone, an offset without its colon, small letters or a day such as 30
// February leave the text as it came; only an empty one becomes a dash.
TEST_F(KelvoDocumentInfoSheetTest, TimestampsShowInTheInterfaceLanguageOrUnchanged) {
    Zeitzone utc("UTC");
    struct Fall {
        AppLanguage sprache;
        const char* iso;
        const char* erwartet;
    } faelle[] = {
        {AppLanguage::de, "2024-01-05T15:04:00Z", "05.01.2024, 15:04"},
        {AppLanguage::en, "2024-01-05T15:04:00Z", "Jan 5, 2024, 3:04\u202FPM"},
        {AppLanguage::fr, "2024-01-05T15:04:00Z", "5 janv. 2024, 15:04"},
        {AppLanguage::de, "2024-01-05T17:04:00+02:00", "05.01.2024, 15:04"},
        {AppLanguage::de, "2024-01-05T10:04:00-05:00", "05.01.2024, 15:04"},
        {AppLanguage::de, "2024-01-05T15:04:00.250Z", "2024-01-05T15:04:00.250Z"},
        {AppLanguage::de, "2024-01-05T15:04:00", "2024-01-05T15:04:00"},
        {AppLanguage::de, "2024-01-05", "2024-01-05"},
        {AppLanguage::de, "2024-02-30T15:04:00Z", "2024-02-30T15:04:00Z"},
        {AppLanguage::de, "2024-01-05t15:04:00z", "2024-01-05t15:04:00z"},
        {AppLanguage::de, "2024-01-05T15:04:00+0200", "2024-01-05T15:04:00+0200"},
        {AppLanguage::de, "", "—"},
    };
    for (const auto& f : faelle) {
        L10n::setOverrideLanguage(f.sprache);
        EXPECT_EQ(KelvoTimestampFormatter::display(f.iso), f.erwartet) << f.iso;
    }
    L10n::setOverrideLanguage(AppLanguage::de);
    // Berlin is one hour ahead of UTC in January, so 15:04 becomes 16:04. This object is destroyed
    // before `utc` and puts UTC back first.
    Zeitzone berlin("Europe/Berlin");
    EXPECT_EQ(KelvoTimestampFormatter::display("2024-01-05T15:04:00Z"), "05.01.2024, 16:04");
}

TEST_F(KelvoDocumentInfoSheetTest, FactsShowVersionTimesAndLayoutsOnlyWhenThere) {
    Zeitzone utc("UTC");
    Fenster f;
    KelvoDocumentInfo ohne = beispiel();
    // The three special cases: an empty version leaves the bare program name, an empty id becomes
    // a dash, and a time that cannot be read is shown unchanged.
    ohne.appVersion = "";
    ohne.documentID = "";
    ohne.modifiedAt = "gestern";
    auto* a = f.oeffne(ohne);
    EXPECT_EQ(a->width(), 760);
    EXPECT_EQ(fakt(a, "document.info.sourceApp"), QStringLiteral("KelvoCAD"));
    EXPECT_EQ(fakt(a, "document.info.createdAt"), QString::fromUtf8("Jan 5, 2024, 3:04\u202FPM"));
    EXPECT_EQ(fakt(a, "document.info.modifiedAt"), QStringLiteral("gestern"));
    EXPECT_EQ(fakt(a, "document.info.aiGenerated"), QStringLiteral("No"));
    EXPECT_EQ(fakt(a, "document.info.documentID"), QString::fromUtf8("—"));
    // With no imported layouts the whole row is missing; it does not show a dash as the empty id
    // does.
    EXPECT_EQ(fakt(a, "document.info.importedLayouts"), QStringLiteral("<none>"));
    EXPECT_EQ(a->findChild<QLabel*>(QStringLiteral("document.info.sourceApp"))->textInteractionFlags(),
              Qt::TextSelectableByMouse);
    EXPECT_EQ(a->feld(QStringLiteral("document.info.keywords"))->text(), QStringLiteral("x, y"));
    EXPECT_EQ(a->feld(QStringLiteral("document.info.author"))->accessibleName(), QStringLiteral("Author"));

    KelvoDocumentInfo mit = beispiel();
    mit.aiGenerated = true;
    mit.importedLayoutNames = {"EG", "OG 1"};
    // The first sheet is still open on the same window. Labels of equal names do not get mixed up
    // because each search starts at its own sheet.
    auto* b = f.oeffne(mit);
    EXPECT_EQ(fakt(b, "document.info.sourceApp"), QStringLiteral("KelvoCAD 2.4.1"));
    EXPECT_EQ(fakt(b, "document.info.aiGenerated"), QStringLiteral("Yes"));
    EXPECT_EQ(fakt(b, "document.info.importedLayouts"), QStringLiteral("EG, OG 1"));
    EXPECT_EQ(fakt(b, "document.info.documentID"), QString::fromStdString(mit.documentID));
}

TEST_F(KelvoDocumentInfoSheetTest, OkHandsBackTheEditedRecordOnceAndKeepsUntouchedKeywords) {
    Fenster f;
    KelvoDocumentInfo info = beispiel();
    // These keywords contain separators themselves. The field shows them joined, and splitting
    // "a,b, Dach; Keller" again would give four keywords instead of two, so an untouched field has
    // to hand back the original list.
    info.keywords = {"a,b", "Dach; Keller"};
    info.thumbnail = QImage(40, 10, QImage::Format_ARGB32);
    auto* unberuehrt = f.oeffne(info);
    unberuehrt->findChild<KelvoSheetConfirm*>()->click();
    EXPECT_EQ(f.gesichert, 1);
    ASSERT_TRUE(f.zurueck);
    // Equality leaves out the thumbnail, so this line says nothing about whether the picture came
    // back.
    EXPECT_EQ(*f.zurueck, info);
    EXPECT_EQ(f.zurueck->keywords, (Strings{"a,b", "Dach; Keller"}));
    EXPECT_FALSE(unberuehrt->isVisible());
    EXPECT_EQ(unberuehrt->result(), QDialog::Accepted);

    auto* bearbeitet = f.oeffne(beispiel());
    ersetze(bearbeitet->feld(QStringLiteral("document.info.documentTitle")),
            QStringLiteral("  Haus am Berg "));
    // Once edited, the field is split anew: "x, y; z," gives x, y and z, the empty end dropped.
    // The title, by contrast, is handed back with its outer spaces.
    ersetze(bearbeitet->feld(QStringLiteral("document.info.keywords")), QStringLiteral("x, y; z,"));
    // Return in a field confirms like the OK button.
    QTest::keyClick(bearbeitet->feld(QStringLiteral("document.info.keywords")), Qt::Key_Return);
    EXPECT_EQ(f.gesichert, 2);
    KelvoDocumentInfo erwartet = beispiel();
    erwartet.title = "  Haus am Berg ";
    erwartet.keywords = {"x", "y", "z"};
    EXPECT_EQ(*f.zurueck, erwartet);
}

// Each way out is tried on a fresh sheet with a changed title, so there is something to lose. The
// common count at the end has to be 0 after all three.
TEST_F(KelvoDocumentInfoSheetTest, CancelEscapeAndClosingCallNothing) {
    Fenster f;
    for (const auto& schliessen : std::vector<std::function<void(KelvoDocumentInfoSheet*)>>{
             [](KelvoDocumentInfoSheet* s) { s->findChild<KelvoSheetCancel*>()->click(); },
             [](KelvoDocumentInfoSheet* s) {
                 QTest::keyClick(s->feld(QStringLiteral("document.info.author")), Qt::Key_Escape);
             },
             [](KelvoDocumentInfoSheet* s) { s->close(); },
         }) {
        auto* sheet = f.oeffne(beispiel());
        ersetze(sheet->feld(QStringLiteral("document.info.documentTitle")), QStringLiteral("Anders"));
        schliessen(sheet);
        QApplication::processEvents();
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(sheet->result(), QDialog::Rejected);
    }
    EXPECT_EQ(f.gesichert, 0);
}

TEST(KelvoDocumentInfoTest, ThumbnailTakesNoPartInEquality) {
    KelvoDocumentInfo a = beispiel();
    KelvoDocumentInfo b = beispiel();
    b.thumbnail = QImage(8, 8, QImage::Format_ARGB32);
    EXPECT_EQ(a, b);
    // Shows that the comparison does look at other fields, so the equality above is not trivially
    // true.
    b.importedLayoutNames = {"EG"};
    EXPECT_NE(a, b);
}

TEST_F(KelvoDocumentInfoSheetTest, PictureInBothThemes) {
    Zeitzone utc("UTC");
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/windows"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    // A wide thumbnail: letterboxed in the 96 × 120 box.
    QImage vorschau(300, 100, QImage::Format_ARGB32);
    // At 300 × 100 the picture shrinks to 96 × 32 in the box and, centred in 120, covers rows 44
    // to 76. The test points at rows 8 and 60 therefore lie above it and inside it.
    vorschau.fill(QColor(200, 60, 40));
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        for (const bool mitBild : {true, false}) {
            Fenster f;
            // The theme is set before the sheet is opened, and every pass has a window of its own,
            // so no colours carry over.
            setKelvoTheme(&f.fenster, *theme);
            KelvoDocumentInfo info = beispiel();
            info.importedLayoutNames = {"Erdgeschoss", "Obergeschoss"};
            if (mitBild) info.thumbnail = vorschau;
            auto* sheet = f.oeffne(info);
            const QImage bild = sheet->grab().toImage();
            const QString datei = ordner.filePath(QStringLiteral("dokumentinfo-%1%2.png")
                                                      .arg(QString::fromStdString(theme->name))
                                                      .arg(mitBild ? "" : "-ohne-vorschau"));
            // Saved before the pixel checks, so the picture is there to look at when one of them
            // fails.
            ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
            EXPECT_EQ(bild.width(), 760);
            EXPECT_GE(bild.height(), 220);
            EXPECT_LE(bild.height(), 560);
            EXPECT_EQ(bild.pixelColor(2, 2).rgb(), qColor(theme->backgroundPrimary).rgb());

            auto* box = sheet->findChild<QWidget*>(QStringLiteral("kelvo.info.vorschaubild"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->size(), QSize(96, 120));
            // The picture was taken of the sheet, so points in the box have to be mapped to the
            // sheet's coordinates.
            const QPoint oben = box->mapTo(sheet, QPoint(48, 8));
            const QPoint mitte = box->mapTo(sheet, QPoint(48, 60));
            if (mitBild) {
                // Above the letterboxed picture the box's own fill shows; the picture fills the middle.
                EXPECT_EQ(bild.pixelColor(oben).rgb(), qColor(theme->backgroundTertiary).rgb());
                EXPECT_EQ(bild.pixelColor(mitte).rgb(), QColor(200, 60, 40).rgb());
            } else {
                // The file glyph in the middle of the box.
                int gezeichnet = 0;
                // Counts the pixels in a 32 × 32 square around the middle that differ from the
                // fill. More than 20 of the 1024 prove that something is drawn there without
                // fixing its exact shape.
                for (int y = -16; y < 16; ++y)
                    for (int x = -16; x < 16; ++x)
                        if (bild.pixelColor(mitte + QPoint(x, y)).rgb() !=
                            qColor(theme->backgroundTertiary).rgb())
                            ++gezeichnet;
                EXPECT_GT(gezeichnet, 20);
                EXPECT_EQ(bild.pixelColor(oben).rgb(), qColor(theme->backgroundTertiary).rgb());
            }
            // The OK button, drawn in the accent.
            auto* ok = sheet->findChild<KelvoSheetConfirm*>();
            // Taken 6 px from the left edge at half height, away from the label in the middle.
            // Only the hue is compared, with a tolerance of 12 degrees, so a lighter or darker
            // shade of the accent passes as well.
            const QColor knopf = bild.pixelColor(ok->mapTo(sheet, QPoint(6, ok->height() / 2)));
            const QColor akzent = qColor(theme->accent);
            EXPECT_NEAR(knopf.hue(), akzent.hue(), 12);
        }
    }
}
