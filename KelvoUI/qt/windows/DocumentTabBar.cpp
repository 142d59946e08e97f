#include "KelvoUI/qt/windows/DocumentTabBar.hpp"

#include <QAbstractButton>
#include <QAccessibleActionInterface>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoAdaptiveLabel.hpp"
#include "KelvoUI/qt/controls/KelvoTooltipModifier.hpp"
#include "KelvoUI/qt/controls/KelvoZugang.hpp"
#include "KelvoUI/qt/controls/SpaceOrReturnModifier.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/windows/KelvoFensterAnsicht.hpp"
#include "KelvoUI/qt/windows/KelvoFensterSatz.hpp"

namespace kelvo::ui {

namespace {

using DesignTokens::Layout::GlyphSize;

// A borderless glyph button in the secondary text colour; the close button shows a dot instead of
// its cross while the document has unsaved changes.
class GlyphKnopf : public QAbstractButton {
public:
    GlyphKnopf(KelvoGlyph glyph, GlyphSize groesse, int seite, bool punkt, const QString& name,
               QWidget* parent)
        : QAbstractButton(parent)
        , glyph_(glyph)
        , groesse_(groesse)
        , punkt_(punkt) {
        setFixedSize(seite, seite);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(name);
        kelvoTooltip(this, name);
    }
    bool zeigtPunkt() const { return punkt_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const QColor farbe = qColor(theme.textSecondary);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (punkt_) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(farbe);
            painter.drawEllipse(QRectF((width() - 7) / 2.0, (height() - 7) / 2.0, 7, 7));
        } else {
            const double seite = DesignTokens::Layout::punkte(groesse_);
            painter.save();
            painter.translate((width() - seite) / 2, (height() - seite) / 2);
            KelvoGlyphView::zeichne(painter, glyph_, false, seite, farbe, theme);
            painter.restore();
        }
        if (hasFocus()) {
            painter.setPen(QPen(qColor(theme.accent), 1));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        }
    }

private:
    KelvoGlyph glyph_;
    GlyphSize groesse_;
    bool punkt_;
};

// The 1 px line along the strip's bottom edge, laid over the tabs.
class Grundlinie : public QWidget {
public:
    explicit Grundlinie(QWidget* parent)
        : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), qColor(kelvoTheme(this).separator));
    }
};

} // namespace

class DocumentTabBar::Reiter : public QWidget, public KelvoZugang {
public:
    Reiter(DocumentTabBar* leiste, std::size_t index)
        : QWidget(leiste)
        , leiste_(leiste)
        , index_(index) {
        einrichten();
        const DocumentTab& tab = leiste->tabs_[index];
        const QString titel = QString::fromStdString(tab.title);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(titel);
        setObjectName(QStringLiteral("dokumentReiter"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* zeile = new QHBoxLayout(this);
        zeile->setContentsMargins(6, 0, 6, 0);
        zeile->setSpacing(6);
        label_ = new KelvoAdaptiveLabel(titel, KelvoGlyph::file, kelvoFont(DesignTokens::Typography::caption),
                                        this);
        label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        zeile->addWidget(label_, 1);
        const QString schliessen = QString::fromStdString(L10n::string("document.tab.close", tab.title));
        schliessKnopf_ =
            new GlyphKnopf(KelvoGlyph::x, GlyphSize::status, 14, tab.hasUnsavedChanges, schliessen, this);
        zeile->addWidget(schliessKnopf_);
        connect(schliessKnopf_, &QAbstractButton::clicked, this,
                [leiste, id = tab.id] { leiste->onClose_(id); });
        onSpaceOrReturn(this, true, [this] { waehle(); });
        const int voll = 6 + label_->sizeHint().width() + 6 + 14 + 6;
        setFixedSize(std::clamp(voll, tabMinimum, tabMaximum), hoehe);
    }

    QAbstractButton* schliessKnopf() const { return schliessKnopf_; }
    bool aktiv() const {
        return leiste_->activeID_.has_value() && *leiste_->activeID_ == leiste_->tabs_[index_].id;
    }
    void waehle() { leiste_->onSelect_(leiste_->tabs_[index_].id); }

    QStringList zugangsAktionen() const override { return {QAccessibleActionInterface::pressAction()}; }
    void zugangsAktion(const QString& name) override {
        if (name == QAccessibleActionInterface::pressAction()) waehle();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = kelvoTheme(this);
        const bool aktiv = this->aktiv();
        // The label draws in the palette's text colour.
        const QColor vorne = qColor(aktiv ? theme.textPrimary : theme.textSecondary);
        if (label_->palette().color(QPalette::WindowText) != vorne) {
            QPalette p = label_->palette();
            p.setColor(QPalette::WindowText, vorne);
            label_->setPalette(p);
        }
        QPainter painter(this);
        painter.fillRect(rect(), qColor(aktiv ? theme.backgroundPrimary : theme.backgroundSecondary));
        if (hasFocus()) {
            painter.setPen(QPen(qColor(theme.accent), 1));
            painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5));
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            gedrueckt_ = true;
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && gedrueckt_) {
            gedrueckt_ = false;
            if (rect().contains(event->position().toPoint())) leiste_->klick(index_, event->modifiers());
            event->accept();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        if (auto menue = leiste_->kontextMenue(index_)) menue->exec(event->globalPos());
        event->accept();
    }

private:
    DocumentTabBar* leiste_;
    std::size_t index_;
    KelvoAdaptiveLabel* label_;
    GlyphKnopf* schliessKnopf_;
    bool gedrueckt_ = false;
};

DocumentTabBar::DocumentTabBar(std::vector<DocumentTab> tabs, std::optional<kelvo::UUID> activeID,
                               IdAktion onSelect, IdAktion onClose, std::function<void()> onNew,
                               IdAktion onOpenInNewWindow, QWidget* parent)
    : QWidget(parent)
    , tabs_(std::move(tabs))
    , activeID_(activeID)
    , onSelect_(std::move(onSelect))
    , onClose_(std::move(onClose))
    , onNew_(std::move(onNew))
    , onOpenInNewWindow_(std::move(onOpenInNewWindow)) {
    setFixedHeight(hoehe);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->viewport()->installEventFilter(this);
    auto* reihe = new QWidget;
    auto* reiterZeile = new QHBoxLayout(reihe);
    reiterZeile->setContentsMargins(0, 0, 0, 0);
    reiterZeile->setSpacing(1);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        auto* reiter = new Reiter(this, i);
        reiterZeile->addWidget(reiter, 0, Qt::AlignVCenter);
        reiter_.push_back(reiter);
    }
    reiterZeile->addStretch(1);
    scroll_->setWidget(reihe);
    // setWidget switches the fill on; the strip background shows through instead.
    reihe->setAutoFillBackground(false);
    zeile->addWidget(scroll_, 1);
    if (onNew_) {
        auto* knopf = new GlyphKnopf(KelvoGlyph::plus, GlyphSize::toolbar, 24, false,
                                     QString::fromStdString(L10n::resolve("document.tab.new")), this);
        connect(knopf, &QAbstractButton::clicked, this, [this] { onNew_(); });
        zeile->addWidget(knopf, 0, Qt::AlignVCenter);
        neuKnopf_ = knopf;
    }
    linie_ = new Grundlinie(this);
}

