// The guided flow: moving on and back, the progress line, and the frame's buttons, keys and content.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <type_traits>

#include "KelvoUI/localisation/AppLanguage.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoGefuehrterRahmen.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"

using namespace kelvo::ui;

namespace {

std::vector<KelvoGefuehrterSchritt> dreiSchritte(bool erfuellt = false) {
    // The three steps cover the three cases of a question: none, one with text, and one that is
    // present but empty. The flag applies to all three alike.
    return {{"ort", "Ort wählen", "Wo liegt das Grundstück?", std::nullopt, erfuellt},
            {"masse", "Maße", "Breite und Tiefe des Hauses.", std::string("Später änderbar."), erfuellt},
            {"dach", "Dach", "Form des Dachs.", std::string(), erfuellt}};
}

// The owner fulfils a step by writing its flag into the step list, as the flow's callers do.
void erfuelle(KelvoGefuehrterAblauf& ablauf, std::size_t position, bool erfuellt = true) {
    // Works on a copy of the list and hands it back whole. The length stays the same, so the flow
    // keeps its position; at() throws if the position is out of range.
    auto schritte = ablauf.schritte();
    schritte.at(position).erfuellt = erfuellt;
    ablauf.setSchritte(std::move(schritte));
}

// Sets the interface language for as long as the object lives. It needs a name: an unnamed
// temporary would restore the old language at the end of its own statement.
struct Sprache {
    explicit Sprache(AppLanguage sprache)
        : vorher(L10n::overrideLanguage()) {
        L10n::setOverrideLanguage(sprache);
    }
    ~Sprache() { L10n::setOverrideLanguage(vorher); }
    AppLanguage vorher;
};

} // namespace

// weiter() returns true only when the last step is fulfilled and the flow is finished. A move and
// a refusal both return false, so each call is followed by a look at the index.
TEST(KelvoGefuehrterAblaufTest, MovesOnOnlyFromAFulfilledStepAndFinishesWithoutMoving) {
    KelvoGefuehrterAblauf ablauf(dreiSchritte());
    EXPECT_FALSE(ablauf.weiter());
    EXPECT_EQ(ablauf.index(), 0u);
    EXPECT_FALSE(ablauf.kannZurueck());

    erfuelle(ablauf, 0);
    EXPECT_FALSE(ablauf.weiter());
    EXPECT_EQ(ablauf.index(), 1u);
    // Back never looks at the flag; forward again needs step 1 fulfilled at that moment.
    ablauf.zurueck();
    EXPECT_EQ(ablauf.index(), 0u);
    ablauf.zurueck();
    EXPECT_EQ(ablauf.index(), 0u);
    // Step 0 is still fulfilled from before, so the first call moves to step 1 and the second is
    // refused there.
    EXPECT_FALSE(ablauf.weiter());
    EXPECT_FALSE(ablauf.weiter()) << "step 1 is not fulfilled";
    EXPECT_EQ(ablauf.index(), 1u);

    erfuelle(ablauf, 1);
    erfuelle(ablauf, 2);
    EXPECT_FALSE(ablauf.weiter());
    ASSERT_TRUE(ablauf.istLetzter());
    // Finishing can be repeated: each call reports it again and the position stays at 2.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ablauf.weiter());
        EXPECT_EQ(ablauf.index(), 2u);
    }
    // A step's id is fixed at creation; everything else may change.
    static_assert(!std::is_default_constructible_v<KelvoGefuehrterSchritt>);
    KelvoGefuehrterSchritt s("ort", "Ort", "Wo?", std::nullopt, false);
    s.titel = "Grundstück";
    s.erfuellt = true;
    EXPECT_EQ(s.id(), "ort");
}

TEST(KelvoGefuehrterAblaufTest, RefusesAnEmptyListAndClampsThePositionToAShorterOne) {
    EXPECT_THROW(KelvoGefuehrterAblauf({}), KelvoGefuehrterAblaufError);

    KelvoGefuehrterAblauf ablauf(dreiSchritte(true));
    ablauf.weiter();
    ablauf.weiter();
    ASSERT_EQ(ablauf.index(), 2u);
    // Caught by hand instead of with EXPECT_THROW, so that the error's kind can be checked too.
    try {
        ablauf.setSchritte({});
        FAIL() << "an empty list was taken";
    } catch (const KelvoGefuehrterAblaufError& e) {
        EXPECT_EQ(e.kind, KelvoGefuehrterAblaufError::Kind::keineSchritte);
    }
    EXPECT_EQ(ablauf.schritte().size(), 3u) << "nothing changes on a refused list";
    EXPECT_EQ(ablauf.index(), 2u);

    // Two steps are left, so position 2 is pulled back to the last valid one, 1. The new steps are
    // all unfulfilled, which shows that the clamping does not look at the flags.
    auto zwei = dreiSchritte();
    zwei.pop_back();
    ablauf.setSchritte(zwei);
    EXPECT_EQ(ablauf.index(), 1u);
    EXPECT_EQ(ablauf.aktuell().id(), "masse");
    ablauf.setSchritte({dreiSchritte().front()});
    EXPECT_EQ(ablauf.index(), 0u);
    EXPECT_TRUE(ablauf.istLetzter());
}

