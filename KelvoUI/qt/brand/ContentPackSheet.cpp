/*
 * Builds a dialog column of title, pack list or empty notice, and close button, and keeps the rows
 * in step with disk and theme. The constructor reads the packs into pakete_; abschnitteBauen turns
 * them into sections through paketAbschnitt and rows through dateizeile, collecting the rows in
 * zeilen_. Labels are made with a role but no colour, so themaAbgleichen has to run after a
 * rebuild; the constructor, showEvent and changeEvent keep that order. A click on a row runs the
 * open action and accepts the dialog, while the close button rejects it.
 */
#include "KelvoUI/qt/brand/ContentPackSheet.hpp"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoZugangsMarken.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTextfarbe.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/suite/ContentPackLibrary.hpp"

namespace kelvo::ui {

namespace {

// The role stays on the label as a dynamic property, so themaAbgleichen can pick the colour again
// after a theme change without keeping a list of labels.
constexpr const char* rolleEigenschaft = "kelvoTextrolle"; // "primary" or "secondary"

QLabel* text(const QString& inhalt, const DesignTokens::FontToken& schrift, const char* rolle,
             QWidget* parent) {
    auto* label = new QLabel(inhalt, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(kelvoFont(schrift));
    label->setProperty(rolleEigenschaft, QString::fromLatin1(rolle));
    return label;
}

// A file row that opens its file: a button without chrome over the whole row, so accessibility
// reports a button that presses like a click; its children draw the row.
class Dateiknopf : public QAbstractButton {
public:
    explicit Dateiknopf(QWidget* parent = nullptr)
        : QAbstractButton(parent) {
        setFocusPolicy(Qt::NoFocus);
    }
    // The button has no text or icon of its own, so its size is that of the row's layout, which
    // dateizeile installs after construction; until then the base class answers.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QAbstractButton::sizeHint(); }
    QSize minimumSizeHint() const override {
        return layout() ? layout()->minimumSize() : QAbstractButton::minimumSizeHint();
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

} // namespace

// pakete_ is filled from identity_, not from the parameter, which has been moved from by then;
// this relies on identity_ being declared before pakete_ in the class.
ContentPackSheet::ContentPackSheet(AppIdentity identity, const std::optional<std::filesystem::path>& wurzel,
                                   Oeffnen onOpen, QWidget* parent)
    : QDialog(parent)
    , identity_(std::move(identity))
    , onOpen_(std::move(onOpen))
    , pakete_(ContentPackLibrary::pakete(identity_, wurzel)) {
    setModal(true);
    setObjectName(QStringLiteral("contentPackSheet"));
    setWindowTitle(QString::fromStdString(L10n::resolve("packs.title")));
    setMinimumSize(460 + 2 * 12, 320 + 2 * 12);

    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(12, 12, 12, 12);
    spalte->setSpacing(12);

    titel_ = text(QString::fromStdString(L10n::resolve("packs.title")), DesignTokens::Typography::title,
                  "primary", this);
    // Without a list nothing between the three parts stretches: they stay 12 apart and the column is
    // centred in the sheet's least height.
    if (pakete_.empty()) spalte->addStretch(1);
    spalte->addWidget(titel_);

    if (pakete_.empty()) {
        leerText_ = text(QString::fromStdString(L10n::resolve("packs.empty")), DesignTokens::Typography::body,
                         "secondary", this);
        leerText_->setWordWrap(true);
        spalte->addWidget(leerText_);
    } else {
        liste_ = new QScrollArea(this);
        liste_->setFrameShape(QFrame::NoFrame);
        liste_->setWidgetResizable(true);
        liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        abschnitteBauen();
        liste_->viewport()->setAutoFillBackground(false);
        spalte->addWidget(liste_, 1);
    }

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    schliessen_ = new QPushButton(QString::fromStdString(L10n::resolve("common.close")), this);
    schliessen_->setObjectName(QStringLiteral("contentPackSheetClose"));
    // Push buttons in a QDialog are auto-default, so Return would otherwise press this one and
    // dismiss the sheet.
    schliessen_->setAutoDefault(false);
    schliessen_->setFocusPolicy(Qt::StrongFocus);
    // Escape reaches QDialog's reject() as well; both end the sheet the same way.
    connect(schliessen_, &QPushButton::clicked, this, &QDialog::reject);
    unten->addWidget(schliessen_);
    spalte->addLayout(unten);
    if (pakete_.empty()) spalte->addStretch(1);
    themaAbgleichen();
}

// Each build lists the packs' files as they are now, so a file that went is gone at the next redraw.
void ContentPackSheet::abschnitteBauen() {
    if (liste_ == nullptr) return;
    // These pointers belong to the content about to be dropped, so they go before new rows are
    // added.
    zeilen_.clear();
    auto* inhalt = new QWidget;
    inhalt->setAutoFillBackground(false);
    auto* abschnitte = new QVBoxLayout(inhalt);
    abschnitte->setContentsMargins(0, 0, 0, 0);
    abschnitte->setSpacing(12);
    for (const auto& pack : pakete_)
        abschnitte->addWidget(paketAbschnitt(pack));
    abschnitte->addStretch(1);
    // The old content goes with the swap; a row's click may still be on its way, so not at once.
    if (QWidget* alt = liste_->takeWidget()) alt->deleteLater();
    // takeWidget has emptied the area by now; setWidget would otherwise delete the old content on
    // the spot. From here on the new labels are descendants of the sheet, where themaAbgleichen
    // finds them.
    liste_->setWidget(inhalt);
}

void ContentPackSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        abschnitteBauen();
        themaAbgleichen();
    }
}

// Heading and description stand above the file rows, 6 apart; a pack without files shows just
// these two. The section has no parent until the caller's layout adopts it.
QWidget* ContentPackSheet::paketAbschnitt(const InstalliertesPack& pack) {
    auto* abschnitt = new QWidget;
    abschnitt->setObjectName(QString::fromStdString(pack.id()));
    auto* teile = new QVBoxLayout(abschnitt);
    teile->setContentsMargins(0, 0, 0, 0);
    teile->setSpacing(6);
    teile->addWidget(text(QString::fromStdString(pack.pack.name), DesignTokens::Typography::headline,
                          "primary", abschnitt));
    teile->addWidget(text(QString::fromStdString(pack.pack.packDescription),
                          DesignTokens::Typography::caption, "secondary", abschnitt));
    for (const auto& datei : pack.dateiURLs())
        teile->addWidget(dateizeile(datei));
    return abschnitt;
}

QWidget* ContentPackSheet::dateizeile(const std::filesystem::path& datei) {
    QWidget* zeile = nullptr;
    if (onOpen_) {
        auto* knopf = new Dateiknopf;
        // datei is captured by value, as the reference points into the caller's loop and a click
        // comes long after it.
        connect(knopf, &QAbstractButton::clicked, this, [this, datei] {
            // The action may show its own windows; the sheet closes after it in any case.
            const Oeffnen oeffnen = onOpen_;
            oeffnen(datei);
            // Ends the dialog with Accepted, so a caller of exec() can tell an opened file from
            // Close or Escape, which give Rejected.
            accept();
        });
        zeile = knopf;
        KelvoZugangsMarken::einrichten(zeile);
    } else {
        zeile = new QWidget;
        KelvoZugangsMarken::einrichten(zeile);
        KelvoZugangsMarken::setzeRolle(zeile, QAccessible::StaticText);
    }
    const QString name = QString::fromStdString(datei.filename().string());
    // The object name is the full path, the accessible name the bare file name: a/x.txt and
    // b/x.txt both read x.txt but stay distinct as objects.
    zeile->setObjectName(QString::fromStdString(datei.string()));
    zeile->setAccessibleName(name);
    auto* teile = new QHBoxLayout(zeile);
    teile->setContentsMargins(0, 0, 0, 0);
    teile->setSpacing(6);
    auto* icon = new KelvoGlyphView(KelvoGlyph::file, false, DesignTokens::Layout::GlyphSize::toolbar, zeile);
    setKelvoTextfarbe(icon, qColor(identity_.accentColor));
    KelvoZugangsMarken::verbergen(icon);
    teile->addWidget(icon, 0, Qt::AlignVCenter);
    teile->addWidget(text(name, DesignTokens::Typography::body, "primary", zeile), 0, Qt::AlignVCenter);
    teile->addStretch(1);
    zeilen_.push_back(zeile);
    return zeile;
}

// Hands out a copy of the list, but the next rebuild queues the widgets behind it for deletion;
// fetch the rows again after a show, palette or parent change.
std::vector<QWidget*> ContentPackSheet::dateizeilen() const {
    return zeilen_;
}

void ContentPackSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        abschnitteBauen();
        themaAbgleichen();
    }
}

void ContentPackSheet::themaAbgleichen() {
    const DesignTokens::Theme theme = kelvoTheme(this);
    // Labels without a role keep their colour. The rows' icons carry none either and stay in the
    // accent colour.
    for (QLabel* label : findChildren<QLabel*>()) {
        const QString rolle = label->property(rolleEigenschaft).toString();
        if (rolle == QLatin1String("primary")) setKelvoTextfarbe(label, qColor(theme.textPrimary));
        if (rolle == QLatin1String("secondary")) setKelvoTextfarbe(label, qColor(theme.textSecondary));
    }
    update();
}

void ContentPackSheet::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), qColor(kelvoTheme(this).backgroundPrimary));
}

} // namespace kelvo::ui
