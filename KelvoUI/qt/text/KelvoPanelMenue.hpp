// A compact pop-up menu that picks one text value from a list of options and writes the chosen
// option's id. A current value the list does not offer is shown as an extra first entry, selected;
// an empty value selects nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QComboBox>

#include "KelvoUI/qt/text/KelvoPanelOption.hpp"

namespace kelvo::ui {

class KelvoPanelMenue : public QComboBox {
    Q_OBJECT
public:
    using Lesen = std::function<std::string()>;
    using Schreiben = std::function<void(const std::string&)>;

    // `label` is the tooltip and accessible name; the menu shows no caption of its own.
    KelvoPanelMenue(const QString& label, Lesen auswahl, Schreiben waehlen,
                    std::vector<KelvoPanelOption> optionen, QWidget* parent = nullptr);

    static std::vector<KelvoPanelOption> liste(const std::string& auswahl,
                                               const std::vector<KelvoPanelOption>& optionen);
    // The entries as listed now.
    const std::vector<KelvoPanelOption>& angezeigt() const { return angezeigt_; }
    // Reads the bound value again and lists the entries for it.
    void auffrischen();

private:
    Lesen auswahl_;
    Schreiben waehlen_;
    std::vector<KelvoPanelOption> optionen_;
    std::vector<KelvoPanelOption> angezeigt_;
};

} // namespace kelvo::ui
