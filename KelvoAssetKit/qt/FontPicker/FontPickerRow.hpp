// One row of the font picker, or its "none" row: the sample "Ag" in the family at 20 px, the family
// name and a details line by kind, drawn by the row itself; managed fonts also get a collections
// menu and a favourite star. The whole row is its hit area; a click selects its family name.
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

#include "KelvoAssetKit/fonts/FontCatalog.hpp"
#include "KelvoUI/glyphnames/KelvoGlyph.hpp"

class QMenu;
class QToolButton;

namespace kelvo::assets {

class FontPickerView;

// A glyph button without a bezel whose glyph is drawn in a colour picked when it paints.
class FontPickerGlyphKnopf : public QAbstractButton {
    Q_OBJECT
public:
    FontPickerGlyphKnopf(ui::KelvoGlyph glyph, bool aktiv, bool akzent, QWidget* parent = nullptr);
    bool aktiv() const { return aktiv_; }
    // The glyph's colour now: the accent when asked for, else the secondary text colour.
    QColor farbe() const;
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ui::KelvoGlyph glyph_;
    bool aktiv_;
    bool akzent_;
};

class FontPickerRow : public QWidget {
    Q_OBJECT
public:
    struct Badge {
        QString title;
        bool capability = false; // else a format badge
        bool active = true;      // capability badges only
        bool operator==(const Badge&) const = default;
    };

    // Without an entry: the "none" row with that title.
    FontPickerRow(std::optional<FontCatalog::Entry> entry, const QString& noneTitle, bool selected,
                  FontPickerView& picker, QWidget* parent = nullptr);

    // The height a row of that entry takes at that width (none: the "none" row). Before a row of the
    // family was built its sample is taken at the fallback font's height.
    static int hoehe(const std::optional<FontCatalog::Entry>& entry, int breite);

    const std::optional<FontCatalog::Entry>& entry() const { return entry_; }
    std::optional<std::string> familyName() const;
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // The text under the name: styles joined with " · " (managed or installed).
    QString stylesText() const;
    // A managed font's licence label; empty when it has none.
    QString licenseText() const;
    // The badges of an installed family that is not managed, in drawing order.
    std::vector<Badge> badges() const;
    QFont sampleFont() const;

    FontPickerGlyphKnopf* favoriteButton() const { return stern_; }
    QToolButton* collectionsButton() const { return sammlungen_; }
    QMenu* collectionsMenu() const { return menue_; }
    // Fills the collections menu from the library as it is now.
    void baueSammlungsMenue();

    QSize sizeHint() const override;
    int heightForWidth(int breite) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sternGedrueckt();
    void sammlungUmschalten(const std::string& name, bool mitglied);

    std::optional<FontCatalog::Entry> entry_;
    QString noneTitle_;
    bool selected_;
    FontPickerView& picker_;
    FontPickerGlyphKnopf* stern_ = nullptr;
    QToolButton* sammlungen_ = nullptr;
    QMenu* menue_ = nullptr;
};

} // namespace kelvo::assets
