// The grid of tool tiles beside a drawing canvas. It shows the customisation's visible tools in their
// order, highlights the tile of the active tool and writes the chosen tool into the selection that
// the application owns. Its context menu sets the column count and opens the customisation sheet.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

class QMenu;

namespace kelvo::ui {

class ToolPaletteAnpassenView;
class ToolPaletteAnpassung;
class ToolPaletteButton;
class ToolSelection;

class ToolPalette : public QWidget {
    Q_OBJECT
public:
    static constexpr int buttonSize = 35;
    static constexpr int abstand = 4;

    // Without a model of its own the palette observes ToolPaletteAnpassung::shared(). The selection
    // and the model must outlive the palette.
    ToolPalette(std::vector<ToolPaletteItem> items, ToolSelection& selection,
                ToolPaletteAnpassung* anpassung = nullptr, QWidget* parent = nullptr);

    const std::vector<ToolPaletteItem>& items() const { return items_; }
    void setItems(std::vector<ToolPaletteItem> items);
    ToolPaletteAnpassung& anpassung() const { return *anpassung_; }

    // The member a group tile shows: the selected one, else the one last chosen here (while it is
    // still a member), else the first. A single tool is its own face.
    const ToolPaletteItem& face(const ToolPaletteItem& item) const;
    // A single tool by its own id, a group by the id of one of its members, never by its own.
    bool isSelected(const ToolPaletteItem& item) const;
    // Remembers a group's member, then writes the selection (also when it does not change).
    void select(const std::string& id, const ToolPaletteItem& item);

    // A column count imposed by a hosting tool strip; none leaves it to the customisation.
    void setLeistenSpalten(std::optional<std::int64_t> spalten);
    // Told the grid's height when the palette is first laid out and on every change of it.
    void setRasterMelder(std::function<void(int)> melder);
    // The number of visible top-level tools, for the hosting strip.
    int anzahl() const { return static_cast<int>(tiles_.size()); }
    // The column count in effect: 0 or less lays out as many columns as fit the width.
    std::int64_t spalten() const;
    int spaltenImRaster() const;
    int rasterHoehe() const;

    const std::vector<ToolPaletteButton*>& tiles() const { return tiles_; }
    ToolPaletteButton* tile(const std::string& itemId) const;

    // The context menu's four entries; the caller owns the menu.
    QMenu* kontextMenue(QWidget* parent);
    // The customisation sheet, null while it is closed.
    ToolPaletteAnpassenView* anpassenView() const { return anpassenView_; }
    void anpassenOeffnen();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

signals:
    void anzahlGeaendert(int anzahl);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void aktualisieren();
    void anordnen();
    int spaltenFuer(int breite) const;
    int hoeheFuer(int spalten) const;

    std::vector<ToolPaletteItem> items_;
    ToolSelection& selection_;
    ToolPaletteAnpassung* anpassung_;
    std::map<std::string, std::string> groupFaces_;
    std::optional<std::int64_t> leistenSpalten_;
    std::function<void(int)> rasterMelder_;
    std::optional<int> gemeldet_;
    std::vector<ToolPaletteButton*> tiles_;
    QPointer<ToolPaletteAnpassenView> anpassenView_;
};

} // namespace kelvo::ui
