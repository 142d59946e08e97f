// The text panels offscreen: declared sections with feature filtering and pairing, the panel body
// with remembered section states, menus and symbol toggles, the alignment bar and its pictograms,
// tab stop rows, the character and paragraph panels; pictures of both panels in both themes are
// written to <build>/pictures/text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <filesystem>
#include <memory>
#include <type_traits>
#include <unistd.h>
#include <unordered_set>

#include "KelvoPlatform/PlatformFolders.hpp"
#include "KelvoPlatform/UserDefaults.hpp"
#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/controls/KelvoCompactField.hpp"
#include "KelvoUI/qt/controls/KelvoFieldPair.hpp"
#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/panels/InspectorSectionZustand.hpp"
#include "KelvoUI/qt/tests/ThemenBild.hpp"
#include "KelvoUI/qt/text/KelvoAusrichtungsLeiste.hpp"
#include "KelvoUI/qt/text/KelvoCharacterPanel.hpp"
#include "KelvoUI/qt/text/KelvoPanelMenue.hpp"
#include "KelvoUI/qt/text/KelvoPanelRumpf.hpp"
#include "KelvoUI/qt/text/KelvoParagraphPanel.hpp"
#include "KelvoUI/qt/text/KelvoSymbolSchalter.hpp"
#include "KelvoUI/qt/text/KelvoTabstoppZeile.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/suite/AppIdentity.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

namespace kelvo_text_panel_tests {

using namespace kelvo::ui;
namespace Themes = DesignTokens::Themes;
using ZM = KelvoZeichenMerkmal;

// A text face says whether it is set in small capitals.
template <typename S> constexpr bool textOhneKlein = requires(const QString& t) {
    S::textInhalt(t);
};
static_assert(!textOhneKlein<KelvoSymbolSchalter>);
using AM = KelvoAbsatzMerkmal;

namespace {

class TextPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        sprache_ = L10n::overrideLanguage();
        L10n::setOverrideLanguage(AppLanguage::en);
        kelvo::platform::PlatformFolders::setOverrideRoot(wurzel_);
        store_ = std::make_unique<kelvo::platform::UserDefaults>("com.kelvocreate.test-textpanel");
        InspectorSectionZustand::setDefaults(*store_);
        InspectorSectionZustand::setSpeichernAktiv(true);
        ASSERT_TRUE(ordner_.mkpath(ordner_.path()));
    }
    void TearDown() override {
        InspectorSectionZustand::setDefaults(kelvo::platform::UserDefaults::standard());
        store_.reset();
        kelvo::platform::PlatformFolders::setOverrideRoot(std::nullopt);
        L10n::setOverrideLanguage(sprache_);
    }

    QImage grabbe(QWidget& w, const QString& name, const DesignTokens::Theme& theme) {
        return test::themenBild(w, ordner_, name, theme);
    }

    AppLanguage sprache_{};
    kelvo::testwerkzeuge::TempOrdner temp_{"kelvo-textpanel"};
    std::filesystem::path wurzel_ = temp_ / "wurzel";
    std::unique_ptr<kelvo::platform::UserDefaults> store_;
    QDir ordner_{QStringLiteral(KELVO_BINARY_DIR "/pictures/text")};
};

// Options, fields and sections are made from all their values; none has a default.
static_assert(!std::is_default_constructible_v<KelvoPanelOption>);
static_assert(!std::is_constructible_v<KelvoPanelOption, std::string>);
static_assert(!std::is_default_constructible_v<KelvoPanelFeld<int>>);
static_assert(!std::is_constructible_v<KelvoPanelFeld<int>, std::set<int>>);
static_assert(!std::is_default_constructible_v<KelvoPanelAbschnitt<int>>);
static_assert(!std::is_constructible_v<KelvoPanelAbschnitt<int>, std::optional<QString>>);

// A field of int features whose rows are labels named after the field.
KelvoPanelFeld<int> feld(std::set<int> merkmale, bool paarbar, std::vector<const char*> namen) {
    KelvoPanelFeld<int> f{std::move(merkmale), paarbar, {}};
    for (const char* n : namen)
        f.zeilen.push_back([n]() -> QWidget* {
            auto* l = new QLabel(n);
            l->setObjectName(n);
            return l;
        });
    return f;
}

// "(a,b)" for a pair ("–" for an empty half), else the row's name.
QString beschreibe(QWidget* zeile) {
    if (auto* paar = qobject_cast<KelvoFieldPair*>(zeile)) {
        const QString zweite = paar->second()->objectName();
        return "(" + paar->first()->objectName() + "," + (zweite.isEmpty() ? QStringLiteral("–") : zweite) +
               ")";
    }
    return zeile->objectName();
}

QStringList beschreibe(const std::vector<KelvoPanelZeile>& zeilen) {
    QStringList s;
    for (const auto& z : zeilen) {
        std::unique_ptr<QWidget> w(z());
        s << beschreibe(w.get());
    }
    return s;
}

QStringList beschreibe(const std::vector<QWidget*>& zeilen) {
    QStringList s;
    for (QWidget* z : zeilen)
        s << beschreibe(z);
    return s;
}

void tippe(QLineEdit* eingabe, const QString& text) {
    eingabe->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    eingabe->selectAll();
    QTest::keyClicks(eingabe, text);
    QTest::keyClick(eingabe, Qt::Key_Return);
}

// Rows the tab stop list replaced are deleted once control returns to the event loop.
void abgeloesteZeilenLoeschen() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What accessibility hears of a toggle: a button that is selected, never a check box that is checked.
bool markiert(QWidget* w) {
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(w);
    EXPECT_EQ(zugang->role(), QAccessible::Button);
    const QAccessible::State zustand = zugang->state();
    EXPECT_FALSE(zustand.checkable || zustand.checked);
    EXPECT_TRUE(zustand.selectable);
    return zustand.selected;
}

