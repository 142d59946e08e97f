// Message boxes that show their texts as written: a document title, a file name or a system error
// that looks like markup must not be read as rich text.
#pragma once

#include <QLabel>
#include <QMessageBox>

namespace kelvo::ui::KelvoMeldungsTexte {

// Call once the texts are set. The box's own text format does not reach the informative text's
// label, which would otherwise still guess.
inline void schlicht(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    if (auto* info = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")))
        info->setTextFormat(Qt::PlainText);
}

} // namespace kelvo::ui::KelvoMeldungsTexte
