#include "KelvoUI/qt/palettes/KelvoMeasurementPaletteBasis.hpp"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoFloatingBarChrome.hpp"
#include "KelvoUI/qt/palettes/KelvoTextBindung.hpp"
#include "KelvoUI/qt/palettes/PropertyBar.hpp"
#include "KelvoUI/qt/palettes/PropertyBarRow.hpp"
#include "KelvoUI/qt/palettes/PropertyBarText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

// Glyph and title, 8 | 2 of padding; white on the accent while selected.
class TabKnopf : public QAbstractButton {
public:
    TabKnopf(KelvoGlyph glyph, const QString& titel, QWidget* parent)
        : QAbstractButton(parent)
        , glyph_(new KelvoGlyphView(glyph, false, DesignTokens::Layout::GlyphSize::status, this)) {
        setText(titel);
        setAccessibleName(titel);
        setFont(kelvoFont(DesignTokens::Typography::caption));
        setFocusPolicy(Qt::StrongFocus);
        setCheckable(false);
        // The glyph takes the keyboard focus on its own, after its tab; clicks still reach the tab.
        glyph_->setObjectName(QStringLiteral("measurementPalette.tabGlyph"));
        glyph_->setFocusPolicy(Qt::StrongFocus);
        glyph_->setAttribute(Qt::WA_TransparentForMouseEvents);
        glyph_->installEventFilter(this);
    }
    void setGewaehlt(bool gewaehlt) {
        gewaehlt_ = gewaehlt;
        update();
        glyph_->update();
    }
    KelvoGlyphView* glyph() const { return glyph_; }
    bool gewaehlt() const { return gewaehlt_; }
    QSize sizeHint() const override {
        const int textHoehe = std::max(12, fontMetrics().height());
        return {8 + 12 + 4 + fontMetrics().horizontalAdvance(text()) + 8, 2 + textHoehe + 2};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (gewaehlt_) {
            QPainterPath form = stetigesRundRechteck(QRectF(rect()), 4);
            painter.fillPath(form, qColor(theme.accent));
        }
        const QColor farbe = gewaehlt_ ? QColor(Qt::white) : qColor(theme.textPrimary);
        if (glyph_->palette().color(QPalette::WindowText) != farbe) {
            QPalette p = glyph_->palette();
            p.setColor(QPalette::WindowText, farbe);
            glyph_->setPalette(p);
        }
        painter.setPen(farbe);
        painter.drawText(QRect(8 + 12 + 4, 0, size().width() - 24, size().height()),
                         Qt::AlignLeft | Qt::AlignVCenter, text());
        if (hasFocus() || glyph_->hasFocus()) {
            painter.setPen(QPen(gewaehlt_ ? QColor(Qt::white) : qColor(theme.accent), 1));
            painter.setBrush(Qt::NoBrush);
            const QRectF ring =
                hasFocus() ? QRectF(rect()) : QRectF(glyph_->geometry()).adjusted(-2, -2, 2, 2);
            painter.drawPath(stetigesRundRechteck(ring.adjusted(0.5, 0.5, -0.5, -0.5), 4));
        }
    }

