/*
 * Draws an asset's preview tile from state that shows() derives out of image_ and status_;
 * painting, tooltip, child widgets and spinner all follow that one answer. A show event
 * subscribes, queues the asset and loads it, and loadStatus is the common last step that brings
 * texts, timer and picture into line with the new state. Whoever changes image_ or status_
 * elsewhere must do the same three updates. The two child widgets carry accessibility and the
 * tooltip while paintEvent draws, so both sides compute the stack from the same measures. A left
 * press is remembered in pressedAt_ until it turns into a tap or a drag.
 */
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailCell.hpp"

#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"
#include "KelvoAssetKit/qt/QtImageThumbnailer.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kelvo::assets {

namespace asset_thumbnail_cell {

// One store for every cell's lookups instead of opening the database for each.
std::shared_ptr<AssetStore> processStore() {
    // Runs once per process, on the first call. A failed open is remembered too: the result is
    // then an empty pointer for good, with no second attempt, and callers must test for it.
    static std::shared_ptr<AssetStore> store = [] {
        try {
            return std::make_shared<AssetStore>(std::nullopt);
        } catch (const std::exception&) {
            return std::shared_ptr<AssetStore>();
        }
    }();
    return store;
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

const QColor orange(255, 149, 0);

} // namespace asset_thumbnail_cell

AssetThumbnailCell::AssetThumbnailCell(const UUID& assetID, double size, bool showsName, bool isDraggable,
                                       bool isSelected, std::function<void()> onTap,
                                       std::function<void()> onDoubleTap, Services services, QWidget* parent)
    : QWidget(parent)
    , assetID_(assetID)
    , size_(size)
    , showsName_(showsName)
    , draggable_(isDraggable)
    , selected_(isSelected)
    , onTap_(std::move(onTap))
    , onDoubleTap_(std::move(onDoubleTap))
    , services_(std::move(services))
    , spin_(new QTimer(this))
    , generating_(new QWidget(this))
    , placeholder_(new QWidget(this)) {
    // Marked before its name is set, so that decoration a host lays over the tile can be left out.
    ui::KelvoZugangsMarken::setzeRolle(this, QAccessible::Client);
    ui::KelvoZugangsMarken::einrichten(this);
    // Where thumbnails were first specified, the platform's own generator read pictures; here the
    // standard parts have no picture reader until one is registered, and the kit's thumbnail views are
    // its first users, with no start-up of the program named for it. It happens once per process.
    QtImageThumbnailer::serveThumbnails();
    // Each missing part is filled in on its own, so a host may replace just one. The store can
    // still be empty afterwards, which is why loadAsset and loadStatus test it.
    if (!services_.store) services_.store = asset_thumbnail_cell::processStore();
    if (!services_.repository) services_.repository = ThumbnailRepository::shared();
    if (!services_.center) services_.center = reactive::LinkedObjectNotificationCenter::defaultCenter();
    // Eight phases of 80 ms make one turn of the spinner in 640 ms. The timer is not started here;
    // updateSpinner decides that.
    spin_->setInterval(80);
    connect(spin_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % 8;
        update();
    });
    generating_->setObjectName(QStringLiteral("asset.thumbnail.generating"));
    placeholder_->setObjectName(QStringLiteral("asset.thumbnail.placeholder"));
    ui::KelvoZugangsMarken::setzeRolle(generating_, QAccessible::ProgressBar);
    ui::KelvoZugangsMarken::setzeRolle(placeholder_, QAccessible::StaticText);
    for (QWidget* element : {generating_, placeholder_})
        ui::KelvoZugangsMarken::einrichten(element);
    // The stack takes the pointer so that its tooltip shows; it ignores clicks and drags, which go on to
    // the tile.
    generating_->setAttribute(Qt::WA_TransparentForMouseEvents);
    generating_->setAccessibleName(QString::fromUtf8(AssetThumbnailImage::generatingText));
    placePlaceholder();
    // With a fixed policy a layout takes sizeHint as the size, so a change to the edge or the name
    // line has to call updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateTexts();
}

