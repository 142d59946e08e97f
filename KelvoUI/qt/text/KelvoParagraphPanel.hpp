// The paragraph formatting panel: alignment, paragraph style, spacing, indents, tab stops,
// hyphenation, keeping lines together and widow and orphan control. It offers the features the host
// enables and writes every edit into the bound values; it applies nothing to any text itself. The
// binding must outlive the panel.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/text/KelvoAbsatzMerkmal.hpp"
#include "KelvoUI/qt/text/KelvoAbsatzWerte.hpp"
#include "KelvoUI/qt/text/KelvoPanelAbschnitt.hpp"
#include "KelvoUI/qt/text/KelvoPanelOption.hpp"
#include "KelvoUI/qt/text/KelvoWertBindung.hpp"

namespace kelvo::ui {

class KelvoPanelRumpf;

class KelvoParagraphPanel : public QWidget {
    Q_OBJECT
public:
    using Bindung = KelvoWertBindung<KelvoAbsatzWerte>;

    // `ausrichtungen`, when given, are exactly the alignments the bar offers.
    KelvoParagraphPanel(Bindung* werte, const std::vector<std::string>& absatzstile,
                        std::set<KelvoAbsatzMerkmal> merkmale,
                        std::optional<std::vector<KelvoAusrichtung>> ausrichtungen, std::string panelID,
                        QWidget* parent = nullptr);

    std::vector<KelvoPanelAbschnitt<KelvoAbsatzMerkmal>> abschnitte();
    KelvoPanelRumpf* rumpf() const { return rumpf_; }

    // A new left stop 36 after the list's last element (whatever its position), or at 36.
    static TabStop neuerTabstopp(const std::vector<TabStop>& liste);
    // Half away from zero: 2.5 gives 3, 2.4 gives 2. None for a number that is not finite or
    // does not fit.
    static std::optional<int> ganzzahl(double wert);

protected:
    // A new interface language builds the sections again, so titles and labels follow it.
    void changeEvent(QEvent* event) override;

private:
    void baue();

    bool bietet(KelvoAbsatzMerkmal m) const { return merkmale_.count(m) > 0; }
    QWidget* tabstoppListe();

    Bindung* werte_;
    std::vector<KelvoPanelOption> absatzstile_;
    std::set<KelvoAbsatzMerkmal> merkmale_;
    std::optional<std::vector<KelvoAusrichtung>> ausrichtungen_;
    std::string panelID_;
    KelvoPanelRumpf* rumpf_ = nullptr;
};

} // namespace kelvo::ui
