// Panel sections: seeded from and written to the panel layout store, hidden by it, following its
// later changes; the action row, the search field and the content built from the search text.
#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/PanelLayoutStore.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/KelvoDockGriff.hpp"
#include "KelvoUI/qt/panels/KelvoSektionsKopf.hpp"
#include "KelvoUI/qt/panels/KelvoSuchZeile.hpp"
#include "KelvoUI/qt/panels/KelvoThemenGlyph.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"
#include "KelvoUI/qt/panels/PanelSection.hpp"
#include "KelvoUI/qt/panels/SidebarSection.hpp"
#include "KelvoUI/qt/tests/EckenMessung.hpp"
#include "KelvoUI/qt/tests/panels/PanelsTestSupport.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

using namespace kelvo::ui;

// A sidebar section takes all five of its values; a store of its own is the tests' form, never a null
// that stands for the shared one.
static_assert(!std::is_constructible_v<SidebarSection, const QString&, const std::optional<std::string>&,
                                       bool, bool, SidebarSection::Inhalt, PanelLayoutStore*, QWidget*>);

namespace {

// Fixture for the section tests. All sections made within one test share one window, one column,
// one store and the two recording vectors, so a second call of section() adds to what the first
// one left behind.
class PanelSectionTest : public test::DefaultsTest {
protected:
    void SetUp() override {
        DefaultsTest::SetUp();
        // The store works on the defaults object the base class makes, so the base SetUp has to
        // run first; before it defaults() would dereference a null pointer.
        store_ = std::make_unique<PanelLayoutStore>(defaults(), "KelvoCAD");
        fenster_ = std::make_unique<QWidget>();
        spalte_ = new QVBoxLayout(fenster_.get());
        // Top alignment leaves a section at its own height. Without it the column could stretch
        // the section over the 400 px window and the height checks would measure the stretch.
        spalte_->setAlignment(Qt::AlignTop);
        fenster_->resize(280, 400);
    }
    void TearDown() override {
        // The window goes first because it owns the sections, which were given a raw pointer to
        // the store. The store in turn sits on the defaults that the base TearDown deletes last.
        fenster_.reset();
        store_.reset();
        DefaultsTest::TearDown();
    }

    // The defaults describe an expanded section with a panel id and nothing optional. Tests name
    // just the fields they change; designated initialisers must keep the order of declaration
    // here.
    struct Optionen {
        std::optional<std::string> panelID = "ebenen";
        bool anfangs = true;
        bool suche = false;
        bool aktionen = false;
        std::optional<QString> dragID{};
    };
    // Builds a section from the options, puts it into the shared column and shows it. The window
    // owns it, so the returned reference holds until TearDown.
    PanelSection& section(const Optionen& o) {
        // Makes an action that records its name, or an empty one when actions are off. It reads
        // o_aktionen_ at the moment it is called, not when the lambda is created.
        auto aktion = [this](const char* name) {
            return o_aktionen_ ? PanelSection::Aktion([this, name] { aufrufe_.push_back(name); })
                               : PanelSection::Aktion();
        };
        // Must stand before the constructor call, whose arguments call aktion() five times and
        // would otherwise see the value of the previous section.
        o_aktionen_ = o.aktionen;
        auto* s = new PanelSection(
            "Ebenen", o.panelID, o.anfangs, o.suche, aktion("add"), aktion("edit"), aktion("duplicate"),
            aktion("delete"), aktion("detach"), o.dragID,
            [this](const QString& text) {
                // One entry per build, so gesucht_ gives both the texts that arrived and the
                // number of times the content was built.
                gesucht_.push_back(text);
                return new QLabel("Treffer für " + text);
            },
            store_.get());
        spalte_->addWidget(s);
        fenster_->show();
        // Lets the pending layout and show events run, so that callers can read positions and
        // visibility straight away.
        QApplication::processEvents();
        return *s;
    }

    std::unique_ptr<PanelLayoutStore> store_;
    std::unique_ptr<QWidget> fenster_;
    QVBoxLayout* spalte_ = nullptr;
    std::vector<std::string> aufrufe_;
    std::vector<QString> gesucht_;
    bool o_aktionen_ = false;
};

} // namespace

TEST_F(PanelSectionTest, StoredExpansionBeatsTheStartingValue) {
    // The stored false stands against the starting value true of the default options, so a
    // collapsed section can only come from the store.
    store_->setzeAufgeklappt("ebenen", false, PanelLayoutEntry{true, true, 0});
    EXPECT_FALSE(section({}).isExpanded());
    // Has to be checked before the sections below are made: the last one starts expanded, builds
    // its content and fills the shared gesucht_.
    EXPECT_TRUE(gesucht_.empty()) << "collapsed: the content is never built";
    // Nothing is stored under this id, so the starting value decides; the next case has no id at
    // all and falls back in the same way.
    EXPECT_FALSE(section({.panelID = "neu", .anfangs = false}).isExpanded());
    EXPECT_TRUE(section({.panelID = std::nullopt}).isExpanded());
}