// Needs a fresh call whenever the edge, the state or the language changes, because the stack's
// width comes from the text that is shown.
void AssetThumbnailCell::placePlaceholder() {
    generating_->setGeometry(0, 0, tileEdge(), tileEdge());
    // The placeholder is the failed or unsupported stack itself (glyph over its short text, centred in
    // the tile), so its tooltip shows over the stack and not over the whole tile.
    const double side = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::sidebar);
    QFont font = QApplication::font();
    // Turns the pixel size into points: at edge 80 and 96 dpi, 11.2 pixels become 11.2 × 72 / 96 =
    // 8.4 points. The lower bound of 1 keeps the division defined.
    font.setPointSizeF(placeholderTextSize() * 72.0 / std::max(1, logicalDpiY()));
    const QFontMetricsF metrics(font);
    const QString text = asset_thumbnail_cell::qText(ui::L10n::string(
        shows() == Shows::failed ? "asset.thumbnail.failed.short" : "asset.thumbnail.unsupported.short"));
    // As wide as the text, but never narrower than the glyph; the text counts for at most the edge
    // less 4, the width at which paintEvent elides it. At edge 80 that limit is 76.
    const double breite = std::max(side, std::min(metrics.horizontalAdvance(text), std::max(0.0, size_ - 4)));
    const double hoehe = side + 2 + metrics.height();
    const double mitte = std::isfinite(size_) ? size_ / 2 : 0;
    // toAlignedRect rounds outwards, so the whole stack stays covered when the edge is fractional.
    placeholder_->setGeometry(QRectF(mitte - breite / 2, mitte - hoehe / 2, breite, hoehe).toAlignedRect());
}

AssetThumbnailCell::~AssetThumbnailCell() {
    // Needed for a cell destroyed while shown: once the base destructor runs, the hideEvent
    // override can no longer be reached to remove the observer.
    if (token_) services_.center->removeObserver(*token_);
}

ui::KelvoGlyph AssetThumbnailCell::glyph(std::optional<AssetType> type) {
    using G = ui::KelvoGlyph;
    if (!type) return G::file;
    switch (*type) {
    case AssetType::image:
        return G::image;
    case AssetType::vector:
        return G::pencilCircle;
    case AssetType::template_:
        return G::copy;
    case AssetType::document:
        return G::fileText;
    case AssetType::font:
        return G::textAa;
    case AssetType::color:
        return G::palette;
    case AssetType::video:
        return G::filmStrip;
    case AssetType::audio:
        return G::waveform;
    case AssetType::archive:
        return G::archive;
    case AssetType::model3D:
        return G::cube;
    case AssetType::brush:
        return G::paintBrush;
    case AssetType::other:
        return G::file;
    }
    // Reached only with a value outside the enumerators. The switch has no default, so that a
    // compiler can warn when a new type lacks its glyph.
    return G::file;
}

// Only geometry and drawing change here. Status and preview for the new size are looked up at the
// next load, and until then the present image is scaled to the new edge.
void AssetThumbnailCell::setEdge(double size) {
    size_ = size;
    placePlaceholder();
    updateGeometry();
    update();
}

void AssetThumbnailCell::setShowsName(bool shows) {
    showsName_ = shows;
    updateGeometry();
    update();
}

void AssetThumbnailCell::setSelected(bool selected) {
    selected_ = selected;
    update();
}

// An image outranks the status, so a tile with a picture keeps it even if the record says failed.
// Without an image, a missing record counts as generating, and ready gives the type icon.
AssetThumbnailCell::Shows AssetThumbnailCell::shows() const {
    if (!image_.isNull()) return Shows::image;
    if (!status_) return Shows::generating;
    switch (*status_) {
    case ThumbnailStatus::pending:
        return Shows::generating;
    case ThumbnailStatus::ready:
        return Shows::typeIcon;
    case ThumbnailStatus::failed:
        return Shows::failed;
    case ThumbnailStatus::unsupported:
        return Shows::unsupported;
    }
    return Shows::generating;
}

QString AssetThumbnailCell::tileLabel() const {
    if (asset_) return asset_thumbnail_cell::qText(asset_->name);
    return asset_thumbnail_cell::qText(assetID_.uuidString().substr(0, 8));
}

