#include "KelvoUI/qt/qr/QRCodeSheet.hpp"

#include "KelvoUI/design/PlattformFarben.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/colour/KelvoColorWell.hpp"
#include "KelvoUI/qt/colour/KelvoFarbBruecke.hpp"
#include "KelvoUI/qt/controls/KelvoSegmentRow.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/qr/QRCodeError.hpp"
#include "KelvoUI/qt/qr/QRCodePreviewView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShowEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kelvo::ui {

using QRCodeService::CorrectionLevel;
using QRCodeService::Payload;

namespace {

QString qrText(const char* key) {
    return QString::fromStdString(L10n::resolve(key));
}

QWidget* abschnitt(QVBoxLayout*& spalte) {
    auto* w = new QWidget;
    spalte = new QVBoxLayout(w);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    spalte->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return w;
}

KelvoThemaText* ueberschrift(const char* key) {
    return new KelvoThemaText(qrText(key), DesignTokens::Typography::headline,
                              KelvoThemaText::Rolle::textPrimary);
}

constexpr int vorschauKante = 160;

} // namespace

QRCodeSheet::QRCodeSheet(const AppIdentity& identity, Einfuegen onInsert, QWidget* fenster)
    : KelvoSheet(qrText("qr.title"), std::nullopt, identity, Breite::mittel, fenster)
    , onInsert_(std::move(onInsert))
    , payload_(QRCodeService::startPayload(Payload::Kind::url)) {
    // Payload editor.
    QVBoxLayout* spalte = nullptr;
    auto* editor = abschnitt(spalte);
    std::vector<KelvoAuswahl> typen;
    for (int k = 0; k <= static_cast<int>(Payload::Kind::raw); ++k)
        typen.push_back({qrText(QRCodeService::typeKey(static_cast<Payload::Kind>(k))), k});
    typen_ = new KelvoSegmentRow(qrText("qr.type.label"), typen, 0);
    typen_->setObjectName(QStringLiteral("qr.type.label"));
    spalte->addWidget(typen_);
    editoren_ = new QStackedWidget;
    for (int k = 0; k <= static_cast<int>(Payload::Kind::raw); ++k)
        editoren_->addWidget(baueEditor(static_cast<Payload::Kind>(k)));
    spalte->addWidget(editoren_);
    connect(typen_, &KelvoSegmentRow::selectionChanged, this, [this](const QVariant& wert) {
        const auto kind = static_cast<Payload::Kind>(wert.toInt());
        if (kind != payload_.kind()) setPayload(QRCodeService::startPayload(kind));
    });
    addInhalt(editor);

    // Settings: level and colours.
    auto* einstellungen = abschnitt(spalte);
    spalte->addWidget(ueberschrift("qr.settings"));
    auto* stufenZeile = new QWidget;
    auto* form = new QFormLayout(stufenZeile);
    form->setContentsMargins(0, 0, 0, 0);
    stufe_ = new QComboBox;
    stufe_->setObjectName(QStringLiteral("qr.errorCorrection"));
    stufe_->setAccessibleName(qrText("qr.errorCorrection"));
    for (const auto level : QRCodeService::allCorrectionLevels)
        stufe_->addItem(QString::fromStdString(QRCodeService::displayName(level)), static_cast<int>(level));
    stufe_->setCurrentIndex(static_cast<int>(correction_));
    connect(stufe_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) setCorrection(static_cast<CorrectionLevel>(stufe_->itemData(index).toInt()));
    });
    form->addRow(qrText("qr.errorCorrection"), stufe_);
    spalte->addWidget(stufenZeile);
    auto* farben = new QWidget;
    auto* reihe = new QHBoxLayout(farben);
    reihe->setContentsMargins(0, 0, 0, 0);
    reihe->setSpacing(12);
    reihe->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    vorne_ = new KelvoColorWell(
        qrText("qr.foreground"), [this] { return foreground(); },
        [this](const QColor& c) { setForeground(c); }, true, {});
    vorne_->setObjectName(QStringLiteral("qr.foreground"));
    hinten_ = new KelvoColorWell(
        qrText("qr.background"), [this] { return background(); },
        [this](const QColor& c) { setBackground(c); }, true, {});
    hinten_->setObjectName(QStringLiteral("qr.background"));
    reihe->addWidget(vorne_);
    reihe->addWidget(hinten_);
    spalte->addWidget(farben);
    addInhalt(einstellungen);

    // Preview: the code, the failure text or a progress indicator until the first generation.
    auto* vorschauAbschnitt = abschnitt(spalte);
    spalte->addWidget(ueberschrift("qr.preview"));
    vorschauStapel_ = new QStackedWidget;
    vorschauStapel_->setFixedSize(vorschauKante, vorschauKante);
    vorschau_ = new QRCodePreviewView(QRCodeService::Matrix(0, {}), foreground(), background());
    vorschau_->setObjectName(QStringLiteral("qr.preview"));
    vorschauStapel_->addWidget(vorschau_);
    fehlerText_ = new QLabel;
    fehlerText_->setObjectName(QStringLiteral("qr.error.generation"));
    fehlerText_->setWordWrap(true);
    fehlerText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fehlerText_->setFont(kelvoFont(DesignTokens::Typography::caption));
    vorschauStapel_->addWidget(fehlerText_);
    warten_ = new QWidget;
    auto* wartenSpalte = new QVBoxLayout(warten_);
    auto* balken = new QProgressBar;
    balken->setRange(0, 0);
    balken->setTextVisible(false);
    wartenSpalte->addWidget(balken, 0, Qt::AlignCenter);
    vorschauStapel_->addWidget(warten_);
    vorschauStapel_->setCurrentWidget(warten_);
    spalte->addWidget(vorschauStapel_);
    addInhalt(vorschauAbschnitt);

    abbrechen_ = new KelvoSheetCancel(qrText("common.cancel"));
    einfuegen_ = new KelvoSheetConfirm(qrText("qr.insert"), true, [this] { insert(); });
    addAktion(abbrechen_);
    addAktion(einfuegen_);

    editorFuellen();
}

