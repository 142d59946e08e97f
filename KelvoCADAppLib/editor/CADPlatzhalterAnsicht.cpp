#include "editor/CADPlatzhalterAnsicht.hpp"

#include "tools/WerkzeugTexte.hpp"

namespace kelvo::app {

CADPlatzhalterAnsicht::CADPlatzhalterAnsicht(const QString& name, std::string_view titelSchluessel,
                                             QWidget* parent)
    : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    if (!titelSchluessel.empty()) setText(werkzeugText(titelSchluessel));
}

} // namespace kelvo::app