DocumentTabBar::~DocumentTabBar() = default;

DocumentTabBar::TabKlick DocumentTabBar::klickAktion(bool option, bool loesbar) {
    return option && loesbar ? TabKlick::eigenesFenster : TabKlick::waehlen;
}

QWidget* DocumentTabBar::reiter(std::size_t index) const {
    return reiter_.at(index);
}

QAbstractButton* DocumentTabBar::schliessKnopf(std::size_t index) const {
    return reiter_.at(index)->schliessKnopf();
}

void DocumentTabBar::klick(std::size_t index, Qt::KeyboardModifiers modifiers) {
    const DocumentTab& tab = tabs_.at(index);
    const bool loesbar = tab.fileURL.has_value() && static_cast<bool>(onOpenInNewWindow_);
    // Only Alt counts; Shift, Ctrl and Meta clicks select like plain ones.
    if (klickAktion(modifiers.testFlag(Qt::AltModifier), loesbar) == TabKlick::eigenesFenster)
        onOpenInNewWindow_(tab.id);
    else
        onSelect_(tab.id);
}

std::unique_ptr<QMenu> DocumentTabBar::kontextMenue(std::size_t index) {
    const DocumentTab tab = tabs_.at(index);
    const QString titel = QString::fromStdString(L10n::resolve("window.openInNewWindow"));
    if (onOpenInNewWindow_ && tab.fileURL) {
        auto menue = std::make_unique<QMenu>();
        menue->addAction(titel, this, [this, id = tab.id] { onOpenInNewWindow_(id); });
        return menue;
    }
    if (tab.fensterParameter && KelvoFensterSatz::shared().hatOeffner()) {
        auto menue = std::make_unique<QMenu>();
        menue->addAction(titel, this, [parameter = *tab.fensterParameter] {
            // The new window takes the document out of this one.
            KelvoFensterSatz::shared().oeffne({"dokument", parameter, kelvo::UUID::generate(), true});
        });
        return menue;
    }
    return nullptr;
}

void DocumentTabBar::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), qColor(kelvoTheme(this).backgroundSecondary));
}

void DocumentTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    linie_->setGeometry(0, height() - 1, width(), 1);
    linie_->raise();
}

bool DocumentTabBar::eventFilter(QObject* watched, QEvent* event) {
    // Without scroll bars the wheel moves the row sideways.
    if (watched == scroll_->viewport() && event->type() == QEvent::Wheel) {
        const auto* rad = static_cast<QWheelEvent*>(event);
        const QPoint delta = rad->angleDelta();
        QScrollBar* leiste = scroll_->horizontalScrollBar();
        leiste->setValue(leiste->value() - (delta.x() != 0 ? delta.x() : delta.y()) / 2);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvo::ui
