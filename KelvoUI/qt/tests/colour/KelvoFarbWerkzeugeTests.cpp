// The colour tools offscreen: the Qt colour bridge, the swatch grid with its store and eyedropper,
// the colour picker and the colour well, and their pictures in both themes (<build>/pictures/colour).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QSet>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/colour/KelvoFarbfeldSpeicher.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorPicker.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBindung.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/colour/KelvoFarbKachel.hpp"
#include "KelvoUI/qt/colour/KelvoFarbPipette.hpp"
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"
#include "KelvoUI/qt/colour/KelvoSwatchGrid.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/PlattformAkzent.hpp"
#include "testsupport/KelvoTempOrdner.hpp"
#include "testsupport/KelvoTestTools.hpp"

namespace kelvo_farb_werkzeuge_tests {

using namespace kelvo::ui;
using DesignTokens::KelvoColor;
using C = KelvoColorChannel;
namespace Themes = DesignTokens::Themes;

// For colours that went through HSB or CMYK arithmetic, where the last digits may differ. Values
// that pass through untouched are compared with == elsewhere.
void erwarteFarbe(const KelvoColor& ist, const KelvoColor& soll, const std::string& was = {}) {
    EXPECT_NEAR(ist.red, soll.red, 1e-9) << was;
    EXPECT_NEAR(ist.green, soll.green, 1e-9) << was;
    EXPECT_NEAR(ist.blue, soll.blue, 1e-9) << was;
    EXPECT_NEAR(ist.alpha, soll.alpha, 1e-9) << was;
}

// Keeps the order of the swatches, so comparing the result checks the sequence as well as the
// content.
std::vector<std::string> namen(const std::vector<KelvoFarbKachel*>& kacheln) {
    std::vector<std::string> liste;
    for (const auto* k : kacheln)
        liste.push_back(k->name().toStdString());
    return liste;
}

std::vector<std::string> namen(const std::vector<KelvoPaletteColor>& farben) {
    std::vector<std::string> liste;
    for (const auto& f : farben)
        liste.push_back(f.name);
    return liste;
}

// Answers the eyedropper as a user would, or cancels.
class TestPipette : public KelvoFarbPipette {
public:
    // An empty answer stands for a cancelled pick. With kann set to false the eyedropper reports
    // that nothing can be sampled.
    explicit TestPipette(std::optional<QColor> antwort, bool kann = true)
        : antwort_(antwort)
        , kann_(kann) {}
    bool kannAufnehmen() const override { return kann_; }
    // Calls back before it returns. The tests still let the event loop run before they read the
    // result.
    void zeige(Ergebnis fertig) override { fertig(antwort_); }

private:
    std::optional<QColor> antwort_;
    bool kann_;
};

// Gives each test its own swatch store below a temporary folder, so stored colours neither leak
// between tests nor touch the user's settings. Tests may replace the current eyedropper freely, as
// it is put back afterwards.
class FarbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that the defaults created next already find the temporary root.
        kelvo::platform::PlatformFolders::setOverrideRoot(wurzel_);
        store_ = std::make_unique<kelvo::platform::UserDefaults>("com.kelvocreate.test-farben");
        KelvoFarbfeldSpeicher::setDefaults(*store_);
        vorigePipette_ = KelvoFarbPipette::aktuell();
    }
    void TearDown() override {
        KelvoFarbPipette::setAktuell(vorigePipette_);
        // The swatch store is pointed back to the standard defaults before the object it was using
        // is destroyed.
        KelvoFarbfeldSpeicher::setDefaults(kelvo::platform::UserDefaults::standard());
        store_.reset();
        // Removed last, once nothing made under the temporary root is in use any more.
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }

    // Must stay above wurzel_, whose initialiser uses it; members are initialised in the order of
    // their declaration.
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-farbwerkzeuge"};
    std::filesystem::path wurzel_ = temp_ / "wurzel";
    std::unique_ptr<kelvo::platform::UserDefaults> store_;
    std::shared_ptr<KelvoFarbPipette> vorigePipette_;
};

TEST(KelvoFarbBrueckeTest, HexTextsAndQtColours) {
    using namespace KelvoFarbBruecke;
    // Signs around the text are dropped, then hex digits are read up to the first other character,
    // and the lowest 24 bits count. So "#FFF" is the number 0x000FFF and not a doubled short form,
    // "#11223344" loses its first pair, "FF 00 00" stops at the blank with 0xFF, "12G456" yields
    // 0x12 and "zz" yields 0. Too many digits end at white.
    const std::pair<const char*, const char*> faelle[] = {
        {"#ff8800", "#FF8800"},   {" ##FF8800#\n", "#FF8800"},      {"#FFF", "#000FFF"},
        {"#11223344", "#223344"}, {"FF 00 00", "#0000FF"},          {"zz", "#000000"},
        {"12G456", "#000012"},    {"fffffffffffffffff", "#FFFFFF"},
    };
    for (const auto& [text, hex] : faelle) {
        const QColor farbe = ausHex(text);
        // Text never brings transparency with it, not even with eight digits.
        EXPECT_EQ(farbe.alphaF(), 1.0f) << text;
        EXPECT_EQ(hexText(farbe), hex) << text;
    }
    // An invalid colour has no text at all, whereas kelvoColor below turns it into black.
    EXPECT_EQ(hexText(QColor()), std::nullopt);
    // 0.5 * 255 is 127.5 and rounds to 128, which is 0x80. The alpha of 0.1 is left out of the
    // text.
    EXPECT_EQ(hexText(QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.1f)), "#808080");
    // A colour held as HSV is converted to RGB before it is written.
    EXPECT_EQ(hexText(QColor::fromHsvF(0, 1, 1)), "#FF0000");
    // An invalid colour is edited as opaque black; 8-bit colours read back exactly.
    EXPECT_EQ(kelvoColor(QColor()), (KelvoColor{0, 0, 0, 1}));
    EXPECT_EQ(kelvoColor(QColor(51, 102, 153, 128)), (KelvoColor{0.2, 0.4, 0.6, 128 / 255.0}));
    // QColor keeps 16 bits for a channel, and 128 / 255 falls exactly on the step 128 * 257 =
    // 32896. That is why the round trip may be compared without a tolerance.
    EXPECT_EQ(kelvoColor(qtFarbe({1, 128 / 255.0, 0, 0.5})).green, 128 / 255.0);
}