TEST_F(PanelSectionTest, HiddenEntryDrawsNothingAndComesBackWhenShown) {
    store_->setzeSichtbar("ebenen", false);
    auto& s = section({.aktionen = true});
    EXPECT_FALSE(s.wirdGezeigt());
    EXPECT_EQ(s.height(), 0);
    EXPECT_FALSE(s.kopf()->isVisible());
    // The section already exists and is not rebuilt. It has to react to the store's change by
    // itself, and the event loop run afterwards gives the column time to lay it out again.
    store_->setzeSichtbar("ebenen", true);
    QApplication::processEvents();
    EXPECT_TRUE(s.kopf()->isVisible());
    EXPECT_GT(s.height(), 20);
}

TEST_F(PanelSectionTest, ActionButtonsComeInFixedOrderAndOnlyRunTheirAction) {
    auto& s = section({.aktionen = true});
    std::vector<std::string> namen;
    for (auto* k : s.aktionsKnoepfe())
        namen.push_back(k->accessibleName().toStdString());
    EXPECT_EQ(namen, (std::vector<std::string>{"Add", "Edit", "Duplicate", "Delete", "Detach Panel"}));
    // Starts at -1 so that a first button at x = 0 still counts as further right.
    int links = -1;
    for (auto* k : s.aktionsKnoepfe()) {
        EXPECT_TRUE(k->isVisible());
        // Positions are mapped into the section, since a button's own x is relative to its direct
        // parent. Strictly rising values prove the left-to-right order.
        EXPECT_GT(k->mapTo(&s, QPoint()).x(), links);
        links = k->mapTo(&s, QPoint()).x();
        QTest::mouseClick(k, Qt::LeftButton);
    }
    // The row ends left of the chevron.
    EXPECT_LE(links + 18, s.kopf()->width() - 18);
    EXPECT_EQ(aufrufe_, (std::vector<std::string>{"add", "edit", "duplicate", "delete", "detach"}));
    // None of the clicks may reach the header beneath. Five is an odd number, so if each of them
    // also toggled the section it would now be collapsed.
    EXPECT_TRUE(s.isExpanded());
    // Collapsed: no action buttons.
    QTest::mouseClick(s.kopf(), Qt::LeftButton, {}, QPoint(20, 8));
    EXPECT_FALSE(s.isExpanded());
    for (auto* k : s.aktionsKnoepfe())
        EXPECT_FALSE(k->isVisible());
    // A fresh id keeps this section apart from the state of the first one, which shares the store
    // and was just collapsed.
    auto& ohne = section({.panelID = "b"});
    EXPECT_TRUE(ohne.aktionsKnoepfe().empty());
}

TEST_F(PanelSectionTest, SearchTextReachesTheContentAndSurvivesCollapsing) {
    auto& s = section({.suche = true});
    ASSERT_NE(s.suchFeld(), nullptr);
    EXPECT_EQ(s.suchFeld()->placeholderText(), "Search");
    // One element for accessibility, labelled like the field.
    EXPECT_EQ(s.suchZeile()->accessibleName(), "Search");
    EXPECT_EQ(s.suchFeld()->accessibleName(), "Search");
    QAccessibleInterface* zeile = QAccessible::queryAccessibleInterface(s.suchZeile());
    // Fatal on a mismatch, because the next line takes child 0 without a check.
    ASSERT_EQ(zeile->childCount(), 1) << "the glyph is no element of its own";
    EXPECT_EQ(zeile->child(0)->object(), s.suchFeld());
    QTest::keyClicks(s.suchFeld(), "Wa");
    // The empty string comes from the first build, when the section was made expanded. After that
    // each typed letter builds the content anew.
    EXPECT_EQ(gesucht_, (std::vector<QString>{"", "W", "Wa"}));
    s.umschalten();
    EXPECT_FALSE(s.suchZeile()->isVisible());
    s.umschalten();
    EXPECT_EQ(gesucht_.back(), "Wa");
    // Collapsing builds nothing and expanding builds once with the kept text: "", "W", "Wa" and
    // again "Wa" make four.
    EXPECT_EQ(gesucht_.size(), 4u);
    EXPECT_EQ(qobject_cast<QLabel*>(s.aktuellerInhalt())->text(), "Treffer für Wa");
    EXPECT_TRUE(s.aktuellerInhalt()->isVisible());
}

