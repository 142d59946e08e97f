/*
 * Turns section descriptions into widgets once, in the constructor: it runs each row builder,
 * stacks the rows in a container per section and puts that container either into an
 * InspectorSection or directly into the body. The entries it records keep plain pointers to the
 * rows, which belong to their parent widgets.
 */
#include "KelvoUI/qt/text/KelvoPanelRumpf.hpp"

#include <QVBoxLayout>

#include "KelvoUI/qt/panels/InspectorSection.hpp"
#include "KelvoUI/qt/text/KelvoPanelMass.hpp"

namespace kelvo::ui {

KelvoPanelRumpf::KelvoPanelRumpf(std::vector<Abschnitt> abschnitte, const std::string& panelID,
                                 QWidget* parent)
    : QWidget(parent) {
    setMinimumWidth(KelvoPanelMass::minBreite);
    setMaximumWidth(KelvoPanelMass::maxBreite);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(6, 0, 6, 0);
    stapel->setSpacing(4);
    for (auto& a : abschnitte) {
        // Skipped before anything is built, so an empty section leaves neither a title nor a gap.
        if (a.zeilen.empty()) continue;
        Eintrag eintrag{a.titel, nullptr, {}};
        auto* zeilen = new QWidget;
        zeilen->setObjectName(QStringLiteral("textPanel.zeilen"));
        auto* zeilenStapel = new QVBoxLayout(zeilen);
        zeilenStapel->setContentsMargins(0, 0, 0, 0);
        zeilenStapel->setSpacing(4);
        for (const auto& baue : a.zeilen) {
            QWidget* zeile = baue();
            zeilenStapel->addWidget(zeile);
            eintrag.zeilen.push_back(zeile);
        }
        if (a.titel) {
            eintrag.sektion = new InspectorSection(*a.titel, a.offen, panelID, {}, zeilen, this);
            stapel->addWidget(eintrag.sektion);
        } else {
            zeilen->setParent(this);
            stapel->addWidget(zeilen);
        }
        eintraege_.push_back(std::move(eintrag));
    }
    // The stretch takes up spare height, so the sections stay together at the top.
    stapel->addStretch(1);
}

// Asks for the full 380 whatever the rows need; only the height comes from the layout.
QSize KelvoPanelRumpf::sizeHint() const {
    return {KelvoPanelMass::maxBreite, QWidget::sizeHint().height()};
}

} // namespace kelvo::ui
