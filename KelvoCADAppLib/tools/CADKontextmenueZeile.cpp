#include "KelvoCADAppLib/tools/CADKontextmenueZeile.hpp"

#include "KelvoUI/design/DesignTokens.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace kelvo::app {

namespace {

// The row's face: only its title. A borderless row has no hover face; the row the menu's keyboard
// focus is on gets the style's focus ring, since a keyboard user could not tell which row is active.
class ZeilenFlaeche : public QWidget {
public:
    ZeilenFlaeche(CADKontextmenueZeile* zeile, QWidget* parent)
        : QWidget(parent)
        , zeile_(zeile) {
        setFixedSize(zeile->breite(), CADKontextmenueZeile::hoehe);
        setMouseTracking(true);
        setAccessibleName(zeile->titel());
        setObjectName(QStringLiteral("kontextmenue.zeile"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto* menue = qobject_cast<const QMenu*>(parentWidget());
        if (menue && zeile_ && menue->activeAction() == zeile_ && !underMouse()) {
            QStyleOptionFocusRect ring;
            ring.initFrom(this);
            ring.rect = rect().adjusted(2, 1, -2, -1);
            // The menu keeps the keyboard focus, not the row: the style is told the row has it.
            ring.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &ring, &p, this);
        }
        const QColor text = palette().color(QPalette::WindowText);
        p.setPen(text);
        p.setFont(ui::kelvoFont(ui::DesignTokens::Typography::body));
        const QRect feld = rect().adjusted(CADKontextmenueZeile::einzug, 0, -CADKontextmenueZeile::einzug, 0);
        p.drawText(
            feld, Qt::AlignLeading | Qt::AlignVCenter,
            p.fontMetrics().elidedText(zeile_ ? zeile_->titel() : QString(), Qt::ElideRight, feld.width()));
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || !zeile_) return;
        // The menu closes first: left open, it would go on offering entries for an element the chosen
        // one has just deleted or moved, and a sheet the action opens would sit behind the popup.
        if (auto* menue = qobject_cast<QMenu*>(parentWidget())) menue->close();
        zeile_->trigger();
    }

private:
    QPointer<CADKontextmenueZeile> zeile_;
};

} // namespace

CADKontextmenueZeile::CADKontextmenueZeile(const QString& titel, int breite, std::function<void()> aktion,
                                           QObject* parent)
    : QWidgetAction(parent)
    , titel_(titel)
    , breite_(breite)
    , aktion_(std::move(aktion)) {
    setText(titel);
    connect(this, &QAction::triggered, this, [this] {
        if (aktion_) aktion_();
    });
}

QWidget* CADKontextmenueZeile::flaeche() const {
    const auto widgets = createdWidgets();
    return widgets.isEmpty() ? nullptr : widgets.front();
}

QWidget* CADKontextmenueZeile::createWidget(QWidget* parent) {
    auto* flaeche = new ZeilenFlaeche(this, parent);
    // Keyboard moves the menu's active row without any event reaching the row.
    if (auto* menue = qobject_cast<QMenu*>(parent))
        connect(menue, &QMenu::hovered, flaeche, [flaeche] { flaeche->update(); });
    return flaeche;
}

} // namespace kelvo::app
