/*
 * Shows one tooltip at a time in a top-level window built anew for each show. scheduleShow clears
 * what is pending or visible and arms a one-shot timer, whose timeout runs the stored step: build
 * the body, measure it, place it, start the dwell watch. The watch polls the pointer and listens
 * for application and window changes; it ends in cancel, the same way out that callers use. Clock
 * and pointer are read through replaceable functions, so the timing does not depend on real time
 * or a real mouse.
 */
#include "KelvoUI/qt/controls/KelvoTooltipWindow.hpp"

#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <chrono>

#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr int innen = 6;
// The glyph's fixed width plus the spacing before the text column; it must change together with
// setFixedSize and setSpacing in the constructor below, or the natural width comes out wrong.
constexpr int glyphSpalte = 16 + 6;

QLabel* textLabel(const QString& text, const DesignTokens::FontToken& font, const QColor& farbe,
                  QWidget* parent) {
    auto* label = new QLabel(parent);
    // Tooltips carry document text: never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(kelvoFont(font));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, farbe);
    label->setPalette(palette);
    return label;
}

// Width of the widest line when only the text's own line breaks split it: lines of 40 and 90
// pixels give 90.
int breiteUngebrochen(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    int breite = 0;
    for (const QString& zeile : label->text().split(QLatin1Char('\n')))
        breite = std::max(breite, metrics.horizontalAdvance(zeile));
    return breite;
}

} // namespace

KelvoTooltipBody::KelvoTooltipBody(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
                                   QWidget* parent)
    : QWidget(parent)
    , theme_(theme) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(innen, innen, innen, innen);
    zeile->setSpacing(6);
    zeile->setAlignment(Qt::AlignTop);
    int inhalt = 0;
    if (content.glyph) {
        auto* glyph =
            new KelvoGlyphView(*content.glyph, false, DesignTokens::Layout::GlyphSize::toolbar, this);
        QPalette palette = glyph->palette();
        palette.setColor(QPalette::WindowText, qColor(theme.accent));
        glyph->setPalette(palette);
        glyph->setContentsMargins(0, 1, 0, 0);
        // 17 high is 16 for the glyph plus the top margin of 1 set above.
        glyph->setFixedSize(16, 17);
        zeile->addWidget(glyph, 0, Qt::AlignTop);
        inhalt += glyphSpalte;
    }
    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    int textBreite = 0;
    if (content.title) {
        auto* titel =
            textLabel(*content.title, DesignTokens::Typography::headline, qColor(theme.textPrimary), this);
        titel->setWordWrap(true);
        textBreite = std::max(textBreite, breiteUngebrochen(titel));
        spalte->addWidget(titel);
    }
    auto* text = textLabel(content.text, DesignTokens::Typography::caption,
                           qColor(content.title ? theme.textSecondary : theme.textPrimary), this);
    text->setWordWrap(true);
    textBreite = std::max(textBreite, breiteUngebrochen(text));
    spalte->addWidget(text);
    zeile->addLayout(spalte, 1);
    // One pixel of slack keeps an unwrapped line from breaking on rounding.
    natuerlicheBreite_ = 2 * innen + inhalt + textBreite + 1;
}

// With a glyph and a widest line of 100 the natural width is 12 + 22 + 100 + 1 = 135, so nothing
// wraps. A widest line of 400 gives 435, which is cut to 280; the text then wraps in the remaining
// 246 pixels and the layout reports the height for that.
QSize KelvoTooltipBody::gemessen() const {
    const int breite = std::min(maxBreite, natuerlicheBreite_);
    return {breite, layout()->totalHeightForWidth(breite)};
}

void KelvoTooltipBody::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward puts the one-pixel pen on pixel centres, which keeps the straight edges
    // sharp and the outline inside the widget.
    QPainterPath form = stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6);
    painter.fillPath(form, qColor(theme_.backgroundTertiary));
    painter.setPen(QPen(qColor(theme_.separator), 1));
    painter.drawPath(form);
}

// The first call must come after the application object exists, since that object becomes the
// parent.
KelvoTooltipWindow& KelvoTooltipWindow::shared() {
    // Parented to the application so it goes with it.
    static KelvoTooltipWindow* einzig = [] {
        auto* w = new KelvoTooltipWindow;
        w->setParent(QCoreApplication::instance());
        return w;
    }();
    return *einzig;
}

