// The context bar's text row offscreen: only the requested controls, the face words behind bold and
// italic, the alignment tiles, clamped number fields; pictures in both themes are written to
// <build>/pictures/palettes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTest>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/controls/KelvoNumberField.hpp"
#include "KelvoUI/qt/palettes/KelvoContextBar.hpp"
#include "KelvoUI/qt/palettes/KelvoContextTextZeile.hpp"
#include "KelvoUI/qt/text/KelvoSymbolSchalter.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo_context_text_zeile_tests {

using namespace kelvo::ui;
using E = KelvoContextTextElement;
namespace Themes = DesignTokens::Themes;

namespace {

// The fixture holds the edited values as plain members, and the bindings read and write them
// through lambdas. A test can thus set a value from outside, or click a control and look at what
// arrived in the member.
class ContextTextZeileTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override { L10n::setOverrideLanguage(sprache_); }

    // Builds a row with the given controls. The row gets pointers to the fixture's bindings, so it
    // must not outlive the fixture; the tests keep it as a local or hand it to a local bar.
    std::unique_ptr<KelvoContextTextZeile> zeile(std::set<E> elemente) {
        return std::make_unique<KelvoContextTextZeile>(
            &zeichen_, &absatz_, std::vector<std::string>{"Arial", "Times"},
            std::vector<std::string>{"Regular", "Bold"}, std::vector<std::string>{"Keiner", "Betont"}, &stil_,
            std::vector<std::string>{"Standard"}, std::move(elemente));
    }

    AppLanguage sprache_{};
    // Writing to this member directly tells the row nothing: a test has to call melde() on the
    // binding afterwards before the controls show the new value.
    KelvoZeichenWerte zw_;
    KelvoAbsatzWerte aw_;
    std::string sw_ = "Keiner";
    KelvoWertBindung<KelvoZeichenWerte> zeichen_{[this] { return zw_; },
                                                 [this](const KelvoZeichenWerte& n) { zw_ = n; }};
    KelvoWertBindung<KelvoAbsatzWerte> absatz_{[this] { return aw_; },
                                               [this](const KelvoAbsatzWerte& n) { aw_ = n; }};
    KelvoWertBindung<std::string> stil_{[this] { return sw_; }, [this](const std::string& n) { sw_ = n; }};
};

// Enters a value the way a user does: focus, replace, confirm with Return. Selecting everything
// first matters, since otherwise the keys would be added to the number already shown.
void tippe(QLineEdit* eingabe, const QString& text) {
    eingabe->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    eingabe->selectAll();
    QTest::keyClicks(eingabe, text);
    QTest::keyClick(eingabe, Qt::Key_Return);
}

// Taken from the enumeration itself, so a new element joins the full row on its own; the expected
// count of 15 then has to be raised.
std::set<E> alleElemente() {
    const auto faelle = allCases<E>();
    return {faelle.begin(), faelle.end()};
}

} // namespace

TEST_F(ContextTextZeileTest, ShowsOnlyTheRequestedControls) {
    const auto leer = zeile({});
    EXPECT_EQ(leer->anzahl(), 0);
    // An empty set creates no child widgets at all, not even hidden ones.
    EXPECT_TRUE(leer->findChildren<QWidget*>().empty());

    const auto links = zeile({E::links});
    EXPECT_EQ(links->anzahl(), 1);
    const auto kacheln = links->findChildren<KelvoSymbolSchalter*>();
    ASSERT_EQ(kacheln.size(), 1);
    // The object names are how the tests find the controls; renaming one makes findChild return
    // null.
    EXPECT_EQ(kacheln[0]->objectName(), "panel.a.links");
    EXPECT_EQ(kacheln[0]->accessibleName(), "Align left");

    const auto voll = zeile(alleElemente());
    EXPECT_EQ(voll->anzahl(), 15);
    EXPECT_EQ(voll->findChild<QComboBox*>("panel.z.familie")->width(), 140);
    EXPECT_EQ(voll->findChild<QComboBox*>("panel.z.stil")->width(), 130);
    EXPECT_EQ(voll->findChild<KelvoColorWell*>("panel.z.fuellfarbe")->width(), 32);
    // Counts the entries of the presets menu: 14 for the size here, 5 for the line spacing below.
    EXPECT_EQ(voll->findChild<KelvoNumberField*>("panel.z.groesse")->vorgabenMenue()->actions().size(), 14);
    EXPECT_EQ(voll->findChild<KelvoNumberField*>("panel.zeilenabstand")->vorgabenMenue()->actions().size(),
              5);
    EXPECT_EQ(ausRawValue<E>("zeilenabstand"), E::zeilenabstand);
    // A text that matches no raw value gives no element rather than a default.
    EXPECT_EQ(ausRawValue<E>("Block"), std::nullopt);
}

