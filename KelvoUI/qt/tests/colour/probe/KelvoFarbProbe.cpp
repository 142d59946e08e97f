// A colour well beside a blue area on a real X server, for the eyedropper's end-to-end test: opens
// the popover, says where the eyedropper button and the blue area are, says when the sampler comes and
// goes, and reports the caller's colour once it is written and, when its script ends it, as it stands.
#include "KelvoUI/qt/colour/KelvoColorPicker.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"
#include "KelvoUI/qt/colour/KelvoSwatchGrid.hpp"
#include "KelvoUI/qt/tests/ProbeAblauf.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace {

void melde(const char* was, const QPoint& wo) {
    std::printf("%s %d %d\n", was, wo.x(), wo.y());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QColor farbe(255, 0, 0);
    QWidget fenster;
    fenster.setGeometry(0, 0, 600, 300);
    auto* zeile = new QHBoxLayout(&fenster);
    auto* blau = new QWidget;
    blau->setFixedSize(200, 200);
    blau->setStyleSheet(QStringLiteral("background: rgb(0, 0, 255);"));
    zeile->addWidget(blau);
    auto* well = new kelvo::ui::KelvoColorWell(
        QStringLiteral("Farbe"), [&] { return farbe; },
        [&](const QColor& neu) {
            farbe = neu;
            std::printf("farbe %s %.2f\n", neu.name().toUtf8().constData(), neu.alphaF());
            std::fflush(stdout);
        },
        true, {});
    zeile->addWidget(well);
    fenster.show();
    namespace probe = kelvo::ui::probe;
    const auto gezeigt = [](const QWidget* w) {
        return w && w->isVisible() && w->window()->windowHandle() && w->window()->windowHandle()->isExposed();
    };
    probe::sobaldSichtbar(fenster, 1000, [&] {
        well->umschalten();
        probe::sobald(
            &fenster, [&] { return well->picker() && gezeigt(well->picker()); },
            [&] {
                auto* knopf = well->picker()->swatchGrid()->pipettenKnopf();
                melde("pipette", knopf->mapToGlobal(knopf->rect().center()));
                melde("blau", blau->mapToGlobal(blau->rect().center()));
            });
    });
    // The sampler is the window that holds the pointer; the script clicks or presses Escape once it
    // is there.
    auto* wache = new QTimer(&app);
    auto offen = std::make_shared<bool>(false);
    QObject::connect(wache, &QTimer::timeout, &app, [gezeigt, offen] {
        QWidget* greifer = QWidget::mouseGrabber();
        const bool jetzt = greifer && greifer->isWindow() && gezeigt(greifer);
        if (jetzt != *offen) {
            std::printf("%s\n", jetzt ? "aufnahme" : "aufnahme zu");
            std::fflush(stdout);
        }
        *offen = jetzt;
    });
    wache->start(5);
    probe::endeAufZuruf([&] {
        std::printf("farbe %s %.2f\n", farbe.name().toUtf8().constData(), farbe.alphaF());
        std::fflush(stdout);
    });
    return app.exec();
}