KelvoTooltipWindow::KelvoTooltipWindow() {
    showTimer_.setSingleShot(true);
    // A coarse timer may fire up to 5 % early; the delay is a promise to the user.
    showTimer_.setTimerType(Qt::PreciseTimer);
    connect(&showTimer_, &KelvoZeitgeber::timeout, this, [this] {
        // The step is moved into a local before it runs, so it stays alive even if something
        // during the show schedules or cancels and so replaces the member.
        if (auto schritt = std::move(geplanterShow_)) schritt();
    });
    verweilTimer_.setInterval(taktMs);
    connect(&verweilTimer_, &KelvoZeitgeber::timeout, this, &KelvoTooltipWindow::pruefeVerweil);
    uhr_ = [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    zeiger_ = [] { return QCursor::pos(); };
}

void KelvoTooltipWindow::setUhr(std::function<double()> uhr) {
    uhr_ = std::move(uhr);
}

void KelvoTooltipWindow::setZeiger(std::function<QPoint()> zeiger) {
    zeiger_ = std::move(zeiger);
}

void KelvoTooltipWindow::scheduleShow(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
                                      std::optional<QRect> element, QWindow* fenster, int delayMs) {
    // Comes before the test for empty content, so hovering an element with an empty tooltip still
    // takes down the previous one.
    cancel();
    if (content.istLeer()) return;
    // Stays set while the tooltip is visible, until the next cancel; whether a show is still
    // pending is told by the timer alone.
    geplanterInhalt_ = content;
    QPointer<QWindow> fensterZeiger(fenster);
    // Everything is captured by value because the caller's references may end before the delay
    // does. The window goes in as a QPointer: if it is destroyed meanwhile, show receives null and
    // the watch runs without the window's observers.
    geplanterShow_ = [this, content, theme, element, fensterZeiger] {
        show(content, theme, element, fensterZeiger.data());
    };
    showTimer_.start(std::max(0, delayMs));
}

// Works the same whether a tooltip is pending, visible or neither. The watch is stopped before the
// panel goes, so no check runs against a tooltip that is being removed.
void KelvoTooltipWindow::cancel() {
    showTimer_.stop();
    geplanterShow_ = nullptr;
    geplanterInhalt_.reset();
    stoppeVerweilwache();
    if (panel_) {
        panel_->hide();
        // The body was created without a parent, so nothing else deletes it.
        delete panel_.data();
    }
    panel_ = nullptr;
}

void KelvoTooltipWindow::show(const KelvoTooltipContent& content, const DesignTokens::Theme& theme,
                              std::optional<QRect> element, QWindow* fenster) {
    auto* body = new KelvoTooltipBody(content, theme);
    body->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    body->setAttribute(Qt::WA_ShowWithoutActivating);
    body->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The rounded corners are see-through and the window casts a shadow only where a compositing
    // manager draws them: Qt has no way to ask X11 for either.
    body->setAttribute(Qt::WA_TranslucentBackground);
    body->setObjectName(QStringLiteral("kelvo.tooltip"));
    const QSize groesse = body->gemessen();
    const int w = groesse.width();
    const int h = groesse.height();

    const QPoint zeiger = zeiger_();
    // Without an element the anchor is an empty rectangle at the pointer; the watch later widens
    // it by 12 on each side, which gives the pointer a little room to move.
    const QRect anker = element.value_or(QRect(zeiger, QSize(0, 0)));
    QScreen* bildschirm = QGuiApplication::screenAt(QPoint(anker.x(), anker.y() + anker.height()));
    // Else the screen of the window with the keyboard focus; with none, the place is not clamped.
    if (bildschirm == nullptr && QGuiApplication::focusWindow() != nullptr)
        bildschirm = QGuiApplication::focusWindow()->screen();

    // Below the element with left edges aligned; at the pointer 12 right and 8 + 6 below it.
    int x;
    int y;
    QPoint versetzt;
    if (element) {
        x = anker.x();
        y = anker.y() + anker.height() + 6;
    } else {
        versetzt = zeiger_() + QPoint(12, 8);
        x = versetzt.x();
        y = versetzt.y() + 6;
    }
    if (bildschirm != nullptr) {
        const QRect v = bildschirm->availableGeometry();
        // On a work area from 0 to 1920 a tooltip 280 wide starts at 1636 at most, which leaves 4
        // pixels on the right.
        x = std::min(x, v.x() + v.width() - w - 4);
        x = std::max(x, v.x() + 4); // the left margin wins when both cannot hold
        // Flips above when the lower edge would come too close to the end of the work area. An
        // element at y 1000, 20 high, puts a tooltip 40 high at 1026, ending at 1066; if the area
        // ends at 1040 the limit is 1036, so it moves to 1000 - 6 - 40 = 954.
        if (y + h > v.y() + v.height() - 4) y = (element ? anker.y() : versetzt.y()) - 6 - h;
    }
    body->setGeometry(x, y, w, h);
    body->show();
    // Input passes through to whatever lies beneath, so the window never takes the hover from the
    // element. Qt's X11 backend applies this only to a window already shown.
    body->windowHandle()->setFlag(Qt::WindowTransparentForInput);
    panel_ = body;
    // Uses the final geometry, after clamping and flipping, since the pointer may also rest over
    // the tooltip itself.
    starteVerweilwache(anker, body->geometry(), fenster);
}

void KelvoTooltipWindow::starteVerweilwache(QRect element, QRect hinweis, QWindow* fenster) {
    stoppeVerweilwache();
    verweilElement_ = element;
    verweilHinweis_ = hinweis;
    verweil_ = Verweil{};
    verweilTimer_.start();
    beobachter_.push_back(connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                                  [this](Qt::ApplicationState zustand) {
                                      if (zustand != Qt::ApplicationActive) kontextVerloren();
                                  }));
    if (fenster != nullptr) {
        verweilFenster_ = fenster;
        // Losing the focus counts only once the window has had it. Otherwise a tooltip over an
        // unfocused window would vanish at the first focus change between other windows.
        fensterHatteFokus_ = QGuiApplication::focusWindow() == fenster;
        beobachter_.push_back(
            connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* neu) {
                // The null test matters because Qt reports null when no window has the focus, and
                // the QPointer is null once the window is gone; two nulls must not pass for a
                // match.
                if (neu == verweilFenster_.data() && neu != nullptr) {
                    fensterHatteFokus_ = true;
                } else if (fensterHatteFokus_) {
                    kontextVerloren();
                }
            }));
        beobachter_.push_back(connect(fenster, &QWindow::visibleChanged, this, [this](bool sichtbar) {
            if (!sichtbar) kontextVerloren();
        }));
        beobachter_.push_back(connect(fenster, &QObject::destroyed, this, [this] { kontextVerloren(); }));
    }
}

