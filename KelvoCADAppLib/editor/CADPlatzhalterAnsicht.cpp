/*
 * Shows a centred label in place of a view, looking its text up by key when built and again on a
 * language change, and decides by platform name whether OpenGL views can be used.
 */
#include "KelvoCADAppLib/editor/CADPlatzhalterAnsicht.hpp"

#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"

#include <QEvent>
#include <QGuiApplication>

namespace kelvo::app {

CADPlatzhalterAnsicht::CADPlatzhalterAnsicht(const QString& name, std::string_view titelSchluessel,
                                             QWidget* parent)
    : QLabel(parent)
    , titelSchluessel_(titelSchluessel) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    if (!titelSchluessel_.empty()) setText(werkzeugText(titelSchluessel_));
}

void CADPlatzhalterAnsicht::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // The key is stored rather than the text, so the label can follow the language; an empty key
    // leaves it blank.
    if (event->type() == QEvent::LanguageChange && !titelSchluessel_.empty())
        setText(werkzeugText(titelSchluessel_));
}

bool CADPlatzhalterAnsicht::mitOpenGL() {
    const QString plattform = QGuiApplication::platformName();
    return plattform != QLatin1String("offscreen") && plattform != QLatin1String("minimal");
}

} // namespace kelvo::app
