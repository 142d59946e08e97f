#include <gtest/gtest.h>

#include <type_traits>

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontMetricsF>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextLayout>

#include <cstdlib>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/brand/KelvoAboutView.hpp"
#include "KelvoUI/qt/brand/KelvoAboutWindow.hpp"
#include "KelvoUI/qt/brand/KelvoHilfeFenster.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

using namespace kelvo::ui;

// The content is made from its title, text and found flag; found is never assumed.
static_assert(!std::is_default_constructible_v<KelvoHilfeFenster::Inhalt>);
// Showing always names the manual, or none for the looked-up one.
template <class Identity>
concept zeigtOhneHandbuch = requires(const Identity& identity) {
    KelvoHilfeFenster::zeige(identity);
};
static_assert(!zeigtOhneHandbuch<AppIdentity>);
namespace fs = std::filesystem;

namespace {

class HilfeTest : public ::testing::Test {
protected:
    void TearDown() override {
        KelvoHilfeFenster::verwerfen();
        KelvoAboutWindow::verwerfen();
        L10n::setOverrideLanguage(AppLanguage::system);
    }
    fs::path datei(const std::string& name, const std::string& text) {
        const fs::path pfad = ordner_ / name;
        fs::create_directories(pfad.parent_path());
        std::ofstream(pfad, std::ios::binary) << text;
        return pfad;
    }
    static QString anzeige(QWidget* fenster) {
        return fenster->findChild<QTextBrowser*>()->document()->toPlainText();
    }
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-hilfe"};
    fs::path ordner_ = temp_.path;
};

} // namespace

