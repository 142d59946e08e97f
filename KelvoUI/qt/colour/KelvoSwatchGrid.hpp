// The swatch panel under the colour picker: the recent colours, a grid of one source (standard
// palette, document or application colours) narrowed by a search text, the eyedropper, and for the
// application colours buttons that add and delete the edited colour. Every way of choosing ends in
// `waehle`: red, green and blue go to the binding, its alpha stays, the colour becomes the newest
// recent one.
#pragma once

#include <optional>
#include <vector>

#include <QWidget>

#include "KelvoUI/colour/KelvoPaletteColor.hpp"
#include "KelvoUI/colour/KelvoSwatchQuelle.hpp"
#include "KelvoUI/colour/NamedColor.hpp"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QStackedLayout;

namespace kelvo::ui {

class KelvoFarbBindung;
class KelvoFarbKachel;
class KelvoFarbSymbolKnopf;
class KelvoThemaText;

class KelvoSwatchGrid : public QWidget {
    Q_OBJECT
public:
    // Without `dokumentFarben` the document colours come from the nearest widget above that has
    // some set (setKelvoDokumentFarben), read when the grid is made.
    KelvoSwatchGrid(KelvoFarbBindung* farbe, std::optional<std::vector<KelvoPaletteColor>> dokumentFarben,
                    KelvoSwatchQuelle quelle, QWidget* parent = nullptr);

    // 16 greys, then five rows of 16 hues; built once per process, names are the hex texts.
    static const std::vector<KelvoPaletteColor>& standard();

    // All swatches of a source; the application colours are read afresh from the store, unreadable
    // entries left out.
    std::vector<KelvoPaletteColor> farben(KelvoSwatchQuelle quelle) const;
    // Spaces and tabs around the search are ignored; a name or else a hex text containing it,
    // case-insensitively, matches.
    std::vector<KelvoPaletteColor> sichtbar(KelvoSwatchQuelle quelle, const QString& suche) const;

    void waehle(const DesignTokens::KelvoColor& farbe);
    // The same for a binding whose grid may be gone, as after the eyedropper closed the popover.
    static void waehle(KelvoFarbBindung* bindung, const DesignTokens::KelvoColor& farbe);
    // Appends the edited colour, named by its hex text; the same colour may be added again.
    void neueAnwendungsfarbe();
    // Removes every application colour that reads as the edited colour.
    void loescheAnwendungsfarbe();
    void pipette();

    KelvoSwatchQuelle quelle() const { return quelle_; }
    void setQuelle(KelvoSwatchQuelle quelle);
    QString suche() const;
    void setSuche(const QString& suche);

    // For tests and accessibility: the swatches shown now.
    std::vector<KelvoFarbKachel*> zuletztKacheln() const;
    std::vector<KelvoFarbKachel*> gitterKacheln() const;
    QComboBox* quellenMenue() const { return menue_; }
    QLineEdit* suchFeld() const { return suchFeld_; }
    KelvoFarbSymbolKnopf* pipettenKnopf() const { return pipetteKnopf_; }
    KelvoFarbSymbolKnopf* neuKnopf() const { return neuKnopf_; }
    KelvoFarbSymbolKnopf* loeschKnopf() const { return loeschKnopf_; }
    // The "no colours" text shown in place of an empty grid.
    KelvoThemaText* leerText() const { return leer_; }

private:
    void baueZuletzt();
    void baueGitter();
    void markiere();

    KelvoFarbBindung* farbe_;
    std::optional<std::vector<KelvoPaletteColor>> dokumentFarben_;
    std::vector<KelvoPaletteColor> umgebungsFarben_;
    KelvoSwatchQuelle quelle_;
    std::vector<std::string> zuletzt_;
    // The application colours as the grid last read them from the store.
    std::vector<NamedColor> anwendung_;

    QHBoxLayout* zuletztZeile_ = nullptr;
    std::vector<KelvoFarbKachel*> zuletztKacheln_;
    QComboBox* menue_ = nullptr;
    KelvoFarbSymbolKnopf* pipetteKnopf_ = nullptr;
    QWidget* gitter_ = nullptr;
    QGridLayout* gitterLayout_ = nullptr;
    std::vector<KelvoFarbKachel*> gitterKacheln_;
    KelvoThemaText* leer_ = nullptr;
    QStackedLayout* flaeche_ = nullptr;
    QLineEdit* suchFeld_ = nullptr;
    KelvoFarbSymbolKnopf* neuKnopf_ = nullptr;
    KelvoFarbSymbolKnopf* loeschKnopf_ = nullptr;
};

// Document colours handed down to every swatch grid below a widget.
void setKelvoDokumentFarben(QWidget* widget, const std::vector<KelvoPaletteColor>& farben);
// Those of the nearest widget, this one included, that has some set; empty otherwise.
std::vector<KelvoPaletteColor> kelvoDokumentFarben(const QWidget* widget);

} // namespace kelvo::ui

Q_DECLARE_METATYPE(std::vector<kelvo::ui::KelvoPaletteColor>)