QString AssetThumbnailCell::nameLine() const {
    return asset_ ? tileLabel() : tileLabel() + QChar(0x2026);
}

std::string AssetThumbnailCell::lookupKey() const {
    return ThumbnailRepository::cacheKey(assetID_, AssetThumbnailImage::lookupSize(size_),
                                         AssetThumbnailImage::thumbnailScale);
}

double AssetThumbnailCell::spinnerScale() const {
    // Edge 160 is full scale and 120 gives 0.75; below 80 the lower bound holds, so 40 gives 0.5
    // and not 0.25.
    return std::max(size_ / 160.0, 0.5);
}

double AssetThumbnailCell::placeholderTextSize() const {
    // The lower bound takes over below an edge of about 57: 100 gives 14, while 50 would give 7
    // and is raised to 8.
    return std::max(size_ * 0.14, 8.0);
}

std::unique_ptr<QMimeData> AssetThumbnailCell::dragData() const {
    if (!draggable_ || !asset_) return nullptr;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(assetReferenceType),
                  QByteArray::fromStdString(asset_->id.uuidString()));
    return data;
}

void AssetThumbnailCell::loadAsset() {
    if (!services_.store) return;
    try {
        asset_ = services_.store->asset(assetID_);
    } catch (const std::exception&) {
        return; // shows as not loaded
    }
    // Without an asset neither status nor preview is looked up, so a new cell goes on showing the
    // progress indicator and the shortened id.
    if (!asset_) return;
    updateTexts();
    // Brings the stored state up before the preview is asked for; loadThumbnail reads it once more
    // at its end.
    loadStatus();
    loadThumbnail();
}

// Setting image_ changes nothing on screen by itself; the closing loadStatus hides the progress
// element, stops the timer and repaints. The counter also includes lookups that find nothing.
void AssetThumbnailCell::loadThumbnail() {
    ++previewLookups_;
    const auto found = services_.repository->thumbnail(assetID_, AssetThumbnailImage::lookupSize(size_),
                                                       AssetThumbnailImage::thumbnailScale);
    // An image once shown stays when nothing is found.
    if (found) {
        const QImage image = qImage(*found, AssetThumbnailImage::thumbnailScale);
        if (!image.isNull()) image_ = image;
    }
    loadStatus();
}

void AssetThumbnailCell::loadStatus() {
    // Cleared first, so that no store, no record and a failed read all end the same way: no
    // status, which shows() reads as generating unless there is an image.
    status_.reset();
    if (services_.store) {
        const auto edge = AssetThumbnailImage::lookupSize(size_);
        try {
            if (const auto record = services_.store->thumbnailRecord(
                    assetID_, static_cast<int64_t>(edge.width), static_cast<int64_t>(edge.height),
                    AssetThumbnailImage::thumbnailScale))
                status_ = record->status;
        } catch (const std::exception&) {
            status_.reset();
        }
    }
    updateTexts();
    updateSpinner();
    update();
}

void AssetThumbnailCell::updateTexts() {
    setAccessibleName(tileLabel());
    const auto now = shows();
    const char* key = now == Shows::failed        ? "asset.thumbnail.failed.help"
                      : now == Shows::unsupported ? "asset.thumbnail.unsupported.help"
                                                  : nullptr;
    ui::kelvoTooltip(placeholder_, key ? asset_thumbnail_cell::qText(ui::L10n::string(key)) : QString());
    const char* state = now == Shows::failed        ? "Vorschau fehlgeschlagen"
                        : now == Shows::unsupported ? "Vorschau nicht unterstützt"
                                                    : "";
    // With an image or the type icon both children are hidden; otherwise exactly one of them is
    // visible.
    generating_->setVisible(now == Shows::generating);
    placeholder_->setAccessibleName(QString::fromUtf8(state));
    placeholder_->setVisible(*state != '\0');
    // Comes last because the failed and unsupported texts differ in width, and so does the area
    // that carries the tooltip.
    placePlaceholder();
}

void AssetThumbnailCell::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) updateTexts();
}

