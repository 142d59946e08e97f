#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteView.hpp"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/controls/MainThread.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/palettes/KelvoBefehlsPaletteModell.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

enum Rolle { kategorieRolle = Qt::UserRole, kuerzelRolle, verfuegbarRolle };

constexpr int randX = 9;
constexpr int randY = 6;
constexpr int abstand = 8;
constexpr int mindestLuecke = 12;

QString text(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

class ZeilenMaler : public QStyledItemDelegate {
public:
    ZeilenMaler(const KelvoBefehlsPaletteModell& modell, QWidget* liste)
        : QStyledItemDelegate(liste)
        , modell_(modell)
        , liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        const int hoehe = std::max({QFontMetrics(kelvoFont(DesignTokens::Typography::body)).height(),
                                    QFontMetrics(kelvoFont(DesignTokens::Typography::monospaced)).height(),
                                    QFontMetrics(kelvoFont(DesignTokens::Typography::caption)).height()});
        // No width of its own: rows take the viewport's, which a shown scroll bar narrows.
        return {1, hoehe + 2 * randY};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto theme = kelvoTheme(liste_);
        painter->save();
        const QRect zeile = option.rect;
        if (index.row() == modell_.auswahl()) {
            QColor fuellung = qColor(theme.accent);
            fuellung.setAlphaF(0.18f);
            painter->fillRect(zeile, fuellung);
        }
        const QRect innen = zeile.adjusted(randX, randY, -randX, -randY);
        int rechts = innen.right() + 1;
        const QColor zweitrangig = qColor(theme.textSecondary);
        // From the right: shortcut, category, then the title in what is left.
        const QString kuerzel = index.data(kuerzelRolle).toString();
        if (!kuerzel.isEmpty()) {
            const QFont f = kelvoFont(DesignTokens::Typography::monospaced);
            const int w = QFontMetrics(f).horizontalAdvance(kuerzel);
            painter->setFont(f);
            painter->setPen(zweitrangig);
            painter->drawText(QRect(rechts - w, innen.top(), w, innen.height()),
                              Qt::AlignVCenter | Qt::AlignRight, kuerzel);
            rechts -= w + abstand;
        }
        const QString kategorie = index.data(kategorieRolle).toString();
        {
            const QFont f = kelvoFont(DesignTokens::Typography::caption);
            const int w = QFontMetrics(f).horizontalAdvance(kategorie);
            painter->setFont(f);
            painter->setPen(zweitrangig);
            painter->drawText(QRect(rechts - w, innen.top(), w, innen.height()),
                              Qt::AlignVCenter | Qt::AlignRight, kategorie);
            rechts -= w + mindestLuecke;
        }
        const QFont f = kelvoFont(DesignTokens::Typography::body);
        painter->setFont(f);
        painter->setPen(index.data(verfuegbarRolle).toBool() ? qColor(theme.textPrimary) : zweitrangig);
        const QRect titel(innen.left(), innen.top(), std::max(0, rechts - innen.left()), innen.height());
        painter->drawText(titel, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight,
                                                     titel.width()));
        painter->restore();
    }

private:
    const KelvoBefehlsPaletteModell& modell_;
    QWidget* liste_;
};

} // namespace