// May run from inside one of the observers it disconnects, by way of kontextVerloren and cancel.
// That works because those lambdas do nothing more after the call; keep it so when extending them.
void KelvoTooltipWindow::stoppeVerweilwache() {
    verweilTimer_.stop();
    for (const auto& verbindung : beobachter_)
        disconnect(verbindung);
    beobachter_.clear();
    verweil_.reset();
    verweilElement_ = QRect();
    verweilHinweis_ = QRect();
    verweilFenster_ = nullptr;
    fensterHatteFokus_ = false;
}

// Checks at once instead of waiting for the next tick. The flag is tested before the pointer
// position counts, so the tooltip goes without grace even while the pointer is still on the
// element.
void KelvoTooltipWindow::kontextVerloren() {
    if (verweil_) verweil_->kontextVerloren = true;
    pruefeVerweil();
}

// Covers departures for which no Leave event arrives; a Leave reaches cancel directly through the
// modifier. The margin of 12 around the element also bridges the gap of 6 to the tooltip.
void KelvoTooltipWindow::pruefeVerweil() {
    if (!verweil_) return;
    const QPoint zeiger = zeiger_();
    const bool innen =
        verweilElement_.adjusted(-12, -12, 12, 12).contains(zeiger) || verweilHinweis_.contains(zeiger);
    const double jetzt = uhr_();
    if (verweil_->kontextVerloren) {
        // cancel empties verweil_, so nothing that reads it may follow.
        cancel();
        return;
    }
    if (innen) {
        verweil_->ausserhalbSeit.reset();
    } else if (!verweil_->ausserhalbSeit) {
        // The first check outside only notes the time. If that is 10.00 and checks follow every
        // 0.15 s, those at 10.15 and 10.30 are within the 0.4 s grace and the one at 10.45
        // cancels. A check that finds the pointer inside clears the start, and the count begins
        // again.
        verweil_->ausserhalbSeit = jetzt;
    } else if (jetzt - *verweil_->ausserhalbSeit >= gnadenfrist) {
        cancel();
    }
}

} // namespace kelvo::ui
