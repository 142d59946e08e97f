// The failure alert: its actions, its message, and where and when it shows.
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/qt/tests/LabelAnzeige.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/windows/KelvoFailureAlert.hpp"

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;

using KelvoFailureAlertTest = SprachTest;

TEST_F(KelvoFailureAlertTest, ActionsAndMessage) {
    using KelvoFailureAlert::Action;
    for (const auto& [action, key] :
         std::initializer_list<std::pair<Action, const char*>>{{Action::open, "common.failure.open"},
                                                               {Action::save, "common.failure.save"},
                                                               {Action::importing, "common.failure.import"},
                                                               {Action::export_, "common.failure.export"},
                                                               {Action::send, "common.failure.send"},
                                                               {Action::print, "common.failure.print"}}) {
        // The raw value is the localisation key itself, so one string both identifies the action
        // and finds its title.
        EXPECT_EQ(KelvoFailureAlert::rawValue(action), key);
        EXPECT_EQ(KelvoFailureAlert::fromRawValue(key), action);
        // A result equal to the key would mean that no text was found for it.
        EXPECT_NE(L10n::resolve(key), key);
    }
    // Only the complete key in its exact case is accepted: neither the enumerator's name
    // `importing`, nor the bare ending `import`, nor the prefix alone, nor a capital letter, nor
    // empty text.
    for (const char* other : {"importing", "import", "common.failure.", "Common.failure.open", ""})
        EXPECT_EQ(KelvoFailureAlert::fromRawValue(other), std::nullopt) << other;

    const std::runtime_error fehler("Die Datei ist beschädigt.");
    EXPECT_EQ(KelvoFailureAlert::informativeText(fehler, std::nullopt), "Die Datei ist beschädigt.");
    // An empty file name is treated like a missing one, so no subject line with a gap in it
    // appears.
    EXPECT_EQ(KelvoFailureAlert::informativeText(fehler, ""), "Die Datei ist beschädigt.");
    EXPECT_EQ(KelvoFailureAlert::informativeText(fehler, "Plan.pdf"),
              L10n::string("common.failure.subject", std::string("Plan.pdf")) +
                  "\n\nDie Datei ist beschädigt.");
    // The comparison above builds its expected text with the same `L10n::string` call and would
    // pass even if the name were lost there. This check makes sure that the name really appears.
    EXPECT_NE(L10n::string("common.failure.subject", std::string("Plan.pdf")).find("Plan.pdf"),
              std::string::npos);
    // The lock's error shows its own localised text.
    const KelvoDokumentSperre::Fehler gesperrt(KelvoDokumentSperre::Fehler::Kind::gesperrt, "Haus.qvcad");
    EXPECT_EQ(KelvoFailureAlert::informativeText(gesperrt, std::nullopt), gesperrt.localizedDescription());
}

TEST_F(KelvoFailureAlertTest, ShowsModallyOnTheMainThreadAndPostsFromOthers) {
    const std::runtime_error fehler("kaputt");
    QString titelText, nachricht;
    QStringList buttons;
    // Starts as true, so the check below passes only if the line after `show()` has run and found
    // no modal box.
    bool offenBeiRueckkehr = true;
    // The first function answers the box that the second one opens. `show()` on the main thread
    // returns only after the box is closed, so without the click the test would not go on.
    beantworte(
        [&](QMessageBox* box) {
            titelText = box->text();
            nachricht = box->informativeText();
            buttons = titel(box);
            box->buttons().at(0)->click();
        },
        [&] {
            KelvoFailureAlert::show(KelvoFailureAlert::Action::save, fehler, "Haus.qvcad");
            // Read straight after `show()`, to tell whether the box was already closed when the
            // call returned.
            offenBeiRueckkehr = QApplication::activeModalWidget() != nullptr;
        });
    EXPECT_FALSE(offenBeiRueckkehr);
    EXPECT_EQ(titelText, qt(L10n::resolve("common.failure.save")));
    EXPECT_EQ(nachricht, qt(KelvoFailureAlert::informativeText(fehler, "Haus.qvcad")));
    EXPECT_EQ(buttons, QStringList{qt(L10n::resolve("common.ok"))});

    // From another thread: returns at once; the alert waits for the main thread's executor.
    std::thread([&] {
        // The thread is joined while the main thread runs no executor turn, so a `show()` that
        // waited for the main thread would hang here.
        KelvoFailureAlert::show(KelvoFailureAlert::Action::print, fehler, std::nullopt);
    }).join();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QString gezeigt;
    // The posted alert opens inside `runOneTurn()`, so that call has to run within `beantworte`,
    // which answers the box.
    beantworte(
        [&](QMessageBox* box) {
            gezeigt = box->text();
            box->buttons().at(0)->click();
        },
        [] { kelvo::reactive::MainExecutor::main().runOneTurn(); });
    EXPECT_EQ(gezeigt, qt(L10n::resolve("common.failure.print")));
}

// An error text or a file name that looks like markup is shown as it is.
TEST_F(KelvoFailureAlertTest, TitleAndMessageAreShownAsWritten) {
    // One case without and one with a file name, so that both the error text and the subject line
    // carry markup. Read as rich text, the tags would vanish and `&amp;` would shrink to `&`.
    for (const auto& [meldung, datei] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"<b>x</b> & <br>y", std::nullopt},
             {"open: Zeile 1<br>Zeile 2 &amp; mehr", "<i>Haus</i>.qvcad"}}) {
        const std::runtime_error fehler(meldung);
        QString titelText, info;
        beantworte(
            [&](QMessageBox* box) {
                // `box->text()` would return the string as it was set, whether or not it is
                // rendered as markup, so the test reads what the label inside the box displays. If
                // a label is not found, its string stays empty and the comparison below fails.
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                    titelText = kelvo::ui::test::labelZeigt(l);
                if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
                    info = kelvo::ui::test::labelZeigt(l);
                // Clicked outside the two conditions, so the box closes even when a label was not
                // found.
                box->buttons().at(0)->click();
            },
            [&] { KelvoFailureAlert::show(KelvoFailureAlert::Action::open, fehler, datei); });
        EXPECT_EQ(titelText.toStdString(), L10n::resolve("common.failure.open"));
        EXPECT_EQ(info.toStdString(), KelvoFailureAlert::informativeText(fehler, datei));
    }
}