// The palette has rows of 16. The first row holds greys in steps of 0x11, from black at index 0 to
// white at index 15.
TEST(KelvoSwatchGridTest, StandardPaletteHasNinetySixDistinctColours) {
    const auto& palette = KelvoSwatchGrid::standard();
    ASSERT_EQ(palette.size(), 96u);
    const auto alle = namen(palette);
    EXPECT_EQ(std::set<std::string>(alle.begin(), alle.end()).size(), 96u);
    EXPECT_EQ(alle[0], "#000000");
    EXPECT_EQ(alle[1], "#111111");
    EXPECT_EQ(alle[15], "#FFFFFF");
    // Index 48 starts the fourth row, with full colours 22.5 degrees of hue apart. At 22.5 degrees
    // green is 0.375 * 255, rounded to 96 or 0x60; at 45 degrees it is 0xBF.
    EXPECT_EQ(std::vector<std::string>(alle.begin() + 48, alle.begin() + 52),
              (std::vector<std::string>{"#FF0000", "#FF6000", "#FFBF00", "#DFFF00"}));
    // Pure green lies at 120 degrees, which is no multiple of 22.5. Its neighbours at 112.5 and
    // 135 degrees are #20FF00 and #00FF40.
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "#00FF00"), 0);
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "#20FF00"), 1);
    EXPECT_EQ(std::count(alle.begin(), alle.end(), "#00FF40"), 1);
    // The same list is handed out on each call and not built anew, so a reference to it stays
    // usable.
    EXPECT_EQ(&KelvoSwatchGrid::standard(), &palette);
}

TEST_F(FarbTest, SearchNarrowsTheGridOnly) {
    auto* farbe = KelvoFarbBindung::mitWert({1, 0, 0, 1});
    QWidget fenster;
    // The binding is created without an owner; the window takes it over.
    farbe->setParent(&fenster);
    auto* grid = new KelvoSwatchGrid(farbe, std::nullopt, KelvoSwatchQuelle::standard, &fenster);
    EXPECT_EQ(grid->gitterKacheln().size(), 96u);
    // The source menu is named by its title, not by the source it shows.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(grid->findChild<QComboBox*>())->text(QAccessible::Name),
              QString::fromStdString(L10n::resolve("swatch.palette")));
    // sichtbar works out the list for a source and a search text without changing what the grid
    // shows. The three calls together show that blanks and tabs around the text and its case don't
    // matter.
    const auto ff = namen(grid->sichtbar(KelvoSwatchQuelle::standard, "ff"));
    EXPECT_EQ(namen(grid->sichtbar(KelvoSwatchQuelle::standard, "  ff  ")), ff);
    EXPECT_EQ(namen(grid->sichtbar(KelvoSwatchQuelle::standard, "\tFF ")), ff);
    EXPECT_GT(ff.size(), 40u);
    // The search looks for a part of the name, so the leading # may be missing.
    grid->setSuche("ff0000");
    EXPECT_EQ(namen(grid->gitterKacheln()), std::vector<std::string>{"#FF0000"});
    // The mark comes from comparing with the edited colour, which is red here. It doesn't come
    // from a click.
    EXPECT_TRUE(grid->gitterKacheln().front()->markiert());
    grid->setSuche("nichts");
    EXPECT_TRUE(grid->gitterKacheln().empty());
    // The window is never shown, so isVisible would be false for each child. isHidden tells
    // whether the text was hidden on purpose.
    EXPECT_FALSE(grid->leerText()->isHidden());

    // Names of document colours are searched too; a changed source keeps the search.
    const std::vector<KelvoPaletteColor> dokument{{kelvo::UUID::generate(), "Ziegelrot", {0.7, 0.2, 0.1, 1}},
                                                  {kelvo::UUID::generate(), "Putz", {0.9, 0.9, 0.85, 1}}};
    auto* mitDokument = new KelvoSwatchGrid(farbe, dokument, KelvoSwatchQuelle::dokument, &fenster);
    mitDokument->setSuche("ZIEGEL");
    EXPECT_EQ(namen(mitDokument->gitterKacheln()), std::vector<std::string>{"Ziegelrot"});
    mitDokument->setQuelle(KelvoSwatchQuelle::standard);
    EXPECT_EQ(mitDokument->suche(), "ZIEGEL");
    // The kept search finds nothing here, because the standard swatches are named by their hex
    // texts.
    EXPECT_TRUE(mitDokument->gitterKacheln().empty());

    // Ignoring case as the user's language does: a capital "SS" is the small "ß"; accents still count.
    const std::vector<KelvoPaletteColor> namen2{{kelvo::UUID::generate(), "Straßengrau", {0.5, 0.5, 0.5, 1}},
                                                {kelvo::UUID::generate(), "Ölgrün", {0.3, 0.4, 0.1, 1}}};
    // Lives on the stack although it has a parent. Declared after the window, it is destroyed
    // first and leaves the parent's list of children, so it isn't deleted twice.
    KelvoSwatchGrid gefaltet(farbe, namen2, KelvoSwatchQuelle::dokument, &fenster);
    // Folding turns ß into ss, so the name is compared as "strassengrau", which contains
    // "strasse".
    EXPECT_EQ(namen(gefaltet.sichtbar(KelvoSwatchQuelle::dokument, "STRASSE")),
              std::vector<std::string>{"Straßengrau"});
    EXPECT_EQ(namen(gefaltet.sichtbar(KelvoSwatchQuelle::dokument, "ÖL")),
              std::vector<std::string>{"Ölgrün"});
    // Folding the case doesn't strip the dots: o and ö stay different letters.
    EXPECT_TRUE(gefaltet.sichtbar(KelvoSwatchQuelle::dokument, "olgrun").empty());
}