TabStop stopp(double position, TabStop::Alignment art = TabStop::Alignment::left) {
    return {kelvo::UUID::generate(), position, art, std::nullopt, std::nullopt};
}

template <typename T> std::set<T> alle() {
    const auto faelle = allCases<T>();
    return {faelle.begin(), faelle.end()};
}

} // namespace

TEST_F(TextPanelTest, SectionsKeepVisibleFieldsAndPairNeighboursInOrder) {
    const auto P = [](int n, const char* name) { return feld({n}, true, {name}); };
    struct Fall {
        const char* was;
        std::vector<KelvoPanelFeld<int>> felder;
        std::set<int> aktiv;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"three pairable", {P(1, "a"), P(2, "b"), P(3, "c")}, {1, 2, 3}, {"(a,b)", "(c,–)"}},
        {"a non-pairable field breaks pairing",
         {P(1, "a"), feld({2}, false, {"n"}), P(3, "c")},
         {1, 2, 3},
         {"(a,–)", "n", "(c,–)"}},
        {"hiding the first of four shifts the rest up",
         {P(1, "a"), P(2, "b"), P(3, "c"), P(4, "d")},
         {2, 3, 4},
         {"(b,c)", "(d,–)"}},
        {"a pairable field with two rows behaves as non-pairable",
         {P(1, "a"), feld({2}, true, {"x", "y"}), P(3, "c")},
         {1, 2, 3},
         {"(a,–)", "x", "y", "(c,–)"}},
        {"a field with several features shows when one is on", {feld({5, 6}, false, {"m"})}, {6}, {"m"}},
        {"a field without features never shows", {feld({}, false, {"leer"}), P(1, "a")}, {1, 2}, {"(a,–)"}},
        {"nothing enabled", {P(1, "a"), feld({2}, false, {"n"})}, {}, {}},
    };
    for (const auto& f : faelle) {
        const KelvoPanelAbschnitt<int> a{std::nullopt, true, f.felder};
        EXPECT_EQ(beschreibe(a.zeilen(f.aktiv)), f.zeilen) << f.was;
    }
}

TEST_F(TextPanelTest, BodyDropsEmptySectionsAndRemembersCollapsedStatePerPanel) {
    const KelvoPanelAbschnitt<int> offen{QStringLiteral("Position"), true, {feld({1}, false, {"p"})}};
    const KelvoPanelAbschnitt<int> versteckt{QStringLiteral("Verborgen"), true, {feld({9}, false, {"v"})}};
    const KelvoPanelAbschnitt<int> ohneTitel{std::nullopt, true, {feld({1}, false, {"u"})}};

    std::unique_ptr<KelvoPanelRumpf> leer(KelvoPanelRumpf::aus<int>({offen, versteckt, ohneTitel}, {}, "p1"));
    EXPECT_TRUE(leer->eintraege().empty());
    EXPECT_TRUE(leer->findChildren<InspectorSection*>().empty());

    std::unique_ptr<KelvoPanelRumpf> r(KelvoPanelRumpf::aus<int>({offen, versteckt, ohneTitel}, {1}, "p1"));
    ASSERT_EQ(r->eintraege().size(), 2u)
        << "a section whose fields are all hidden shows nothing, title included";
    ASSERT_NE(r->eintraege()[0].sektion, nullptr);
    EXPECT_TRUE(r->eintraege()[0].sektion->isExpanded());
    EXPECT_EQ(r->eintraege()[1].sektion, nullptr);
    EXPECT_EQ(beschreibe(r->eintraege()[1].zeilen), QStringList{"u"});
    EXPECT_EQ(r->minimumWidth(), 240);
    EXPECT_EQ(r->maximumWidth(), 380);
    EXPECT_EQ(r->sizeHint().width(), 380);

    r->eintraege()[0].sektion->umschalten();
    EXPECT_EQ(store_->boolean("kelvo.inspector." + AppIdentity::mainBundleIdentifier() + ".p1.Position"),
              false);
    std::unique_ptr<KelvoPanelRumpf> wieder(KelvoPanelRumpf::aus<int>({offen}, {1}, "p1"));
    EXPECT_FALSE(wieder->eintraege()[0].sektion->isExpanded()) << "the remembered collapse beats offen";
    std::unique_ptr<KelvoPanelRumpf> anderes(KelvoPanelRumpf::aus<int>({offen}, {1}, "p2"));
    EXPECT_TRUE(anderes->eintraege()[0].sektion->isExpanded()) << "another panel keeps its own state";
    auto uebersetzt = offen;
    uebersetzt.titel = QStringLiteral("Positie");
    std::unique_ptr<KelvoPanelRumpf> sprache(KelvoPanelRumpf::aus<int>({uebersetzt}, {1}, "p1"));
    EXPECT_TRUE(sprache->eintraege()[0].sektion->isExpanded()) << "another title falls back to offen";
}