TEST_F(HilfeTest, ManualLinesRenderInlineOnly) {
    const auto inhalt = KelvoHilfeFenster::inhalt(
        AppIdentity::cad(),
        datei("m.md", "## Einrichtung\n| :-- | --: |\n| a | b\n||\n- Punkt  *kursiv*\n\tEnde"));
    EXPECT_TRUE(inhalt.gefunden);
    EXPECT_EQ(inhalt.titel.toStdString(), L10n::string("help.window.title", std::string("KelvoCAD")));
    EXPECT_EQ(inhalt.text->toPlainText(), QStringLiteral("Einrichtung\na\n\n- Punkt  kursiv\n\tEnde"));
    const QTextBlock erste = inhalt.text->firstBlock();
    EXPECT_EQ(erste.begin().fragment().charFormat().fontWeight(), QFont::Bold);
    const QTextBlock fuenfte = inhalt.text->findBlockByNumber(3);
    bool kursiv = false;
    for (auto it = fuenfte.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QStringLiteral("kursiv"))
            kursiv = it.fragment().charFormat().fontItalic();
    EXPECT_TRUE(kursiv);

    const auto leer = KelvoHilfeFenster::inhalt(AppIdentity::cad(), datei("leer.md", ""));
    EXPECT_TRUE(leer.gefunden);
    EXPECT_TRUE(leer.text->isEmpty());

    const std::string fehlt = L10n::string("help.window.missing", std::string("KelvoCAD"));
    for (const auto& url : {std::optional<fs::path>{}, std::optional<fs::path>(ordner_ / "nicht-da.md"),
                            std::optional<fs::path>(datei("latin1.md", "Gr\xF6\xDF"
                                                                       "e")),
                            std::optional<fs::path>(ordner_)}) {
        const auto ohne = KelvoHilfeFenster::inhalt(AppIdentity::cad(), url);
        EXPECT_FALSE(ohne.gefunden);
        EXPECT_EQ(ohne.text->toPlainText().toStdString(), fehlt);
    }

    EXPECT_TRUE(KelvoHilfeFenster::darfOeffnen(QUrl("https://example.org")));
    EXPECT_TRUE(KelvoHilfeFenster::darfOeffnen(QUrl("mailto:hilfe@example.org")));
    EXPECT_FALSE(KelvoHilfeFenster::darfOeffnen(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(KelvoHilfeFenster::darfOeffnen(QUrl("javascript:alert(1)")));
}

// Table rows are tab-separated lines in the text view's own tab stops: no column positions of their own.
TEST_F(HilfeTest, TableRowsAreTabSeparatedLinesWithTheViewsTabStops) {
    const auto inhalt = KelvoHilfeFenster::inhalt(
        AppIdentity::cad(),
        datei("t.md", "Vorher\tx\n\n| Taste | Wirkung | Ort |\n|---|---|---|\n"
                      "| Ctrl+? or F1 | opens this manual | Help |\n"
                      "| **Ctrl+Shift+Alt+S** | saves a copy | File |\n| W | wall | Plan |"));
    QTextDocument& doc = *inhalt.text;
    int reihen = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        EXPECT_TRUE(b.blockFormat().tabPositions().isEmpty()) << b.text().toStdString();
        reihen += b.text().count(QLatin1Char('\t')) == 2;
    }
    EXPECT_EQ(reihen, 4);
}

TEST_F(HilfeTest, OneWindowPerAppAndTheGermanManualForFrench) {
    L10n::resolve("help.menuItem"); // the bundles are found before the resource folder moves
    datei("docs/manuals/de/KelvoCAD.md", "# Deutsch");
    const QByteArray vorher = qgetenv("KELVO_RESOURCES_DIR");
    qputenv("KELVO_RESOURCES_DIR", QByteArray::fromStdString(ordner_.string()));
    L10n::setOverrideLanguage(AppLanguage::fr);
    KelvoHilfeFenster::zeige(AppIdentity::cad(), std::nullopt);
    qputenv("KELVO_RESOURCES_DIR", vorher);

    QWidget* erstes = KelvoHilfeFenster::fenster(AppIdentity::cad());
    ASSERT_NE(erstes, nullptr);
    EXPECT_TRUE(erstes->isVisible());
    EXPECT_EQ(anzeige(erstes), QStringLiteral("Deutsch"));
    EXPECT_EQ(erstes->size(), QSize(760, 640));
    EXPECT_EQ(erstes->windowTitle().toStdString(),
              L10n::string("help.window.title", std::string("KelvoCAD")));

    // A second request, even with another manual, keeps the visible window.
    KelvoHilfeFenster::zeige(AppIdentity::cad(), datei("anders.md", "anders"));
    EXPECT_EQ(KelvoHilfeFenster::fenster(AppIdentity::cad()), erstes);
    EXPECT_EQ(anzeige(erstes), QStringLiteral("Deutsch"));

    // Another app has its own window.
    KelvoHilfeFenster::zeige(AppIdentity::photo(), datei("foto.md", "Foto"));
    ASSERT_NE(KelvoHilfeFenster::fenster(AppIdentity::photo()), nullptr);
    EXPECT_NE(KelvoHilfeFenster::fenster(AppIdentity::photo()), erstes);

    // After closing, the next request reads the manual again into a new window.
    erstes->close();
    KelvoHilfeFenster::zeige(AppIdentity::cad(), datei("anders.md", "neu"));
    QWidget* zweites = KelvoHilfeFenster::fenster(AppIdentity::cad());
    ASSERT_NE(zweites, nullptr);
    EXPECT_TRUE(zweites->isVisible());
    EXPECT_EQ(anzeige(zweites), QStringLiteral("neu"));
}

TEST_F(HilfeTest, HelpItemOpensTheWindowWithF1AndCtrlQuestionMark) {
    QWidget fenster;
    QAction* aktion = KelvoHilfeCommands{AppIdentity::cad()}.hilfeAktion(&fenster);
    EXPECT_EQ(aktion->text().toStdString(), L10n::string("help.menuItem", std::string("KelvoCAD")));
    EXPECT_EQ(aktion->shortcuts(),
              (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Question), QKeySequence(Qt::Key_F1)}));
    fenster.addAction(aktion);
    fenster.show();
    QApplication::setActiveWindow(&fenster);
    QTest::keyClick(&fenster, Qt::Key_F1);
    ASSERT_NE(KelvoHilfeFenster::fenster(AppIdentity::cad()), nullptr);
    KelvoHilfeFenster::verwerfen();
    QApplication::setActiveWindow(&fenster);
    QTest::keyClick(&fenster, Qt::Key_Question, Qt::ControlModifier);
    EXPECT_NE(KelvoHilfeFenster::fenster(AppIdentity::cad()), nullptr);
}

// Escape and Ctrl+W close the manual, also while an application-wide action holds Ctrl+W.
TEST_F(HilfeTest, EscapeAndCtrlWCloseTheManual) {
    QWidget haupt;
    auto* schliessen = new QAction(&haupt);
    schliessen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    schliessen->setShortcutContext(Qt::ApplicationShortcut);
    int geschlossen = 0;
    QObject::connect(schliessen, &QAction::triggered, [&] { ++geschlossen; });
    haupt.addAction(schliessen);
    haupt.show();
    for (const QKeyCombination taste : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        KelvoHilfeFenster::zeige(AppIdentity::cad(), datei("hilfe.md", "Hilfe"));
        QWidget* fenster = KelvoHilfeFenster::fenster(AppIdentity::cad());
        ASSERT_NE(fenster, nullptr);
        QApplication::setActiveWindow(fenster);
        auto* text = fenster->findChild<QWidget*>(QStringLiteral("kelvoHilfeText"));
        ASSERT_NE(text, nullptr);
        text->setFocus();
        QTest::keyClick(text, taste.key(), taste.keyboardModifiers());
        EXPECT_FALSE(fenster->isVisible()) << QKeySequence(taste).toString().toStdString();
    }
    EXPECT_EQ(geschlossen, 0) << "the manual's window takes its close keys";
}