void QRCodeSheet::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) generatePreview();
    KelvoSheet::showEvent(event);
}

QWidget* QRCodeSheet::baueEditor(Payload::Kind kind) {
    auto* seite = new QWidget;
    auto* spalte = new QVBoxLayout(seite);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(6);
    const auto zeile = [&](const char* key, QLineEdit* feld,
                           std::function<void(Payload&, std::string)> setze) {
        feld->setObjectName(QString::fromLatin1(key));
        feld->setPlaceholderText(qrText(key));
        feld->setAccessibleName(qrText(key));
        feld->setFocusPolicy(Qt::StrongFocus);
        connect(feld, &QLineEdit::textEdited, this, [this, setze](const QString& text) {
            Payload p = payload_;
            setze(p, text.toStdString());
            setPayload(std::move(p));
        });
        spalte->addWidget(feld);
    };
    const auto textfeld = [&](const char* objectKey, const char* axKey, int hoehe,
                              std::function<void(Payload&, std::string)> setze) {
        auto* feld = new QPlainTextEdit;
        feld->setObjectName(QString::fromLatin1(objectKey));
        feld->setAccessibleName(qrText(axKey));
        feld->setFixedHeight(hoehe);
        feld->setTabChangesFocus(true);
        connect(feld, &QPlainTextEdit::textChanged, this, [this, feld, setze] {
            if (fuellt_) return;
            Payload p = payload_;
            setze(p, feld->toPlainText().toStdString());
            setPayload(std::move(p));
        });
        spalte->addWidget(feld);
    };
    switch (kind) {
    case Payload::Kind::url:
        zeile("qr.type.url", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::URL>(p.value).text = std::move(t); });
        break;
    case Payload::Kind::vCard:
        zeile("qr.field.name", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::VCard>(p.value).name = std::move(t); });
        zeile("qr.field.phone", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::VCard>(p.value).phone = std::move(t); });
        zeile("qr.field.email", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::VCard>(p.value).email = std::move(t); });
        break;
    case Payload::Kind::wifi: {
        zeile("qr.field.ssid", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::WiFi>(p.value).ssid = std::move(t); });
        auto* passwort = new QLineEdit;
        passwort->setEchoMode(QLineEdit::Password);
        zeile("qr.field.password", passwort,
              [](Payload& p, std::string t) { std::get<Payload::WiFi>(p.value).password = std::move(t); });
        auto* versteckt = new QCheckBox(qrText("qr.field.hiddenNetwork"));
        versteckt->setObjectName(QStringLiteral("qr.field.hiddenNetwork"));
        versteckt->setFocusPolicy(Qt::StrongFocus);
        connect(versteckt, &QCheckBox::toggled, this, [this](bool an) {
            if (fuellt_) return;
            Payload p = payload_;
            std::get<Payload::WiFi>(p.value).isHidden = an;
            setPayload(std::move(p));
        });
        spalte->addWidget(versteckt);
        break;
    }
    case Payload::Kind::email:
        zeile("qr.field.recipient", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::EMail>(p.value).address = std::move(t); });
        zeile("qr.field.subject", new QLineEdit,
              [](Payload& p, std::string t) { std::get<Payload::EMail>(p.value).subject = std::move(t); });
        textfeld("qrBody", "qr.a11y.emailBody", 60,
                 [](Payload& p, std::string t) { std::get<Payload::EMail>(p.value).body = std::move(t); });
        break;
    case Payload::Kind::raw:
        textfeld("qrRaw", "qr.a11y.rawText", 80,
                 [](Payload& p, std::string t) { std::get<Payload::Raw>(p.value).text = std::move(t); });
        break;
    }
    spalte->addStretch(1);
    return seite;
}