KelvoBefehlsPaletteView::KelvoBefehlsPaletteView(KelvoBefehlsKatalog katalog,
                                                 std::function<void()> schliessen, QWidget* parent)
    : QFrame(parent)
    , modell_(new KelvoBefehlsPaletteModell(std::move(katalog), this))
    , schliessen_(std::move(schliessen))
    , feld_(new QLineEdit(this))
    , liste_(new QListWidget(this))
    , leer_(new QLabel(this)) {
    assertMainThread();
    setObjectName("palette.panel");
    setFixedWidth(breite);
    setAttribute(Qt::WA_TranslucentBackground);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->setSizeConstraint(QLayout::SetFixedSize);

    auto* suchzeile = new QHBoxLayout();
    suchzeile->setContentsMargins(9, 9, 9, 9);
    suchzeile->setSpacing(6);
    auto* lupe = new KelvoGlyphView(KelvoGlyph::magnifyingGlass, false,
                                    DesignTokens::Layout::GlyphSize::toolbar, this);
    suchzeile->addWidget(lupe);
    feld_->setObjectName("palette.search");
    feld_->setFrame(false);
    feld_->setFont(kelvoFont(DesignTokens::Typography::body));
    feld_->setPlaceholderText(text("palette.search"));
    feld_->setAccessibleName(text("palette.search"));
    suchzeile->addWidget(feld_, 1);
    spalte->addLayout(suchzeile);
    spalte->addWidget(new KelvoTrennlinie(this));

    liste_->setObjectName("palette.list");
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setFocusPolicy(Qt::NoFocus);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setUniformItemSizes(true);
    liste_->viewport()->setAutoFillBackground(false);
    liste_->setAutoFillBackground(false);
    liste_->setItemDelegate(new ZeilenMaler(*modell_, liste_));
    liste_->setFixedWidth(breite);
    spalte->addWidget(liste_);

    leer_->setObjectName("palette.empty");
    leer_->setText(text("palette.empty"));
    leer_->setFont(kelvoFont(DesignTokens::Typography::caption));
    leer_->setContentsMargins(12, 12, 12, 12);
    // The panel keeps its width while the list is hidden: the fixed-size layout follows its children.
    leer_->setFixedWidth(breite);
    leer_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    spalte->addWidget(leer_);

    auto* schatten = new QGraphicsDropShadowEffect(this);
    schatten->setColor(QColor(0, 0, 0, 84));
    schatten->setBlurRadius(12);
    schatten->setOffset(0, 4);
    setGraphicsEffect(schatten);

    connect(feld_, &QLineEdit::textChanged, this,
            [this](const QString& t) { modell_->setAnfrage(t.toStdString()); });
    connect(feld_, &QLineEdit::returnPressed, this, [this] {
        if (const KelvoBefehl* b = modell_->auswahlBefehl()) fuehreAus(KelvoBefehl(*b));
    });
    connect(liste_, &QListWidget::clicked, this, [this](const QModelIndex& index) {
        const auto& treffer = modell_->treffer();
        if (index.row() >= 0 && index.row() < static_cast<int>(treffer.size()))
            fuehreAus(KelvoBefehl(treffer[static_cast<std::size_t>(index.row())]));
    });
    connect(modell_, &KelvoBefehlsPaletteModell::trefferGeaendert, this,
            &KelvoBefehlsPaletteView::zeilenAufbauen);
    connect(modell_, &KelvoBefehlsPaletteModell::auswahlGeaendert, this,
            &KelvoBefehlsPaletteView::auswahlZeigen);
    zeilenAufbauen();
    auswahlZeigen(modell_->auswahl());
    einfaerben();
}

KelvoBefehlsPaletteView::~KelvoBefehlsPaletteView() {
    if (monitor_) qApp->removeEventFilter(this);
}

void KelvoBefehlsPaletteView::zeilenAufbauen() {
    liste_->clear();
    const auto& treffer = modell_->treffer();
    for (const auto& b : treffer) {
        auto* item = new QListWidgetItem();
        const QString titel = QString::fromStdString(
            b.titelText ? *b.titelText : L10n::resolve(b.titelSchluessel.value_or(b.id)));
        const QString kategorie = text(KelvoBefehlKategorien::titelSchluessel(b.kategorie));
        const QString kuerzel = QString::fromStdString(b.kuerzel.value_or(""));
        // Asked once per row built.
        const bool verfuegbar = b.verfuegbar();
        item->setData(Qt::DisplayRole, titel);
        item->setData(kategorieRolle, kategorie);
        item->setData(kuerzelRolle, kuerzel);
        item->setData(verfuegbarRolle, verfuegbar);
        item->setData(Qt::AccessibleTextRole, kuerzel.isEmpty() ? titel + ", " + kategorie
                                                                : titel + ", " + kategorie + ", " + kuerzel);
        liste_->addItem(item);
    }
    const bool leer = treffer.empty();
    liste_->setVisible(!leer);
    leer_->setVisible(leer);
    const int zeile = leer ? 0 : liste_->sizeHintForRow(0);
    liste_->setFixedHeight(std::min(listeMaxHoehe, zeile * static_cast<int>(treffer.size())));
}

