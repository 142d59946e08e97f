/*
 * Shows the document's rooms as a passive list that grows to its full height, or an empty-state
 * note when there are none. The bridge's signal leads to aktualisiere, which gives the room list
 * to the model; the model works out whether to do nothing, redraw some rows or reset. Only a reset
 * can change the number of rows, so the height is tied to that signal. The delegate draws the rows
 * and shares its row height with the height calculation, so the two must stay in agreement.
 */
#include "KelvoCADAppLib/docks/CADRaumbuchKurzlistePanel.hpp"

#include "KelvoCAD/controller/CADWerkzeugController.hpp"
#include "KelvoCADAppLib/state/CADControllerBruecke.hpp"
#include "KelvoCADAppLib/text/InspektorTexte.hpp"
#include "KelvoCADAppLib/tools/WerkzeugTexte.hpp"
#include "KelvoUI/qt/panels/SidebarEmptyState.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kelvo::app {

namespace {

QFont zeilenSchrift() {
    return ui::kelvoFont(ui::DesignTokens::Typography::caption);
}

// Used by the size hint, the painting and hoeheAnpassen alike; a height computed differently in
// one of them would cut rows or leave a gap.
int zeilenHoehe() {
    return QFontMetrics(zeilenSchrift()).height();
}

QString raumText(const std::string& s) {
    return QString::fromStdString(s);
}

// A row: the name on one line, cut with an ellipsis when too long, and the number, when there is
// one, at the trailing edge in the secondary colour. The gap to the next row is the bottom of its
// rectangle.
class RaumZeilenMaler final : public QStyledItemDelegate {
public:
    explicit RaumZeilenMaler(QListView* liste)
        : QStyledItemDelegate(liste)
        , liste_(liste) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // No width of its own: rows take the viewport's.
        return {1, zeilenHoehe() + CADRaumbuchKurzlistePanel::zeilenAbstand};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto theme = ui::kelvoTheme(liste_);
        const QFont f = zeilenSchrift();
        const QRect zeile(option.rect.left(), option.rect.top(), option.rect.width(), zeilenHoehe());
        painter->save();
        painter->setFont(f);
        // QRect::right() is the last pixel inside, so 1 is added to get the edge. In a row from 0
        // to 200, a number 18.2 wide takes 19 pixels and starts at 181; the name then ends
        // nummerAbstand before that.
        int rechts = zeile.right() + 1;
        const QString nummer = index.data(CADRaumbuchKurzlisteModell::nummerRolle).toString();
        if (!nummer.isEmpty()) {
            // Rounded up: a width rounded down would cut the last digit.
            const int w = static_cast<int>(std::ceil(QFontMetricsF(f).horizontalAdvance(nummer)));
            painter->setPen(ui::qColor(theme.textSecondary));
            painter->drawText(QRect(rechts - w, zeile.top(), w, zeile.height()),
                              Qt::AlignVCenter | Qt::AlignRight | Qt::TextSingleLine, nummer);
            rechts -= w + CADRaumbuchKurzlistePanel::nummerAbstand;
        }
        // A row too narrow for its number would give a negative width; it is held at 0.
        const QRect name(zeile.left(), zeile.top(), std::max(0, rechts - zeile.left()), zeile.height());
        painter->setPen(ui::qColor(theme.textPrimary));
        painter->drawText(
            name, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
            QFontMetrics(f).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, name.width()));
        painter->restore();
    }

private:
    QListView* liste_;
};

// Compares just what the model hands out. A room whose other values changed counts as equal and
// causes no redraw.
bool gleichGezeigt(const cad::Raum& a, const cad::Raum& b) {
    return a.id == b.id && a.name == b.name && a.nummer == b.nummer;
}

} // namespace

void CADRaumbuchKurzlisteModell::setzeRaeume(const cad::CADListe<cad::Raum>& raeume) {
    // A list that shares its storage with the stored one has the same content, so the comparison
    // room by room is skipped.
    if (raeume.teiltSpeicherMit(raeume_)) return;
    if (raeume.size() != raeume_.size()) {
        beginResetModel();
        raeume_ = raeume;
        endResetModel();
        return;
    }
    // As many rows as before: only the rows whose id, name or number changed are drawn again.
    std::int64_t erste = -1, letzte = -1, i = 0;
    // Both iterators move in step, which is valid only because the sizes were found equal above.
    auto alt = raeume_.begin();
    for (auto neu = raeume.begin(); neu != raeume.end(); ++neu, ++alt, ++i)
        if (!gleichGezeigt(*neu, *alt)) {
            if (erste < 0) erste = i;
            letzte = i;
        }
    // Stored before the signal, since views read the new data back in answer to it. One range
    // covers all changes: with rows 2 and 5 changed, rows 2 to 5 are reported.
    raeume_ = raeume;
    if (erste >= 0) emit dataChanged(index(static_cast<int>(erste)), index(static_cast<int>(letzte)));
}

int CADRaumbuchKurzlisteModell::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a room, and rooms have no children.
    return parent.isValid() ? 0 : static_cast<int>(raeume_.size());
}