TEST_F(TextPanelTest, MenuListsAForeignValueFirstAndWritesTheChosenId) {
    const std::vector<KelvoPanelOption> optionen{{"Arial", "Arial"}, {"Times", "Times"}};
    EXPECT_EQ(KelvoPanelMenue::liste("Times", optionen), optionen);
    EXPECT_EQ(KelvoPanelMenue::liste("", optionen), optionen);
    EXPECT_EQ(KelvoPanelMenue::liste("Futura", optionen).front(), (KelvoPanelOption{"Futura", "Futura"}));
    // Options are hashable by both fields: the same id under two names is two options.
    EXPECT_EQ((std::unordered_set<KelvoPanelOption>{{"a", "A"}, {"a", "B"}, {"a", "A"}}.size()), 2u);

    std::string wert = "Futura";
    int schreibungen = 0;
    KelvoPanelMenue m(
        "Font family", [&] { return wert; },
        [&](const std::string& id) {
            wert = id;
            ++schreibungen;
        },
        optionen);
    ASSERT_EQ(m.count(), 3);
    EXPECT_EQ(m.itemText(0), "Futura");
    EXPECT_EQ(m.currentIndex(), 0);
    EXPECT_EQ(m.accessibleName(), "Font family");
    EXPECT_EQ(m.height(), 20);
    emit m.activated(2);
    EXPECT_EQ(wert, "Times");
    EXPECT_EQ(schreibungen, 1);
    EXPECT_EQ(m.count(), 2) << "the foreign entry goes once the value is offered";
    EXPECT_EQ(m.currentIndex(), 1);
    wert.clear();
    m.auffrischen();
    EXPECT_EQ(m.count(), 2);
    EXPECT_EQ(m.currentIndex(), -1) << "an empty value selects nothing";
}

TEST_F(TextPanelTest, SymbolToggleFlipsItsBindingAndShowsItsState) {
    bool an = false;
    KelvoSymbolSchalter s(
        "Underline", [&] { return an; }, [&](bool neu) { an = neu; },
        KelvoSymbolSchalter::glyphInhalt(KelvoGlyph::textUnderline));
    EXPECT_EQ(s.size(), QSize(26, 20));
    const auto theme = Themes::light();
    const QImage aus = grabbe(s, "symbolschalter-aus", theme);
    EXPECT_FALSE(markiert(&s));
    s.click();
    EXPECT_TRUE(an);
    EXPECT_TRUE(markiert(&s));
    const QImage ein = grabbe(s, "symbolschalter-an", theme);
    s.click();
    EXPECT_FALSE(an) << "twice restores the start";

    // Off: theme background inside; on: the accent at 0.18 over it.
    const QColor hinten = qColor(theme.backgroundPrimary);
    const QColor akzent = qColor(theme.accent);
    EXPECT_EQ(aus.pixelColor(2, 10), hinten);
    const QColor mitte = ein.pixelColor(2, 10);
    EXPECT_NEAR(mitte.redF(), 0.18 * akzent.redF() + 0.82 * hinten.redF(), 0.02);
    EXPECT_NEAR(mitte.blueF(), 0.18 * akzent.blueF() + 0.82 * hinten.blueF(), 0.02);
    // The border: separator when off, accent when on.
    const QColor rand = ein.pixelColor(13, 0);
    EXPECT_NEAR(rand.blueF(), akzent.blueF(), 0.15);
    EXPECT_NE(aus.pixelColor(13, 0), ein.pixelColor(13, 0));
}

TEST_F(TextPanelTest, AlignmentCasesNamesAndMapping) {
    EXPECT_EQ(ausRawValue<KelvoAusrichtung>("blockAlle"), KelvoAusrichtung::blockAlle);
    EXPECT_EQ(ausRawValue<KelvoAusrichtung>("Links"), std::nullopt);
    EXPECT_EQ(textAlignment(KelvoAusrichtung::vomRuecken), TextAlignment::trailing);
    EXPECT_EQ(textAlignment(KelvoAusrichtung::blockZentriert), TextAlignment::justified);
    EXPECT_EQ(textAlignment(KelvoAusrichtung::zumRuecken), TextAlignment::leading);
    int ruecken = 0;
    for (const auto a : allCases<KelvoAusrichtung>())
        ruecken += istRuecken(a);
    EXPECT_EQ(ruecken, 2);
    for (std::size_t i = 0; i < textAlignmentFaehig.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(textAlignment(textAlignmentFaehig[i])), i);
    EXPECT_EQ(KelvoAusrichtungsLeiste::name(KelvoAusrichtung::blockLinks), "Justify, last line left");
}

