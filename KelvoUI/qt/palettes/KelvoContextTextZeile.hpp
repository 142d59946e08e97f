// The compact text-formatting row of the context bar: family, face, size, bold, italic, underline,
// fill colour, character and paragraph style, four alignments, list and line spacing, each shown
// only when the caller asks for it. Every edit goes straight into the bound records, which must
// outlive the row.
#pragma once

#include <set>
#include <string>
#include <vector>

#include <QWidget>

#include "KelvoUI/qt/palettes/KelvoContextTextElement.hpp"
#include "KelvoUI/qt/text/KelvoAbsatzWerte.hpp"
#include "KelvoUI/qt/text/KelvoPanelOption.hpp"
#include "KelvoUI/qt/text/KelvoWertBindung.hpp"
#include "KelvoUI/qt/text/KelvoZeichenWerte.hpp"

namespace kelvo::ui {

class KelvoContextTextZeile : public QWidget {
    Q_OBJECT
public:
    KelvoContextTextZeile(KelvoWertBindung<KelvoZeichenWerte>* zeichen,
                          KelvoWertBindung<KelvoAbsatzWerte>* absatz,
                          const std::vector<std::string>& familien, const std::vector<std::string>& schnitte,
                          const std::vector<std::string>& zeichenstile,
                          KelvoWertBindung<std::string>* zeichenstil,
                          const std::vector<std::string>& absatzstile,
                          std::set<KelvoContextTextElement> elemente, QWidget* parent = nullptr);

    // How many controls the row shows; 0 means it would show nothing.
    int anzahl() const { return static_cast<int>(elemente_.size()); }

    // The face name carries bold and italic as words, read ignoring case.
    static bool istFett(const std::string& schnitt);
    static bool istKursiv(const std::string& schnitt);
    // "Regular", "Bold", "Italic" or "Bold Italic"; other words of the old name are dropped.
    static std::string schnitt(bool fett, bool kursiv);

    static const std::vector<double>& groessenVorgaben();
    static const std::vector<double>& zeilenabstandVorgaben();

private:
    std::set<KelvoContextTextElement> elemente_;
};

} // namespace kelvo::ui
