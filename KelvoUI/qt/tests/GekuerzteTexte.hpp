// Finds the texts a laid-out widget tree shows cut: one-line labels narrower than their text (they
// paint an ellipsis or clip), wrapped labels lower than their lines, buttons, boxes and fields
// narrower than their texts, property-bar values shown elided. Only what is visible counts.
#pragma once

#include "KelvoUI/qt/controls/KelvoBeschriftung.hpp"
#include "KelvoUI/qt/palettes/PropertyBarText.hpp"
#include "KelvoUI/qt/panels/KelvoThemenText.hpp"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace kelvo::ui::test {

struct GekuerzterText {
    std::string wo;    // class and object name of the widget, then its parents' names
    std::string text;  // the text that does not fit
    int noetig = 0;    // the width (or height) the text needs
    int vorhanden = 0; // the width (or height) it has
};

inline std::string gekuerztWo(const QWidget* w) {
    std::string wo = w->metaObject()->className();
    if (!w->objectName().isEmpty()) wo += "#" + w->objectName().toStdString();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty()) {
            wo += " in " + p->objectName().toStdString();
            break;
        }
    return wo;
}

inline int gekuerztTextBreite(const QFont& font, const QString& text) {
    const QFontMetricsF m(font);
    double breite = 0;
    for (const QString& zeile : text.split(QLatin1Char('\n')))
        breite = std::max(breite, m.horizontalAdvance(zeile));
    return static_cast<int>(std::ceil(breite));
}

inline QString ohneKuerzelZeichen(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

// The text a widget shows, for the widgets the checks below know; empty for the others.
inline QString gezeigterText(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->layout() ? QString() : b->text();
    if (auto* box = qobject_cast<const QComboBox*>(w)) return box->currentText();
    if (auto* feld = qobject_cast<const QLineEdit*>(w))
        return feld->text().isEmpty() ? feld->placeholderText() : feld->text();
    if (auto* t = qobject_cast<const KelvoThemenText*>(w)) return t->text();
    return {};
}

// How many pixels of the widget's width its ancestors cut off at the sides (a scroll area that does
// not scroll sideways, a column narrower than its content).
inline int seitlichAbgeschnitten(const QWidget* w, const QWidget* wurzel) {
    QRect sichtbar(w->mapTo(wurzel, QPoint(0, 0)), w->size());
    const int voll = sichtbar.width();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        // A view that scrolls sideways (with a bar, or marked as scrolling without one) shows the rest
        // when scrolled.
        if (auto* rollen = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            rollen && rollen->viewport() == p &&
            (rollen->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff ||
             rollen->property("kelvo.rolltSeitlich").toBool()))
            break;
        const QRect bereich(p->mapTo(wurzel, QPoint(0, 0)), p->size());
        sichtbar.setLeft(std::max(sichtbar.left(), bereich.left()));
        sichtbar.setRight(std::min(sichtbar.right(), bereich.right()));
        if (p == wurzel) break;
    }
    return voll - std::max(0, sichtbar.width());
}

