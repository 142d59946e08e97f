/*
 * Builds the two message boxes of the document lock and registers them as its hooks. The question
 * blocks in its own event loop and returns the user's choice to the caller. The notice is posted
 * to the main executor instead, stays open without blocking and deletes itself when closed, so its
 * answer arrives through a callback.
 */
#include "KelvoUI/qt/windows/KelvoSperrHinweise.hpp"

#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void zeigeAutosaveHinweis(const std::filesystem::path& datei, const KelvoDokumentSperre::Blockade& blockade,
                          std::function<void()> sichernUnter) {
    QWidget* fenster = QApplication::activeWindow();
    // On the heap because `open()` and `show()` return while the box is still on screen;
    // `WA_DeleteOnClose` then frees it.
    auto* box = new QMessageBox(fenster);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    // A file name holding something like "<b>" is shown as written instead of being read as rich
    // text.
    box->setTextFormat(Qt::PlainText);
    const auto titel = L10n::string("document.lock.autosaveTitle", datei.filename().string());
    box->setWindowTitle(qt(titel));
    box->setText(qt(titel));
    // The holder's names need both a foreign lock and a known holder. A lock without a holder gets
    // the read-only text, and the empty optional is never dereferenced.
    if (blockade.art == KelvoDokumentSperre::Blockade::Art::gesperrt && blockade.inhaber)
        box->setInformativeText(qt(L10n::string("document.lock.autosaveTaken", blockade.inhaber->rechner,
                                                blockade.inhaber->benutzer)));
    else
        box->setInformativeText(qt(L10n::resolve("document.lock.autosaveReadOnly")));
    KelvoMeldungsTexte::schlicht(*box);
    QPushButton* sichern = nullptr;
    // Without a callback there is no save-as button; `sichern` stays null and OK becomes the
    // default. This test has to come before the callback is moved into the lambda below.
    if (sichernUnter)
        sichern = box->addButton(qt(L10n::resolve("document.lock.saveAs")), QMessageBox::ActionRole);
    QPushButton* ok = box->addButton(qt(L10n::resolve("common.ok")), QMessageBox::ActionRole);
    // The first button is the default (Return), as on the question; Escape is left to the box.
    box->setDefaultButton(sichern ? sichern : ok);
    // `finished` arrives while the box and its buttons still exist, so the clicked button can be
    // compared. OK, Escape and closing leave the callback unused.
    QObject::connect(box, &QDialog::finished, box, [box, sichern, aktion = std::move(sichernUnter)] {
        if (sichern && box->clickedButton() == sichern && aktion) aktion();
    });
    if (fenster) {
        box->open(); // window-modal on the active window
        return;
    }
    // With no active window there is no parent to be modal to. The modality is set before `show()`
    // because a change on a visible window has no effect until it is shown again.
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

} // namespace

KelvoDokumentSperre::Wahl hinweisZeigen(const std::filesystem::path& datei,
                                        const KelvoDokumentSperre::Inhaber& inhaber) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    const auto titel = L10n::string("document.lock.title", datei.filename().string());
    box.setWindowTitle(qt(titel));
    box.setText(qt(titel));
    box.setInformativeText(qt(L10n::string("document.lock.message", inhaber.rechner, inhaber.benutzer,
                                           KelvoDokumentSperre::seitAnzeige(inhaber.seit))));
    KelvoMeldungsTexte::schlicht(box);
    // One role for all three keeps them in this order on every button layout.
    auto* lesen = box.addButton(qt(L10n::resolve("document.lock.readOnly")), QMessageBox::ActionRole);
    auto* trotzdem = box.addButton(qt(L10n::resolve("document.lock.openAnyway")), QMessageBox::ActionRole);
    auto* abbrechen = box.addButton(qt(L10n::resolve("common.cancel")), QMessageBox::ActionRole);
    box.setDefaultButton(lesen);
    box.setEscapeButton(abbrechen);
    // Blocks until the box is answered, so it can live on the stack and its buttons are still
    // valid for the comparisons below.
    box.exec();
    const auto* gewaehlt = box.clickedButton();
    if (gewaehlt == lesen) return KelvoDokumentSperre::Wahl::schreibgeschuetzt;
    if (gewaehlt == trotzdem) return KelvoDokumentSperre::Wahl::trotzdem;
    // The cancel button, Escape and closing the box all end here, so a document is opened only on
    // an explicit choice.
    return KelvoDokumentSperre::Wahl::abbrechen;
}

void autosaveHinweisZeigen(const std::filesystem::path& datei, const KelvoDokumentSperre::Blockade& blockade,
                           std::function<void()> sichernUnter) {
    // Path and blockade are captured by copy because the caller's references may be gone when the
    // task runs. `mutable` lets the callback be moved on.
    reactive::MainExecutor::main().post([datei, blockade, aktion = std::move(sichernUnter)]() mutable {
        zeigeAutosaveHinweis(datei, blockade, std::move(aktion));
    });
}

void sperrHinweiseInstallieren() {
    KelvoDokumentSperre::setzeFrage(hinweisZeigen);
    KelvoDokumentSperre::setzeAutosaveMeldung(autosaveHinweisZeigen);
}

} // namespace kelvo::ui