TEST_F(TextPanelTest, PictogramLinesFollowTheAlignment) {
    using A = KelvoAusrichtung;
    struct Linie {
        double x, y, breite;
    };
    const auto linien = [](A art, const QRectF& r) {
        const QPainterPath p = KelvoAusrichtungsLeiste::Zeilenbild{art}.path(r);
        std::vector<std::pair<QPointF, QPointF>> strecken;
        for (int i = 0; i + 1 < p.elementCount(); i += 2) {
            EXPECT_TRUE(p.elementAt(i).isMoveTo());
            EXPECT_TRUE(p.elementAt(i + 1).isLineTo());
            strecken.push_back({p.elementAt(i), p.elementAt(i + 1)});
        }
        return strecken;
    };
    const QRectF r(0, 0, 13, 11);
    const double ys[] = {1.375, 4.125, 6.875, 9.625};
    struct Fall {
        A art;
        Linie l1, l3;
    };
    // Lines 1 and 3, where the alignments differ; lines 0 and 2 span the width in every case.
    const Fall faelle[] = {
        {A::links, {0, 4.125, 9.1}, {0, 9.625, 7.8}},
        {A::zentriert, {1.95, 4.125, 9.1}, {2.6, 9.625, 7.8}},
        {A::rechts, {3.9, 4.125, 9.1}, {5.2, 9.625, 7.8}},
        {A::blockLinks, {0, 4.125, 13}, {0, 9.625, 7.15}},
        {A::blockZentriert, {0, 4.125, 13}, {2.925, 9.625, 7.15}},
        {A::blockRechts, {0, 4.125, 13}, {5.85, 9.625, 7.15}},
        {A::blockAlle, {0, 4.125, 13}, {0, 9.625, 13}},
        {A::zumRuecken, {0, 4.125, 9.1}, {0, 9.625, 7.8}},
        {A::vomRuecken, {3.9, 4.125, 9.1}, {5.2, 9.625, 7.8}},
    };
    for (const auto& f : faelle) {
        const auto s = linien(f.art, r);
        ASSERT_EQ(s.size(), istRuecken(f.art) ? 5u : 4u) << rawValue(f.art);
        for (int k = 0; k < 4; ++k) {
            EXPECT_DOUBLE_EQ(s[k].first.y(), ys[k]);
            EXPECT_DOUBLE_EQ(s[k].second.y(), ys[k]);
        }
        for (int k : {0, 2}) {
            EXPECT_DOUBLE_EQ(s[k].first.x(), 0);
            EXPECT_DOUBLE_EQ(s[k].second.x(), 13);
        }
        for (const auto& [k, l] : {std::pair{1, f.l1}, std::pair{3, f.l3}}) {
            EXPECT_NEAR(s[k].first.x(), l.x, 1e-12) << rawValue(f.art) << " line " << k;
            EXPECT_NEAR(s[k].second.x() - s[k].first.x(), l.breite, 1e-12)
                << rawValue(f.art) << " line " << k;
        }
    }
    // The spine bar: right edge towards it, left edge away from it, over the full height.
    const auto zum = linien(A::zumRuecken, r);
    EXPECT_EQ(zum[4], (std::pair{QPointF(13, 0), QPointF(13, 11)}));
    EXPECT_EQ(linien(A::vomRuecken, r)[4], (std::pair{QPointF(0, 0), QPointF(0, 11)}));
    // A rectangle away from the origin moves every point with it.
    const auto versetzt = linien(A::blockRechts, QRectF(10, 20, 13, 11));
    const auto ursprung = linien(A::blockRechts, r);
    for (std::size_t i = 0; i < ursprung.size(); ++i)
        EXPECT_EQ(versetzt[i].first, ursprung[i].first + QPointF(10, 20));
}

TEST_F(TextPanelTest, AlignmentBarOffersItsButtonsAndWritesThePressedOne) {
    using A = KelvoAusrichtung;
    EXPECT_EQ(KelvoAusrichtungsLeiste::knoepfe(false, std::nullopt).size(), 7u);
    const auto neun = KelvoAusrichtungsLeiste::knoepfe(true, std::nullopt);
    ASSERT_EQ(neun.size(), 9u);
    EXPECT_EQ(neun[7], A::zumRuecken);
    EXPECT_EQ(neun[8], A::vomRuecken);
    EXPECT_EQ(KelvoAusrichtungsLeiste::knoepfe(true, std::vector{A::rechts, A::links}),
              (std::vector{A::rechts, A::links}));
    EXPECT_TRUE(KelvoAusrichtungsLeiste::knoepfe(false, std::vector<A>{}).empty());

    A wert = A::zumRuecken;
    int schreibungen = 0;
    KelvoAusrichtungsLeiste leiste([&] { return wert; },
                                   [&](A a) {
                                       wert = a;
                                       ++schreibungen;
                                   },
                                   false, std::nullopt);
    EXPECT_EQ(leiste.findChildren<QAbstractButton*>().size(), 7);
    for (QAbstractButton* k : leiste.findChildren<QAbstractButton*>())
        EXPECT_FALSE(k->isChecked()) << "an alignment the bar does not offer marks nothing";
    leiste.knopf(A::links)->click();
    EXPECT_EQ(wert, A::links);
    EXPECT_TRUE(markiert(leiste.knopf(A::links)));
    EXPECT_FALSE(markiert(leiste.knopf(A::rechts)));
    // Pressed through accessibility as by a click.
    QAccessible::queryAccessibleInterface(leiste.knopf(A::rechts))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(wert, A::rechts);
    EXPECT_TRUE(markiert(leiste.knopf(A::rechts)));
    EXPECT_FALSE(markiert(leiste.knopf(A::links)));
    leiste.knopf(A::links)->click();
    leiste.knopf(A::links)->click();
    EXPECT_EQ(wert, A::links);
    EXPECT_EQ(schreibungen, 4) << "pressing the selected button writes it again";
    EXPECT_EQ(leiste.knopf(A::blockAlle)->accessibleName(), "Justify all lines");
    EXPECT_EQ(leiste.knopf(A::blockAlle)->size(), QSize(24, 20));
}

TEST_F(TextPanelTest, TabStopRowEditsPositionAndKindOnly) {
    EXPECT_EQ(KelvoTabstoppZeile::artName(TabStop::Alignment::comma),
              KelvoTabstoppZeile::artName(TabStop::Alignment::decimal));
    EXPECT_EQ(KelvoTabstoppZeile::artName(TabStop::Alignment::custom),
              KelvoTabstoppZeile::artName(TabStop::Alignment::left));

    TabStop s{kelvo::UUID::generate(), 40, TabStop::Alignment::comma, std::string("."), 3.0};
    const TabStop start = s;
    int entfernt = 0;
    QWidget fenster;
    auto* zeile = new KelvoTabstoppZeile([&] { return s; }, [&](const TabStop& neu) { s = neu; },
                                         [&] { ++entfernt; }, &fenster);
    fenster.show();
    EXPECT_EQ(zeile->art()->count(), 4);
    EXPECT_EQ(zeile->art()->currentIndex(), -1) << "a comma stop matches none of the offered kinds";
    EXPECT_EQ(zeile->position()->eingabe()->text(), "40");

    struct Fall {
        const char* getippt;
        double gespeichert;
    };
    for (const auto& f : {Fall{"-5", 0}, Fall{"20000", 10000}, Fall{"72.5", 72.5}}) {
        tippe(zeile->position()->eingabe(), QString::fromUtf8(f.getippt));
        EXPECT_EQ(s.position, f.gespeichert) << f.getippt;
    }
    emit zeile->art()->activated(1);
    EXPECT_EQ(s.alignment, TabStop::Alignment::center);
    EXPECT_EQ(s.id, start.id);
    EXPECT_EQ(s.leader, start.leader) << "changing the kind keeps the leader";
    EXPECT_EQ(s.alignTo, start.alignTo);
    zeile->loeschen()->click();
    EXPECT_EQ(entfernt, 1);
}