TEST_F(FarbTest, DocumentColoursComeFromTheCallerOrFromAbove) {
    auto* farbe = KelvoFarbBindung::mitWert({1, 0, 0, 1});
    QWidget fenster;
    farbe->setParent(&fenster);
    const std::vector<KelvoPaletteColor> oben{{kelvo::UUID::generate(), "Beton", {0.6, 0.6, 0.6, 1}}};
    // The list is attached to the window. A widget below it finds the list through its parents, as
    // the lookup from mitte shows.
    setKelvoDokumentFarben(&fenster, oben);
    auto* mitte = new QWidget(&fenster);
    EXPECT_EQ(kelvoDokumentFarben(mitte), oben);
    // std::nullopt means that no list was given, so the grid falls back to the inherited one. An
    // empty vector, as used further down, is a list of its own and stops that search.
    EXPECT_EQ((KelvoSwatchGrid(farbe, std::nullopt, KelvoSwatchQuelle::dokument, mitte)
                   .farben(KelvoSwatchQuelle::dokument)),
              oben);
    // A list given directly wins, also an empty one, which shows the empty text and no buttons.
    KelvoSwatchGrid leer(farbe, std::vector<KelvoPaletteColor>{}, KelvoSwatchQuelle::dokument, mitte);
    EXPECT_TRUE(leer.gitterKacheln().empty());
    EXPECT_FALSE(leer.leerText()->isHidden());
    // Adding and deleting belong to the application's own colours. Document colours are supplied
    // from outside, so the grid offers no buttons for them.
    EXPECT_TRUE(leer.neuKnopf()->isHidden());
    EXPECT_TRUE(leer.loeschKnopf()->isHidden());
}

TEST_F(FarbTest, ChoosingKeepsAlphaAndIsRemembered) {
    KelvoColor wert{1, 0, 0, 0.5};
    int meldungen = 0;
    // The grid reaches the value through this pair of functions, so wert shows what a caller would
    // receive.
    KelvoFarbBindung farbe([&] { return wert; }, [&](const KelvoColor& neu) { wert = neu; });
    QObject::connect(&farbe, &KelvoFarbBindung::geaendert, [&] { ++meldungen; });
    KelvoSwatchGrid grid(&farbe, std::nullopt, KelvoSwatchQuelle::standard);
    grid.setSuche("#00FFFF");
    ASSERT_EQ(grid.gitterKacheln().size(), 1u);
    QTest::mouseClick(grid.gitterKacheln().front(), Qt::LeftButton);
    // Red, green and blue come from the swatch, while the alpha of 0.5 stays with the edited
    // colour.
    EXPECT_EQ(wert, (KelvoColor{0, 1, 1, 0.5}));
    // One choice is announced once, although three channels change.
    EXPECT_EQ(meldungen, 1);
    EXPECT_TRUE(grid.gitterKacheln().front()->markiert());
    EXPECT_EQ(namen(grid.zuletztKacheln()), std::vector<std::string>{"#00FFFF"});

    grid.waehle({0, 0, 1, 1});
    grid.waehle({0, 1, 0, 1});
    const auto vorher = KelvoFarbfeldSpeicher::zuletzt();
    // Newest first: cyan from the click, then blue, then green. Alpha isn't remembered, since the
    // entries are plain hex texts.
    EXPECT_EQ(vorher, (std::vector<std::string>{"#00FF00", "#0000FF", "#00FFFF"}));
    // The first recent swatch changes neither order nor length.
    QTest::mouseClick(grid.zuletztKacheln().front(), Qt::LeftButton);
    EXPECT_EQ(KelvoFarbfeldSpeicher::zuletzt(), vorher);
    EXPECT_EQ(wert, (KelvoColor{0, 1, 0, 0.5}));
}

TEST_F(FarbTest, RecentRowShowsTenPlacesAndSkipsUnreadableEntries) {
    kelvo::json::JSONArray liste;
    // Two digits don't make a colour. The entry stands at the front so that it falls within the
    // places shown.
    liste.push_back(kelvo::json::JSONValue("#12"));
    for (int i = 1; i < 12; ++i)
        liste.push_back(kelvo::json::JSONValue(KelvoColor{i / 255.0, 0, 0, 1}.hexString()));
    // Written straight under the key, past the store's own functions, to get an entry in that
    // can't be read.
    store_->set(KelvoFarbfeldSpeicher::zuletztKey, kelvo::json::JSONValue(liste));
    auto* farbe = KelvoFarbBindung::mitWert({0, 0, 0, 1});
    KelvoSwatchGrid grid(farbe, std::nullopt, KelvoSwatchQuelle::standard);
    farbe->setParent(&grid);
    const auto zeile = namen(grid.zuletztKacheln());
    // The list is cut to ten before unreadable entries are skipped. Of twelve entries the first
    // ten are "#12" and #010000 to #090000, which leaves nine swatches; the other order would show
    // ten.
    ASSERT_EQ(zeile.size(), 9u) << "the unreadable entry takes one of the ten places";
    EXPECT_EQ(zeile.front(), "#010000");
    EXPECT_EQ(zeile.back(), "#090000");
    EXPECT_EQ(KelvoFarbfeldSpeicher::zuletzt().size(), 12u) << "nothing is removed from the store";
}

