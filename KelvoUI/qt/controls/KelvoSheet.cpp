#include "KelvoUI/qt/controls/KelvoSheet.hpp"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

namespace kelvo::ui {

namespace {

constexpr int polster = 12;

// The identity's accent as a small rounded square; decoration only.
class AppIconMark : public QWidget {
public:
    AppIconMark(const AppIdentity& identity, QWidget* parent)
        : QWidget(parent)
        , farbe_(qColor(identity.accentColor)) {
        setFixedSize(20, 20);
        setObjectName(QStringLiteral("kelvo.sheet.appMark"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath form = stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(form, farbe_);
    }

private:
    QColor farbe_;
};

QLabel* textZeile(const QString& text, const DesignTokens::FontToken& font, bool sekundaer, QWidget* parent) {
    auto* label = new QLabel(parent);
    // Titles and hints may come from documents: never rich text.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(kelvoFont(font));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The palette's placeholder colour is the theme's secondary text.
    if (sekundaer) label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

int hoeheBei(const QWidget* w, int breite) {
    return w->hasHeightForWidth() ? w->heightForWidth(breite) : w->sizeHint().height();
}

} // namespace

KelvoSheet::KelvoSheet(const QString& titel, const std::optional<QString>& hinweis,
                       const std::optional<AppIdentity>& identity, Breite breite, QWidget* fenster,
                       KelvoSheetRahmen rahmen)
    : KelvoEigenesSheet(fenster)
    , breite_(breite)
    , rahmen_(rahmen) {
    setWindowTitle(titel);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);

    kopf_ = new QWidget(this);
    kopf_->setObjectName(QStringLiteral("kelvo.sheet.kopf"));
    auto* kopfZeile = new QHBoxLayout(kopf_);
    kopfZeile->setContentsMargins(polster, polster, polster, polster);
    kopfZeile->setSpacing(6);
    auto* texte = new QVBoxLayout;
    texte->setSpacing(2);
    titel_ = textZeile(titel, DesignTokens::Typography::title, false, kopf_);
    texte->addWidget(titel_);
    if (hinweis) {
        hinweis_ = textZeile(*hinweis, DesignTokens::Typography::caption, true, kopf_);
        texte->addWidget(hinweis_);
    }
    kopfZeile->addLayout(texte, 1);
    if (identity) {
        kopfZeile->addSpacing(6);
        // The mark rests on the title's first baseline.
        auto* markSpalte = new QVBoxLayout;
        markSpalte->setContentsMargins(0, std::max(0, QFontMetrics(titel_->font()).ascent() - 20), 0, 0);
        auto* mark = new AppIconMark(*identity, kopf_);
        KelvoZugangsMarken::verbergenIn(kopf_, mark, QAccessible::Client);
        markSpalte->addWidget(mark);
        markSpalte->addStretch(1);
        kopfZeile->addLayout(markSpalte);
    }
    spalte->addWidget(kopf_);
    kopfTrenner_ = new KelvoTrennlinie(this);
    spalte->addWidget(kopfTrenner_);

    rollenderInhalt_ = new QScrollArea(this);
    rollenderInhalt_->setFrameShape(QFrame::NoFrame);
    rollenderInhalt_->setWidgetResizable(true);
    rollenderInhalt_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content scrolls up and down. A Qt control cannot be laid out narrower than its minimum
    // width, so content wider than the sheet gets a horizontal bar instead of being cut off unreachable.
    rollenderInhalt_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    rollenderInhalt_->viewport()->setAutoFillBackground(false);
    inhalt_ = new QWidget;
    inhalt_->setObjectName(QStringLiteral("kelvo.sheet.inhalt"));
    inhaltListe_ = new QVBoxLayout(inhalt_);
    inhaltListe_->setContentsMargins(polster, polster, polster, polster);
    inhaltListe_->setSpacing(9);
    // Short content stays at the top of the region.
    inhaltListe_->addStretch(1);
    rollenderInhalt_->setWidget(inhalt_);
    spalte->addWidget(rollenderInhalt_, 1);
    schlussTrenner_ = new KelvoTrennlinie(this);
    spalte->addWidget(schlussTrenner_);

    schlusszeile_ = new QWidget(this);
    schlusszeile_->setObjectName(QStringLiteral("kelvo.sheet.schlusszeile"));
    aktionen_ = new QHBoxLayout(schlusszeile_);
    aktionen_->setContentsMargins(rahmen_.aktionsPolster, rahmen_.aktionsPolster, rahmen_.aktionsPolster,
                                  rahmen_.aktionsPolster);
    aktionen_->setSpacing(6);
    aktionen_->addStretch(1);
    spalte->addWidget(schlusszeile_);

    setMinimumWidth(minimum(breite));
    // Without a height of its own the layout's minimum holds.
    if (rahmen_.minimaleHoehe > 0) setMinimumHeight(rahmen_.minimaleHoehe);
    setMaximumHeight(rahmen_.maximaleHoehe);
    themaAbgleichen();
}

void KelvoSheet::addInhalt(QWidget* zeile) {
    inhaltListe_->insertWidget(inhaltListe_->count() - 1, zeile);
}

void KelvoSheet::addAktion(QWidget* knopf) {
    aktionen_->addWidget(knopf);
}

void KelvoSheet::addAktionVorn(QWidget* knopf) {
    aktionen_->insertWidget(vorn_++, knopf);
}

QSize KelvoSheet::sizeHint() const {
    const int breite = rahmen_.idealeBreite > 0 ? rahmen_.idealeBreite : ideal(breite_);
    const int oben = kopf_->isHidden() ? 0 : hoeheBei(kopf_, breite) + 1;
    const int natuerlich = oben + hoeheBei(inhalt_, breite) + 1 + hoeheBei(schlusszeile_, breite);
    return {breite, std::clamp(natuerlich, rahmen_.minimaleHoehe, rahmen_.maximaleHoehe)};
}

void KelvoSheet::ohneTitelzeile() {
    kopf_->hide();
    kopfTrenner_->hide();
}

void KelvoSheet::ohneSchlusszeile() {
    schlussTrenner_->hide();
    schlusszeile_->hide();
}

void KelvoSheet::dismiss() {
    QDialog::reject();
}

void KelvoSheet::setVisible(bool visible) {
    if (visible && !bemessen_) {
        bemessen_ = true;
        resize(sizeHint());
    }
    QDialog::setVisible(visible);
}

void KelvoSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        for (auto* abbrechen : schlusszeile_->findChildren<KelvoSheetCancel*>()) {
            if (!abbrechen->isVisible()) continue;
            if (abbrechen->isEnabled()) abbrechen->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace kelvo::ui