TEST_F(TextPanelTest, CharacterPanelShowsOnlyTheOfferedControls) {
    auto* werte = KelvoCharacterPanel::Bindung::mitWert({});
    std::unique_ptr<QObject> halter(werte);
    const auto panel = [&](std::set<ZM> m, std::vector<std::string> schnitte = {}) {
        return std::make_unique<KelvoCharacterPanel>(werte, std::vector<std::string>{"Arial"}, schnitte,
                                                     KelvoCharacterPanel::standardSprachen(), m, "zeichen");
    };
    EXPECT_TRUE(panel({})->rumpf()->eintraege().empty());

    const auto nurGroesse = panel({ZM::groesse});
    ASSERT_EQ(nurGroesse->rumpf()->eintraege().size(), 1u);
    const auto& block = nurGroesse->rumpf()->eintraege()[0];
    EXPECT_FALSE(block.titel.has_value());
    ASSERT_EQ(block.zeilen.size(), 1u);
    auto* groesse = block.zeilen[0]->findChild<KelvoNumberField*>("panel.z.groesse");
    ASSERT_NE(groesse, nullptr);
    EXPECT_EQ(groesse->width(), 88);
    EXPECT_EQ(block.zeilen[0]->findChild<QComboBox*>(), nullptr);
    EXPECT_EQ(groesse->vorgabenMenue()->actions().size(), 14);

    const auto hintergrund = panel({ZM::hintergrundfarbe});
    auto* zeile = hintergrund->rumpf()->eintraege()[0].zeilen[0];
    EXPECT_NE(zeile->findChild<QLabel*>("textPanel.hintergrundTitel"), nullptr);
    EXPECT_NE(zeile->findChild<KelvoColorWell*>("panel.z.hintergrund"), nullptr);
    const auto mitSchnitt = panel({ZM::hintergrundfarbe, ZM::schnitt}, {"Regular"});
    zeile = mitSchnitt->rumpf()->eintraege()[0].zeilen[0];
    EXPECT_EQ(zeile->findChild<QLabel*>("textPanel.hintergrundTitel"), nullptr);
    EXPECT_NE(zeile->findChild<QComboBox*>("panel.z.schnitt"), nullptr);

    // Without kerning the position pairs move up by one.
    auto ohneKerning = alle<ZM>();
    ohneKerning.erase(ZM::kerning);
    const auto p = panel(ohneKerning);
    const auto& eintraege = p->rumpf()->eintraege();
    const auto position = std::find_if(eintraege.begin(), eintraege.end(), [](const auto& e) {
        return e.titel == QStringLiteral("Spacing and scale");
    });
    ASSERT_NE(position, eintraege.end());
    EXPECT_EQ(beschreibe(position->zeilen),
              (QStringList{"(panel.z.neigung,panel.z.laufweite)", "(panel.z.breite,panel.z.grundlinie)",
                           "(panel.z.hoehe,panel.zeilenabstand)"}));
    const auto sprache = std::find_if(eintraege.begin(), eintraege.end(),
                                      [](const auto& e) { return e.titel == QStringLiteral("Language"); });
    ASSERT_NE(sprache, eintraege.end());
    EXPECT_FALSE(sprache->sektion->isExpanded()) << "the language section starts collapsed";
}

TEST_F(TextPanelTest, CharacterPanelWritesWholeValuesAndKeepsSuperAndSubscriptApart) {
    KelvoZeichenWerte w;
    w.familie = "Futura";
    w.tiefgestellt = true;
    int schreibungen = 0;
    KelvoCharacterPanel::Bindung b([&] { return w; },
                                   [&](const KelvoZeichenWerte& neu) {
                                       w = neu;
                                       ++schreibungen;
                                   });
    KelvoCharacterPanel panel(&b, {"Arial", "Times"}, {"Regular"}, KelvoCharacterPanel::standardSprachen(),
                              alle<ZM>(), "zeichen");
    panel.show();
    auto* familie = panel.findChild<QComboBox*>("panel.z.familie");
    ASSERT_NE(familie, nullptr);
    EXPECT_EQ(familie->itemText(0), "Futura");
    EXPECT_EQ(familie->currentIndex(), 0);

    auto* hoch = panel.findChild<KelvoSymbolSchalter*>("panel.z.hochgestellt");
    auto* tief = panel.findChild<KelvoSymbolSchalter*>("panel.z.tiefgestellt");
    ASSERT_TRUE(hoch && tief);
    hoch->click();
    EXPECT_TRUE(w.hochgestellt);
    EXPECT_FALSE(w.tiefgestellt) << "superscript on clears subscript";
    EXPECT_EQ(schreibungen, 2);
    EXPECT_FALSE(tief->isChecked());
    tief->click();
    EXPECT_FALSE(w.hochgestellt);
    EXPECT_TRUE(w.tiefgestellt);
    // Off leaves the other one alone, also when the host set both.
    w.hochgestellt = true;
    b.melde();
    EXPECT_TRUE(hoch->isChecked() && tief->isChecked());
    hoch->click();
    EXPECT_FALSE(w.hochgestellt);
    EXPECT_TRUE(w.tiefgestellt);

    tippe(panel.findChild<KelvoNumberField*>("panel.z.groesse")->eingabe(), "0");
    EXPECT_EQ(w.groesse, 1);
    EXPECT_EQ(w.familie, "Futura") << "a field edit replaces its own field only";
    tippe(panel.findChild<KelvoCompactField*>("panel.z.neigung")->feld()->eingabe(), "-90");
    EXPECT_EQ(w.neigung, -85);
    EXPECT_EQ(w.zeilenabstand, 14.4) << "the size does not move the line spacing";

    const auto sprachen = KelvoCharacterPanel::standardSprachen();
    ASSERT_EQ(sprachen.size(), 5u);
    EXPECT_EQ((std::vector<std::string>{sprachen[0].id, sprachen[1].id, sprachen[2].id, sprachen[3].id,
                                        sprachen[4].id}),
              (std::vector<std::string>{"de", "en", "fr", "es", "it"}));
    EXPECT_EQ(sprachen[0].name, "Deutsch");
}

