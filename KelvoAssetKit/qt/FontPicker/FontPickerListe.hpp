// The font picker's list inside its scroll area: rows are built only when they come near the visible
// part, and each section's header stays at the top while its rows scroll under it.
#pragma once

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "KelvoAssetKit/fonts/FontCatalog.hpp"

class QScrollArea;

namespace kelvo::assets {

class FontPickerRow;
class FontPickerView;

class FontPickerListe : public QWidget {
    Q_OBJECT
public:
    static constexpr int randOben = 4;

    FontPickerListe(const std::vector<FontCatalog::Section>& sections,
                    const std::optional<std::string>& noneTitle, FontPickerView& picker, QScrollArea& scroll);

    // Builds the row if it is not there yet.
    FontPickerRow* row(FontCatalog::SectionKind kind, const std::string& familyName);
    FontPickerRow* noneRow();
    // The header widget of a section; null when the section is not listed.
    QWidget* header(FontCatalog::SectionKind kind) const;
    // How many rows exist now.
    int gebauteZeilen() const;
    void markiere(const std::optional<std::string>& selection);
    // Builds what lies near the viewport and moves the headers.
    void folge();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Posten {
        std::optional<FontCatalog::SectionKind> kind; // none for the "none" row
        std::optional<FontCatalog::Entry> entry;      // none for the "none" row
        int y = 0;
        int hoehe = 0;
        FontPickerRow* zeile = nullptr;
    };
    struct Kopf {
        FontCatalog::SectionKind kind;
        int y = 0;
        QWidget* widget = nullptr;
        std::size_t erster = 0; // index of the section's first row
    };

    FontPickerRow* baue(Posten& posten);
    FontPickerRow* gebautUndGeordnet(Posten& posten);
    // Places headers and rows from the top for rows of that width.
    void ordne(int breite);
    bool istGewaehlt(const Posten& posten) const;

    FontPickerView& picker_;
    QScrollArea& scroll_;
    std::optional<std::string> noneTitle_;
    std::vector<Posten> posten_;
    std::vector<Kopf> koepfe_;
    int kopfHoehe_ = 0;
    int breite_ = 0;
    bool umordnen_ = false;
};

} // namespace kelvo::assets