    void resizeEvent(QResizeEvent*) override { glyph_->setGeometry(8, (height() - 12) / 2, 12, 12); }
    bool eventFilter(QObject* objekt, QEvent* event) override {
        // The glyph's focus shows as a ring around it.
        if (objekt == glyph_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            update();
        return QAbstractButton::eventFilter(objekt, event);
    }

private:
    KelvoGlyphView* glyph_;
    bool gewaehlt_ = false;
};

// The housing reports the width the palette chose for it, so the chrome centres it at that width.
class Gehaeuse : public QWidget {
public:
    explicit Gehaeuse(const int& breite)
        : breite_(breite) {}
    QSize sizeHint() const override { return {breite_, KelvoMeasurementPaletteBasis::height}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    const int& breite_;
};

} // namespace

std::string KelvoMeasurementPaletteBasis::effektiveAuswahl(const std::vector<std::string>& sichtbar,
                                                           const std::string& gespeichert) {
    if (std::find(sichtbar.begin(), sichtbar.end(), gespeichert) != sichtbar.end()) return gespeichert;
    return sichtbar.empty() ? std::string() : sichtbar.front();
}

std::string KelvoMeasurementPaletteBasis::nachKontextwechsel(const std::vector<std::string>& sichtbar,
                                                             const std::string& gespeichert) {
    if (sichtbar.empty()) return gespeichert;
    return effektiveAuswahl(sichtbar, gespeichert);
}

KelvoMeasurementPaletteBasis::KelvoMeasurementPaletteBasis(std::vector<TabAnsicht> tabs,
                                                           KelvoTextBindung* selectedTabID,
                                                           std::optional<int> maxWidth, QWidget* parent)
    : QWidget(parent)
    , tabs_(std::move(tabs))
    , auswahl_(selectedTabID)
    , maxWidth_(maxWidth) {
    setObjectName(QStringLiteral("measurementPalette"));
    gehaeuse_ = new Gehaeuse(breite_);
    auto* stapel = new QVBoxLayout(gehaeuse_);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->setSpacing(0);

    streifen_ = new QScrollArea;
    streifen_->setFrameShape(QFrame::NoFrame);
    streifen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    streifen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    streifen_->setFixedHeight(streifenHoehe);
    streifen_->setAutoFillBackground(false);
    streifen_->viewport()->setAutoFillBackground(false);
    tabZeile_ = new QWidget;
    auto* reihe = new QHBoxLayout(tabZeile_);
    reihe->setContentsMargins(6, 0, 6, 0);
    reihe->setSpacing(0);
    reihe->addStretch(1);
    streifen_->setWidget(tabZeile_);
    tabZeile_->setAutoFillBackground(false);
    stapel->addWidget(streifen_);

    halter_ = new QWidget;
    auto* inhalte = new QHBoxLayout(halter_);
    inhalte->setContentsMargins(0, 0, 0, 0);
    inhalte->setSpacing(0);
    for (auto& t : tabs_)
        if (t.content) {
            inhalte->addWidget(t.content, 0, Qt::AlignVCenter);
            t.content->hide();
        }
    keineAuswahl_ = new PropertyBarText(
        QString(), QString::fromStdString(L10n::resolve("measurementPalette.noSelection")));
    keineAuswahl_->setObjectName(QStringLiteral("measurementPalette.noSelection"));
    inhalte->addWidget(keineAuswahl_, 0, Qt::AlignVCenter);
    zeile_ = new PropertyBarRow(zeilenHoehe, true, {halter_});
    stapel->addWidget(zeile_, 0, Qt::AlignHCenter);

    chrome_ = new KelvoFloatingBarChrome(gehaeuse_, PropertyBar::maxWidth, this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (maxWidth_) setMaximumWidth(*maxWidth_);
    setMinimumHeight(height);
    setFixedHeight(height);
    if (auswahl_)
        connect(auswahl_, &KelvoTextBindung::geschrieben, this, [this] { zeigeSichtbare(sichtbar_, false); });
}

std::string KelvoMeasurementPaletteBasis::effektiveAuswahl() const {
    return effektiveAuswahl(sichtbar_, auswahl_ ? auswahl_->wert() : std::string());
}

void KelvoMeasurementPaletteBasis::zeigeSichtbare(std::vector<std::string> sichtbar, bool kontextGewechselt) {
    sichtbar_ = std::move(sichtbar);
    if (kontextGewechselt && auswahl_) {
        // Writing sends `geschrieben`, which lands here again without a context change.
        auswahl_->setze(nachKontextwechsel(sichtbar_, auswahl_->wert()));
        return;
    }
    aufbauen();
}

void KelvoMeasurementPaletteBasis::aufbauen() {
    const std::string gewaehlt = effektiveAuswahl();
    auto* reihe = static_cast<QHBoxLayout*>(tabZeile_->layout());
    for (auto* k : knoepfe_) {
        reihe->removeWidget(k);
        k->hide();
        k->deleteLater();
    }
    knoepfe_.clear();
    int stelle = 0;
    for (const auto& t : tabs_) {
        const bool zeigen = std::find(sichtbar_.begin(), sichtbar_.end(), t.id) != sichtbar_.end();
        if (t.content) t.content->setVisible(zeigen && t.id == gewaehlt);
        if (!zeigen) continue;
        auto* knopf = new TabKnopf(t.glyph, QString::fromStdString(L10n::resolve(t.titleKey)), tabZeile_);
        knopf->setObjectName(QString::fromStdString("measurementPalette.tab." + t.id));
        knopf->setGewaehlt(t.id == gewaehlt);
        connect(knopf, &QAbstractButton::clicked, this, [this, id = t.id] {
            if (auswahl_) auswahl_->setze(id);
        });
        reihe->insertWidget(stelle++, knopf, 0, Qt::AlignVCenter);
        knoepfe_.push_back(knopf);
    }
    const bool leer = sichtbar_.empty() || std::none_of(tabs_.begin(), tabs_.end(), [&](const TabAnsicht& t) {
                          return t.id == gewaehlt;
                      });
    keineAuswahl_->setVisible(leer);
    tabZeile_->adjustSize();
    halter_->adjustSize();
    anordnen();
    updateGeometry();
}

QAbstractButton* KelvoMeasurementPaletteBasis::tabKnopf(const std::string& id) const {
    for (auto* k : knoepfe_)
        if (k->objectName() == QString::fromStdString("measurementPalette.tab." + id)) return k;
    return nullptr;
}

std::vector<QAbstractButton*> KelvoMeasurementPaletteBasis::tabKnoepfe() const {
    return knoepfe_;
}

QWidget* KelvoMeasurementPaletteBasis::gezeigterInhalt() const {
    for (const auto& t : tabs_)
        if (t.content && !t.content->isHidden()) return t.content;
    return keineAuswahl_->isHidden() ? nullptr : keineAuswahl_;
}

int KelvoMeasurementPaletteBasis::natuerlicheBreite() const {
    return std::max(tabZeile_->layout()->sizeHint().width(), zeile_->natuerlicheBreite());
}

QSize KelvoMeasurementPaletteBasis::sizeHint() const {
    return {natuerlicheBreite(), height};
}

QSize KelvoMeasurementPaletteBasis::minimumSizeHint() const {
    return {maxWidth_ ? 0 : natuerlicheBreite(), height};
}

void KelvoMeasurementPaletteBasis::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    anordnen();
}

bool KelvoMeasurementPaletteBasis::event(QEvent* event) {
    if (event->type() == QEvent::LayoutRequest) anordnen();
    return QWidget::event(event);
}

void KelvoMeasurementPaletteBasis::anordnen() {
    const int natur = natuerlicheBreite();
    // Without a cap the housing keeps its natural width; with one it is squeezed only where the
    // natural form does not fit, and then the strip scrolls.
    const int breite = maxWidth_ ? std::min(size().width(), natur) : natur;
    gestaucht_ = maxWidth_ && breite < natur;
    zeile_->setHugsContent(!gestaucht_);
    tabZeile_->resize(std::max(breite, tabZeile_->layout()->sizeHint().width()), streifenHoehe);
    if (breite != breite_) {
        breite_ = breite;
        gehaeuse_->updateGeometry();
    }
    // The bar's frame takes the width it is offered, up to its limit, with the housing centred in it.
    const int rahmen =
        gestaucht_ ? breite : KelvoFloatingBarChrome::breite(size().width(), breite, PropertyBar::maxWidth);
    chrome_->setGeometry(std::max(0, (size().width() - rahmen) / 2), 0, rahmen, height);
    gehaeuse_->setGeometry((rahmen - breite) / 2, 0, breite, height);
}

} // namespace kelvo::ui
