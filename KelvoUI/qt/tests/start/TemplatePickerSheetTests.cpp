/*
 * Tests the template picker on two levels: static functions of the sheet that need no window, and
 * whole sheets that are shown, clicked and read back. The window tests find widgets by object
 * name, so those names are part of what is tested. They usually write the recent ids into a
 * settings store, build a sheet on that store, let Qt process its events, click a tile through a
 * helper and then check the widgets, the template context or the store. A fixture gives each of
 * these tests its own folders and a fixed language and puts the process-wide settings back
 * afterwards. Some tests also grab the sheet as an image and check single pixels against the
 * theme.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSplitter>
#include <QStackedWidget>
#include <QTest>

#include <fstream>
#include <stdexcept>
#include <type_traits>
#include <unistd.h>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/start/TemplatePickerSheet.hpp"
#include "KelvoUI/qt/start/TemplatePreviewImage.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace template_picker_sheet_tests {

using namespace kelvo::ui;
namespace fs = std::filesystem;

// A group is made from its five fields; its icon has no value of its own.
static_assert(!std::is_default_constructible_v<TemplatePickerSheet::Gruppe>);
using Sheet = TemplatePickerSheet;

// Runs the event queue several times, because handling one round of events (show, layout, repaint)
// can post further ones. Geometry and pixels are read only after this; before it the layout may
// not have placed the widgets yet.
void warte() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Builds a template whose creation really writes a small file to the target path, so a test can
// check that the file exists. The name is derived from the id: "p1" becomes "Plan p1". Tests that
// need variables, another name or a failing creation change the returned object.
Template vorlage(std::string id, TemplateCategory kategorie = TemplateCategory::print,
                 std::string app = "KelvoCAD") {
    return Template(id, std::move(app), kategorie, "Plan " + id, "Ein leerer Grundriss", "qvcad",
                    TemplateBackgroundStyle::waves,
                    [](const fs::path& ziel) { std::ofstream(ziel) << "plan"; }, {}, nullptr, {});
}

// Reduces templates to their ids in the same order, so that a comparison covers selection and
// order and a failure prints readable text.
std::vector<std::string> ids(const std::vector<Template>& templates) {
    std::vector<std::string> ergebnis;
    for (const auto& t : templates)
        ergebnis.push_back(t.id);
    return ergebnis;
}

// Tile ids of one group section, in display order.
std::vector<std::string> kachelIDs(const QWidget& sheet, const std::string& gruppe) {
    std::vector<std::string> ergebnis;
    const auto* abschnitt = sheet.findChild<QWidget*>(QString::fromStdString("gruppe." + gruppe));
    // A section that does not exist gives the same empty list as a section without tiles, so an
    // expected empty result does not tell the two apart.
    if (!abschnitt) return ergebnis;
    auto kacheln = abschnitt->findChildren<QWidget*>(QRegularExpression("^template\\.picker\\."));
    // findChildren returns object-tree order, which need not be what the user sees. Sorting by row
    // and then by column gives reading order, but only once the layout has set the positions.
    std::sort(kacheln.begin(), kacheln.end(),
              [](QWidget* a, QWidget* b) { return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x(); });
    for (const auto* k : kacheln)
        ergebnis.push_back(k->objectName().mid(16).toStdString());
    return ergebnis;
}

// Clicks the tile of one template inside one group. The group is needed because a recent template
// also has a tile of the same name in its category group. A failed ASSERT leaves only this helper;
// the calling test goes on, with the failure recorded.
void klicke(const QWidget& sheet, const std::string& gruppe, const std::string& id) {
    const auto* abschnitt = sheet.findChild<QWidget*>(QString::fromStdString("gruppe." + gruppe));
    ASSERT_NE(abschnitt, nullptr) << gruppe;
    const auto* kachel = abschnitt->findChild<QWidget*>(QString::fromStdString("template.picker." + id));
    ASSERT_NE(kachel, nullptr) << id;
    // The click goes to the button inside the tile, not to the tile widget that carries the id.
    QTest::mouseClick(kachel->findChild<QAbstractButton*>("kachelKnopf"), Qt::LeftButton);
}

// The visible name follows from the id, so kit("A") appears as "Kit A" in the combo box.
BrandkitChoice kit(std::string id, std::map<std::string, std::string> brand = {}) {
    return {id, "Kit " + id, std::move(brand)};
}

TEST(TemplatePickerModelTest, RecentIDsAreReadAndWrittenNewestFirst) {
    EXPECT_TRUE(Sheet::recentIDs("").empty());
    // The stored form is one id per line. Blank lines are skipped, and the newline at the end adds
    // no empty id.
    EXPECT_EQ(Sheet::recentIDs("b\na\n\nc\n"), (std::vector<std::string>{"b", "a", "c"}));

    const std::vector<Template> angeboten{vorlage("c"), vorlage("a"), vorlage("x")};
    // The order comes from the recent ids, not from the offer: "b, a, c" against the offered "c,
    // a, x" gives "a, c". The id b drops out because it is not offered, x because it was not used
    // recently.
    EXPECT_EQ(ids(Sheet::recentAufloesung(angeboten, Sheet::recentIDs("b\na\n\nc"))),
              (std::vector<std::string>{"a", "c"}));
    // Only the first six ids count, also when none of them is offered.
    EXPECT_TRUE(Sheet::recentAufloesung(angeboten, {"u1", "u2", "u3", "u4", "u5", "u6", "a"}).empty());

    const std::vector<std::string> af{"a", "b", "c", "d", "e", "f"};
    // A new id goes to the front and the list is cut at the limit, so f falls off the end. In the
    // next check c is already in the list and only moves forward; nothing is lost there, because
    // the old entry is removed instead of being kept twice.
    EXPECT_EQ(Sheet::recentEintragen("g", af, 6), (std::vector<std::string>{"g", "a", "b", "c", "d", "e"}));
    EXPECT_EQ(Sheet::recentEintragen("c", af, 6), (std::vector<std::string>{"c", "a", "b", "d", "e", "f"}));
    EXPECT_EQ(Sheet::recentEintragen("a", {}, 6), std::vector<std::string>{"a"});
}

// Covers the list of kits offered and the colours filled in for a kit. The entry for no kit moves
// to the front wherever it was given, but it is not added when the input is empty.
TEST(TemplatePickerModelTest, BrandKitsAndTheirFallbacks) {
    const auto names = [](const std::vector<BrandkitChoice>& kits) {
        std::vector<std::string> n;
        for (const auto& k : kits)
            n.push_back(k.id);
        return n;
    };
    EXPECT_EQ(names(Sheet::brandkitEintraege({kit("A"), BrandkitChoice::none(), kit("B")})),
              (std::vector<std::string>{"none", "A", "B"}));
    EXPECT_EQ(names(Sheet::brandkitEintraege({BrandkitChoice::none()})), std::vector<std::string>{"none"});
    EXPECT_TRUE(Sheet::brandkitEintraege({}).empty());
    // A kit that only shares the id with none is a kit of its own.
    EXPECT_EQ(Sheet::brandkitEintraege({{"none", "Mein Kit", {}}}).size(), 2u);

    using Brand = std::map<std::string, std::string>;
    // A missing accent is taken from secondary and a missing dark from neutral. A missing light
    // gets no substitute, so three given colours become five.
    EXPECT_EQ(
        Sheet::brandMitErsatz({{"primary", "#111111"}, {"secondary", "#222222"}, {"neutral", "#333333"}}),
        (Brand{{"primary", "#111111"},
               {"secondary", "#222222"},
               {"neutral", "#333333"},
               {"accent", "#222222"},
               {"dark", "#333333"}}));
    const Brand eigene{
        {"accent", "#A"}, {"dark", "#D"}, {"secondary", "#S"}, {"neutral", "#N"}, {"light", "#L"}};
    // Colours that are present win over the fallback: accent stays "#A" although secondary is
    // "#S". An empty brand stays empty, since there is nothing to derive from.
    EXPECT_EQ(Sheet::brandMitErsatz(eigene), eigene);
    EXPECT_TRUE(Sheet::brandMitErsatz({}).empty());
}

TEST(TemplatePickerModelTest, GroupsByCategoryOrByApplication) {
    // An empty offer counts as a single application and yields no groups, so callers need no
    // special case for it.
    EXPECT_TRUE(Sheet::isSingleApp({}));
    EXPECT_TRUE(Sheet::gruppen({}).empty());

    Template p1 = vorlage("p1", TemplateCategory::print);
    Template b = vorlage("b", TemplateCategory::business);
    Template p2 = vorlage("p2", TemplateCategory::print);
    // With one application the groups are categories. Business comes before print although p1 is
    // first in the input, so the group order does not follow first appearance; inside a group the
    // input order is kept.
    const auto eine = Sheet::gruppen({p1, b, p2});
    ASSERT_EQ(eine.size(), 2u);
    EXPECT_EQ(eine[0].id, "business");
    EXPECT_EQ(eine[0].title, "Business");
    EXPECT_EQ(eine[0].glyph, KelvoGlyph::briefcase);
    EXPECT_EQ(ids(eine[0].templates), std::vector<std::string>{"b"});
    EXPECT_EQ(eine[1].id, "print");
    EXPECT_EQ(ids(eine[1].templates), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(eine[1].tintColor, AppIdentity::cad().accentColor);

    // With more than one application the category no longer splits anything: x1 (web) and x2
    // (print) land together under KelvoCAD. An application name that is not known keeps its own
    // id, but takes title, glyph and colour from the hub identity.
    const auto mehrere = Sheet::gruppen({vorlage("x1", TemplateCategory::web, "KelvoCAD"),
                                         vorlage("y", TemplateCategory::web, "Unbekannt"),
                                         vorlage("x2", TemplateCategory::print, "KelvoCAD")});
    ASSERT_EQ(mehrere.size(), 2u);
    EXPECT_EQ(mehrere[0].id, "KelvoCAD");
    EXPECT_EQ(mehrere[0].title, "KelvoCAD");
    EXPECT_EQ(ids(mehrere[0].templates), (std::vector<std::string>{"x1", "x2"}));
    EXPECT_EQ(mehrere[1].id, "Unbekannt");
    EXPECT_EQ(mehrere[1].title, AppIdentity::hub().name);
    EXPECT_EQ(mehrere[1].glyph, AppIdentity::hub().glyph);
    EXPECT_EQ(mehrere[1].tintColor, AppIdentity::hub().accentColor);
}

// Redirects the platform folders, the runtime directory and the language for each window test.
// These are process-wide, so TearDown has to restore them or later tests in the same process would
// run with them.
class TemplatePickerSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "run");
        kelvo::platform::PlatformFolders::setOverrideRoot(root_);
        // The old value is copied into a string because the pointer from getenv may no longer be
        // valid after the setenv that follows.
        if (const char* alt = std::getenv("XDG_RUNTIME_DIR")) laufzeit_ = alt;
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        // A runtime directory is expected to be accessible to its owner only, whereas
        // create_directories applies the umask defaults.
        fs::permissions(root_ / "run", fs::perms::owner_all);
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
    }
    void TearDown() override {
        L10n::setOverrideLanguage(sprache_);
        // A variable that was unset before is removed again instead of being set to an empty text,
        // since programs can tell the two apart.
        if (laufzeit_)
            ::setenv("XDG_RUNTIME_DIR", laufzeit_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
    }
    // Reads the store directly and not through the sheet, so the tests see what was really
    // written.
    std::optional<std::string> gespeichert() const { return ablage_.string(Sheet::recentKey); }

    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-picker"};
    // Initialised from temp_, so it must stay declared after it; members are initialised in
    // declaration order.
    fs::path root_ = temp_ / "wurzel";
    std::optional<std::string> laufzeit_;
    AppLanguage sprache_ = AppLanguage::system;
    kelvo::platform::UserDefaults ablage_{"kelvo-picker-test"};
};

// Follows the stored ids into the recent group, also after the sheet has been hidden and shown
// again. A recent template stays in its category group as well: c appears under both headings.
TEST_F(TemplatePickerSheetTest, RecentGroupFromTheStoredIDs) {
    ablage_.setString(Sheet::recentKey, "b\na\n\nc");
    std::vector<Template> angeboten{vorlage("c", TemplateCategory::business), vorlage("a"), vorlage("z")};
    Sheet sheet(angeboten, {}, nullptr, nullptr, nullptr, ablage_);
    sheet.show();
    warte();
    EXPECT_EQ(kachelIDs(sheet, "kelvo.recent"), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(kachelIDs(sheet, "business"), std::vector<std::string>{"c"});
    EXPECT_EQ(kachelIDs(sheet, "print"), (std::vector<std::string>{"a", "z"}));
    EXPECT_EQ(sheet.findChild<QLabel*>("templatePickerUntertitel")->text(),
              QString::fromStdString(L10n::string("template.picker.subtitle.singleApp")));
    // Page 0 is the empty state, shown as long as no tile has been clicked.
    EXPECT_EQ(sheet.findChild<QStackedWidget*>("templatePickerDetail")->currentIndex(), 0);
    EXPECT_EQ(sheet.findChild<QWidget*>("templatePickerLeer")->isVisible(), true);
    // Shown again after another sheet stored its use: the list follows.
    sheet.hide();
    // Written while the sheet is hidden, so the new list can only appear if showing the sheet
    // reads the store again.
    ablage_.setString(Sheet::recentKey, "z");
    sheet.show();
    warte();
    EXPECT_EQ(kachelIDs(sheet, "kelvo.recent"), std::vector<std::string>{"z"});

    // The list is 260 points wide however wide the sheet is and wherever the divider is pulled.
    sheet.resize(1400, 700);
    warte();
    auto* teiler = sheet.findChild<QSplitter*>("templatePickerTeiler");
    // Asks the splitter for equal halves; the width check below shows that the list does not
    // follow.
    teiler->setSizes({700, 700});
    warte();
    EXPECT_EQ(sheet.findChild<QWidget*>("templatePickerListe")->width(), 260);

    // Several applications: the other subtitle; no brand kits: no brand-kit row.
    Sheet zwei(
        {vorlage("x", TemplateCategory::web, "KelvoCAD"), vorlage("y", TemplateCategory::web, "KelvoHub")},
        {}, nullptr, nullptr, nullptr, ablage_);
    EXPECT_EQ(zwei.findChild<QLabel*>("templatePickerUntertitel")->text(),
              QString::fromStdString(L10n::string("template.picker.subtitle.allApps")));
    // The store still holds "z" from above, which this sheet does not offer, so its recent group
    // has no tiles.
    EXPECT_EQ(kachelIDs(zwei, "kelvo.recent"), std::vector<std::string>{});
    zwei.show();
    warte();
    klicke(zwei, "KelvoHub", "y");
    EXPECT_EQ(zwei.findChild<QComboBox*>("brandkitWahl"), nullptr);
    EXPECT_TRUE(zwei.makeContext().brand.empty());
}

// Walks the path from a click to the context: choose a template, pick a kit, type a variable, call
// makeContext. Then it clicks the same tile again to show that a selection resets kit and values
// even if the template does not change.
TEST_F(TemplatePickerSheetTest, SelectionBrandKitAndVariablesMakeTheContext) {
    Template t = vorlage("t");
    t.variables = {"kunde", "projekt"};
    const BrandkitChoice farben =
        kit("F", {{"primary", "#102030"}, {"secondary", "#405060"}, {"neutral", "#708090"}});
    Sheet sheet({t, vorlage("u")}, {kit("A"), BrandkitChoice::none(), farben}, nullptr, nullptr, nullptr,
                ablage_);
    sheet.show();
    warte();
    klicke(sheet, "print", "t");
    ASSERT_TRUE(sheet.selectedTemplate());
    EXPECT_EQ(sheet.selectedTemplate()->id, "t");
    // The variables heading sits 6 points above its first field.
    warte();
    const QWidget* ueberschrift = sheet.findChild<QLabel*>("variablenTitel");
    ASSERT_NE(ueberschrift, nullptr);
    // Both positions are mapped to the sheet so that they share one origin whatever the parents
    // are. The top of the field minus the bottom of the heading is the gap.
    EXPECT_EQ(sheet.findChild<QLineEdit*>("variable.kunde")->mapTo(&sheet, QPoint()).y() -
                  ueberschrift->mapTo(&sheet, QPoint(0, ueberschrift->height())).y(),
              6);
    EXPECT_EQ(sheet.findChild<QStackedWidget*>("templatePickerDetail")->currentWidget()->objectName(),
              "templatePickerVorschau");
    // The badge joins the application name and the file extension, with the dot added in front of
    // "qvcad".
    EXPECT_EQ(sheet.findChild<QLabel*>("vorlageAbzeichen")->text(), "KelvoCAD · .qvcad");

    auto* wahl = sheet.findChild<QComboBox*>("brandkitWahl");
    ASSERT_NE(wahl, nullptr);
    QStringList eintraege;
    for (int i = 0; i < wahl->count(); ++i)
        eintraege << wahl->itemText(i);
    EXPECT_EQ(eintraege,
              (QStringList{QString::fromStdString(BrandkitChoice::none().name), "Kit A", "Kit F"}));
    // The kits were given as A, none, F but are listed as none, A, F, so index 2 is Kit F.
    wahl->setCurrentIndex(2);
    QTest::keyClicks(sheet.findChild<QLineEdit*>("variable.kunde"), "Muster AG");

    const TemplateContext kontext = sheet.makeContext();
    // A variable left blank stays in the map with an empty value instead of being left out.
    EXPECT_EQ(kontext.values, (std::map<std::string, std::string>{{"kunde", "Muster AG"}, {"projekt", ""}}));
    EXPECT_EQ(kontext.brand.at("accent"), "#405060");
    EXPECT_EQ(kontext.brand.at("dark"), "#708090");
    EXPECT_EQ(kontext.brand.at("primary"), "#102030");
    // Three colours from the kit plus the derived accent and dark make five; the context carries
    // the completed brand, not the raw one.
    EXPECT_EQ(kontext.brand.size(), 5u);
    EXPECT_EQ(kontext.locale.identifier.empty(), false);

    // The same tile again: kit and values start over.
    klicke(sheet, "print", "t");
    warte();
    EXPECT_EQ(sheet.selectedBrandkit(), BrandkitChoice::none());
    EXPECT_EQ(sheet.variableValues(), (std::map<std::string, std::string>{{"kunde", ""}, {"projekt", ""}}));
    // Looked up again instead of using wahl, so the check holds whether the sheet keeps its
    // widgets on a new selection or builds new ones.
    EXPECT_EQ(sheet.findChild<QComboBox*>("brandkitWahl")->currentIndex(), 0);
    EXPECT_TRUE(sheet.findChild<QLineEdit*>("variable.kunde")->text().isEmpty());
}

// Fixes the order of a successful creation: the file is written, the recent ids are stored, the
// callback runs, and afterwards the sheet is closed.
TEST_F(TemplatePickerSheetTest, CreatingStoresTheRecentIDsThenHandsOverAndCloses) {
    ablage_.setString(Sheet::recentKey, "a\nb\nc\nd\ne\nf");
    std::vector<std::pair<std::string, fs::path>> erzeugt;
    std::optional<std::string> schonGespeichert;
    Sheet sheet(
        {vorlage("g"), vorlage("a")}, {}, nullptr,
        [&](const Template& t, const fs::path& p) {
            erzeugt.emplace_back(t.id, p);
            // Reads the store from inside the callback. A check after the click could not show
            // whether storing came before or after the hand-over.
            schonGespeichert = gespeichert();
        },
        nullptr, ablage_);
    sheet.show();
    warte();
    klicke(sheet, "print", "g");
    QTest::keyClick(&sheet, Qt::Key_Return); // Create is the default button
    ASSERT_EQ(erzeugt.size(), 1u);
    EXPECT_EQ(erzeugt[0].first, "g");
    EXPECT_TRUE(fs::is_regular_file(erzeugt[0].second));
    // Six ids were stored and g is new, so g goes first and f drops out at the limit of six.
    EXPECT_EQ(schonGespeichert, "g\na\nb\nc\nd\ne");
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_FALSE(sheet.isCreating());
}

// What accessibility reads of the sheet, with everything below it.
void sammle(QAccessibleInterface* zugang, std::vector<QAccessibleInterface*>& alle) {
    alle.push_back(zugang);
    for (int i = 0; i < zugang->childCount(); ++i)
        if (QAccessibleInterface* kind = zugang->child(i)) sammle(kind, alle);
}

// The glyphs of group headings, badge and empty state and the preview picture are hidden from
// accessibility; the texts beside them stay.
TEST_F(TemplatePickerSheetTest, GlyphsAndThePreviewPictureAreHidden) {
    Sheet sheet({vorlage("a")}, {}, nullptr, nullptr, nullptr, ablage_);
    sheet.show();
    warte();
    // Checks one state of the sheet; wann names that state in the failure text. It runs for the
    // empty state and again for the preview, because each shows different widgets.
    const auto pruefe = [&](const char* wann) {
        std::vector<QAccessibleInterface*> alle;
        sammle(QAccessible::queryAccessibleInterface(&sheet), alle);
        int texte = 0;
        for (QAccessibleInterface* z : alle) {
            auto* w = qobject_cast<QWidget*>(z->object());
            // Accessible objects that are not widgets of their own, such as items inside a view,
            // are passed over.
            if (!w) continue;
            EXPECT_EQ(dynamic_cast<TemplatePreviewImage*>(w), nullptr) << wann;
            // A glyph: a square of fixed size, no children, no name of its own.
            const bool glyph = w->metaObject() == &QWidget::staticMetaObject && w->children().isEmpty() &&
                               w->minimumSize() == w->maximumSize() && w->width() == w->height() &&
                               z->text(QAccessible::Name).isEmpty();
            EXPECT_FALSE(glyph) << wann << " " << w->width();
            if (qobject_cast<QLabel*>(w)) ++texte;
        }
        // Without this count the checks above would also pass if the whole sheet were hidden from
        // accessibility.
        EXPECT_GT(texte, 0) << wann;
    };
    pruefe("empty state");
    klicke(sheet, "print", "a");
    warte();
    // The picture must exist as a widget; otherwise its absence from the accessibility tree would
    // prove nothing.
    ASSERT_NE(sheet.findChild<QWidget*>("vorschauBild"), nullptr);
    pruefe("preview");
}

// A creation that throws must leave the sheet open with its input, the store as it was and the
// callback not called. The user can then try again or leave by Cancel.
TEST_F(TemplatePickerSheetTest, AFailedCreationKeepsEverything) {
    ablage_.setString(Sheet::recentKey, "a");
    Template kaputt = vorlage("k");
    kaputt.name = "Kaputter Plan";
    kaputt.variables = {"kunde"};
    int versuche = 0;
    kaputt.create = [&](const fs::path&) {
        ++versuche;
        throw std::runtime_error("Festplatte voll");
    };
    bool erzeugt = false;
    Sheet sheet(
        {kaputt}, {}, nullptr, [&](const Template&, const fs::path&) { erzeugt = true; }, nullptr, ablage_);
    QString titel;
    QString text;
    std::function<void()> schliessen;
    // Replaces the error dialog with a recorder that keeps the closing function. The message thus
    // stays open until the test calls schliessen, and the state before and after can be checked.
    sheet.setFehlermeldung([&](QWidget*, const QString& t, const QString& m, std::function<void()> zu) {
        titel = t;
        text = m;
        schliessen = std::move(zu);
    });
    sheet.show();
    warte();
    klicke(sheet, "print", "k");
    QTest::keyClicks(sheet.findChild<QLineEdit*>("variable.kunde"), "Muster");
    QTest::mouseClick(sheet.findChild<QAbstractButton*>("templatePickerErstellen"), Qt::LeftButton);
    EXPECT_EQ(versuche, 1);
    EXPECT_EQ(titel.toStdString(), L10n::string("template.picker.error.title"));
    EXPECT_EQ(text.toStdString(),
              L10n::string("template.picker.error.message", std::string("Kaputter Plan")));
    // The message names the template but does not pass on the text of the exception.
    EXPECT_FALSE(text.contains("Festplatte"));
    EXPECT_EQ(sheet.creationErrorMessage(), text.toStdString());
    ASSERT_TRUE(schliessen);
    schliessen();
    EXPECT_EQ(sheet.creationErrorMessage(), std::nullopt);
    EXPECT_FALSE(erzeugt);
    // The id k was not added, so only a successful creation changes the recent ids.
    EXPECT_EQ(gespeichert(), "a");
    EXPECT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.variableValues().at("kunde"), "Muster");
    QTest::mouseClick(sheet.findChild<QAbstractButton*>("templatePickerErstellen"), Qt::LeftButton);
    // The second attempt shows that a failure does not leave the sheet blocked in its creating
    // state.
    EXPECT_EQ(versuche, 2);

    // Cancel and Close: nothing handed over, nothing stored.
    sheet.setFehlermeldung([](QWidget*, const QString&, const QString&, std::function<void()> zu) { zu(); });
    QTest::mouseClick(sheet.findChild<QAbstractButton*>("templatePickerAbbrechen"), Qt::LeftButton);
    EXPECT_EQ(sheet.result(), QDialog::Rejected);
    EXPECT_FALSE(sheet.isVisible());
    // A new sheet, because the first was already closed by Cancel; this one covers the Close
    // button.
    Sheet zweites(
        {vorlage("a")}, {}, nullptr, [&](const Template&, const fs::path&) { erzeugt = true; }, nullptr,
        ablage_);
    zweites.show();
    warte();
    QTest::mouseClick(zweites.findChild<QAbstractButton*>("templatePickerSchliessen"), Qt::LeftButton);
    EXPECT_FALSE(zweites.isVisible());
    EXPECT_FALSE(erzeugt);
    EXPECT_EQ(gespeichert(), "a");
}

// Six templates in two categories, one selected and one recent, in both themes, for review.
TEST_F(TemplatePickerSheetTest, WritesThePickerPictures) {
    ablage_.setString(Sheet::recentKey, "b2");
    const QDir ordner(QStringLiteral(KELVO_BINARY_DIR "/pictures/start"));
    ASSERT_TRUE(QDir().mkpath(ordner.path()));
    std::vector<Template> sechs;
    const TemplateBackgroundStyle stile[] = {
        TemplateBackgroundStyle::waves,    TemplateBackgroundStyle::grid,  TemplateBackgroundStyle::dots,
        TemplateBackgroundStyle::gradient, TemplateBackgroundStyle::blobs, TemplateBackgroundStyle::waves};
    for (int i = 0; i < 6; ++i) {
        Template t = vorlage((i < 3 ? "b" : "p") + std::to_string(i),
                             i < 3 ? TemplateCategory::business : TemplateCategory::print);
        // For i from 0 to 2 the names are "Office floor 1" to "Office floor 3"; for 3 to 5 they
        // are "Print sheet A2" to "Print sheet A4".
        t.name = i < 3 ? "Office floor " + std::to_string(i + 1) : "Print sheet A" + std::to_string(i - 1);
        t.description = "A plan with a title block and a 1:100 grid";
        t.backgroundStyle = stile[i];
        sechs.push_back(t);
    }
    // Index 3 is p3, the template clicked below, so the pictures also show variable fields. One
    // name contains a dot.
    sechs[3].variables = {"client", "project.2"};
    // Answers at once with a drawn picture, so nothing has to be waited for. The outline starts at
    // x = 30, which leaves a white margin for the pixel check at x = 10 below.
    const auto vorschau = [](const Template&, TemplatePreviewImage::Antwort antwort) {
        QImage bild(320, 180, QImage::Format_ARGB32);
        bild.fill(Qt::white);
        QPainter p(&bild);
        p.setPen(QPen(Qt::black, 4));
        p.drawRect(30, 20, 260, 140);
        p.drawLine(160, 20, 160, 110);
        antwort(bild);
    };
    for (const auto* theme : {&DesignTokens::Themes::light(), &DesignTokens::Themes::dark()}) {
        Sheet sheet(sechs, {kit("A")}, vorschau, nullptr, nullptr, ablage_);
        setKelvoTheme(&sheet, *theme);
        sheet.resize(900, 600);
        sheet.show();
        warte();
        klicke(sheet, "print", "p3");
        warte();
        const QImage bild = sheet.grab().toImage();
        // A grabbed image is measured in device pixels. Only when it has exactly the size of the
        // sheet do widget coordinates match the pixel coordinates used below.
        ASSERT_EQ(bild.size(), QSize(900, 600));
        const QString datei = ordner.filePath(
            QStringLiteral("template-picker-%1.png").arg(QString::fromStdString(theme->name)));
        ASSERT_TRUE(bild.save(datei)) << datei.toStdString();
        EXPECT_EQ(kachelIDs(sheet, "kelvo.recent"), std::vector<std::string>{"b2"});
        EXPECT_EQ(kachelIDs(sheet, "business").size(), 3u);
        EXPECT_EQ(kachelIDs(sheet, "print").size(), 3u);
        // Header on the secondary background, the list on the primary one, the preview picture white.
        EXPECT_EQ(bild.pixelColor(890, 5), qColor(theme->backgroundSecondary)) << theme->name;
        const QWidget* liste = sheet.findChild<QWidget*>("templatePickerGruppen");
        EXPECT_EQ(bild.pixelColor(liste->mapTo(&sheet, QPoint(3, 3))), qColor(theme->backgroundPrimary));
        EXPECT_EQ(sheet.findChild<QWidget*>("templatePickerListe")->width(), 260);
        // The title is drawn in the theme's primary text colour (no style sheet in the way).
        const QWidget* titel = sheet.findChild<QWidget*>("templatePickerTitel");
        // Starts at the largest possible lightness difference and keeps the smallest one found in
        // the title's rectangle. Anti-aliased letters may hold no pixel of the exact text colour,
        // so a near match is enough: text lightness 20 and a pixel of 32 give 12, which is below
        // the limit.
        int naechste = 255;
        const QRect titelRahmen(titel->mapTo(&sheet, QPoint(0, 0)), titel->size());
        for (int y = titelRahmen.top(); y < titelRahmen.bottom(); ++y)
            for (int x = titelRahmen.left(); x < titelRahmen.right(); ++x)
                naechste = std::min(naechste, std::abs(bild.pixelColor(x, y).lightness() -
                                                       qColor(theme->textPrimary).lightness()));
        EXPECT_LT(naechste, 20) << theme->name;
        const QWidget* bildFeld = sheet.findChild<QWidget*>("vorschauBild");
        EXPECT_EQ(bild.pixelColor(bildFeld->mapTo(&sheet, QPoint(10, 90))), QColor(Qt::white));
    }
}

// The picture is at most 320 x 180: at the smallest sheet a template with many variables leaves it
// less height, and it gives way instead of lying over the name below it.
TEST_F(TemplatePickerSheetTest, ThePreviewPictureGivesWayToManyVariables) {
    Template viele = vorlage("a");
    viele.variables = {"text1", "text2", "text3", "text4", "text5", "text6"};
    // voll marks the case with room for the full 320 x 180. The crowded case checks only the upper
    // limits and that the picture ends above the name, since its exact height depends on the
    // layout.
    const struct {
        Template vorlage;
        QSize sheet;
        bool voll;
    } faelle[] = {{vorlage("a"), {900, 600}, true}, {viele, {780, 520}, false}};
    for (const auto& fall : faelle) {
        Sheet sheet({fall.vorlage}, {kit("k")}, nullptr, nullptr, nullptr, ablage_);
        sheet.resize(fall.sheet);
        sheet.show();
        warte();
        klicke(sheet, "print", "a");
        warte();
        // A sheet whose minimum size is larger than requested would grow, and the crowded case
        // would then no longer be tested at the small size.
        ASSERT_EQ(sheet.size(), fall.sheet);
        const QWidget* bild = sheet.findChild<QWidget*>("vorschauBild");
        const QWidget* name = sheet.findChild<QWidget*>("vorschauName");
        ASSERT_NE(bild, nullptr);
        ASSERT_NE(name, nullptr);
        const QRect bildRahmen(bild->mapTo(&sheet, QPoint(0, 0)), bild->size());
        EXPECT_LE(bildRahmen.width(), 320);
        EXPECT_LE(bildRahmen.height(), 180);
        if (fall.voll) {
            EXPECT_EQ(bildRahmen.size(), QSize(320, 180));
        }
        EXPECT_LE(bildRahmen.bottom(), name->mapTo(&sheet, QPoint(0, 0)).y()) << fall.sheet.height();
    }
}

// The Create title and the recent group's clock take the system's accent, not the theme's (which an
// app identity replaces).
TEST_F(TemplatePickerSheetTest, TheSystemAccentTintsTheCreateTitleAndTheRecentGlyph) {
    ablage_.setString(Sheet::recentKey, "a");
    Sheet sheet({vorlage("a")}, {}, nullptr, nullptr, nullptr, ablage_);
    // The theme accent is set to pure red, which is easy to tell from the blue expected for the
    // system accent.
    setKelvoTheme(&sheet, DesignTokens::Themes::light().withAccent({1, 0, 0, 1}));
    sheet.show();
    warte();
    klicke(sheet, "kelvo.recent", "a");
    warte();
    // Counts pixels that are clearly blue or clearly red. For example 10, 120, 240 counts as
    // system and 250, 10, 10 as theme, while a pale edge pixel such as 130, 185, 245 counts as
    // neither.
    const auto farben = [](QWidget* w) {
        const QImage bild = w->grab().toImage();
        int system = 0;
        int thema = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                if (c.blue() > 200 && c.red() < 60 && c.green() > 80 && c.green() < 160) ++system;
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++thema;
            }
        return std::pair{system, thema};
    };
    const auto [knopfSystem, knopfThema] = farben(sheet.findChild<QWidget*>("templatePickerErstellen"));
    EXPECT_GT(knopfSystem, 0);
    EXPECT_EQ(knopfThema, 0);
    auto* abschnitt = sheet.findChild<QWidget*>("gruppe.kelvo.recent");
    ASSERT_NE(abschnitt, nullptr);
    QWidget* uhr = nullptr;
    // The clock is recognised by its 20 x 20 size and by having no children. If several widgets
    // matched, the last one would be used.
    for (QWidget* w : abschnitt->findChildren<QWidget*>())
        if (w->size() == QSize(20, 20) && w->children().isEmpty()) uhr = w;
    ASSERT_NE(uhr, nullptr);
    const auto [uhrSystem, uhrThema] = farben(uhr);
    EXPECT_GT(uhrSystem, 0);
    EXPECT_EQ(uhrThema, 0);
}

} // namespace template_picker_sheet_tests