TEST_F(TextPanelTest, CharacterValuesDefaults) {
    KelvoZeichenWerte feldweise;
    feldweise.familie = "Helvetica Neue";
    feldweise.schnitt = "Regular";
    feldweise.groesse = 12;
    feldweise.fuellfarbe = {0, 0, 0, 1};
    feldweise.hintergrundfarbe = {1, 1, 1, 0};
    feldweise.zeilenabstand = 14.4;
    feldweise.breite = feldweise.hoehe = 100;
    feldweise.sprache = "de";
    feldweise.ligaturen = true;
    EXPECT_EQ(KelvoZeichenWerte(), feldweise);
    auto halb = feldweise;
    halb.hintergrundfarbe.alpha = 0.5;
    EXPECT_NE(halb, feldweise);
    EXPECT_EQ(allCases<ZM>().size(), 18u);
    EXPECT_EQ(ausRawValue<ZM>("hochTief"), ZM::hochTief);
    EXPECT_EQ(ausRawValue<ZM>("HochTief"), std::nullopt);
}

TEST_F(TextPanelTest, ParagraphPanelBarFollowsFeaturesAndSpacingRowsPair) {
    auto* werte = KelvoParagraphPanel::Bindung::mitWert({});
    std::unique_ptr<QObject> halter(werte);
    const auto knoepfe = [&](std::set<AM> m, std::optional<std::vector<KelvoAusrichtung>> a = std::nullopt) {
        KelvoParagraphPanel p(werte, {"Standard"}, m, a, "absatz");
        auto* leiste = p.findChild<KelvoAusrichtungsLeiste*>();
        return leiste ? leiste->knoepfe().size() : 0u;
    };
    EXPECT_EQ(knoepfe({AM::ausrichtungRuecken}), 9u);
    EXPECT_EQ(knoepfe({AM::ausrichtung}), 7u);
    EXPECT_EQ(knoepfe({AM::ausrichtungRuecken}, std::vector{KelvoAusrichtung::rechts}), 1u);
    EXPECT_EQ(knoepfe({}), 0u);

    KelvoParagraphPanel leer(werte, {}, {}, std::nullopt, "absatz");
    EXPECT_TRUE(leer.rumpf()->eintraege().empty());

    auto ohneErste = alle<AM>();
    ohneErste.erase(AM::einzugErsteZeile);
    KelvoParagraphPanel p(werte, {"Standard"}, ohneErste, std::nullopt, "absatz");
    const auto& e = p.rumpf()->eintraege();
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(beschreibe(e[1].zeilen),
              (QStringList{"(panel.zeilenabstand,panel.a.davor)", "(panel.a.danach,panel.a.einzugLinks)",
                           "(panel.a.einzugRechts,–)"}));
    EXPECT_TRUE(e[1].sektion->isExpanded());
    EXPECT_FALSE(e[2].sektion->isExpanded()) << "tab stops start collapsed";
    EXPECT_FALSE(e[3].sektion->isExpanded()) << "hyphenation starts collapsed";
    EXPECT_EQ(
        beschreibe(e[3].zeilen),
        (QStringList{"panel.a.silbentrennung", "(panel.a.minWort,panel.a.maxFolge)",
                     "(panel.a.minDavor,panel.a.minDanach)", "panel.a.zusammenhalten", "panel.a.witwen"}));
}