TEST_F(HilfeTest, AboutKeepsOneWindowAndLaysOutItsTexts) {
    KelvoAboutWindow::show(AppIdentity::cad());
    QWidget* erstes = KelvoAboutWindow::fenster();
    ASSERT_NE(erstes, nullptr);
    EXPECT_EQ(erstes->size(), QSize(800, 600));
    EXPECT_EQ(erstes->findChild<QPushButton*>(), nullptr) << "the view alone, closed by the title bar";
    EXPECT_EQ(erstes->windowTitle().toStdString(),
              L10n::string("about.windowTitle", std::string("KelvoCAD")));
    EXPECT_FALSE(erstes->windowFlags() & Qt::WindowMinimizeButtonHint);
    KelvoAboutWindow::show(AppIdentity::photo());
    EXPECT_EQ(KelvoAboutWindow::fenster(), erstes);
    erstes->close();
    KelvoAboutWindow::show(AppIdentity::photo());
    QWidget* zweites = KelvoAboutWindow::fenster();
    ASSERT_NE(zweites, nullptr);
    EXPECT_TRUE(zweites->isVisible());
    EXPECT_EQ(zweites->findChild<KelvoAboutView*>()->identity().id, "KelvoPhoto");
    zweites->close();
    KelvoAboutWindow::show(AppIdentity::cad());
    EXPECT_NE(KelvoAboutWindow::fenster(), zweites);
    EXPECT_EQ(KelvoAboutWindow::fenster()->size(), QSize(800, 600));

    QMenu app, hilfe;
    KelvoAboutCommands{AppIdentity::cad()}.einfuegen(&app, &hilfe);
    ASSERT_EQ(app.actions().size(), 1);
    EXPECT_EQ(app.actions()[0]->text().toStdString(),
              L10n::string("about.menuItem", std::string("KelvoCAD")));
    // Help, then the update entries (this test program runs from no release folder: the check only).
    ASSERT_EQ(hilfe.actions().size(), 3);
    EXPECT_EQ(hilfe.actions()[0]->objectName(), QStringLiteral("kelvoHilfeAktion"));
    EXPECT_TRUE(hilfe.actions()[1]->isSeparator());
    EXPECT_EQ(hilfe.actions()[2]->objectName(), QStringLiteral("kelvoUpdatePruefenAktion"));
}

TEST_F(HilfeTest, AboutViewTextsAndPicture) {
    KelvoAboutView ansicht(AppIdentity::cad());
    ansicht.show();
    QApplication::processEvents();
    EXPECT_EQ(ansicht.version()->text().toStdString(),
              L10n::string("about.version", std::string("0.7.6-beta")));
    // The number given to the build, an em dash without one.
    const std::string nummer = KELVO_BUILD_NUMBER_ERWARTET;
    EXPECT_EQ(ansicht.build()->text().toStdString(),
              L10n::string("about.build", nummer.empty() ? std::string("\u2014") : nummer));
    EXPECT_EQ(ansicht.beschreibung()->text().toStdString(), L10n::resolve("about.description.KelvoCAD"));
    EXPECT_NE(ansicht.beschreibung()->text(), QStringLiteral("about.description.KelvoCAD"));
    EXPECT_LE(ansicht.beschreibung()->width(), 520);
    // The bottom line sits 36 above the bottom edge: its own 12 and the column's 24.
    EXPECT_EQ(ansicht.copyright()->geometry().bottom() + 1, 600 - 24);
    EXPECT_EQ(ansicht.copyright()->contentsMargins().bottom(), 12);
    EXPECT_EQ(ansicht.icon()->size(), QSize(96, 96)); // the test program has no window icon

    // An app without a description shows the composed key.
    KelvoAboutView ohne(AppIdentity::photo());
    EXPECT_EQ(ohne.beschreibung()->text(), QStringLiteral("about.description.KelvoPhoto"));

    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/brand"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    const QImage bild = ansicht.grab().toImage();
    ASSERT_EQ(bild.size(), QSize(800, 600));
    ASSERT_TRUE(bild.save(ordner.filePath(QStringLiteral("about-KelvoCAD.png"))));
    // The waves and the title's letters stand out from the dark background.
    const QColor grund = qColor(DesignTokens::Themes::dark().backgroundPrimary);
    const QColor schrift = qColor(DesignTokens::Themes::dark().textPrimary);
    int getoent = 0, buchstaben = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const QColor p = bild.pixelColor(x, y);
            getoent += p != grund;
            buchstaben += p == schrift && ansicht.titel()->geometry().contains(x, y);
        }
    EXPECT_GT(getoent, 5000);
    EXPECT_GT(buchstaben, 50);
}