TEST(KelvoGefuehrterAblaufTest, ProgressLineCountsFromOneInTheInterfaceLanguage) {
    // The flow is built before a language is set, so the progress line has to take its language
    // when it is asked for, not at creation. All steps are fulfilled so that two moves reach the
    // last one.
    KelvoGefuehrterAblauf ablauf(dreiSchritte(true));
    ablauf.weiter();
    ablauf.weiter();
    {
        // Ends with this block, which restores the earlier language before English is set.
        const Sprache de(AppLanguage::de);
        EXPECT_EQ(ablauf.fortschritt(), "Schritt 3 von 3");
    }
    const Sprache en(AppLanguage::en);
    EXPECT_EQ(KelvoGefuehrterAblauf({dreiSchritte().front()}).fortschritt(), "Step 1 of 1");
}

TEST(KelvoGefuehrterRahmenTest, ButtonsKeysAndContentFollowTheFlow) {
    const Sprache de(AppLanguage::de);
    int abgebrochen = 0;
    int fertig = 0;
    int gebaut = 0;
    // Declared ahead of the builder, which captures it by reference and can run inside the frame's
    // constructor, while this pointer is still null. Only the toggle handler uses it, and that
    // runs later.
    KelvoGefuehrterRahmen* rahmen = nullptr;
    // The step's own control fulfils it through the frame, as an owner would.
    const auto inhalt = [&](const KelvoGefuehrterSchritt& schritt) -> QWidget* {
        ++gebaut;
        auto* haken = new QCheckBox(QString::fromStdString("Erledigt: " + schritt.titel));
        // Set before the connection is made, so that showing a step that is already fulfilled does
        // not call the handler.
        haken->setChecked(schritt.erfuellt);
        QObject::connect(haken, &QCheckBox::toggled, [&rahmen](bool an) {
            // The flow is taken as a copy, changed and set again. This happens inside the check
            // box's own signal, so the frame must not delete the box in setAblauf().
            auto ablauf = rahmen->ablauf();
            erfuelle(ablauf, ablauf.index(), an);
            rahmen->setAblauf(ablauf);
        });
        return haken;
    };
    std::vector<KelvoGefuehrterAblauf> gemeldet;
    rahmen = new KelvoGefuehrterRahmen(
        KelvoGefuehrterAblauf(dreiSchritte()), [&] { ++abgebrochen; }, [&] { ++fertig; }, inhalt);
    QObject::connect(rahmen, &KelvoGefuehrterRahmen::ablaufGeaendert,
                     [&](const KelvoGefuehrterAblauf& a) { gemeldet.push_back(a); });
    // The frame has no parent, so it is owned here. It is declared after the counters and the list
    // its callbacks write to, and is therefore destroyed before them.
    std::unique_ptr<QWidget> besitz(rahmen);
    rahmen->resize(360, 320);
    rahmen->show();

    EXPECT_EQ(rahmen->fortschrittZeile()->text(), QStringLiteral("Schritt 1 von 3"));
    EXPECT_EQ(rahmen->ueberschrift()->text(), QStringLiteral("Ort wählen"));
    EXPECT_FALSE(rahmen->zurueckKnopf()->isEnabled());
    EXPECT_FALSE(rahmen->primaerKnopf()->isEnabled());
    EXPECT_EQ(rahmen->primaerKnopf()->text(), QStringLiteral("Weiter"));
    // isVisibleTo() asks whether the section would show if the frame did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(rahmen->fragenAbschnitt()->isVisibleTo(rahmen)) << "no question on step 0";

    // Return on an unfulfilled step does nothing; Escape cancels whatever the step.
    QTest::keyClick(rahmen, Qt::Key_Return);
    EXPECT_EQ(rahmen->ablauf().index(), 0u);
    QTest::keyClick(rahmen, Qt::Key_Escape);
    EXPECT_EQ(abgebrochen, 1);
    EXPECT_EQ(rahmen->ablauf().index(), 0u) << "cancelling leaves the flow alone";

    auto* haken = qobject_cast<QCheckBox*>(rahmen->inhaltAnsicht());
    ASSERT_NE(haken, nullptr);
    haken->click();
    EXPECT_TRUE(rahmen->primaerKnopf()->isEnabled());
    EXPECT_EQ(rahmen->inhaltAnsicht(), haken) << "a change of the same step keeps its controls";
    // The key goes to the button this time and not to the frame, and must still move the flow by
    // just one step.
    QTest::keyClick(rahmen->primaerKnopf(), Qt::Key_Return);
    ASSERT_EQ(rahmen->ablauf().index(), 1u);
    // One report for the move alone: the owner's setAblauf() from the check box was not reported
    // back, nor were the refused Return and the Escape.
    ASSERT_EQ(gemeldet.size(), 1u);
    EXPECT_EQ(gemeldet.back(), rahmen->ablauf());
    // One build for each step shown so far; fulfilling step 0 did not build its content again.
    EXPECT_EQ(gebaut, 2);
    EXPECT_TRUE(rahmen->zurueckKnopf()->isEnabled()) << "back is open on an unfulfilled later step";

    // Step 1 has a question: collapsed at first, opened by its button.
    EXPECT_TRUE(rahmen->fragenAbschnitt()->isVisibleTo(rahmen));
    EXPECT_FALSE(rahmen->fragenText()->isVisibleTo(rahmen));
    rahmen->fragenKnopf()->click();
    EXPECT_TRUE(rahmen->fragenText()->isVisibleTo(rahmen));
    EXPECT_EQ(rahmen->fragenText()->text(), QStringLiteral("Später änderbar."));

    qobject_cast<QCheckBox*>(rahmen->inhaltAnsicht())->click();
    rahmen->primaerKnopf()->click();
    ASSERT_EQ(rahmen->ablauf().index(), 2u);
    EXPECT_EQ(rahmen->fortschrittZeile()->text(), QStringLiteral("Schritt 3 von 3"));
    EXPECT_EQ(rahmen->primaerKnopf()->text(), QStringLiteral("Fertig"));
    // An empty question still shows its (empty) section.
    EXPECT_TRUE(rahmen->fragenAbschnitt()->isVisibleTo(rahmen));
    EXPECT_FALSE(rahmen->fragenText()->isVisibleTo(rahmen)) << "a new step starts collapsed";

    // On the fulfilled last step, Return and the keypad's Enter each call the finish callback,
    // which gives the 2 below. The frame stays on the step.
    qobject_cast<QCheckBox*>(rahmen->inhaltAnsicht())->click();
    QTest::keyClick(rahmen, Qt::Key_Return);
    QTest::keyClick(rahmen, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(fertig, 2);
    EXPECT_EQ(rahmen->ablauf().index(), 2u);

    // The owner shortens the list under the current step: the frame shows the one step left.
    auto kurz = rahmen->ablauf();
    // The position drops from 2 to 0. The one step left is both first and last, so back is
    // disabled and the button still reads as finishing.
    kurz.setSchritte({dreiSchritte().front()});
    rahmen->setAblauf(kurz);
    EXPECT_EQ(rahmen->ablauf().index(), 0u);
    EXPECT_EQ(rahmen->fortschrittZeile()->text(), QStringLiteral("Schritt 1 von 1"));
    EXPECT_FALSE(rahmen->zurueckKnopf()->isEnabled());
    EXPECT_EQ(rahmen->primaerKnopf()->text(), QStringLiteral("Fertig"));
    QApplication::processEvents();
    EXPECT_FALSE(rahmen->grab().toImage().isNull());
}

TEST(KelvoGefuehrterRahmenTest, RowsKeepTheirHeightsTwelveApartInATallFrame) {
    const Sprache de(AppLanguage::de);
    KelvoGefuehrterRahmen rahmen(
        KelvoGefuehrterAblauf(dreiSchritte()), [] {}, [] {},
        [](const KelvoGefuehrterSchritt&) -> QWidget* { return new QCheckBox(QStringLiteral("Erledigt")); });
    // Far taller than the rows need, so the spare height has to go somewhere other than into the
    // rows or the gaps.
    rahmen.resize(360, 700);
    rahmen.show();
    QApplication::processEvents();
    // The visible rows from top to bottom. The question section is left out because step 0 has
    // none, and the cancel button stands for the row of buttons. Their y() values are compared
    // directly, so they must share one origin.
    const std::vector<QWidget*> zeilen{rahmen.fortschrittZeile(), rahmen.ueberschrift(), rahmen.hinweisText(),
                                       rahmen.inhaltAnsicht(), rahmen.abbrechenKnopf()};
    EXPECT_EQ(zeilen.front()->y(), 12);
    for (size_t i = 0; i + 1 < zeilen.size(); ++i) {
        // QRect::bottom() is the last row of pixels inside, hence the + 1. A row at 12 with a
        // height of 16 has its bottom at 27, and the next one starts at 40.
        EXPECT_EQ(zeilen[i + 1]->y(), zeilen[i]->geometry().bottom() + 1 + 12) << i;
        // Wrapped text has a height that depends on its width. Widgets without such a height
        // return -1, and their size hint counts instead. The loop stops one short, so the last row
        // is checked for its position only.
        EXPECT_EQ(zeilen[i]->height(), zeilen[i]->heightForWidth(zeilen[i]->width()) > 0
                                           ? zeilen[i]->heightForWidth(zeilen[i]->width())
                                           : zeilen[i]->sizeHint().height())
            << i;
    }
}
