// Copies a payload with all three fallbacks onto the X clipboard, prints its id and holds the copy
// until told to stop (a line on standard input, or after 20 seconds).
#include "KelvoUI/qt/clipboard/QtClipboard.hpp"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kelvo::ui::QtClipboard clipboard;
    kelvo::ui::KelvoPasteboard pasteboard(clipboard);
    const kelvo::ui::PasteboardPayload payload(kelvo::UUID::generate(), "KelvoClipboardProbe", std::nullopt,
                                               {kelvo::ui::PasteboardItem::makeText("Wand")}, "Wand",
                                               std::string("II*\0", 4), "file:///tmp/plan.pdf");
    pasteboard.copy(payload);
    std::printf("id %s\n", payload.id().uuidString().c_str());
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, &QApplication::quit);
    // The script ends it through stdin; the limit only guards against a hang.
    QTimer::singleShot(120000, &app, &QApplication::quit);
    return app.exec();
}