TEST_F(FarbTest, ApplicationColoursAreAddedAndDeletedByColour) {
    const kelvo::UUID kaputtID = kelvo::UUID::generate();
    KelvoFarbfeldSpeicher::setzeAnwendung({NamedColor(kaputtID, "Kaputt", "#000000")});
    // Stored by other means: not shown, and deleted together with black.
    auto gespeichert = KelvoFarbfeldSpeicher::anwendung();
    // Five digits can't be read as a colour, but the entry keeps its id, which identifies it
    // further down.
    gespeichert.front().hex = "#12345";
    // Encoded and stored as raw data, so the altered text reaches the store as it is.
    store_->setData(KelvoFarbfeldSpeicher::anwendungKey, NamedColors::encodeList(gespeichert));

    auto* farbe = KelvoFarbBindung::mitWert({0.2, 0.4, 0.6, 1});
    KelvoSwatchGrid grid(farbe, std::nullopt, KelvoSwatchQuelle::anwendung);
    farbe->setParent(&grid);
    EXPECT_TRUE(grid.gitterKacheln().empty());
    // The button stays available for an empty list, as it is the way to get a first colour in.
    EXPECT_FALSE(grid.neuKnopf()->isHidden());

    QTest::mouseClick(grid.neuKnopf(), Qt::LeftButton);
    // The second click adds the same colour again. Duplicates are allowed and differ by their id
    // alone.
    QTest::mouseClick(grid.neuKnopf(), Qt::LeftButton);
    auto liste = KelvoFarbfeldSpeicher::anwendung();
    // The unreadable entry is still in the list although the grid doesn't show it, so two clicks
    // make three.
    ASSERT_EQ(liste.size(), 3u);
    EXPECT_EQ(liste[1].hex, "#336699");
    EXPECT_EQ(liste[1].name, "#336699");
    EXPECT_EQ(liste[2].hex, "#336699");
    EXPECT_NE(liste[1].id, liste[2].id);
    EXPECT_EQ(namen(grid.gitterKacheln()), (std::vector<std::string>{"#336699", "#336699"}));

    // A colour that is not there stores the list unchanged.
    farbe->setze({1, 1, 1, 1});
    // Deleting goes by the edited colour. White matches no entry, so the unreadable one must
    // survive this too.
    grid.loescheAnwendungsfarbe();
    EXPECT_EQ(KelvoFarbfeldSpeicher::anwendung(), liste);
    farbe->setze({0.2, 0.4, 0.6, 1});
    // One click removes both entries of this colour, because the colour is compared and not the
    // id.
    QTest::mouseClick(grid.loeschKnopf(), Qt::LeftButton);
    EXPECT_EQ(KelvoFarbfeldSpeicher::anwendung().size(), 1u);
    EXPECT_EQ(KelvoFarbfeldSpeicher::anwendung().front().id, kaputtID);
    farbe->setze({0, 0, 0, 1});
    // With black being edited, the unreadable entry counts as a match and goes.
    grid.loescheAnwendungsfarbe();
    EXPECT_TRUE(KelvoFarbfeldSpeicher::anwendung().empty());
    // Deleting the last colour stores an empty list under the key and doesn't remove the key.
    EXPECT_EQ(*store_->data(KelvoFarbfeldSpeicher::anwendungKey), "[]");
    EXPECT_TRUE(grid.gitterKacheln().empty());

    // Colours another grid stores show at this grid's next redraw, here after a colour change.
    KelvoFarbfeldSpeicher::setzeAnwendung({NamedColor(kelvo::UUID::generate(), "Blau", "#0000FF")});
    // Storing from outside doesn't redraw this grid; the change of the edited colour does, and the
    // list is then read again.
    farbe->setze({0, 0, 1, 1});
    EXPECT_EQ(namen(grid.gitterKacheln()), (std::vector<std::string>{"Blau"}));
}