void KelvoBefehlsPaletteView::auswahlZeigen(int auswahl) {
    liste_->viewport()->update();
    if (auswahl < 0 || auswahl >= liste_->count()) return;
    // Mirrored into the list's selection so assistive tools report the selected row.
    liste_->setCurrentRow(auswahl);
    liste_->scrollToItem(liste_->item(auswahl), QAbstractItemView::EnsureVisible);
}

void KelvoBefehlsPaletteView::fuehreAus(const KelvoBefehl& befehl) {
    if (!befehl.verfuegbar()) return;
    // Copied before closing: the close may take this panel down.
    const auto aktion = befehl.ausfuehren;
    if (schliessen_) schliessen_();
    QTimer::singleShot(0, qApp, [aktion] {
        if (aktion) aktion();
    });
}

bool KelvoBefehlsPaletteView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    // Only keys of the palette's own window: taken application-wide, the arrow keys would stop
    // moving the caret in every other document window while one window shows its palette, and
    // Escape typed there would close a palette the user does not see.
    auto* ziel = qobject_cast<QWidget*>(watched);
    if (!ziel || ziel->window() != window()) return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Escape:
        if (schliessen_) schliessen_();
        return true;
    case Qt::Key_Up:
        modell_->aufwaerts();
        return true;
    case Qt::Key_Down:
        modell_->abwaerts();
        return true;
    default:
        return false;
    }
}

void KelvoBefehlsPaletteView::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    if (!monitor_) {
        qApp->installEventFilter(this);
        monitor_ = true;
    }
    feld_->setFocus(Qt::OtherFocusReason);
}

void KelvoBefehlsPaletteView::hideEvent(QHideEvent* event) {
    if (monitor_) {
        qApp->removeEventFilter(this);
        monitor_ = false;
    }
    QFrame::hideEvent(event);
}

void KelvoBefehlsPaletteView::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) einfaerben();
}

void KelvoBefehlsPaletteView::einfaerben() {
    const auto theme = kelvoTheme(this);
    QPalette p = leer_->palette();
    p.setColor(QPalette::WindowText, qColor(theme.textSecondary));
    leer_->setPalette(p);
    if (auto* lupe = findChild<KelvoGlyphView*>()) {
        QPalette gp = lupe->palette();
        gp.setColor(QPalette::WindowText, qColor(theme.textSecondary));
        lupe->setPalette(gp);
    }
    QPalette fp = feld_->palette();
    fp.setColor(QPalette::Base, Qt::transparent);
    fp.setColor(QPalette::Text, qColor(theme.textPrimary));
    fp.setColor(QPalette::PlaceholderText, qColor(theme.textSecondary));
    feld_->setPalette(fp);
    QPalette lp = liste_->palette();
    lp.setColor(QPalette::Base, Qt::transparent);
    liste_->setPalette(lp);
}

void KelvoBefehlsPaletteView::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void KelvoBefehlsPaletteView::paintEvent(QPaintEvent*) {
    const auto theme = kelvoTheme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath form = stetigesRundRechteck(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12);
    painter.fillPath(form, qColor(theme.backgroundSecondary));
    painter.setPen(QPen(qColor(theme.separator), 1));
    painter.drawPath(form);
}

} // namespace kelvo::ui