TEST_F(PanelSectionTest, ToggleWritesTheStoreAndTwinsFollowIt) {
    KELVO_JQ_NOETIG();
    auto& a = section({});
    // Same panel id as the first section, hence the same store entry; that shared entry is the
    // only link between the two.
    auto& b = section({});
    a.umschalten();
    // The layout lies in the defaults file as base64-encoded JSON under "$data", so the filter
    // decodes it before picking the entry. The toggle changed isExpanded and left the entry
    // visible with order 0.
    EXPECT_EQ(jq(".\"kelvo.panels.KelvoCAD\".\"$data\" | @base64d | fromjson | .ebenen"),
              "{\"isExpanded\":false,\"isVisible\":true,\"order\":0}");
    EXPECT_FALSE(b.isExpanded());
    // A workspace switch elsewhere.
    store_->setzeAufgeklappt("ebenen", true, PanelLayoutEntry{true, true, 0});
    EXPECT_TRUE(a.isExpanded());
    EXPECT_TRUE(b.isExpanded());
}

TEST_F(PanelSectionTest, WithoutPanelIdNothingIsStoredOrFollowed) {
    KELVO_JQ_NOETIG();
    auto& s = section({.panelID = std::nullopt});
    s.umschalten();
    // The defaults root does not exist before the test, so a missing file proves that the toggle
    // wrote nothing at all.
    EXPECT_EQ(jq("."), "(no file)");
    // The section is collapsed by now, so storing true for the id would show at once if it
    // followed the store.
    store_->setzeAufgeklappt("ebenen", true, PanelLayoutEntry{true, true, 0});
    EXPECT_FALSE(s.isExpanded());
}

TEST_F(PanelSectionTest, GripOnlyWithADragIdAndThenRoomIsKeptForIt) {
    auto& mit = section({.dragID = QString("ebenen")});
    ASSERT_NE(mit.griff(), nullptr);
    EXPECT_EQ(mit.griff()->ziehText(), "ebenen");
    EXPECT_EQ(mit.griff()->accessibleName(), "Drag to move the panel");
    EXPECT_EQ(mit.griff()->size(), QSize(14, 18));
    EXPECT_EQ(mit.griff()->cursor().shape(), Qt::ArrowCursor) << "no cursor of its own";
    auto& ohne = section({});
    EXPECT_EQ(ohne.griff(), nullptr);
    // Gives the x of the title within the header. With a grip the layout's item 0 is the grip and
    // the title moves to index 1.
    const auto titelX = [](PanelSection& s) {
        return s.kopf()->layout()->itemAt(s.griff() ? 1 : 0)->geometry().x();
    };
    EXPECT_EQ(titelX(ohne), 0);
    // The 14 px grip plus a gap of 4 put the title at 18.
    EXPECT_EQ(titelX(mit), 14 + 4);
}

TEST_F(PanelSectionTest, SidebarSectionSeedsFromTheStoreButIsNeverHiddenOrFollowing) {
    KELVO_JQ_NOETIG();
    store_->setzeAufgeklappt("ebenen", false, PanelLayoutEntry{true, true, 0});
    store_->setzeSichtbar("ebenen", false);
    // Counts the builds, to tell a body that is kept and hidden from one that is made again.
    int gebaut = 0;
    SidebarSection s(
        "Ebenen", "ebenen", true, true,
        [&] {
            ++gebaut;
            return new QLabel("Zeile");
        },
        *store_);
    EXPECT_FALSE(s.isExpanded());
    // Collapsed: the body is not even built.
    EXPECT_EQ(gebaut, 0);
    EXPECT_EQ(s.content(), nullptr);
    // The store is read when the section is made and not followed later: it now says expanded
    // while the section stays collapsed.
    store_->setzeAufgeklappt("ebenen", true, PanelLayoutEntry{true, true, 0});
    EXPECT_FALSE(s.isExpanded());
    s.umschalten();
    EXPECT_TRUE(s.isExpanded());
    ASSERT_NE(s.content(), nullptr);
    EXPECT_FALSE(s.content()->isHidden());
    s.umschalten();
    // Collapsing hides the body instead of deleting it, so the content pointer stays set.
    EXPECT_TRUE(s.content()->isHidden());
    s.umschalten();
    // Three toggles, two of them opening the section, but one build: the body is reused, unlike
    // the content of a PanelSection, which is built again on each expansion.
    EXPECT_EQ(gebaut, 1);
    EXPECT_EQ(jq(".\"kelvo.panels.KelvoCAD\".\"$data\" | @base64d | fromjson | .ebenen.isExpanded"), "true");
    // A plain heading: content always shown, no button.
    SidebarSection fest(
        "Zuletzt", "fest", false, false, [] { return new QLabel("Zeile"); }, *store_);
    // Without a header nothing could open the section, so its content has to be there from the
    // start although both flags are false.
    EXPECT_EQ(fest.kopf(), nullptr);
    ASSERT_NE(fest.content(), nullptr);
    EXPECT_FALSE(fest.content()->isHidden());
}