TEST_F(ContextTextZeileTest, BoldAndItalicRewriteTheFaceName) {
    const auto z = zeile({E::fett, E::kursiv});
    auto* fett = z->findChild<KelvoSymbolSchalter*>("panel.z.fett");
    auto* kursiv = z->findChild<KelvoSymbolSchalter*>("panel.z.kursiv");
    ASSERT_TRUE(fett && kursiv);
    // One step of the table: the face before, which of the two tiles is clicked, what both show
    // before the click, and the face after it.
    struct Fall {
        const char* vorher;
        bool fettDruecken;
        bool fettAn, kursivAn;
        const char* nachher;
    };
    // A click rebuilds the name from the two states alone, so other words get lost. "Light Italic"
    // reads as not bold but italic: pressing bold gives "Bold Italic", releasing italic gives
    // "Regular", not "Light". "Semibold Condensed" reads as bold, and releasing it gives "Regular"
    // too. Case doesn't matter when reading.
    const Fall faelle[] = {
        {"Light Italic", true, false, true, "Bold Italic"},
        {"Light Italic", false, false, true, "Regular"},
        {"bold", false, true, false, "Bold Italic"},
        {"Regular", true, false, false, "Bold"},
        {"Bold", true, true, false, "Regular"},
        {"Semibold Condensed", true, true, false, "Regular"},
    };
    for (const auto& f : faelle) {
        zw_.schnitt = f.vorher;
        // The member was set behind the binding's back, so the tiles have to be told before their
        // state is checked.
        zeichen_.melde();
        EXPECT_EQ(fett->isChecked(), f.fettAn) << f.vorher;
        EXPECT_EQ(kursiv->isChecked(), f.kursivAn) << f.vorher;
        (f.fettDruecken ? fett : kursiv)->click();
        EXPECT_EQ(zw_.schnitt, f.nachher) << f.vorher;
    }
    // Face words are English names, not words of the user's language: under a Turkish locale, where
    // "i" is no lower-case "I", a face in lower case still reads italic and keeps it.
    const QLocale vorher;
    // The default locale is process-wide. It stays Turkish through the click as well, because the
    // name is read again there.
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    zw_.schnitt = "light italic";
    zeichen_.melde();
    EXPECT_TRUE(kursiv->isChecked());
    fett->click();
    // Put back before the last check, so later tests don't run under the Turkish locale.
    QLocale::setDefault(vorher);
    EXPECT_EQ(zw_.schnitt, "Bold Italic");
}

TEST_F(ContextTextZeileTest, AlignmentTilesKeepOneChosenAndFieldsClamp) {
    const auto z = zeile(alleElemente());
    // Shown because a field can't take the keyboard focus while its row is hidden, and typing
    // below needs it.
    z->show();
    auto* rechts = z->findChild<KelvoSymbolSchalter*>("panel.a.rechts");
    auto* links = z->findChild<KelvoSymbolSchalter*>("panel.a.links");
    // Left is what a fresh paragraph value holds, without a click.
    EXPECT_TRUE(links->isChecked());
    rechts->click();
    EXPECT_EQ(aw_.ausrichtung, KelvoAusrichtung::rechts);
    EXPECT_FALSE(links->isChecked());
    // A second click on the active tile must not switch it off, or the paragraph would be left
    // without an alignment.
    rechts->click();
    EXPECT_EQ(aw_.ausrichtung, KelvoAusrichtung::rechts) << "the active tile stays on";
    EXPECT_TRUE(rechts->isChecked());
    z->findChild<KelvoSymbolSchalter*>("panel.a.blockLinks")->click();
    EXPECT_EQ(aw_.ausrichtung, KelvoAusrichtung::blockLinks);
    z->findChild<KelvoSymbolSchalter*>("panel.a.liste")->click();
    // The list tile is a switch of its own and takes no part in the choice among the alignment
    // tiles.
    EXPECT_TRUE(aw_.liste);

    auto* groesse = z->findChild<KelvoNumberField*>("panel.z.groesse");
    struct Fall {
        const char* getippt;
        double gespeichert;
    };
    // The size is held between 1 and 1000: 0 is stored as 1, 2000 as 1000, and 10.5 lies inside
    // and keeps its fraction.
    for (const auto& f : {Fall{"0", 1}, Fall{"2000", 1000}, Fall{"10.5", 10.5}}) {
        tippe(groesse->eingabe(), f.getippt);
        EXPECT_EQ(zw_.groesse, f.gespeichert) << f.getippt;
    }
    tippe(z->findChild<KelvoNumberField*>("panel.zeilenabstand")->eingabe(), "0");
    // Line spacing takes 0 as it is, whereas the size field lifts it to 1.
    EXPECT_EQ(aw_.zeilenabstand, 0);

    zw_.familie = "Futura";
    zeichen_.melde();
    auto* familie = z->findChild<QComboBox*>("panel.z.familie");
    // A family missing from the list is put at the top, so the box can show it: Futura, Arial,
    // Times.
    EXPECT_EQ(familie->itemText(0), "Futura");
    EXPECT_EQ(familie->currentIndex(), 0);
    zw_.familie.clear();
    zeichen_.melde();
    // With the family empty the extra entry goes again, which leaves Arial and Times.
    EXPECT_EQ(familie->count(), 2);
    // Emitted by hand because activated stands for a choice by the user; setting the index from
    // code would not send it. Index 1 is "Betont".
    emit z->findChild<QComboBox*>("panel.z.stil")->activated(1);
    EXPECT_EQ(sw_, "Betont");
    // 10.5 is the last size typed above.
    EXPECT_EQ(zw_.groesse, 10.5) << "the character style menu writes its own binding only";
}