QVariant CADRaumbuchKurzlisteModell::data(const QModelIndex& index, int rolle) const {
    // The sign is tested before the cast, as a negative row would turn into a huge unsigned
    // number.
    if (!index.isValid() || index.row() < 0 || static_cast<std::size_t>(index.row()) >= raeume_.size())
        return {};
    const cad::Raum& r = raeume_[static_cast<std::size_t>(index.row())];
    switch (rolle) {
    case Qt::DisplayRole:
        return raumText(r.name);
    case nummerRolle:
        return raumText(r.nummer);
    case idRolle:
        return raumText(r.id.uuidString());
    case Qt::AccessibleTextRole:
        // Screen readers get name and number in one text, for example "Kitchen, 1.02", or the name
        // alone when there is no number.
        return r.nummer.empty() ? raumText(r.name)
                                : raumText(r.name) + QStringLiteral(", ") + raumText(r.nummer);
    default:
        return {};
    }
}

Qt::ItemFlags CADRaumbuchKurzlisteModell::flags(const QModelIndex& index) const {
    // Rows carry no action: not selectable, not editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemNeverHasChildren : Qt::NoItemFlags;
}

CADRaumbuchKurzlistePanel::CADRaumbuchKurzlistePanel(cad::CADWerkzeugController& controller, QWidget* parent)
    : QWidget(parent)
    , controller_(controller)
    , modell_(new CADRaumbuchKurzlisteModell(this))
    , liste_(new QListView(this)) {
    spalte_ = new QVBoxLayout(this);
    spalte_->setContentsMargins(rand, 0, rand, 0);
    spalte_->setSpacing(0);
    spalte_->setAlignment(Qt::AlignTop);

    liste_->setObjectName(QStringLiteral("raumbuchListe"));
    liste_->setAccessibleName(werkzeugText("cad.panel.raumbuch"));
    liste_->setFrameShape(QFrame::NoFrame);
    liste_->setFocusPolicy(Qt::NoFocus);
    liste_->setSelectionMode(QAbstractItemView::NoSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Lets the view measure one row for all of them, which holds because sizeHint does not depend
    // on the row.
    liste_->setUniformItemSizes(true);
    liste_->setSpacing(0);
    liste_->setAutoFillBackground(false);
    liste_->viewport()->setAutoFillBackground(false);
    liste_->setItemDelegate(new RaumZeilenMaler(liste_));
    liste_->setModel(modell_);
    // The width comes from the column and the height from hoeheAnpassen; the list's own size hint
    // plays no part.
    liste_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    spalte_->addWidget(liste_);
    connect(modell_, &QAbstractItemModel::modelReset, this, &CADRaumbuchKurzlistePanel::hoeheAnpassen);

    bruecke_ = new CADControllerBruecke(controller_, this);
    connect(bruecke_, &CADControllerBruecke::geaendert, this, &CADRaumbuchKurzlistePanel::aktualisiere);
    // Needed for a document without rooms: the model then stays at 0 rows and sends no reset, so
    // the height would never be set.
    hoeheAnpassen();
    aktualisiere();
}

void CADRaumbuchKurzlistePanel::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    liste_->setAccessibleName(werkzeugText("cad.panel.raumbuch"));
    // The note exists only while there are no rooms; one made later reads its text in the language
    // then in force.
    if (leer_) leer_->setText(inspektorText("cad.raumbuch.keineRaeume"));
    liste_->viewport()->update();
}

void CADRaumbuchKurzlistePanel::hoeheAnpassen() {
    // As tall as the rows (the gap under the last one too: the list then has nothing to scroll, and
    // the wheel goes to the column around it, which scrolls). Beyond the tallest widget Qt allows,
    // the list scrolls the rest itself.
    const auto n = static_cast<std::int64_t>(modell_->rowCount());
    // Computed in 64 bits so that a long list cannot overflow. With rows of 18 pixels, 100 rooms
    // need 1800; a million would need 18,000,000, more than Qt's limit of 16,777,215, so the
    // height is capped and the scroll bar allowed.
    const std::int64_t hoehe = n * (zeilenHoehe() + zeilenAbstand);
    const bool passt = hoehe <= QWIDGETSIZE_MAX;
    liste_->setVerticalScrollBarPolicy(passt ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    liste_->setFixedHeight(static_cast<int>(std::min<std::int64_t>(hoehe, QWIDGETSIZE_MAX)));
}

void CADRaumbuchKurzlistePanel::aktualisiere() {
    // Every pointer move publishes; the model tells the view only what changed.
    const cad::CADDocument& d = controller_.dokument();
    // Comes first, so the rows and the height are up to date before the list is shown.
    modell_->setzeRaeume(d.raeume);
    const bool leer = d.raeume.empty();
    liste_->setVisible(!leer);
    if (leer && !leer_) {
        leer_ = new ui::SidebarEmptyState(inspektorText("cad.raumbuch.keineRaeume"), this);
        spalte_->addWidget(leer_);
    } else if (!leer && leer_) {
        // Hidden at once, because deleteLater waits for the event loop and the note would
        // otherwise stand beside the rows until then.
        leer_->hide();
        leer_->deleteLater();
        leer_ = nullptr;
    }
}

} // namespace kelvo::app