QWidget* QRCodeSheet::editor() const {
    return editoren_->currentWidget();
}

QWidget* QRCodeSheet::field(const char* key) const {
    return editor()->findChild<QWidget*>(QString::fromLatin1(key));
}

void QRCodeSheet::editorFuellen() {
    fuellt_ = true;
    editoren_->setCurrentIndex(static_cast<int>(payload_.kind()));
    typen_->setSelection(static_cast<int>(payload_.kind()));
    const auto setze = [this](const char* key, const std::string& text) {
        const QString q = QString::fromStdString(text);
        if (auto* zeile = qobject_cast<QLineEdit*>(field(key))) {
            if (zeile->text() != q) zeile->setText(q);
        } else if (auto* feld = qobject_cast<QPlainTextEdit*>(field(key))) {
            if (feld->toPlainText() != q) feld->setPlainText(q);
        }
    };
    std::visit(
        [&](const auto& p) {
            using T = std::decay_t<decltype(p)>;
            if constexpr (std::is_same_v<T, Payload::URL>) {
                setze("qr.type.url", p.text);
            } else if constexpr (std::is_same_v<T, Payload::VCard>) {
                setze("qr.field.name", p.name);
                setze("qr.field.phone", p.phone);
                setze("qr.field.email", p.email);
            } else if constexpr (std::is_same_v<T, Payload::WiFi>) {
                setze("qr.field.ssid", p.ssid);
                setze("qr.field.password", p.password);
                if (auto* box = qobject_cast<QCheckBox*>(field("qr.field.hiddenNetwork")))
                    box->setChecked(p.isHidden);
            } else if constexpr (std::is_same_v<T, Payload::EMail>) {
                setze("qr.field.recipient", p.address);
                setze("qr.field.subject", p.subject);
                setze("qrBody", p.body);
            } else {
                setze("qrRaw", p.text);
            }
        },
        payload_.value);
    fuellt_ = false;
}

void QRCodeSheet::setPayload(Payload payload) {
    if (payload == payload_) return;
    payload_ = std::move(payload);
    editorFuellen();
    generatePreview();
}

void QRCodeSheet::setCorrection(CorrectionLevel level) {
    if (level == correction_) return;
    correction_ = level;
    if (stufe_->currentIndex() != static_cast<int>(level)) stufe_->setCurrentIndex(static_cast<int>(level));
    generatePreview();
}

void QRCodeSheet::setForeground(const QColor& color) {
    foregroundHex_ = KelvoFarbBruecke::hexText(color).value_or("#000000");
    vorschau_->setColors(foreground(), background());
}

void QRCodeSheet::setBackground(const QColor& color) {
    backgroundHex_ = KelvoFarbBruecke::hexText(color).value_or("#FFFFFF");
    vorschau_->setColors(foreground(), background());
}

QColor QRCodeSheet::foreground() const {
    return KelvoFarbBruecke::ausHex(foregroundHex_);
}

QColor QRCodeSheet::background() const {
    return KelvoFarbBruecke::ausHex(backgroundHex_);
}

void QRCodeSheet::generatePreview() {
    ++generations_;
    try {
        matrix_ = QRCodeService::generateMatrix(payload_, correction_);
        fehler_.reset();
    } catch (const QRCodeError&) {
        matrix_.reset();
        fehler_ = qrText("qr.error.generation");
    }
    zeigeVorschau();
}

void QRCodeSheet::zeigeVorschau() {
    if (matrix_) {
        vorschau_->setMatrix(*matrix_);
        vorschau_->setColors(foreground(), background());
        vorschau_->setFrame(6, qColor(kelvoTheme(this).separator));
        vorschauStapel_->setCurrentWidget(vorschau_);
    } else if (fehler_) {
        // The platform's red of the theme in force.
        QPalette rot = fehlerText_->palette();
        rot.setColor(QPalette::WindowText, qColor(PlattformFarben::fuer(kelvoTheme(this)).rot));
        fehlerText_->setPalette(rot);
        fehlerText_->setText(*fehler_);
        vorschauStapel_->setCurrentWidget(fehlerText_);
    } else {
        vorschauStapel_->setCurrentWidget(warten_);
    }
}

void QRCodeSheet::insert() {
    if (onInsert_) onInsert_(payload_, correction_, foreground(), background());
    accept();
}

} // namespace kelvo::ui
