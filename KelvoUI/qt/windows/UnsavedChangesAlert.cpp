/*
 * Asks a blocking question through a replaceable presenter and turns the pressed button's position
 * into a decision. run and runWithoutSave build the question, frage passes it to the installed
 * presenter or else to the message box, and entscheidung reads the position that comes back.
 * Presenter and entscheidung must count alike: save, discard, cancel, with the later ones moving
 * up when there is no save title.
 */
#include "KelvoUI/qt/windows/UnsavedChangesAlert.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QMessageBox>
#include <QPushButton>
#include <vector>

namespace kelvo::ui::UnsavedChangesAlert {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Touched on the main thread only, like the questions themselves.
Anzeige& eingesetzt() {
    static Anzeige anzeige;
    return anzeige;
}

Decision frage(const Frage& f) {
    const Anzeige& anzeige = eingesetzt();
    return entscheidung(f, anzeige ? anzeige(f) : nachrichtenBox(f));
}

} // namespace

std::optional<int> nachrichtenBox(const Frage& frage) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setText(qt(frage.title));
    box.setInformativeText(qt(frage.message));
    KelvoMeldungsTexte::schlicht(box);
    // One role for all keeps them in the order added on every button layout.
    std::vector<QPushButton*> knoepfe;
    if (frage.saveTitle) knoepfe.push_back(box.addButton(qt(*frage.saveTitle), QMessageBox::ActionRole));
    knoepfe.push_back(box.addButton(qt(frage.discardTitle), QMessageBox::ActionRole));
    knoepfe.push_back(box.addButton(qt(frage.cancelTitle), QMessageBox::ActionRole));
    // The list holds at least discard and cancel, so front and back exist and differ.
    box.setDefaultButton(knoepfe.front());
    box.setEscapeButton(knoepfe.back());
    box.exec();
    // Escape and closing the box report the escape button here, so they come back as the cancel
    // position.
    const QAbstractButton* gedrueckt = box.clickedButton();
    for (size_t i = 0; i < knoepfe.size(); ++i)
        if (knoepfe[i] == gedrueckt) return static_cast<int>(i);
    return std::nullopt;
}

Decision entscheidung(const Frage& frage, std::optional<int> knopf) {
    // With a save title, 0 and 1 mean save and discard; without one, 0 is discard and 1 falls
    // through to cancel. An empty position equals neither number and ends as cancel too, so an
    // unclear answer discards nothing.
    if (knopf == 0) return frage.saveTitle ? Decision::save : Decision::discard;
    if (knopf == 1 && frage.saveTitle) return Decision::discard;
    return Decision::cancel;
}

Decision run(const std::string& title, const std::string& message, const std::string& saveTitle,
             const std::string& discardTitle, const std::string& cancelTitle) {
    return frage({title, message, saveTitle, discardTitle, cancelTitle});
}

Decision runWithoutSave(const std::string& title, const std::string& message, const std::string& discardTitle,
                        const std::string& cancelTitle) {
    return frage({title, message, std::nullopt, discardTitle, cancelTitle});
}

Anzeige setAnzeige(Anzeige anzeige) {
    // A moved-from std::function has an unspecified state, so the slot is assigned again right
    // away.
    Anzeige vorher = std::move(eingesetzt());
    eingesetzt() = std::move(anzeige);
    return vorher;
}

} // namespace kelvo::ui::UnsavedChangesAlert
