// A colour well beside a blue area on a real X server, for the eyedropper's end-to-end test: opens
// the popover, says where the eyedropper button and the blue area are, and reports the caller's
// colour once it is written (or, after eight seconds, as it stands).
#include "KelvoUI/qt/colour/KelvoColorPicker.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbSymbolKnopf.hpp"
#include "KelvoUI/qt/colour/KelvoSwatchGrid.hpp"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QWidget>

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
            QTimer::singleShot(200, &app, &QApplication::quit);
        },
        true, {});
    zeile->addWidget(well);
    fenster.show();
    QTimer::singleShot(1000, &fenster, [&] {
        well->umschalten();
        QTimer::singleShot(500, &fenster, [&] {
            auto* knopf = well->picker()->swatchGrid()->pipettenKnopf();
            melde("pipette", knopf->mapToGlobal(knopf->rect().center()));
            melde("blau", blau->mapToGlobal(blau->rect().center()));
        });
    });
    QTimer::singleShot(8000, &app, [&] {
        std::printf("farbe %s %.2f\n", farbe.name().toUtf8().constData(), farbe.alphaF());
        app.quit();
    });
    return app.exec();
}
