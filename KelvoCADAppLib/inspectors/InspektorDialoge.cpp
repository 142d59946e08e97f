#include "KelvoCADAppLib/inspectors/InspektorDialoge.hpp"

#include "KelvoUI/qt/controls/KelvoMeldungsTexte.hpp"

#include <QMessageBox>
#include <QWidget>

namespace kelvo::app::InspektorDialoge {

namespace {

Warnung& ersatz() {
    static Warnung w;
    return w;
}

} // namespace

void setWarnung(Warnung warnung) {
    ersatz() = std::move(warnung);
}

void warne(QWidget* anker, const QString& meldung, const QString& info) {
    if (ersatz()) {
        ersatz()(anker, meldung, info);
        return;
    }
    QMessageBox box(QMessageBox::Warning, meldung, meldung, QMessageBox::Ok,
                    anker ? anker->window() : nullptr);
    box.setInformativeText(info);
    // The informative text is often a system or file error naming a path: shown as it is.
    ui::KelvoMeldungsTexte::schlicht(box);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace kelvo::app::InspektorDialoge
