// The character formatting panel: font family and style, size, colours, decorations, spacing,
// slant, scale, language, ligatures, small capitals, superscript and subscript. It offers the
// features the host enables and writes every edit into the bound values; it applies nothing to any
// text itself. The binding must outlive the panel.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/text/KelvoPanelAbschnitt.hpp"
#include "KelvoUI/qt/text/KelvoPanelOption.hpp"
#include "KelvoUI/qt/text/KelvoWertBindung.hpp"
#include "KelvoUI/qt/text/KelvoZeichenMerkmal.hpp"
#include "KelvoUI/qt/text/KelvoZeichenWerte.hpp"

namespace kelvo::ui {

class KelvoPanelRumpf;

class KelvoCharacterPanel : public QWidget {
    Q_OBJECT
public:
    using Bindung = KelvoWertBindung<KelvoZeichenWerte>;

    // Families and styles become options whose id and name are the text; `panelID` keys the
    // remembered section states.
    KelvoCharacterPanel(Bindung* werte, const std::vector<std::string>& familien,
                        const std::vector<std::string>& schnitte, std::vector<KelvoPanelOption> sprachen,
                        std::set<KelvoZeichenMerkmal> merkmale, std::string panelID,
                        QWidget* parent = nullptr);

    static const std::vector<double>& groessenVorgaben();
    // de, en, fr, es, it, each named by its localised language name.
    static std::vector<KelvoPanelOption> standardSprachen();

    // Built anew at each call; the rows read the values when they are made.
    std::vector<KelvoPanelAbschnitt<KelvoZeichenMerkmal>> abschnitte();
    KelvoPanelRumpf* rumpf() const { return rumpf_; }

    // Superscript and subscript exclude each other: switching one on switches the other off, in
    // two writes (superscript first). Switching one off leaves the other as it is.
    static void hochTief(Bindung& werte, bool hoch, bool an);

protected:
    // A new interface language builds the sections again, so titles and labels follow it.
    void changeEvent(QEvent* event) override;

private:
    void baue();

    bool bietet(KelvoZeichenMerkmal m) const { return merkmale_.count(m) > 0; }

    Bindung* werte_;
    std::vector<KelvoPanelOption> familien_;
    std::vector<KelvoPanelOption> schnitte_;
    std::vector<KelvoPanelOption> sprachen_;
    std::set<KelvoZeichenMerkmal> merkmale_;
    std::string panelID_;
    KelvoPanelRumpf* rumpf_ = nullptr;
};

} // namespace kelvo::ui