// Runs the timer only for a visible tile that is generating, so that hidden cells cause no
// repaints. Calling it again while the timer runs merely restarts the current interval.
void AssetThumbnailCell::updateSpinner() {
    if (shows() == Shows::generating && isVisible())
        spin_->start();
    else
        spin_->stop();
}

void AssetThumbnailCell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events can come more than once, and the token keeps a second observer from being added.
    // Subscribing comes before queueing and loading, so that a preview finished in between is
    // still announced to this cell.
    if (!token_) {
        // The callback works with the copied id alone and touches the cell only inside the task
        // posted to the main executor. The cell may be gone when that task runs, hence the guarded
        // pointer and the test.
        QPointer<AssetThumbnailCell> self(this);
        const UUID id = assetID_;
        token_ = services_.center->addObserver(ThumbnailRepository::readyNotificationName,
                                               [self, id](const reactive::LinkedObjectNotification& note) {
                                                   if (!note.userInfo) return;
                                                   const auto entry = note.userInfo->find("assetID");
                                                   if (entry == note.userInfo->end()) return;
                                                   // The pointer form of any_cast yields null for an
                                                   // entry of another type instead of throwing, so such
                                                   // a notification is ignored.
                                                   const auto* announced =
                                                       std::any_cast<UUID>(&entry->second);
                                                   if (!announced || *announced != id) return;
                                                   reactive::MainExecutor::main().post([self] {
                                                       if (self) self->loadThumbnail();
                                                   });
                                               });
    }
    services_.repository->enqueueVisible({assetID_});
    loadAsset();
    // loadAsset returns early without a store or an asset and then never reaches updateSpinner;
    // this call starts the spinner in that case.
    updateSpinner();
}

void AssetThumbnailCell::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (token_) services_.center->removeObserver(*token_);
    // Emptied so that the next show subscribes again and the destructor does not remove the same
    // observer twice. Asset, image and status stay for the next show.
    token_.reset();
    spin_->stop();
}

int AssetThumbnailCell::tileEdge() const {
    // Rounds up so that a fractional tile fits: 80.5 gives 81. Zero, negative, infinite and
    // undefined edges give 0, which keeps the cast to int defined.
    return std::isfinite(size_) && size_ > 0 ? static_cast<int>(std::ceil(size_)) : 0;
}

QSize AssetThumbnailCell::sizeHint() const {
    int height = tileEdge();
    if (showsName_)
        height += nameSpacing + QFontMetrics(ui::kelvoFont(ui::DesignTokens::Typography::caption)).height();
    return {tileEdge(), height};
}