TEST_F(FarbTest, EyedropperChoosesThePixelAndKeepsAlpha) {
    // The eyedropper is set before the grid is made, here and in the two cases below.
    KelvoFarbPipette::setAktuell(std::make_shared<TestPipette>(std::nullopt));
    auto* farbe = KelvoFarbBindung::mitWert({1, 0, 0, 0.2});
    KelvoSwatchGrid abgebrochen(farbe, std::nullopt, KelvoSwatchQuelle::standard);
    // This grid owns the binding the other two also use. It is declared first and so destroyed
    // last, after they are gone.
    farbe->setParent(&abgebrochen);
    EXPECT_FALSE(abgebrochen.pipettenKnopf()->isHidden());
    QTest::mouseClick(abgebrochen.pipettenKnopf(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(farbe->wert(), (KelvoColor{1, 0, 0, 0.2}));
    // A cancelled pick leaves no trace: the colour stays and nothing enters the recent list.
    EXPECT_TRUE(KelvoFarbfeldSpeicher::zuletzt().empty());

    KelvoFarbPipette::setAktuell(std::make_shared<TestPipette>(QColor(0, 0, 255)));
    KelvoSwatchGrid grid(farbe, std::nullopt, KelvoSwatchQuelle::standard);
    grid.pipette();
    QApplication::processEvents();
    // The sampled pixel is opaque, yet the result keeps the alpha of 0.2, just as a click on a
    // swatch does.
    EXPECT_EQ(farbe->wert(), (KelvoColor{0, 0, 1, 0.2}));
    EXPECT_EQ(KelvoFarbfeldSpeicher::zuletzt(), std::vector<std::string>{"#0000FF"});

    // Where nothing can be sampled there is no button.
    KelvoFarbPipette::setAktuell(std::make_shared<TestPipette>(QColor(0, 0, 255), false));
    KelvoSwatchGrid ohne(farbe, std::nullopt, KelvoSwatchQuelle::standard);
    EXPECT_TRUE(ohne.pipettenKnopf()->isHidden());
}

// The picker bound to a colour it does not own; `meldungen` counts announced changes.
struct PickerAufbau {
    // The members are built in the order wert, farbe, picker, each relying on the one before, and
    // destroyed the other way round. The binding captures this, so the object must stay where it
    // was created.
    explicit PickerAufbau(KelvoColor start, bool alpha = true)
        : wert(start)
        , farbe([this] { return wert; }, [this](const KelvoColor& neu) { wert = neu; })
        , picker(&farbe, alpha, {}) {
        picker.show();
    }
    // Replaces the whole text of the field, since the keys overwrite the selection. It doesn't
    // press Return, so the colour isn't written yet.
    void tippe(const QString& text) {
        picker.hexFeld()->setFocus();
        picker.hexFeld()->selectAll();
        QTest::keyClicks(picker.hexFeld(), text);
    }
    KelvoColor wert;
    KelvoFarbBindung farbe;
    KelvoColorPicker picker;
};

TEST_F(FarbTest, HexFieldWritesOnReturnOnly) {
    PickerAufbau a({0.2, 0.4, 0.6, 0.5});
    EXPECT_EQ(a.picker.hexFeld()->text(), "#336699");
    a.tippe("ff8000");
    EXPECT_EQ(a.wert, (KelvoColor{0.2, 0.4, 0.6, 0.5})) << "typing writes nothing";
    QTest::keyClick(a.picker.hexFeld(), Qt::Key_Return);
    // 0x80 is 128, so green becomes 128 / 255. The field holds no alpha, and the 0.5 is kept.
    EXPECT_EQ(a.wert, (KelvoColor{1, 128 / 255.0, 0, 0.5}));
    EXPECT_EQ(a.picker.hexFeld()->text(), "#FF8000");
    EXPECT_EQ(a.picker.wertText(C::green), "128");

    a.tippe("#12345678");
    QTest::keyClick(a.picker.hexFeld(), Qt::Key_Return);
    // The first six digits count here, unlike in ausHex, which keeps the last six.
    EXPECT_EQ(a.wert, (KelvoColor{0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0.5}));

    a.tippe("F80");
    QTest::keyClick(a.picker.hexFeld(), Qt::Key_Return);
    // Three digits are refused, not expanded. The colour stays and the field returns to its text.
    EXPECT_EQ(a.wert, (KelvoColor{0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0, 0.5}));
    EXPECT_EQ(a.picker.hexFeld()->text(), "#123456");

    // The same colour typed otherwise stays as typed; a slider move discards typed text.
    a.tippe("123456");
    QTest::keyClick(a.picker.hexFeld(), Qt::Key_Return);
    // The colour doesn't change, so nothing rewrites the field and the # stays away.
    EXPECT_EQ(a.picker.hexFeld()->text(), "123456");
    a.tippe("00ff00");
    // The slider starts from the stored colour #123456 and not from the unfinished text, so red
    // becomes FF and the rest is 3456.
    a.picker.regler(C::red)->setValue(KelvoColorPicker::schritte);
    EXPECT_EQ(a.wert.red, 1.0);
    EXPECT_EQ(a.picker.hexFeld()->text(), "#FF3456");

    // A change by the caller shows at once.
    a.wert = {0, 0, 1, 1};
    // A write past the binding goes unnoticed until it is announced; melde makes the picker read
    // the value again.
    a.farbe.melde();
    EXPECT_EQ(a.picker.hexFeld()->text(), "#0000FF");
    EXPECT_EQ(a.picker.regler(C::blue)->value(), KelvoColorPicker::schritte);
}

// A slider runs in whole steps up to schritte, which stands for 1, 360 degrees or 100 %. Each move
// converts through the chosen model and writes a complete RGB colour with its alpha.
TEST_F(FarbTest, SlidersWriteWholeColoursThroughTheirModel) {
    PickerAufbau a({0.5, 0.5, 0.5, 0.3});
    EXPECT_EQ(a.picker.model(), KelvoColorModel::rgb);
    EXPECT_EQ(a.picker.wertText(C::red), "128");
    EXPECT_EQ(a.picker.wertText(C::alpha), "30 %");
    QTest::mouseClick(a.picker.modellKnopf(KelvoColorModel::hsb), Qt::LeftButton);
    EXPECT_EQ(a.picker.model(), KelvoColorModel::hsb);
    // Sliders exist for the channels of the current model; asking for another channel gives a null
    // pointer.
    EXPECT_EQ(a.picker.regler(C::red), nullptr);
    EXPECT_EQ(a.wert, (KelvoColor{0.5, 0.5, 0.5, 0.3})) << "switching the model touches nothing";

    // With saturation 0 the hue has no influence on RGB, so the move yields the same grey.
    a.picker.regler(C::hue)->setValue(6000);
    EXPECT_EQ(a.wert, (KelvoColor{0.5, 0.5, 0.5, 0.3})) << "hue on a grey";
    a.picker.regler(C::saturation)->setValue(KelvoColorPicker::schritte);
    // The result is red and not the hue set just before: a grey can't carry a hue, so it starts
    // from 0 again. The brightness of 0.5 stays.
    erwarteFarbe(a.wert, {0.5, 0, 0, 0.3}, "saturation tints it red");
    // Half the range is 180 degrees, the opposite of red: cyan at the same brightness.
    a.picker.regler(C::hue)->setValue(KelvoColorPicker::schritte / 2);
    erwarteFarbe(a.wert, {0, 0.5, 0.5, 0.3}, "180 degrees");
    EXPECT_EQ(a.picker.wertText(C::hue), "180\u00B0");
    a.picker.regler(C::hue)->setValue(KelvoColorPicker::schritte);
    // 360 and 0 degrees are the same colour. The display keeps 360, so the slider doesn't jump
    // back to its start when it reaches the end.
    EXPECT_EQ(a.picker.wertText(C::hue), "360\u00B0");
    erwarteFarbe(a.wert, {0.5, 0, 0, 0.3}, "360 degrees is 0");

    a.picker.setModel(KelvoColorModel::cmyk);
    a.wert = {0, 0, 0, 1};
    a.farbe.melde();
    for (const C kanal : {C::cyan, C::magenta, C::yellow}) {
        // In black K is 1, and a channel is (1 - C) * (1 - K), which is 0 whatever C, M and Y are.
        a.picker.regler(kanal)->setValue(7000);
        EXPECT_EQ(a.wert, (KelvoColor{0, 0, 0, 1}));
    }
    a.picker.regler(C::key)->setValue(2500);
    // K falls to 0.25, which gives 0.75 in each channel. The 7000 set on the other sliders has no
    // after-effect, or the grey would be tinted.
    erwarteFarbe(a.wert, {0.75, 0.75, 0.75, 1}, "K below 1");
    a.picker.regler(C::cyan)->setValue(KelvoColorPicker::schritte);
    // C at 1 takes red to (1 - 1) * 0.75 = 0, while green and blue stay at 0.75.
    erwarteFarbe(a.wert, {0, 0.75, 0.75, 1}, "then C works");
    EXPECT_EQ(a.picker.wertText(C::key), "25 %");

    a.picker.regler(C::alpha)->setValue(KelvoColorPicker::schritte / 2);
    erwarteFarbe(a.wert, {0, 0.75, 0.75, 0.5}, "alpha alone");

    PickerAufbau ohne({0.2, 0.4, 0.6, 0.7}, false);
    EXPECT_EQ(ohne.picker.regler(C::alpha), nullptr);
    ohne.picker.regler(C::green)->setValue(0);
    // Without the alpha slider the caller's 0.7 still survives an edit. The switch hides the
    // control and doesn't make the colour opaque.
    EXPECT_EQ(ohne.wert, (KelvoColor{0.2, 0, 0.6, 0.7}));
    // With no document colours passed, the grid opens on the standard palette.
    EXPECT_EQ(ohne.picker.swatchGrid()->quelle(), KelvoSwatchQuelle::standard);

    // Document colours open the grid on them.
    KelvoColor w{1, 0, 0, 1};
    KelvoFarbBindung b([&] { return w; }, [&](const KelvoColor& neu) { w = neu; });
    const std::vector<KelvoPaletteColor> palette{{kelvo::UUID::generate(), "Holz", {0.6, 0.4, 0.2, 1}}};
    KelvoColorPicker mitPalette(&b, false, palette);
    EXPECT_EQ(mitPalette.swatchGrid()->quelle(), KelvoSwatchQuelle::dokument);
    EXPECT_EQ(namen(mitPalette.swatchGrid()->gitterKacheln()), std::vector<std::string>{"Holz"});
}

TEST_F(FarbTest, TheModelSwitchIsOneChoiceWhoseSelectedTabIsTheModel) {
    PickerAufbau a({0.5, 0.5, 0.5, 1});
    QAccessibleInterface* liste =
        QAccessible::queryAccessibleInterface(a.picker.modellKnopf(KelvoColorModel::rgb)->parentWidget());
    EXPECT_EQ(liste->role(), QAccessible::PageTabList);
    EXPECT_EQ(liste->text(QAccessible::Name).toStdString(), L10n::resolve("color.a11y.model"));
    // Collects every selected segment, so none or two at once would fail the comparison just as a
    // wrong one would. It also checks role, name and states on the way.
    const auto gewaehlt = [&] {
        std::vector<KelvoColorModel> an;
        for (const KelvoColorModel m : allColorModels) {
            QAccessibleInterface* segment = QAccessible::queryAccessibleInterface(a.picker.modellKnopf(m));
            EXPECT_EQ(segment->role(), QAccessible::PageTab);
            EXPECT_EQ(segment->text(QAccessible::Name).toStdString(), title(m));
            const QAccessible::State zustand = segment->state();
            // A tab is selected, not checked. Reporting a check mark as well would announce the
            // same choice in two ways.
            EXPECT_FALSE(zustand.checkable || zustand.checked) << title(m);
            EXPECT_TRUE(zustand.selectable);
            if (zustand.selected) an.push_back(m);
        }
        return an;
    };
    EXPECT_EQ(gewaehlt(), std::vector<KelvoColorModel>{KelvoColorModel::rgb});
    // Presses the segment the way a screen reader does, without mouse or focus.
    QAccessible::queryAccessibleInterface(a.picker.modellKnopf(KelvoColorModel::cmyk))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(a.picker.model(), KelvoColorModel::cmyk);
    EXPECT_EQ(gewaehlt(), std::vector<KelvoColorModel>{KelvoColorModel::cmyk});
    a.picker.setModel(KelvoColorModel::hsb);
    // The selected tab follows the model also when code sets it and no segment was pressed.
    EXPECT_EQ(gewaehlt(), std::vector<KelvoColorModel>{KelvoColorModel::hsb});
}

TEST_F(FarbTest, WellOpensThePickerAndEditsLive) {
    QColor aufrufer(51, 102, 153);
    int schreibungen = 0;
    QWidget fenster;
    setKelvoTheme(&fenster, Themes::light());
    auto* spalte = new QVBoxLayout(&fenster);
    // The caller keeps a QColor and passes reading and writing functions. Both capture local
    // variables that are declared before the window and so outlive the well.
    auto* well = new KelvoColorWell(
        "Farbe", [&] { return aufrufer; },
        [&](const QColor& neu) {
            aufrufer = neu;
            ++schreibungen;
        },
        false, {}, &fenster);
    spalte->addWidget(well);
    fenster.resize(200, 40);
    fenster.show();
    EXPECT_EQ(well->feld()->accessibleName().toStdString(), L10n::resolve("color.chooseColor"));
    EXPECT_EQ(well->bindung()->wert(), (KelvoColor{0.2, 0.4, 0.6, 1}));
    // A long title stays on one line and shows whole in its tooltip.
    const QString lang = QStringLiteral("Farbe der Oberfläche aller tragenden Außenwände im Erdgeschoss");
    // Shares the binding of the first well and lives on the stack; it is destroyed before the
    // window that is its parent.
    KelvoColorWell langerTitel(lang, well->bindung(), false, {}, &fenster);
    langerTitel.setFixedWidth(160);
    ASSERT_NE(langerTitel.titel(), nullptr);
    EXPECT_EQ(langerTitel.titel()->wordWrap(), false);
    const auto* tipp = langerTitel.titel()->findChild<KelvoTooltipModifier*>();
    ASSERT_NE(tipp, nullptr);
    EXPECT_EQ(tipp->inhalt().text, lang);

    QTest::mouseClick(well->feld(), Qt::LeftButton);
    // The picker is used right below, so the test can't go on if the popover didn't open.
    ASSERT_TRUE(well->isPresented());
    KelvoColorPicker* picker = well->picker();
    EXPECT_EQ(picker->model(), KelvoColorModel::rgb);
    EXPECT_EQ(picker->hexFeld()->text(), "#336699");
    EXPECT_EQ(picker->regler(C::alpha), nullptr);
    picker->regler(C::red)->setValue(KelvoColorPicker::schritte);
    EXPECT_TRUE(well->isPresented());
    // A slider move reaches the caller as one write, and the popover stays open for further edits.
    EXPECT_EQ(schreibungen, 1);
    EXPECT_EQ(aufrufer, QColor(255, 102, 153)) << "the caller has the colour before the popover closes";
    // The popover has to start at or below the lower edge of the swatch, or it would cover the
    // colour being edited. Both sides are global coordinates, as the popover isn't placed inside
    // the window.
    EXPECT_GE(well->popover()->geometry().top(),
              well->feld()->mapToGlobal(QPoint(0, well->feld()->height())).y());

    // A new opening starts on RGB again.
    picker->setModel(KelvoColorModel::cmyk);
    well->umschalten();
    // Lets pending events run, so that closing is finished before the state is read.
    QApplication::processEvents();
    EXPECT_FALSE(well->isPresented());
    well->umschalten();
    ASSERT_TRUE(well->isPresented());
    // The picker is fetched again from the well, as the earlier pointer belongs to the previous
    // opening.
    EXPECT_EQ(well->picker()->model(), KelvoColorModel::rgb);
    well->umschalten();

    // An unconvertible caller colour is black until the first edit makes it an sRGB one.
    aufrufer = QColor();
    EXPECT_EQ(well->bindung()->wert(), (KelvoColor{0, 0, 0, 1}));
    // The first write replaces the invalid colour with a valid one in the RGB form of QColor.
    well->bindung()->setze({0, 0, 0, 0.4});
    EXPECT_TRUE(aufrufer.isValid());
    EXPECT_EQ(aufrufer.spec(), QColor::Rgb);
}

class FarbBildTest : public FarbTest {
protected:
    void SetUp() override {
        // Must run first: the merke calls below would otherwise write to the store in use before
        // the fixture redirects it.
        FarbTest::SetUp();
        ASSERT_TRUE(QDir().mkpath(ordner_.path()));
        // This eyedropper says that it can sample, so its button appears in the pictures whatever
        // the machine offers.
        KelvoFarbPipette::setAktuell(std::make_shared<TestPipette>(std::nullopt));
        KelvoFarbfeldSpeicher::merke({1, 0.5, 0, 1});
        // Remembered last and so first in the recent row. The picker picture relies on that place
        // and on this colour, #336699.
        KelvoFarbfeldSpeicher::merke({0.2, 0.4, 0.6, 1});
    }

    QImage grabbe(QWidget& w, const QString& name, const DesignTokens::Theme& theme) {
        return test::themenBild(w, ordner_, name, theme, true);
    }

    // The centre of a child in the coordinates of the pictured widget, away from outlines and
    // rounded corners.
    static QPoint mitte(QWidget* kind, QWidget* wurzel) { return kind->mapTo(wurzel, kind->rect().center()); }

    QDir ordner_{QStringLiteral(KELVO_BINARY_DIR "/pictures/colour")};
};

TEST_F(FarbBildTest, PickerGridAndWellInBothThemes) {
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        auto* farbe = KelvoFarbBindung::mitWert({0.2, 0.4, 0.6, 1});
        KelvoColorPicker picker(farbe, true, {});
        farbe->setParent(&picker);
        const QImage b = grabbe(picker, "picker", *theme);
        EXPECT_EQ(b.width(), 300);
        EXPECT_EQ(b.pixel(mitte(picker.vorschau(), &picker)), QColor(0x33, 0x66, 0x99).rgb());
        EXPECT_EQ(b.pixel(5, 5), qColor(theme->backgroundPrimary).rgb());
        // The marked swatch of the edited colour carries the accent outline in the recent row.
        KelvoFarbKachel* markiert = picker.swatchGrid()->zuletztKacheln().front();
        ASSERT_TRUE(markiert->markiert());
        // The left edge at half height shows the accent, and the centre below still shows the pure
        // colour: the mark frames the swatch and doesn't tint it.
        EXPECT_EQ(b.pixel(markiert->mapTo(&picker, QPoint(0, 7))), plattformAkzent().rgb());
        EXPECT_EQ(b.pixel(mitte(markiert, &picker)), QColor(0x33, 0x66, 0x99).rgb());

        auto* gridFarbe = KelvoFarbBindung::mitWert({1, 0, 0, 1});
        KelvoSwatchGrid grid(gridFarbe, std::nullopt, KelvoSwatchQuelle::standard);
        gridFarbe->setParent(&grid);
        const QImage g = grabbe(grid, "swatch-grid", *theme);
        // Fits 16 columns at the step of 16 measured below, with swatches 14 wide and no outer
        // margin: 15 * 16 + 14 = 254.
        EXPECT_EQ(g.width(), 254);
        const auto kacheln = grid.gitterKacheln();
        EXPECT_EQ(g.pixel(mitte(kacheln[0], &grid)), qRgb(0, 0, 0));
        EXPECT_EQ(g.pixel(mitte(kacheln[15], &grid)), qRgb(255, 255, 255));
        EXPECT_EQ(g.pixel(mitte(kacheln[48], &grid)), qRgb(255, 0, 0));
        // Swatches 16 and 17 are neighbours in the second row, and 16 lies straight below 0, so a
        // row holds 16 and the step is the same both ways.
        EXPECT_EQ(kacheln[17]->mapTo(&grid, QPoint()).x() - kacheln[16]->mapTo(&grid, QPoint()).x(), 16);
        EXPECT_EQ(kacheln[16]->mapTo(&grid, QPoint()).y() - kacheln[0]->mapTo(&grid, QPoint()).y(), 16);

        QWidget rahmen;
        auto* spalte = new QVBoxLayout(&rahmen);
        spalte->setContentsMargins(8, 8, 8, 8);
        auto* wellFarbe = KelvoFarbBindung::mitWert({1, 0.5, 0, 1}, &rahmen);
        auto* well = new KelvoColorWell("Materialfarbe", wellFarbe, false, {});
        // An empty title makes no label at all, so titel gives a null pointer and the row is just
        // the swatch.
        auto* leer = new KelvoColorWell("", KelvoFarbBindung::mitWert({0, 0, 0, 0}, &rahmen), false, {});
        auto* lang = new KelvoColorWell("Oberfläche aller tragenden Außenwände im Erdgeschoss",
                                        KelvoFarbBindung::mitWert({0.2, 0.4, 0.6, 0.5}, &rahmen), false, {});
        spalte->addWidget(well);
        spalte->addWidget(leer);
        spalte->addWidget(lang);
        // Too narrow for the long title beside its swatch, which forces the cut that is checked
        // below.
        rahmen.setFixedWidth(220);
        const QImage w = grabbe(rahmen, "colour-well", *theme);
        // Green is 0.5 * 255 = 127.5, rounded up to 128.
        EXPECT_EQ(w.pixel(mitte(well->feld(), &rahmen)), qRgb(255, 128, 0));
        EXPECT_EQ(leer->titel(), nullptr);
        // Alpha 0 shows only the outline over the background.
        EXPECT_EQ(w.pixel(mitte(leer->feld(), &rahmen)), qColor(theme->backgroundPrimary).rgb());
        EXPECT_GT(well->feld()->mapTo(&rahmen, QPoint()).x(), 150) << "pushed to the trailing edge";
        EXPECT_EQ(lang->feld()->mapTo(&rahmen, QPoint()).x(), well->feld()->mapTo(&rahmen, QPoint()).x())
            << "a long title is cut, the swatch keeps its place";
        // Title and swatch stay at least the spacing on both sides of the flexible space apart.
        EXPECT_GE(lang->feld()->x() - (lang->titel()->x() + lang->titel()->width()), 12);
    }
}

} // namespace kelvo_farb_werkzeuge_tests

