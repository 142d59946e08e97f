/*
 * Builds a popup window with one clickable row per group member and places it beside the tile. A
 * click on a row only emits gewaehlt; closing is left to the receiver, and any hiding is reported
 * through geschlossen. The rows belong to the popup as child widgets, and rows_ merely points to
 * them.
 */
#include "KelvoUI/qt/palettes/ToolPaletteFlyout.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

#include "KelvoUI/qt/palettes/ToolPaletteFlyoutRow.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {
constexpr int luecke = 4;
}

ToolPaletteFlyout::ToolPaletteFlyout(const std::vector<ToolPaletteItem>& members, const std::string& faceId,
                                     QWidget* tile)
    : QFrame(tile, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("werkzeugpalette.flyout"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* stapel = new QVBoxLayout(this);
    stapel->setContentsMargins(6, 6, 6, 6);
    stapel->setSpacing(2);
    for (const auto& member : members) {
        auto* zeile = new ToolPaletteFlyoutRow(member, member.id == faceId, this);
        // The id is captured by value because members is only a constructor argument and may be
        // gone when the row is clicked.
        connect(zeile, &QAbstractButton::clicked, this, [this, id = member.id] { emit gewaehlt(id); });
        stapel->addWidget(zeile, 0, Qt::AlignLeft);
        rows_.push_back(zeile);
    }
    // Rows share the widest row's width, so the hover overlays line up.
    int breite = 0;
    for (auto* zeile : rows_)
        breite = std::max(breite, zeile->sizeHint().width());
    for (auto* zeile : rows_)
        zeile->setFixedWidth(breite);
}

void ToolPaletteFlyout::zeigeNeben(QWidget& tile) {
    setKelvoTheme(this, kelvoTheme(&tile));
    // The size has to be final before the placement, which uses width() for right-to-left layouts
    // and height() for the screen limit.
    adjustSize();
    const bool rtl = tile.layoutDirection() == Qt::RightToLeft;
    QPoint ort = tile.mapToGlobal(rtl ? QPoint(-luecke - width(), 0) : QPoint(tile.width() + luecke, 0));
    if (const QScreen* schirm = tile.screen()) {
        const QRect frei = schirm->availableGeometry();
        // Moves the popup up when it would pass the lower screen edge: with top 0, bottom 1079 and
        // height 200, a y of 1000 becomes 879. The inner max covers a popup taller than the
        // screen, where clamp would otherwise get an upper bound below its lower one.
        ort.setY(std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() - height())));
    }
    move(ort);
    show();
}

void ToolPaletteFlyout::hideEvent(QHideEvent* event) {
    QFrame::hideEvent(event);
    emit geschlossen();
}

void ToolPaletteFlyout::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form;
    form.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.fillPath(form, qColor(theme.backgroundSecondary));
    painter.setPen(QPen(qColor(theme.separator), 1));
    painter.drawPath(form);
}

} // namespace kelvo::ui
