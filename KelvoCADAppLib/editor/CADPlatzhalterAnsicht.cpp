#include "KelvoCADAppLib/editor/CADPlatzhalterAnsicht.hpp"

#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QGuiApplication>

namespace kelvo::app {

CADPlatzhalterAnsicht::CADPlatzhalterAnsicht(const QString& name, std::string_view titelSchluessel,
                                             QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    if (!titelSchluessel.empty()) setText(werkzeugText(titelSchluessel));
}

bool CADPlatzhalterAnsicht::mitOpenGL() {
    const QString plattform = QGuiApplication::platformName();
    return plattform != QLatin1String("offscreen") && plattform != QLatin1String("minimal");
}

} // namespace kelvo::app
