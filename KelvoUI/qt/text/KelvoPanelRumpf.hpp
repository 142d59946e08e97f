// The shared body of the text panels: one entry per section that has rows (a section whose fields
// are all hidden shows nothing, title included); titled sections are collapsible inspector
// sections whose open state is remembered per panel and title, untitled ones always show their
// rows. Width 240 to 380, insets of 6 on both sides.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/text/KelvoPanelAbschnitt.hpp"

namespace kelvo::ui {

class InspectorSection;

class KelvoPanelRumpf : public QWidget {
    Q_OBJECT
public:
    struct Abschnitt {
        std::optional<QString> titel;
        bool offen = true;
        std::vector<KelvoPanelZeile> zeilen;
    };
    struct Eintrag {
        std::optional<QString> titel;
        // Null for an untitled section.
        InspectorSection* sektion = nullptr;
        std::vector<QWidget*> zeilen;
    };

    KelvoPanelRumpf(std::vector<Abschnitt> abschnitte, const std::string& panelID, QWidget* parent = nullptr);

    template <typename Merkmal>
    static KelvoPanelRumpf* aus(const std::vector<KelvoPanelAbschnitt<Merkmal>>& abschnitte,
                                const std::set<Merkmal>& aktiv, const std::string& panelID,
                                QWidget* parent = nullptr) {
        std::vector<Abschnitt> gebaut;
        for (const auto& a : abschnitte)
            gebaut.push_back({a.titel, a.offen, a.zeilen(aktiv)});
        return new KelvoPanelRumpf(std::move(gebaut), panelID, parent);
    }

    // The sections shown, in order.
    const std::vector<Eintrag>& eintraege() const { return eintraege_; }
    QSize sizeHint() const override;

private:
    std::vector<Eintrag> eintraege_;
};

} // namespace kelvo::ui
