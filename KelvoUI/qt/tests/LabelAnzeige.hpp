// What a label puts on screen: a label that reads its text as rich text shows the plain text of the
// parsed document, so a stored "<b>x</b>" shown that way reads "x" (and "<br>" breaks the line).
#pragma once

#include <QLabel>
#include <QTextDocument>

namespace kelvo::ui::test {

inline QString labelZeigt(const QLabel* l) {
    const QString text = l->text();
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

} // namespace kelvo::ui::test