TEST_F(ContextTextZeileTest, PicturesInBothThemes) {
    zw_.schnitt = "Bold";
    zw_.unterstrichen = true;
    zw_.fuellfarbe = {0.8, 0.1, 0.1, 1};
    aw_.ausrichtung = KelvoAusrichtung::zentriert;
    QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/palettes"));
    ASSERT_TRUE(ordner.mkpath(ordner.path()));
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        // release() gives up the row here and hands the bare pointer to the bar, which is made
        // anew for each theme.
        KelvoContextBar bar(KelvoContextZustand::text, std::nullopt, std::nullopt, std::nullopt,
                            zeile(alleElemente()).release());
        bar.resize(1040, KelvoContextBar::height);
        setKelvoTheme(&bar, *theme);
        // Moves the pointer away from the bar, so no tile is drawn in its hover state.
        QCursor::setPos(-500, -500);
        bar.show();
        QApplication::processEvents();
        // Takes the focus off whatever got it on showing, so no focus mark ends up in the picture.
        if (QWidget* fokus = QApplication::focusWidget()) fokus->clearFocus();
        const QImage b = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QString datei =
            ordner.filePath("context-text-row-" + QString::fromStdString(theme->name).toLower() + ".png");
        EXPECT_TRUE(b.save(datei)) << datei.toStdString();
        EXPECT_EQ(b.height(), 22);
        // The centred tile is on: the accent reaches its face.
        auto* tile = bar.findChild<KelvoSymbolSchalter*>("panel.a.zentriert");
        // The tile's place is worked out in the bar's coordinates, since the picture is of the
        // whole bar.
        const QRect r(tile->mapTo(&bar, QPoint(0, 0)), tile->size());
        const QColor akzent = qColor(theme->accent);
        bool akzentGefunden = false;
        // Leaves out 3 pixels on each side, so an accent-coloured border alone doesn't count.
        // QRect::bottom() is the last row inside: a tile 20 high is scanned from row 3 to row 16.
        for (int y = r.top() + 3; y < r.bottom() - 2; ++y)
            for (int x = r.left() + 3; x < r.right() - 2; ++x) {
                const QColor c = b.pixelColor(x, y);
                // Up to 39 off in each channel still counts as the accent, which leaves room for
                // blending with the ground.
                if (std::abs(c.red() - akzent.red()) < 40 && std::abs(c.green() - akzent.green()) < 40 &&
                    std::abs(c.blue() - akzent.blue()) < 40)
                    akzentGefunden = true;
            }
        EXPECT_TRUE(akzentGefunden) << theme->name;
        // The fill colour's swatch shows the red of the value.
        auto* well = bar.findChild<KelvoColorWell*>("panel.z.fuellfarbe");
        const QColor mitte = b.pixelColor(well->mapTo(&bar, well->rect().center()));
        // The value's red of 0.8 is about 204 and its green of 0.1 about 26; the bounds of 150 and
        // 80 leave room for how the swatch draws it.
        EXPECT_GT(mitte.red(), 150) << theme->name;
        EXPECT_LT(mitte.green(), 80) << theme->name;
    }
}

} // namespace kelvo_context_text_zeile_tests
