#include "KelvoUI/qt/keymaps/ShortcutRecorderView.hpp"

#include <QFontMetrics>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/keymaps/ShortcutCaptureView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

namespace kelvo::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

constexpr int mindestBreite = 56;

} // namespace

ShortcutRecorderView::ShortcutRecorderView(std::optional<KeyboardShortcut> shortcut,
                                           const QString& accessibilityName, Handler onCapture,
                                           QWidget* parent)
    : QPushButton(parent)
    , shortcut_(std::move(shortcut))
    , onCapture_(std::move(onCapture)) {
    setFont(kelvoFont(DesignTokens::Typography::monospaced));
    setMinimumWidth(mindestBreite);
    // A click must not take the focus from the capture view: a second click goes on recording.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(accessibilityName);
    setAccessibleDescription(qt(L10n::resolve("keymap.recording.hint")));
    connect(this, &QPushButton::clicked, this, &ShortcutRecorderView::starteAufnahme);
    beschriften();
}

ShortcutRecorderView::~ShortcutRecorderView() {
    // The capture view is a child and goes with this one; its focus-out must not call back.
    if (capture_) capture_->setOnCapture({});
}

void ShortcutRecorderView::setShortcut(std::optional<KeyboardShortcut> shortcut) {
    shortcut_ = std::move(shortcut);
    beschriften();
}

void ShortcutRecorderView::starteAufnahme() {
    if (isRecording_) return;
    isRecording_ = true;
    capture_ = new ShortcutCaptureView([this](const ShortcutCaptureResult& r) { weiterleiten(r); }, this);
    capture_->move(width() / 2, height() / 2);
    capture_->show();
    beschriften();
}

void ShortcutRecorderView::weiterleiten(const ShortcutCaptureResult& result) {
    // Only the first result of a recording reaches the owner; the cancellation the capture view
    // reports when it is taken away is dropped here.
    if (!isRecording_) return;
    isRecording_ = false;
    if (ShortcutCaptureView* capture = capture_) {
        capture->setOnCapture({});
        // The focus goes with the capture view, to no other control (Qt would hand it to the next one
        // on hiding).
        if (capture->hasFocus()) capture->clearFocus();
        capture->hide();
        capture->deleteLater();
    }
    capture_ = nullptr;
    beschriften();
    // A copy: the owner may replace this view's handler or schedule the view's deletion.
    if (Handler handler = onCapture_) handler(result);
}

QString ShortcutRecorderView::anzeige() const {
    if (isRecording_) return qt(L10n::resolve("keymap.recording"));
    if (shortcut_) return shortcut_->displayString();
    return QStringLiteral("\u2014");
}

QColor ShortcutRecorderView::textFarbe() const {
    const auto theme = kelvoTheme(this);
    return qColor(isRecording_ ? theme.accent : theme.textSecondary);
}

void ShortcutRecorderView::beschriften() {
    setText(anzeige());
    updateGeometry();
    update();
}

QSize ShortcutRecorderView::sizeHint() const {
    // Room for the label plus the bezel's inset, so long bindings do not touch the border.
    const QSize basis = QPushButton::sizeHint();
    const int label = QFontMetrics(font()).horizontalAdvance(text()) + 20;
    return {std::max({basis.width(), label, mindestBreite}), basis.height()};
}

void ShortcutRecorderView::paintEvent(QPaintEvent*) {
    // The style draws the bezel; the label is drawn here so its colour follows the theme.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(textFarbe());
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace kelvo::ui