TEST_F(TextPanelTest, ParagraphPanelAddsAndDeletesTabStopsInListOrder) {
    KelvoAbsatzWerte w;
    KelvoParagraphPanel::Bindung b([&] { return w; }, [&](const KelvoAbsatzWerte& neu) { w = neu; });
    KelvoParagraphPanel panel(&b, {}, {AM::tabstopps}, std::nullopt, "absatz");
    panel.show();
    auto* neu = panel.findChild<QToolButton*>("panel.a.tabNeu");
    ASSERT_NE(neu, nullptr);
    EXPECT_TRUE(panel.findChildren<KelvoTabstoppZeile*>().empty())
        << "an empty list shows only the add button";
    neu->click();
    neu->click();
    ASSERT_EQ(w.tabstopps.size(), 2u);
    EXPECT_EQ(w.tabstopps[0].position, 36);
    EXPECT_EQ(w.tabstopps[1].position, 72);
    EXPECT_NE(w.tabstopps[0].id, w.tabstopps[1].id);
    EXPECT_EQ(w.tabstopps[1].alignment, TabStop::Alignment::left);

    w.tabstopps = {stopp(100), stopp(20)};
    b.melde();
    neu->click();
    ASSERT_EQ(w.tabstopps.size(), 3u);
    EXPECT_EQ(w.tabstopps[2].position, 56) << "the last element, not the largest position";
    abgeloesteZeilenLoeschen();

    const auto zweiter = w.tabstopps[1].id;
    const auto dritter = w.tabstopps[2].id;
    auto zeilen = panel.findChildren<KelvoTabstoppZeile*>();
    ASSERT_EQ(zeilen.size(), 3);
    // Rows are in layout order; the first row is the list's first element.
    zeilen[0]->loeschen()->click();
    abgeloesteZeilenLoeschen();
    ASSERT_EQ(w.tabstopps.size(), 2u);
    EXPECT_EQ(w.tabstopps[0].id, zweiter);
    EXPECT_EQ(w.tabstopps[1].id, dritter);
    zeilen = panel.findChildren<KelvoTabstoppZeile*>();
    ASSERT_EQ(zeilen.size(), 2);
    tippe(zeilen[1]->position()->eingabe(), "20000");
    EXPECT_EQ(w.tabstopps[1].position, 10000);
    EXPECT_EQ(w.tabstopps[1].id, dritter);

    // The host shortens the list without telling: the stale row neither writes nor deletes.
    w.tabstopps.erase(w.tabstopps.begin() + 1, w.tabstopps.end());
    zeilen[1]->loeschen()->click();
    tippe(zeilen[1]->position()->eingabe(), "5");
    EXPECT_EQ(w.tabstopps.size(), 1u);
    EXPECT_EQ(w.tabstopps[0].id, zweiter);

    // Glyph and text of the add button are in the secondary text colour, in both themes.
    // (A panel whose tab stop section is remembered open, so the button is on screen.)
    store_->setBoolean("kelvo.inspector." + AppIdentity::mainBundleIdentifier() + ".offen.Tab stops", true);
    KelvoAbsatzWerte leer;
    KelvoParagraphPanel::Bindung lb([&] { return leer; }, [&](const KelvoAbsatzWerte& neu) { leer = neu; });
    KelvoParagraphPanel offen(&lb, {}, {AM::tabstopps}, std::nullopt, "offen");
    offen.resize(380, 80);
    neu = offen.findChild<QToolButton*>("panel.a.tabNeu");
    ASSERT_NE(neu, nullptr);
    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        const QImage bild = grabbe(offen, "absatz-tab-neu", *theme);
        const QColor grund = qColor(theme->backgroundPrimary);
        const QColor zweit = qColor(theme->textSecondary);
        const auto mischung = [&](int kanal, int vorn) {
            return vorn * zweit.alphaF() + kanal * (1 - zweit.alphaF());
        };
        const QColor erwartet(mischung(grund.red(), zweit.red()), mischung(grund.green(), zweit.green()),
                              mischung(grund.blue(), zweit.blue()));
        // The pixel farthest from the background is the ink at full cover.
        int weiteste = -1;
        QColor tinte;
        const QRect feld = neu->geometry().translated(neu->parentWidget()->mapTo(&offen, QPoint()));
        for (int y = feld.top(); y <= feld.bottom(); ++y)
            for (int x = feld.left(); x <= feld.right(); ++x) {
                const QColor c = bild.pixelColor(x, y);
                const int abstand = std::abs(c.lightness() - grund.lightness());
                if (abstand > weiteste) {
                    weiteste = abstand;
                    tinte = c;
                }
            }
        EXPECT_NEAR(tinte.lightness(), erwartet.lightness(), 12) << theme->name;
    }
}

