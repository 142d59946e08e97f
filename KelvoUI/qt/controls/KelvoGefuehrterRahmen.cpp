#include "KelvoUI/qt/controls/KelvoGefuehrterRahmen.hpp"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"

namespace kelvo::ui {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}
QString schluessel(std::string_view key) {
    return QString::fromStdString(L10n::resolve(key));
}

QPushButton* knopf(QWidget* parent) {
    auto* k = new QPushButton(parent);
    k->setFocusPolicy(Qt::StrongFocus);
    k->setAutoDefault(false);
    return k;
}

} // namespace

KelvoGefuehrterRahmen::KelvoGefuehrterRahmen(KelvoGefuehrterAblauf ablauf, std::function<void()> abbrechen,
                                             std::function<void()> fertig, Inhalt inhalt, QWidget* parent)
    : QWidget(parent)
    , ablauf_(std::move(ablauf))
    , abbrechenAktion_(std::move(abbrechen))
    , fertigAktion_(std::move(fertig))
    , inhalt_(std::move(inhalt)) {
    using Rolle = KelvoThemaText::Rolle;
    namespace T = DesignTokens::Typography;
    stapel_ = new QVBoxLayout(this);
    stapel_->setContentsMargins(12, 12, 12, 12);
    stapel_->setSpacing(12);

    fortschritt_ = new KelvoThemaText(QString(), T::caption, Rolle::textSecondary, this);
    titel_ = new KelvoThemaText(QString(), T::headline, Rolle::textPrimary, this);
    titel_->setWordWrap(true);
    hinweis_ = new KelvoThemaText(QString(), T::body, Rolle::textSecondary, this);
    hinweis_->setWordWrap(true);
    stapel_->addWidget(fortschritt_);
    stapel_->addWidget(titel_);
    stapel_->addWidget(hinweis_);
    // The caller's content goes in here, at index 3.

    fragen_ = new QWidget(this);
    auto* fragenSpalte = new QVBoxLayout(fragen_);
    fragenSpalte->setContentsMargins(0, 0, 0, 0);
    fragenSpalte->setSpacing(4);
    fragenKnopf_ = new QToolButton(fragen_);
    fragenKnopf_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fragenKnopf_->setAutoRaise(true);
    fragenKnopf_->setFocusPolicy(Qt::StrongFocus);
    fragenKnopf_->setFont(kelvoFont(T::caption));
    fragenText_ = new KelvoThemaText(QString(), T::caption, Rolle::standard, fragen_);
    fragenText_->setWordWrap(true);
    fragenSpalte->addWidget(fragenKnopf_, 0, Qt::AlignLeft);
    fragenSpalte->addWidget(fragenText_);
    connect(fragenKnopf_, &QToolButton::clicked, this, [this] { klappeFrage(!fragenOffen_); });
    stapel_->addWidget(fragen_);

    auto* reihe = new QHBoxLayout;
    abbrechen_ = knopf(this);
    zurueck_ = knopf(this);
    primaer_ = knopf(this);
    primaer_->setDefault(true);
    reihe->addWidget(abbrechen_);
    reihe->addStretch(1);
    reihe->addWidget(zurueck_);
    reihe->addWidget(primaer_);
    stapel_->addLayout(reihe);
    // The rows keep their own heights, 12 apart, in a frame taller than they need.
    stapel_->addStretch(1);

    connect(abbrechen_, &QPushButton::clicked, this, [this] {
        if (abbrechenAktion_) abbrechenAktion_();
    });
    connect(zurueck_, &QPushButton::clicked, this, [this] {
        ablauf_.zurueck();
        zeige();
        emit ablaufGeaendert(ablauf_);
    });
    connect(primaer_, &QPushButton::clicked, this, [this] {
        const bool fertig = ablauf_.weiter();
        zeige();
        emit ablaufGeaendert(ablauf_);
        if (fertig && fertigAktion_) fertigAktion_();
    });
    zeige();
}

void KelvoGefuehrterRahmen::setAblauf(KelvoGefuehrterAblauf ablauf) {
    ablauf_ = std::move(ablauf);
    zeige();
}

void KelvoGefuehrterRahmen::zeige() {
    const auto& schritt = ablauf_.aktuell();
    fortschritt_->setText(text(ablauf_.fortschritt()));
    titel_->setText(text(schritt.titel));
    hinweis_->setText(text(schritt.hinweis));

    // New controls only for a new step: rebuilding them on every change would destroy the control
    // whose signal is just fulfilling the step.
    if (inhaltFuerIndex_ != ablauf_.index() || inhaltFuerId_ != schritt.id()) {
        if (inhaltAnsicht_ != nullptr) {
            stapel_->removeWidget(inhaltAnsicht_);
            inhaltAnsicht_->hide();
            inhaltAnsicht_->deleteLater();
            inhaltAnsicht_ = nullptr;
        }
        if (inhalt_) inhaltAnsicht_ = inhalt_(schritt);
        if (inhaltAnsicht_ != nullptr) stapel_->insertWidget(3, inhaltAnsicht_);
        inhaltFuerIndex_ = ablauf_.index();
        inhaltFuerId_ = schritt.id();
        fragenOffen_ = false;
    }

    fragen_->setVisible(schritt.faq.has_value());
    fragenText_->setText(text(schritt.faq.value_or(std::string())));
    fragenKnopf_->setText(schluessel("ui.guided.faq"));
    klappeFrage(fragenOffen_);

    abbrechen_->setText(schluessel("ui.guided.cancel"));
    zurueck_->setText(schluessel("ui.guided.back"));
    zurueck_->setEnabled(ablauf_.kannZurueck());
    primaer_->setText(schluessel(ablauf_.istLetzter() ? "ui.guided.finish" : "ui.guided.next"));
    primaer_->setEnabled(ablauf_.kannWeiter());
}

void KelvoGefuehrterRahmen::klappeFrage(bool offen) {
    fragenOffen_ = offen;
    fragenKnopf_->setArrowType(offen ? Qt::DownArrow : Qt::RightArrow);
    fragenText_->setVisible(offen);
}

void KelvoGefuehrterRahmen::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        if (event->key() == Qt::Key_Escape) {
            abbrechen_->click();
            return;
        }
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            // A disabled button ignores click(), so an unfulfilled step swallows Return.
            primaer_->click();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

} // namespace kelvo::ui
