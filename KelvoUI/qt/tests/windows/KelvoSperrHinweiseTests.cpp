// The lock question and the blocked-autosave notice, answered by the test.
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/tests/MessageBoxAntwort.hpp"
#include "KelvoUI/qt/windows/KelvoSperrHinweise.hpp"
#include "testsupport/KelvoTempOrdner.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <thread>
#include <unistd.h>

using namespace kelvo::ui;
using namespace kelvo::ui::testhilfe;
using Wahl = KelvoDokumentSperre::Wahl;
using Blockade = KelvoDokumentSperre::Blockade;
namespace fs = std::filesystem;

namespace {

// The two instants lie 2,900 seconds apart, so they still differ once formatted for display. The
// question test relies on that to tell the time the lock was taken from the last heartbeat.
const KelvoDokumentSperre::Inhaber holder{"Atelier-PC",
                                          4711,
                                          "marta",
                                          KelvoDokumentSperre::Zeit(std::chrono::seconds(1'741'076'100)),
                                          KelvoDokumentSperre::Zeit(std::chrono::seconds(1'741'079'000)),
                                          std::nullopt,
                                          std::nullopt};

} // namespace

using KelvoSperrHinweise = SprachTest;

// Each row answers a fresh question in its own way. Escape and closing the box have to count as
// cancel, so dismissing the question does not open the document.
TEST_F(KelvoSperrHinweise, QuestionButtonsAnswerInOrder) {
    struct Fall {
        const char* what;
        std::function<void(QMessageBox*)> antwort;
        Wahl erwartet;
    } faelle[] = {
        {"first button", [](QMessageBox* b) { b->buttons().at(0)->click(); }, Wahl::schreibgeschuetzt},
        {"second button", [](QMessageBox* b) { b->buttons().at(1)->click(); }, Wahl::trotzdem},
        {"third button", [](QMessageBox* b) { b->buttons().at(2)->click(); }, Wahl::abbrechen},
        {"Escape",
         [](QMessageBox* b) {
             // sendEvent delivers the key straight to the box and returns afterwards, so the row
             // needs no keyboard focus and the event can live on the stack.
             QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
             QApplication::sendEvent(b, &escape);
         },
         Wahl::abbrechen},
        {"closed", [](QMessageBox* b) { b->close(); }, Wahl::abbrechen},
    };
    for (const auto& f : faelle) {
        QStringList buttons;
        QString text, informativ;
        // This value and the icon's differ from what is expected below, so a question whose
        // handler did not run fails the checks.
        Qt::WindowModality modalitaet = Qt::NonModal;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Four of the five rows expect another answer, so a call that returned nothing new shows
        // up there.
        Wahl wahl = Wahl::trotzdem;
        beantworte(
            [&](QMessageBox* box) {
                // Everything is copied out before the answer is given, because answering ends the
                // question and the checks run after the call has returned.
                buttons = titel(box);
                text = box->text();
                informativ = box->informativeText();
                modalitaet = box->windowModality();
                icon = box->icon();
                f.antwort(box);
            },
            [&] { wahl = hinweisZeigen("/p/Projekte/Haus.qvcad", holder); });
        EXPECT_EQ(wahl, f.erwartet) << f.what;
        EXPECT_EQ(buttons, (QStringList{qt(L10n::resolve("document.lock.readOnly")),
                                        qt(L10n::resolve("document.lock.openAnyway")),
                                        qt(L10n::resolve("common.cancel"))}))
            << f.what;
        // hinweisZeigen is given no window to attach to; the question has to block the whole
        // application.
        EXPECT_EQ(modalitaet, Qt::ApplicationModal);
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(text, qt(L10n::string("document.lock.title", std::string("Haus.qvcad"))));
        EXPECT_FALSE(text.contains("Projekte"));
        // Computer, user and the time the lock was taken (not the heartbeat), in that order.
        EXPECT_EQ(informativ, qt(L10n::string("document.lock.message", holder.rechner, holder.benutzer,
                                              KelvoDokumentSperre::seitAnzeige(holder.seit))));
    }
    // The button checks use the same lookup on both sides and would also agree if it merely handed
    // back the key. This line proves that a real text is behind it.
    EXPECT_NE(L10n::resolve("document.lock.readOnly"), "document.lock.readOnly");
    // If both times looked alike, the message check in the loop could not tell which of them was
    // shown.
    EXPECT_NE(KelvoDokumentSperre::seitAnzeige(holder.seit),
              KelvoDokumentSperre::seitAnzeige(holder.lebenszeichen));
}

// Goes through the lock manager instead of calling the question directly: a foreign lock is
// written for the document, oeffnen meets it and asks through the installed hook, and the first
// button's answer comes back as read-only access.
TEST_F(KelvoSperrHinweise, InstalledQuestionAnswersTheManager) {
    sperrHinweiseInstallieren();
    const kelvo::testwerkzeuge::TempOrdner dir("kelvo-hinweis");
    const auto doc = dir / "Haus.qvcad";
    auto fremd = holder;
    // A current heartbeat makes the lock look held right now. The cast is needed because the
    // system clock may count in finer steps than Zeit, and such a time point does not convert
    // implicitly.
    fremd.lebenszeichen =
        std::chrono::time_point_cast<KelvoDokumentSperre::Zeit::duration>(std::chrono::system_clock::now());
    // Differs from the manager's own "hier-geraet", so the lock belongs to another device.
    fremd.geraet = "anderes-geraet";
    KelvoDokumentSperre sperre("hier", "hier-geraet", 1, "ich");
    ASSERT_TRUE(sperre.schreibe(fremd, doc));
    KelvoDokumentSperre::Zugang zugang{};
    beantworte([](QMessageBox* box) { box->buttons().at(0)->click(); },
               [&] { zugang = sperre.oeffnen(doc); });
    EXPECT_EQ(zugang, KelvoDokumentSperre::Zugang::schreibgeschuetzt);
    // The hooks are static and outlive this test's manager; they are cleared so that later tests
    // in the process do not raise dialogs nobody answers.
    KelvoDokumentSperre::setzeFrage(nullptr);
    KelvoDokumentSperre::setzeAutosaveMeldung(nullptr);
}

// The notice is queued on the main executor and does not block: each round asks for it, runs one
// turn to make the box appear, then clicks and lets Qt process the events that follow.
TEST_F(KelvoSperrHinweise, AutosaveNotice) {
    QWidget fenster;
    fenster.show();
    // The active window becomes the parent of the notice, which the first round checks.
    QApplication::setActiveWindow(&fenster);
    auto& main = kelvo::reactive::MainExecutor::main();

    // Read-only, with save-as: two buttons; only the first runs the action, window-modal on the window.
    int gesichert = 0;
    autosaveHinweisZeigen("/p/Haus.qvcad", Blockade{Blockade::Art::schreibgeschuetzt, {}},
                          [&] { ++gesichert; });
    EXPECT_EQ(sichtbareBox(), nullptr); // later, not now
    main.runOneTurn();
    auto* box = wartendeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_EQ(box->parentWidget(), &fenster);
    EXPECT_EQ(box->text(), qt(L10n::string("document.lock.autosaveTitle", std::string("Haus.qvcad"))));
    EXPECT_EQ(box->informativeText(), qt(L10n::resolve("document.lock.autosaveReadOnly")));
    EXPECT_EQ(titel(box),
              (QStringList{qt(L10n::resolve("document.lock.saveAs")), qt(L10n::resolve("common.ok"))}));
    EXPECT_EQ(box->defaultButton(), box->buttons().at(0)) << "the first button is the default";
    // The second button only dismisses; the counter has to stay at 0 after it.
    box->buttons().at(1)->click();
    QApplication::processEvents();
    EXPECT_EQ(gesichert, 0);

    // The first box has been answered, so the same notice is asked for again to try the save-as
    // button.
    autosaveHinweisZeigen("/p/Haus.qvcad", Blockade{Blockade::Art::schreibgeschuetzt, {}},
                          [&] { ++gesichert; });
    main.runOneTurn();
    box = wartendeBox();
    ASSERT_NE(box, nullptr);
    box->buttons().at(0)->click();
    QApplication::processEvents();
    EXPECT_EQ(gesichert, 1);

    // Taken over, no save-as, no window: one button, the holder named, application-modal.
    fenster.hide();
    // With no active window there is nothing to attach to, so the notice falls back to blocking
    // the application.
    QApplication::setActiveWindow(nullptr);
    // A null action means saving elsewhere is not on offer, which leaves OK as the only button and
    // therefore the default.
    autosaveHinweisZeigen("/p/Haus.qvcad", Blockade{Blockade::Art::gesperrt, holder}, nullptr);
    main.runOneTurn();
    box = wartendeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(titel(box), QStringList{qt(L10n::resolve("common.ok"))});
    EXPECT_EQ(box->defaultButton(), box->buttons().at(0));
    EXPECT_EQ(box->informativeText(),
              qt(L10n::string("document.lock.autosaveTaken", holder.rechner, holder.benutzer)));
    box->buttons().at(0)->click();
    QApplication::processEvents();
}