TEST_F(TextPanelTest, ParagraphPanelHyphenationFieldsFollowTheCheckboxAndRound) {
    KelvoAbsatzWerte w;
    KelvoParagraphPanel::Bindung b([&] { return w; }, [&](const KelvoAbsatzWerte& neu) { w = neu; });
    KelvoParagraphPanel panel(&b, {}, alle<AM>(), std::nullopt, "absatz");
    panel.show();
    const char* vier[] = {"panel.a.minWort", "panel.a.maxFolge", "panel.a.minDavor", "panel.a.minDanach"};
    for (const char* k : vier)
        EXPECT_FALSE(panel.findChild<KelvoCompactField*>(k)->isEnabled()) << k;
    EXPECT_TRUE(panel.findChild<KelvoCompactField*>("panel.a.witwen")->isEnabled());
    panel.findChild<QCheckBox*>("panel.a.silbentrennung")->click();
    EXPECT_TRUE(w.silbentrennung);
    for (const char* k : vier)
        EXPECT_TRUE(panel.findChild<KelvoCompactField*>(k)->isEnabled()) << k;

    auto* minWort = panel.findChild<KelvoCompactField*>("panel.a.minWort")->feld()->eingabe();
    struct Fall {
        const char* getippt;
        int gespeichert;
    };
    for (const auto& f : {Fall{"2.5", 3}, Fall{"2.4", 2}, Fall{"99", 30}, Fall{"7.5", 8}}) {
        tippe(minWort, QString::fromUtf8(f.getippt));
        EXPECT_EQ(w.minWortlaenge, f.gespeichert) << f.getippt;
    }
    EXPECT_EQ(KelvoParagraphPanel::ganzzahl(-2.5), -3);
    EXPECT_EQ(KelvoParagraphPanel::ganzzahl(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(KelvoParagraphPanel::ganzzahl(1e12), std::nullopt);

    auto* leiste = panel.findChild<KelvoAusrichtungsLeiste*>();
    leiste->knopf(KelvoAusrichtung::vomRuecken)->click();
    EXPECT_EQ(w.ausrichtung, KelvoAusrichtung::vomRuecken);
}

TEST_F(TextPanelTest, PanelsFollowALanguageChange) {
    auto* zeichen = KelvoCharacterPanel::Bindung::mitWert({});
    auto* absatz = KelvoParagraphPanel::Bindung::mitWert({});
    std::unique_ptr<QObject> halterZ(zeichen), halterA(absatz);
    QWidget fenster;
    auto* zp = new KelvoCharacterPanel(zeichen, {"Arial"}, {}, KelvoCharacterPanel::standardSprachen(),
                                       {ZM::kerning}, "sprachwechsel", &fenster);
    auto* ap =
        new KelvoParagraphPanel(absatz, {}, {AM::abstandDavor}, std::nullopt, "sprachwechsel", &fenster);
    const auto titel = [](QWidget* panel) {
        const auto* rumpf = panel->findChild<KelvoPanelRumpf*>();
        return *rumpf->eintraege().at(0).titel;
    };
    // Collapsed under its English title; the German title has no remembered state.
    zp->rumpf()->eintraege().at(0).sektion->umschalten();
    ASSERT_FALSE(zp->rumpf()->eintraege().at(0).sektion->isExpanded());

    L10n::setOverrideLanguage(AppLanguage::de);
    QEvent wechsel(QEvent::LanguageChange);
    QApplication::sendEvent(&fenster, &wechsel);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(titel(zp), QStringLiteral("Abstand und Skalierung"));
    EXPECT_EQ(titel(ap), QString::fromUtf8("Abstände und Einzüge"));
    EXPECT_TRUE(zp->rumpf()->eintraege().at(0).sektion->isExpanded()) << "the new title falls back to offen";
    EXPECT_EQ(zp->findChildren<KelvoPanelRumpf*>().size(), 1);
    auto* kerning = zp->findChild<KelvoCompactField*>("panel.z.kerning");
    ASSERT_NE(kerning, nullptr);
    EXPECT_EQ(kerning->feld()->accessibleName(), QStringLiteral("Unterschneidung"));
    L10n::setOverrideLanguage(AppLanguage::en);
}

TEST_F(TextPanelTest, ParagraphValuesDefaultsAndEquality) {
    KelvoAbsatzWerte feldweise;
    feldweise.ausrichtung = KelvoAusrichtung::links;
    feldweise.stil = "Standard";
    feldweise.zeilenabstand = 14.4;
    feldweise.minWortlaenge = 6;
    feldweise.zeichenVorTrennung = 3;
    feldweise.zeichenNachTrennung = 2;
    feldweise.trennungenInFolge = 3;
    feldweise.witwenWaisen = 2;
    EXPECT_EQ(KelvoAbsatzWerte(), feldweise);
    auto liste = feldweise;
    liste.liste = true;
    EXPECT_NE(liste, feldweise);
    auto ab = feldweise;
    ab.tabstopps = {stopp(10), stopp(20)};
    auto ba = ab;
    std::swap(ba.tabstopps[0], ba.tabstopps[1]);
    EXPECT_NE(ab, ba) << "tab stop order counts";
    EXPECT_EQ(allCases<AM>().size(), 17u);
}

TEST_F(TextPanelTest, PanelPicturesInBothThemes) {
    KelvoZeichenWerte zw;
    zw.familie = "Futura";
    zw.unterstrichen = true;
    zw.hochgestellt = true;
    KelvoCharacterPanel::Bindung zb([&] { return zw; }, [&](const KelvoZeichenWerte& n) { zw = n; });
    KelvoAbsatzWerte aw;
    aw.ausrichtung = KelvoAusrichtung::blockLinks;
    aw.tabstopps = {stopp(36), stopp(90, TabStop::Alignment::decimal)};
    KelvoParagraphPanel::Bindung ab([&] { return aw; }, [&](const KelvoAbsatzWerte& n) { aw = n; });
    // The collapsed sections shown open, so the pictures hold every control.
    for (const char* titel : {"Language", "Tab stops", "Hyphenation"})
        for (const char* id : {"bild.zeichen", "bild.absatz"})
            InspectorSectionZustand::speichern(InspectorSectionZustand::key(titel, id), true);

    for (const auto* theme : {&Themes::light(), &Themes::dark()}) {
        KelvoCharacterPanel zeichen(&zb, {"Arial", "Helvetica Neue"}, {"Regular", "Bold"},
                                    KelvoCharacterPanel::standardSprachen(), alle<ZM>(), "bild.zeichen");
        zeichen.resize(320, zeichen.sizeHint().height());
        const QImage z = grabbe(zeichen, "character-panel", *theme);
        KelvoParagraphPanel absatz(&ab, {"Standard", "Heading"}, alle<AM>(), std::nullopt, "bild.absatz");
        absatz.resize(320, absatz.sizeHint().height());
        const QImage a = grabbe(absatz, "paragraph-panel", *theme);
        for (const QImage* bild : {&z, &a}) {
            EXPECT_EQ(bild->width(), 320);
            EXPECT_GT(bild->height(), 250);
            // Not blank: the controls bring many colours onto the background.
            QSet<QRgb> farben;
            for (int y = 0; y < bild->height(); y += 2)
                for (int x = 0; x < bild->width(); x += 2)
                    farben.insert(bild->pixel(x, y));
            EXPECT_GT(farben.size(), 30);
        }
        // The marked button of the alignment bar carries the accent fill.
        auto* knopf = absatz.findChild<KelvoAusrichtungsLeiste*>()->knopf(KelvoAusrichtung::blockLinks);
        const QPoint ecke = knopf->mapTo(&absatz, QPoint(2, 10));
        const QColor akzent = qColor(theme->accent);
        const QColor hinten = a.pixelColor(knopf->mapTo(&absatz, QPoint(-1, 10)));
        const QColor fuellung = a.pixelColor(ecke);
        EXPECT_NEAR(fuellung.blueF(), 0.18 * akzent.blueF() + 0.82 * hinten.blueF(), 0.03);
    }
}

} // namespace kelvo_text_panel_tests