inline std::vector<GekuerzterText> gekuerzteTexte(QWidget* wurzel) {
    std::vector<GekuerzterText> gefunden;
    const auto melde = [&](const QWidget* w, const QString& text, int noetig, int vorhanden) {
        gefunden.push_back({gekuerztWo(w), text.toStdString(), noetig, vorhanden});
    };
    QList<QWidget*> alle = wurzel->findChildren<QWidget*>();
    alle.prepend(wurzel);
    for (QWidget* w : alle) {
        if (!w->isVisibleTo(wurzel) && w != wurzel) continue;
        if (w->width() <= 0 || w->height() <= 0) continue;
        if (const QString text = gezeigterText(w); !text.isEmpty() && w != wurzel) {
            if (const int ab = seitlichAbgeschnitten(w, wurzel); ab > 0) {
                melde(w, text, w->width(), w->width() - ab);
                continue;
            }
        }
        if (auto* bar = qobject_cast<PropertyBarText*>(w)) {
            if (bar->gezeigterWert() != bar->value())
                melde(w, bar->value(), gekuerztTextBreite(bar->font(), bar->value()), 0);
            continue;
        }
        if (auto* t = qobject_cast<KelvoThemenText*>(w)) {
            if (t->umbrechen()) {
                const int hoch = t->heightForWidth(t->width());
                if (hoch > t->height()) melde(w, t->text(), hoch, t->height());
                continue;
            }
            const int noetig = gekuerztTextBreite(t->font(), t->text());
            if (noetig > t->contentsRect().width()) melde(w, t->text(), noetig, t->contentsRect().width());
            continue;
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            QString text = l->text();
            if (text.isEmpty()) continue;
            if (l->textFormat() == Qt::RichText ||
                (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
                QTextDocument doc;
                doc.setHtml(text);
                text = doc.toPlainText();
            }
            const QRect bereich =
                l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
            const bool eineZeile = qobject_cast<KelvoBeschriftung*>(l)
                                       ? static_cast<KelvoBeschriftung*>(l)->eineZeile()
                                       : !l->wordWrap();
            if (eineZeile) {
                const int noetig = gekuerztTextBreite(l->font(), text);
                if (noetig > bereich.width()) melde(w, text, noetig, bereich.width());
            } else {
                const QFontMetrics m(l->font());
                const int hoch =
                    m.boundingRect(QRect(0, 0, std::max(1, bereich.width()), 1 << 20), Qt::TextWordWrap, text)
                        .height();
                if (hoch > bereich.height()) melde(w, text, hoch, bereich.height());
            }
            continue;
        }
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // A button laid out from child widgets shows its text through them.
            if (b->layout() && !b->layout()->isEmpty()) continue;
            const QString text = ohneKuerzelZeichen(b->text());
            if (text.isEmpty()) continue;
            if (auto* tb = qobject_cast<QToolButton*>(w);
                tb && tb->toolButtonStyle() == Qt::ToolButtonIconOnly)
                continue;
            int noetig = 0;
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                noetig = b->sizeHint().width();
            } else if (b->width() < b->sizeHint().width()) {
                // Narrower than the style asks: cut once the text and icon no longer fit inside the
                // frame (a style's minimum button width alone does not count).
                const int rand = 2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
                noetig = gekuerztTextBreite(b->font(), text) + rand +
                         (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            }
            if (noetig > b->width()) melde(w, text, noetig, b->width());
            continue;
        }
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < box->count(); ++i) {
                const QString text = box->itemText(i);
                QStyleOptionComboBox option;
                option.initFrom(box);
                option.editable = box->isEditable();
                option.currentText = text;
                // Whole pixels, as the box measures its own items.
                const QSize inhalt(box->fontMetrics().horizontalAdvance(text) +
                                       (box->itemIcon(i).isNull() ? 0 : box->iconSize().width() + 4),
                                   box->fontMetrics().height());
                const int noetig =
                    box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, inhalt, box).width();
                if (noetig > box->width()) melde(w, text, noetig, box->width());
            }
            continue;
        }
        // A self-painted line of text (no class of its own) that asks for its text's width.
        if (std::string(w->metaObject()->className()) == "QWidget" && w->children().isEmpty() &&
            !w->accessibleName().isEmpty() && w->sizeHint().width() > w->width() &&
            w->sizeHint().width() <= gekuerztTextBreite(w->font(), w->accessibleName()) + 2) {
            melde(w, w->accessibleName(), w->sizeHint().width(), w->width());
            continue;
        }
        if (auto* feld = qobject_cast<QLineEdit*>(w)) {
            const QString text = feld->text().isEmpty() ? feld->placeholderText() : feld->text();
            if (text.isEmpty() || feld->echoMode() != QLineEdit::Normal) continue;
            const QMargins m = feld->textMargins();
            const int rahmen =
                feld->hasFrame() ? 2 * feld->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, feld)
                                 : 0;
            // QLineEdit keeps two pixels on each side of its text.
            const int noetig = gekuerztTextBreite(feld->font(), text) + m.left() + m.right() + rahmen + 4;
            if (noetig > feld->width()) melde(w, text, noetig, feld->width());
            continue;
        }
    }
    return gefunden;
}

} // namespace kelvo::ui::test
