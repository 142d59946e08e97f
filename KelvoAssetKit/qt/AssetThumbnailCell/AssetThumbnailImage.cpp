#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"

#include "KelvoAssetKit/qt/QtImageThumbnailer.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace kelvo::assets {

QImage qImage(const platform::RGBAImage& image, double scale) {
    if (image.width == 0 || image.height == 0 || image.pixels.size() < size_t(image.width) * image.height * 4)
        return {};
    QImage out(image.pixels.data(), static_cast<int>(image.width), static_cast<int>(image.height),
               static_cast<int>(image.width * 4), QImage::Format_RGBA8888);
    out = out.copy(); // own the bytes
    out.setDevicePixelRatio(scale > 0 ? scale : 1.0);
    return out;
}

AssetThumbnailImage::AssetThumbnailImage(const UUID& assetID, double size, double cornerRadius,
                                         std::shared_ptr<ThumbnailRepository> repository,
                                         std::shared_ptr<reactive::LinkedObjectNotificationCenter> center,
                                         QWidget* parent)
    : QWidget(parent)
    , assetID_(assetID)
    , size_(size)
    , cornerRadius_(cornerRadius)
    , repository_(repository ? std::move(repository) : ThumbnailRepository::shared())
    , center_(center ? std::move(center) : reactive::LinkedObjectNotificationCenter::defaultCenter())
    , spin_(new QTimer(this)) {
    QtImageThumbnailer::serveThumbnails();
    spin_->setInterval(80);
    connect(spin_, &QTimer::timeout, this, [this] {
        phase_ = (phase_ + 1) % 8;
        update();
    });
    // Marked before it is named: the progress indicator is one, a shown image a picture.
    ui::KelvoZugangsMarken::einrichten(this);
    zugangSetzen();
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void AssetThumbnailImage::zugangSetzen() {
    const bool zeigtBild = !image_.isNull();
    ui::KelvoZugangsMarken::setzeRolle(this, zeigtBild ? QAccessible::Graphic : QAccessible::ProgressBar);
    setAccessibleName(zeigtBild ? QString() : QString::fromUtf8(generatingText));
}

AssetThumbnailImage::~AssetThumbnailImage() {
    stopObserving();
}

double AssetThumbnailImage::renderedSize(double size) {
    const double whole = std::isfinite(size) ? std::floor(size) : 320;
    for (const double rendered : {80.0, 160.0, 320.0})
        if (whole <= rendered) return rendered;
    return 320;
}

ThumbnailSize AssetThumbnailImage::lookupSize(double size) {
    const double edge = renderedSize(size);
    return {edge, edge};
}

void AssetThumbnailImage::setEdge(double size) {
    size_ = size;
    updateGeometry();
    update();
}

void AssetThumbnailImage::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    update();
}

double AssetThumbnailImage::spinnerScale() const {
    return std::max(size_ / 160.0, 0.5);
}

QSize AssetThumbnailImage::sizeHint() const {
    const int edge = std::isfinite(size_) && size_ > 0 ? static_cast<int>(std::ceil(size_)) : 0;
    return {edge, edge};
}

void AssetThumbnailImage::reload() {
    const auto found = repository_->thumbnail(assetID_, lookupSize(size_), thumbnailScale);
    image_ = found ? qImage(*found, thumbnailScale) : QImage();
    zugangSetzen();
    updateSpinner();
    update();
}

void AssetThumbnailImage::observe() {
    if (token_) return;
    QPointer<AssetThumbnailImage> self(this);
    const UUID id = assetID_;
    token_ = center_->addObserver(ThumbnailRepository::readyNotificationName,
                                  [self, id](const reactive::LinkedObjectNotification& note) {
                                      if (!note.userInfo) return;
                                      const auto entry = note.userInfo->find("assetID");
                                      if (entry == note.userInfo->end()) return;
                                      const auto* announced = std::any_cast<UUID>(&entry->second);
                                      if (!announced || *announced != id) return;
                                      reactive::MainExecutor::main().post([self] {
                                          if (self) self->reload();
                                      });
                                  });
}

void AssetThumbnailImage::stopObserving() {
    if (token_) center_->removeObserver(*token_);
    token_.reset();
}

void AssetThumbnailImage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    observe();
    reload();
    repository_->enqueueVisible({assetID_});
}

void AssetThumbnailImage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    stopObserving();
    spin_->stop();
}

void AssetThumbnailImage::updateSpinner() {
    if (image_.isNull() && isVisible())
        spin_->start();
    else
        spin_->stop();
}

void AssetThumbnailImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto theme = ui::kelvoTheme(this);
    const QRectF square(0, 0, size_, size_);
    QPainterPath rounded = ui::stetigesRundRechteck(square, cornerRadius_);
    painter.fillPath(rounded, ui::qColor(theme.backgroundSecondary));
    if (!image_.isNull()) {
        painter.setClipPath(rounded);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF fitted = image_.deviceIndependentSize().scaled(square.size(), Qt::KeepAspectRatio);
        const QRectF target(square.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, image_);
        return;
    }
    // An indeterminate indicator: eight spokes, the brightest turning.
    const double scale = spinnerScale();
    painter.translate(square.center());
    painter.scale(scale, scale);
    QColor spoke = ui::qColor(theme.textSecondary);
    for (int i = 0; i < 8; ++i) {
        const int age = (i - phase_ + 8) % 8;
        spoke.setAlphaF(1.0 - age / 9.0);
        painter.setPen(QPen(spoke, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(0, -7), QPointF(0, -13));
        painter.rotate(45);
    }
}

} // namespace kelvo::assets
