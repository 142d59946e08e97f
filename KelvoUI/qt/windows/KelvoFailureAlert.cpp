/*
 * Turns a failed file action and its exception into a title and a message and shows them in a
 * modal warning box. The action selects the title key from a fixed table; the message is the
 * error's description, below a subject line if there is one. Both texts are finished on the
 * calling thread, and only the box itself has to run on the main thread, directly or through the
 * executor.
 */
#include "KelvoUI/qt/windows/KelvoFailureAlert.hpp"

#include "KelvoInteropKit/formats/DocumentFormatError.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/documentlock/KelvoDokumentSperre.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>
#include <QThread>

#include <array>
#include <utility>

namespace kelvo::ui::KelvoFailureAlert {

namespace {

// Both lookups scan this table, so an action without a row gets an empty title key and cannot be
// found by its raw value. Keys must stay distinct, since the first match wins.
constexpr std::array<std::pair<Action, std::string_view>, 6> schluessel{{
    {Action::open, "common.failure.open"},
    {Action::save, "common.failure.save"},
    {Action::importing, "common.failure.import"},
    {Action::export_, "common.failure.export"},
    {Action::send, "common.failure.send"},
    {Action::print, "common.failure.print"},
}};

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void present(const std::string& title, const std::string& message) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    // File names and error texts may contain angle brackets or ampersands; automatic format
    // detection could take them for markup and swallow parts of the message.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(qt(title));
    box.setText(qt(title));
    box.setInformativeText(qt(message));
    KelvoMeldungsTexte::schlicht(box);
    auto* ok = box.addButton(qt(L10n::resolve("common.ok")), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// Without an application object the answer is false, so no widget is built before Qt can support
// one.
bool aufHauptthread() {
    const auto* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

std::string_view rawValue(Action action) {
    for (const auto& [a, key] : schluessel)
        if (a == action) return key;
    return {};
}

std::optional<Action> fromRawValue(std::string_view raw) {
    for (const auto& [a, key] : schluessel)
        if (key == raw) return a;
    return std::nullopt;
}

// The casts depend on the reference to the thrown object: a copy made as std::exception would lose
// the derived type and with it the readable text. Types other than these two fall back to what().
std::string description(const std::exception& error) {
    if (const auto* f = dynamic_cast<const interop::DocumentFormatError*>(&error))
        return f->errorDescription();
    if (const auto* s = dynamic_cast<const KelvoDokumentSperre::Fehler*>(&error))
        return s->localizedDescription();
    return error.what();
}

std::string informativeText(const std::string& description, const std::optional<std::string>& subject) {
    // An empty subject counts as none, so the subject line never appears with an empty name in it.
    if (!subject || subject->empty()) return description;
    return L10n::string("common.failure.subject", *subject) + "\n\n" + description;
}

std::string informativeText(const std::exception& error, const std::optional<std::string>& subject) {
    return informativeText(description(error), subject);
}

void show(Action action, const std::exception& error, const std::optional<std::string>& subject) {
    // Texts are made now: the error may not outlive this call.
    auto title = L10n::resolve(rawValue(action));
    auto message = informativeText(error, subject);
    if (aufHauptthread()) {
        present(title, message);
        return;
    }
    // The closure owns both strings because it runs after this function has returned and its
    // locals are gone.
    reactive::MainExecutor::main().post(
        [title = std::move(title), message = std::move(message)] { present(title, message); });
}

} // namespace kelvo::ui::KelvoFailureAlert