namespace kelvo_farb_werkzeuge_tests {

// On a real X server: the well's popover, its eyedropper button and a click on a blue area give the
// caller blue with its alpha kept; Escape leaves the colour as it was.
TEST(KelvoFarbPipetteXvfb, ClickTakesThePixelAndEscapeCancels) {
    // The shell's command -v looks each tool up and ends with a status other than 0 if it is
    // missing; its own output is discarded.
    for (const char* werkzeug : {"Xvfb", "xdotool"})
        if (std::system((std::string("command -v ") + werkzeug + " >/dev/null 2>&1").c_str()) != 0)
            KELVO_WERKZEUG_FEHLT(std::string(werkzeug) + " is not installed");
    // Runs the probe through the script on a virtual screen of its own and returns what was
    // printed. Error output is merged in, so a failed check can show the whole run as its message.
    const auto lauf = [](const char* aktion) {
        // pclose as deleter ends the pipe and waits for the process. If popen fails, the pointer
        // is null, the loop doesn't start, and the empty text makes the search below fail.
        std::unique_ptr<FILE, int (*)(FILE*)> rohr(
            popen((std::string("LSAN_OPTIONS=suppressions=" KELVO_LSAN_SUPP " " KELVO_XVFB
                               " -s '-screen 0 1024x768x24' " KELVO_FIXTURES_DIR
                               "/xvfb-pipette.sh " KELVO_FARB_PROBE " ") +
                   aktion + " 2>&1")
                      .c_str(),
                  "r"),
            pclose);
        std::string text;
        char puffer[512];
        while (rohr && std::fgets(puffer, sizeof puffer, rohr.get()))
            text += puffer;
        return text;
    };
    const std::string geklickt = lauf("klick");
    // Looks for the line anywhere in the output, since other messages may surround it. The figure
    // behind the colour is the alpha.
    EXPECT_NE(geklickt.find("farbe #0000ff 1.00"), std::string::npos) << geklickt;
    const std::string abgebrochen = lauf("escape");
    // After Escape the probe reports red, the colour it had before the pick.
    EXPECT_NE(abgebrochen.find("farbe #ff0000 1.00"), std::string::npos) << abgebrochen;
}

} // namespace kelvo_farb_werkzeuge_tests