void AssetThumbnailCell::paintEvent(QPaintEvent*) {
    using namespace asset_thumbnail_cell;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = ui::kelvoTheme(this);
    // Centres the tile in the widget; with edge 80.5 in a width of 81 it starts at 0.25.
    const double left = (width() - size_) / 2;
    const QRectF tile(left, 0, size_, size_);
    QPainterPath rounded = ui::stetigesRundRechteck(tile, cornerRadius);
    painter.fillPath(rounded, ui::qColor(theme.backgroundSecondary));

    // Clip, origin, scale and rotation set for the preview must not reach the frame and the name,
    // which are drawn in widget coordinates after the matching restore.
    painter.save();
    const auto now = shows();
    if (now == Shows::image) {
        // Fills the square; the overflow is cut off.
        painter.setClipPath(rounded);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Scales until the shorter side fills the tile: a 200 × 100 image on an 80 tile becomes
        // 160 × 80 and loses 40 at the left and at the right.
        const QSizeF filled =
            image_.deviceIndependentSize().scaled(tile.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(QRectF(tile.center() - QPointF(filled.width() / 2, filled.height() / 2), filled),
                          image_);
    } else if (now == Shows::generating) {
        painter.translate(tile.center());
        painter.scale(spinnerScale(), spinnerScale());
        QColor spoke = ui::qColor(theme.textSecondary);
        for (int i = 0; i < 8; ++i) {
            // The spoke at the current phase is opaque and the following ones fade in steps of a
            // ninth. In phase 3, spoke 3 has 1.0, spoke 4 about 0.89 and spoke 2, the last, about
            // 0.22. Adding 8 keeps the remainder from going negative.
            spoke.setAlphaF(1.0 - ((i - phase_ + 8) % 8) / 9.0);
            painter.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(0, -7), QPointF(0, -13));
            // Eight turns of 45 degrees close the circle, each spoke being drawn upwards in the
            // rotated coordinates.
            painter.rotate(45);
        }
    } else if (now == Shows::typeIcon) {
        const double side = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::hero);
        painter.translate(tile.center() - QPointF(side / 2, side / 2));
        ui::KelvoGlyphView::zeichne(painter, glyph(asset_ ? std::optional(asset_->type) : std::nullopt),
                                    false, side, ui::qColor(theme.textSecondary), theme);
    } else {
        const bool failed = now == Shows::failed;
        const QColor colour = failed ? orange : ui::qColor(theme.textSecondary);
        const double side = ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::sidebar);
        QFont font = QApplication::font();
        // Fractional sizes (11.2 at 80 points) hold only as a point size.
        font.setPointSizeF(placeholderTextSize() * 72.0 / std::max(1, logicalDpiY()));
        const QFontMetricsF metrics(font);
        // The same sum as in placePlaceholder; change both together, or the tooltip area no longer
        // lies over the drawn stack.
        const double height = side + 2 + metrics.height();
        const double top = tile.center().y() - height / 2;
        painter.save();
        painter.translate(tile.center().x() - side / 2, top);
        ui::KelvoGlyphView::zeichne(painter, failed ? ui::KelvoGlyph::warning : ui::KelvoGlyph::question,
                                    failed, side, colour, theme);
        // Takes back the glyph's shift, since the text line below is given in tile coordinates.
        painter.restore();
        painter.setFont(font);
        painter.setPen(colour);
        const QString text = qText(
            ui::L10n::string(failed ? "asset.thumbnail.failed.short" : "asset.thumbnail.unsupported.short"));
        const QRectF line(tile.left() + 2, top + side + 2, tile.width() - 4, metrics.height());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(text, Qt::ElideRight, line.width()));
    }
    painter.restore();

    // Drawn after the preview so that the image does not cover the frame.
    if (selected_) {
        painter.setPen(QPen(ui::qColor(theme.accent), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rounded);
    }

    if (showsName_) {
        const QFont font = ui::kelvoFont(ui::DesignTokens::Typography::caption);
        painter.setFont(font);
        painter.setPen(ui::qColor(theme.textPrimary));
        const QFontMetricsF metrics(font);
        const QRectF line(left, size_ + nameSpacing, size_, metrics.height());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop,
                         metrics.elidedText(nameLine(), Qt::ElideRight, line.width()));
    }
}

void AssetThumbnailCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressedAt_ = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void AssetThumbnailCell::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) return;
    // The distance is the sum of both axes: with a start distance of 10, a move by 6 and 5 begins
    // a drag. Smaller movements still count as part of a click.
    if ((event->position().toPoint() - *pressedAt_).manhattanLength() < QApplication::startDragDistance())
        return;
    auto data = dragData();
    // With nothing to drag the press stays remembered, so a release inside the cell is still a
    // tap.
    if (!data) return;
    // Forgotten before exec, which returns only when the drag is over; otherwise a later release
    // could count as a tap or a further move start a second drag.
    pressedAt_.reset();
    auto* drag = new QDrag(this);
    // The drag takes ownership of the data, hence the release.
    drag->setMimeData(data.release());
    drag->exec(Qt::CopyAction);
}

void AssetThumbnailCell::mouseReleaseEvent(QMouseEvent* event) {
    // A tap needs a left press that began here, did not become a drag and ends inside the cell. It
    // is worked out before the press is forgotten.
    const bool click =
        pressedAt_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressedAt_.reset();
    if (click && onTap_) onTap_();
    QWidget::mouseReleaseEvent(event);
}

// Qt sends the second press here instead of to mousePressEvent, so pressedAt_ stays empty and the
// release that follows is no tap. A double click therefore calls onTap_ once and then onDoubleTap_
// once.
void AssetThumbnailCell::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt delivers the first click before this.
    if (event->button() == Qt::LeftButton && onDoubleTap_) onDoubleTap_();
}

} // namespace kelvo::assets
