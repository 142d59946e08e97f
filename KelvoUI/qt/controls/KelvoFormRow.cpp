#include "KelvoUI/qt/controls/KelvoFormRow.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

KelvoFormRow::KelvoFormRow(const QString& beschriftung, const std::optional<QString>& hinweis,
                           QWidget* steuerung, QWidget* parent)
    : QWidget(parent)
    , steuerung_(steuerung) {
    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->setSpacing(9);

    beschriftung_ = new QLabel(this);
    beschriftung_->setTextFormat(Qt::PlainText);
    beschriftung_->setText(beschriftung);
    beschriftung_->setFont(kelvoFont(DesignTokens::Typography::body));
    beschriftung_->setForegroundRole(QPalette::PlaceholderText);
    beschriftung_->setWordWrap(true);
    beschriftung_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    beschriftung_->setFixedWidth(labelWidth);
    // The label's first line sits level with the text of a one-line control.
    const int versatz =
        std::max(0, (steuerung->sizeHint().height() - QFontMetrics(beschriftung_->font()).height()) / 2);
    beschriftung_->setContentsMargins(0, versatz, 0, 0);
    zeile->addWidget(beschriftung_, 0, Qt::AlignTop);

    auto* spalte = new QVBoxLayout;
    spalte->setSpacing(2);
    spalte->addWidget(steuerung);
    if (hinweis) {
        hinweis_ = new QLabel(this);
        hinweis_->setTextFormat(Qt::PlainText);
        hinweis_->setText(*hinweis);
        hinweis_->setFont(kelvoFont(DesignTokens::Typography::caption));
        hinweis_->setForegroundRole(QPalette::PlaceholderText);
        hinweis_->setWordWrap(true);
        spalte->addWidget(hinweis_);
    }
    spalte->addStretch(1);
    zeile->addLayout(spalte, 1);
}

} // namespace kelvo::ui