TEST_F(PanelSectionTest, SidebarHeadersAreHeadingsAndTheCollapsibleOneKeepsItsPressAndValue) {
    // Resolves the expected text through the same table as the widgets, so the checks hold
    // whatever the wording of the entry.
    const auto text = [](const char* key) { return QString::fromStdString(L10n::resolve(key)); };
    SidebarSection fest(
        "Zuletzt", std::nullopt, false, false, [] { return new QLabel("Zeile"); }, *store_);
    // Searches direct children only, so a text nested deeper inside another widget cannot be
    // mistaken for the heading.
    auto* ueberschrift = fest.findChild<KelvoThemenText*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(ueberschrift, nullptr);
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(ueberschrift);
    EXPECT_EQ(zugang->role(), QAccessible::Heading);
    EXPECT_EQ(zugang->text(QAccessible::Name), "Zuletzt");

    SidebarSection klappbar(
        "Ebenen", std::nullopt, true, true, [] { return new QLabel("Zeile"); }, *store_);
    zugang = QAccessible::queryAccessibleInterface(klappbar.kopf());
    EXPECT_EQ(zugang->role(), QAccessible::Heading);
    EXPECT_EQ(zugang->text(QAccessible::Name), "Ebenen");
    EXPECT_EQ(zugang->text(QAccessible::Value), text("shell.section.expanded"));
    ASSERT_NE(zugang->actionInterface(), nullptr);
    ASSERT_TRUE(zugang->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Presses through the accessibility interface, the way a screen reader does, without a mouse
    // event. The role is Heading rather than Button, so the action has to be offered explicitly.
    zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(klappbar.isExpanded());
    EXPECT_EQ(zugang->text(QAccessible::Value), text("shell.section.collapsed"));
    // The chevron is hidden from accessibility.
    auto* chevron = const_cast<KelvoThemenGlyph*>(klappbar.kopf()->chevron());
    // An index of -1 means that the header does not list the chevron as a child. The const_cast is
    // needed because the query takes a non-const object.
    EXPECT_EQ(zugang->indexOfChild(QAccessible::queryAccessibleInterface(chevron)), -1);
    EXPECT_EQ(zugang->childCount(), 1);
}

TEST_F(PanelSectionTest, InspectorAndPanelHeadersAreHeadingsThatKeepTheirPressAndValue) {
    const auto text = [](const char* key) { return QString::fromStdString(L10n::resolve(key)); };
    InspectorSection inspektor("Maße", true, "wand", {}, new QLabel("Inhalt"));
    PanelSection& panel = section({});
    // The two section types are tested through what they share: the header, and a function that
    // asks for the open state.
    struct Fall {
        const char* name;
        KelvoSektionsKopf* kopf;
        std::function<bool()> offen;
    };
    // The lambdas hold references to locals declared before the loop, which outlive it.
    for (const Fall& f : {Fall{"Maße", inspektor.kopf(), [&] { return inspektor.isExpanded(); }},
                          Fall{"Ebenen", panel.kopf(), [&] { return panel.isExpanded(); }}}) {
        QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(f.kopf);
        EXPECT_EQ(zugang->role(), QAccessible::Heading) << f.name;
        EXPECT_EQ(zugang->text(QAccessible::Name), f.name);
        EXPECT_EQ(zugang->text(QAccessible::Value), text("shell.section.expanded"));
        ASSERT_NE(zugang->actionInterface(), nullptr);
        zugang->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_FALSE(f.offen()) << f.name;
        EXPECT_EQ(zugang->text(QAccessible::Value), text("shell.section.collapsed"));
    }
}

TEST(KelvoSuchZeileTest, GroundHasContinuousCorners) {
    const auto& theme = DesignTokens::Themes::dark();
    KelvoSuchZeile zeile;
    setKelvoTheme(&zeile, theme);
    zeile.resize(200, 30);
    const QImage b = test::vergroessert(&zeile, 4, Qt::white);
    // The row's own ground, away from the corners (the glyph and the field are children).
    const QColor flaeche = b.pixelColor(b.width() / 2, b.height() / 2);
    // The ground must differ from the white backdrop, or the corner check would have nothing to
    // tell apart.
    EXPECT_NE(flaeche, QColor(Qt::white));
    // Pixel coordinates start at 0, so the far corners lie at width - 1 and height - 1.
    for (const QPoint ecke : {QPoint(0, 0), QPoint(b.width() - 1, 0), QPoint(0, b.height() - 1),
                              QPoint(b.width() - 1, b.height() - 1)})
        EXPECT_TRUE(test::eckeIstStetig(b, ecke, 24, Qt::white, flaeche))
            << ecke.x() << "," << ecke.y() << ": " << test::eckFehlflaeche(b, ecke, 24, Qt::white, flaeche);
}
