// The members of a tool group in a popup beside its tile, one row each in the group's order; the row
// of the tile's face carries the check mark. Choosing a row closes the popup and reports the member;
// a click elsewhere or Escape only closes it.
#pragma once

#include <string>
#include <vector>

#include <QFrame>

#include "KelvoUI/qt/palettes/ToolPaletteItem.hpp"

namespace kelvo::ui {

class ToolPaletteFlyoutRow;

class ToolPaletteFlyout : public QFrame {
    Q_OBJECT
public:
    ToolPaletteFlyout(const std::vector<ToolPaletteItem>& members, const std::string& faceId, QWidget* tile);

    const std::vector<ToolPaletteFlyoutRow*>& rows() const { return rows_; }
    // Shows the popup at the tile's trailing edge, in the tile's theme.
    void zeigeNeben(QWidget& tile);

signals:
    void gewaehlt(const std::string& id);
    void geschlossen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::vector<ToolPaletteFlyoutRow*> rows_;
};

} // namespace kelvo::ui
