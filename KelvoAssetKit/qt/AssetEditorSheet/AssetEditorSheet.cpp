/*
 * Builds the asset editor dialog, loads its edit state off the main thread and saves it back. The
 * constructor lays out the fixed parts and queues a read of the stored row; the result returns to
 * the main thread in loaded(), which takes over the model and builds the sections. The widgets
 * write changes straight into the model, and rebuild() makes a tag or relation group anew from it
 * after a change. save() sends a snapshot through the same serial queue as the load, then reports
 * through the callback, the signal and accept().
 */
#include "KelvoAssetKit/qt/AssetEditorSheet/AssetEditorSheet.hpp"

#include "KelvoAssetKit/brandkits/BrandkitLibrary.hpp"
#include "KelvoAssetKit/qt/AssetInspector/AssetInspector.hpp"
#include "KelvoAssetKit/qt/AssetInspector/FlowLayout.hpp"
#include "KelvoAssetKit/qt/AssetInspector/InspectorRow.hpp"
#include "KelvoAssetKit/qt/AssetThumbnailCell/AssetThumbnailImage.hpp"
#include "KelvoAssetKit/store/AssetStore.hpp"
#include "KelvoFoundation/KelvoError.hpp"
#include "KelvoReactiveKit/MainExecutor.hpp"
#include "KelvoReactiveKit/SerialQueue.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoSheetCancel.hpp"
#include "KelvoUI/qt/controls/KelvoSheetConfirm.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/glyphs/KelvoGlyphView.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"
#include "KelvoUI/qt/tokens/StetigeEcken.hpp"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kelvo::assets {

namespace asset_editor_sheet {

QString text(std::string_view key) {
    return QString::fromStdString(ui::L10n::string(key));
}
QString qs(const std::string& value) {
    return QString::fromStdString(value);
}

// Scales the colour's own alpha by the opacity and maps it from 0..255 to 0..1: alpha 128 at
// opacity 0.5 gives about 0.25. The plain %4 placeholder writes a decimal point in every locale,
// which a style sheet needs.
QString rgba(const ui::DesignTokens::KelvoColor& color, double opacity) {
    const QColor c = ui::qColor(color);
    return QString("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha() * opacity / 255.0);
}

QWidget* stack(int spacing, QWidget* parent = nullptr) {
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// The cast is unchecked and holds for widgets made by stack(), whose layout is a QVBoxLayout.
QVBoxLayout* column(QWidget* widget) {
    return static_cast<QVBoxLayout*>(widget->layout());
}

ui::KelvoThemaText* heading(std::string_view key) {
    return new ui::KelvoThemaText(text(key), ui::DesignTokens::Typography::title,
                                  ui::KelvoThemaText::Rolle::textPrimary);
}

ui::KelvoThemaText* caption(const QString& value) {
    return new ui::KelvoThemaText(value, ui::DesignTokens::Typography::caption,
                                  ui::KelvoThemaText::Rolle::textSecondary);
}

// The dash stands for an absent value; a present but empty string is shown as empty.
QString optionalText(const std::optional<std::string>& value) {
    return value ? qs(*value) : QStringLiteral("\u2013");
}

double statusSide() {
    return ui::DesignTokens::Layout::punkte(ui::DesignTokens::Layout::GlyphSize::status);
}

// A chip's remove button: the x glyph alone at status size, in the secondary text colour, no bezel.
class ChipRemoveButton : public QToolButton {
public:
    ChipRemoveButton() {
        setCursor(Qt::PointingHandCursor);
        // Rounded up, so that a fractional glyph side is not cut off: 11.5 would give a button of
        // 12.
        const int side = static_cast<int>(std::ceil(statusSide()));
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = ui::kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        ui::KelvoGlyphView::zeichne(painter, ui::KelvoGlyph::x, false, statusSide(),
                                    ui::qColor(theme.textSecondary), theme);
    }
};

// An add menu's label: the plus glyph at status size and the text 2 apart, in the caption font and the
// primary text colour, padded 8 left and right and 4 above and below, on the overlay colour, rounded 6.
class AddMenuButton : public QToolButton {
public:
    static constexpr double padX = 8;
    static constexpr double padY = 4;
    static constexpr double gap = 2;

    explicit AddMenuButton(const QString& label) {
        setText(label);
        setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
        setPopupMode(QToolButton::InstantPopup);
        setCursor(Qt::PointingHandCursor);
    }
    // Has to match the positions used in paintEvent(). With a glyph side of 12, a text 40 wide and
    // a line height of 15 the button is 8 + 12 + 2 + 40 + 8 = 70 wide and 4 + 15 + 4 = 23 high.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return {
            static_cast<int>(std::ceil(padX + statusSide() + gap + metrics.horizontalAdvance(text()) + padX)),
            static_cast<int>(std::ceil(padY + std::max(statusSide(), metrics.height()) + padY))};
    }
    // The same as the hint, so a tight layout does not squeeze the button until its text is
    // clipped.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto theme = ui::kelvoTheme(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape = ui::stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(shape, ui::qColor(theme.surfaceOverlay));
        const QColor foreground = ui::qColor(theme.textPrimary);
        // The shift applies to the glyph alone. Without the restore the text, whose rectangle is
        // given in widget coordinates, would be moved a second time.
        painter.save();
        painter.translate(padX, (height() - statusSide()) / 2);
        ui::KelvoGlyphView::zeichne(painter, ui::KelvoGlyph::plus, false, statusSide(), foreground, theme);
        painter.restore();
        painter.setPen(foreground);
        painter.setFont(font());
        const double left = padX + statusSide() + gap;
        painter.drawText(QRectF(left, 0, width() - left, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    }
};

// A chip's ground: the accent at 15 % opacity in a rectangle rounded 6, in the theme it paints in.
class ChipFrame : public QFrame {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor ground = ui::qColor(ui::kelvoTheme(this).accent);
        // Multiplied rather than set, so an accent that is already translucent stays in
        // proportion: 0.8 becomes 0.12.
        ground.setAlphaF(ground.alphaF() * 0.15);
        QPainterPath shape = ui::stetigesRundRechteck(QRectF(rect()), 6);
        painter.fillPath(shape, ground);
    }
};

QString noteStyle(const ui::DesignTokens::Theme& theme) {
    return QString("QPlainTextEdit { background: transparent; color: %1; border: 1px solid transparent; }")
        .arg(rgba(theme.textPrimary, 1));
}

// The note's outline in the separator colour of the theme it paints in. A style sheet's border-radius
// bends circularly, so the outline is painted under the frame the sheet leaves clear.
class NoteOutline : public QObject {
public:
    using QObject::QObject;

protected:
    // Paints first and then passes the event on, so the editor still draws its own content
    // afterwards.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            auto* editor = static_cast<QWidget*>(watched);
            QPainter painter(editor);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ui::qColor(ui::kelvoTheme(editor).separator), 1));
            painter.setBrush(Qt::NoBrush);
            // The inset of half a pixel centres the 1 wide pen on the outermost pixels. On a width
            // of 200 the line runs from 0.5 to 199.5 and so lies wholly inside the widget; without
            // the inset its outer half would be cut off.
            painter.drawPath(
                ui::stetigesRundRechteck(QRectF(editor->rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6));
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace asset_editor_sheet

AssetEditorSheet::AssetEditorSheet(std::shared_ptr<AssetStore> store, const Asset& asset, QWidget* parent,
                                   Options options)
    : QDialog(parent)
    , store_(std::move(store))
    , assetID_(asset.id)
    , options_(std::move(options))
    , queue_(std::make_unique<reactive::SerialQueue>("com.kelvo.asset-editor")) {
    using namespace asset_editor_sheet;
    // Without a given store the default one is opened. If that fails the sheet still opens with a
    // null store_, and save() answers with an error text instead of writing.
    if (!store_) {
        try {
            store_ = std::make_shared<AssetStore>(std::nullopt);
        } catch (const std::exception&) {
            store_.reset();
        }
    }

    setWindowModality(Qt::WindowModal);
    auto* body = new QVBoxLayout(this);
    body->setContentsMargins(spacing, spacing, spacing, spacing);
    body->setSpacing(spacing);

    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("asset.editor.title"));
    title_->setTextFormat(Qt::PlainText);
    title_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::headline));
    body->addWidget(title_);

    auto* previewLayout = new QHBoxLayout;
    preview_ = new AssetThumbnailImage(assetID_, previewSize, previewCornerRadius, options_.repository,
                                       options_.center);
    previewLayout->addStretch();
    previewLayout->addWidget(preview_);
    previewLayout->addStretch();
    body->addLayout(previewLayout);

    sectionsArea_ = new QScrollArea;
    sectionsArea_->setFrameShape(QFrame::NoFrame);
    sectionsArea_->setWidgetResizable(true);
    sectionsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sectionsArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sectionsArea_->viewport()->setAutoFillBackground(false);
    auto* scrolled = new QWidget;
    auto* scrolledLayout = new QVBoxLayout(scrolled);
    scrolledLayout->setContentsMargins(0, 0, 0, 0);
    sections_ = stack(9);
    scrolledLayout->addWidget(sections_);
    // Short sections stay at the top.
    scrolledLayout->addStretch(1);
    sectionsArea_->setWidget(scrolled);
    body->addWidget(sectionsArea_, 1);

    error_ = new QLabel;
    // Carries the store's error message, which may quote the asset's texts.
    error_->setTextFormat(Qt::PlainText);
    error_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    error_->setWordWrap(true);
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, QColor(255, 59, 48));
    error_->setPalette(red);
    error_->hide();
    body->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cancel_ = new ui::KelvoSheetCancel(QString());
    buttons->addWidget(cancel_);
    save_ = new ui::KelvoSheetConfirm(QString(), false, [this] { save(); });
    buttons->addWidget(save_);
    body->addLayout(buttons);

    // Needs the title, both buttons and the window to exist, since it writes to all of them; a
    // language change runs the same function.
    setTexts();
    setMinimumSize(minimumWidth, minimumHeight);
    // Opened at the ideal size; Qt's own first sizing would take the sections' height instead.
    resize(sizeHint());
    themaAbgleichen();
    if (!store_) {
        // Nothing to load from: the asset as given, without pick lists.
        loaded(
            std::make_shared<AssetEditorModel>(asset, options_.contactCandidates, options_.taskCandidates));
        return;
    }
    QPointer<AssetEditorSheet> self(this);
    // The block owns copies of all it needs and shares the store, so it can finish without
    // touching the sheet. `self` is tested in the posted answer, on the main thread where the
    // sheet lives.
    queue_->post([self, store = store_, given = asset, contacts = options_.contactCandidates,
                  tasks = options_.taskCandidates] {
        // The row as stored now, so that a stale copy does not overwrite newer changes; a row that is
        // missing or cannot be read leaves the asset as given, and a failed read is only logged.
        std::optional<Asset> current;
        // Separates two cases that both leave `current` empty. A row that is not there keeps this
        // true, and the lists are still loaded. A failed read skips load(), which would probably
        // fail and log again; relationsLoaded then stays false and a later save leaves the stored
        // relations alone.
        bool readable = true;
        try {
            current = store->asset(given.id);
        } catch (const std::exception& error) {
            AssetEditorModel::logLoadFailure(error);
            readable = false;
        }
        auto model =
            std::make_shared<AssetEditorModel>(current ? std::move(*current) : given, contacts, tasks);
        if (readable) model->load(*store);
        // The model is complete before it is handed over, and the worker does not use it after
        // this post, so it needs no lock.
        reactive::MainExecutor::main().post([self, model] {
            if (self) self->loaded(model);
        });
    });
}

AssetEditorSheet::~AssetEditorSheet() {
    // Runs what is queued (a save in flight included) before the widgets go.
    queue_.reset();
}

// Lets the tag group share one map with the relation groups. rebuild() casts the key back to a
// RelationType, so tagGroup must not equal the value of a type used as a group.
int AssetEditorSheet::groupKey(std::optional<RelationType> group) {
    return group ? static_cast<int>(*group) : tagGroup;
}

QSize AssetEditorSheet::sizeHint() const {
    return {idealWidth, idealHeight};
}

void AssetEditorSheet::paintEvent(QPaintEvent*) {
    const auto theme = ui::kelvoTheme(this);
    QPainter painter(this);
    painter.fillRect(rect(), ui::qColor(theme.backgroundPrimary));
    // A window does not take its parent's palette: follow a theme changed while the sheet is open.
    if (theme != angewandt_) QTimer::singleShot(0, this, [this] { themaAbgleichen(); });
}

void AssetEditorSheet::showEvent(QShowEvent* event) {
    themaAbgleichen();
    QDialog::showEvent(event);
}

void AssetEditorSheet::themaAbgleichen() {
    const auto theme = ui::kelvoTheme(this);
    if (theme == angewandt_) return;
    // Recorded before setPalette(), so that whatever the palette change sets off already compares
    // against the new theme.
    angewandt_ = theme;
    setPalette(ui::kelvoPalette(theme));
    // The note's text colour is a style sheet: it takes the new theme here.
    if (note_) note_->setStyleSheet(asset_editor_sheet::noteStyle(theme));
    update();
}

QString AssetEditorSheet::errorText() const {
    // Asks isHidden() rather than isVisible(): the latter is also false while the sheet itself is
    // not on screen, although an error has been set.
    return error_->isHidden() ? QString() : error_->text();
}

// Null when the group does not exist, and also when its last rebuild added no menu, for instance
// because every candidate is already related.
QToolButton* AssetEditorSheet::addMenu(std::optional<RelationType> group) const {
    const auto found = groups_.find(groupKey(group));
    return found == groups_.end() ? nullptr : found->second.menu;
}

QStringList AssetEditorSheet::chips(std::optional<RelationType> group) const {
    QStringList out;
    const auto found = groups_.find(groupKey(group));
    if (found != groups_.end())
        for (const auto& [text, button] : found->second.chips)
            out << text;
    return out;
}

// Removes through the chip's own button and so takes the same path as a user's click. Of several
// chips with the same text the first one goes. False means that no such group or chip exists.
bool AssetEditorSheet::removeChip(std::optional<RelationType> group, const QString& text) {
    const auto found = groups_.find(groupKey(group));
    if (found == groups_.end()) return false;
    const auto& chips = found->second.chips;
    const auto chip = std::ranges::find(chips, text, &std::pair<QString, QToolButton*>::first);
    if (chip == chips.end()) return false;
    // The click rebuilds the group, so the list is not touched after it.
    chip->second->click();
    return true;
}

void AssetEditorSheet::showError(const QString& text) {
    error_->setText(text);
    error_->show();
}

// Takes over the model on the main thread. The brand kits must be in it before buildSections(),
// because the chips and menus of that group are derived from them; kits given in the options
// replace the shared library. When the lists were not fully read the kits stay empty, and related
// kits then show no chip.
void AssetEditorSheet::loaded(std::shared_ptr<AssetEditorModel> model) {
    if (!model) return;
    model_ = std::move(model);
    if (model_->listsLoaded)
        model_->brandkits = options_.brandkits ? *options_.brandkits : BrandkitLibrary::shared().brandkits();
    buildSections();
    updateSaveButton();
}

void AssetEditorSheet::setTexts() {
    using namespace asset_editor_sheet;
    setWindowTitle(text("asset.editor.title"));
    title_->setText(text("asset.editor.title"));
    cancel_->setText(text("common.cancel"));
    save_->setText(text("common.save"));
}

void AssetEditorSheet::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setTexts();
    // Before the model arrives there are no sections to translate; loaded() builds them later in
    // the language then current.
    if (!model_) return;
    // The sections are made again from the edit state, which keeps every edit.
    auto* layout = asset_editor_sheet::column(sections_);
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The entries point to widgets that are about to be deleted. They must go before building,
    // also because buildSections() tells from this map which relation groups exist.
    groups_.clear();
    managedByOffice_ = nullptr;
    buildSections();
}

// The order matters: the build functions create the flows and the project box, which rebuild() and
// fillProjects() then fill.
void AssetEditorSheet::buildSections() {
    auto* layout = asset_editor_sheet::column(sections_);
    layout->addWidget(buildGeneral());
    layout->addWidget(buildMetadata());
    layout->addWidget(buildTags());
    layout->addWidget(buildRelations());
    rebuild(tagGroup);
    // The contact and task groups are optional. The check is needed because rebuild() looks its
    // key up with operator[], which would create an entry without a flow for a group that was not
    // built.
    for (const auto type : {RelationType::brandkit, RelationType::contact, RelationType::task})
        if (groups_.contains(groupKey(type))) rebuild(groupKey(type));
    fillProjects();
}

QWidget* AssetEditorSheet::buildGeneral() {
    using namespace asset_editor_sheet;
    auto* section = stack(6);
    auto* layout = column(section);
    layout->addWidget(heading("asset.editor.general"));
    // The text is set before the signal is connected, so filling the field does not count as an
    // edit. The type box and the note follow the same order.
    name_ = new QLineEdit(qs(model_->asset.name));
    name_->setPlaceholderText(text("asset.editor.name"));
    name_->setAccessibleName(text("asset.editor.name"));
    connect(name_, &QLineEdit::textChanged, this, [this](const QString& value) {
        model_->asset.name = value.toStdString();
        updateSaveButton();
    });
    layout->addWidget(name_);

    type_ = new QComboBox;
    type_->setAccessibleName(text("asset.editor.type"));
    for (const auto& [type, raw] : EnumCases<AssetType>::cases) {
        // Each entry carries its enum value as data, so the handler does not depend on the order
        // of the entries or on their translated titles.
        type_->addItem(qs(assets::title(type)), static_cast<int>(type));
        if (type == model_->asset.type) type_->setCurrentIndex(type_->count() - 1);
    }
    connect(type_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0) model_->asset.type = static_cast<AssetType>(type_->itemData(index).toInt());
    });
    auto* typeRow = new QWidget;
    auto* typeLayout = new QHBoxLayout(typeRow);
    typeLayout->setContentsMargins(0, 0, 0, 0);
    typeLayout->addWidget(new QLabel(text("asset.editor.type")));
    typeLayout->addWidget(type_, 1);
    layout->addWidget(typeRow);

    note_ = new QPlainTextEdit(qs(model_->note));
    note_->setFixedHeight(60);
    note_->setAccessibleName(text("asset.editor.note"));
    // A new note takes its style here, because themaAbgleichen() returns early as long as the
    // theme has not changed.
    note_->setStyleSheet(noteStyle(ui::kelvoTheme(this)));
    // The note is the filter's parent, so a note replaced after a language change takes its filter
    // along.
    note_->installEventFilter(new NoteOutline(note_));
    connect(note_, &QPlainTextEdit::textChanged, this,
            [this] { model_->note = note_->toPlainText().toStdString(); });
    layout->addWidget(note_);
    return section;
}

QWidget* AssetEditorSheet::buildMetadata() {
    using namespace asset_editor_sheet;
    auto* section = stack(6);
    auto* layout = column(section);
    layout->addWidget(heading("asset.editor.metadata"));
    const auto& m = model_->asset.metadata;
    // SI units count in thousands and one decimal is kept: 1,500,000 bytes read as 1.5 MB, with
    // the decimal sign of the interface locale.
    const QString size =
        m.fileSize
            ? AssetInspector::interfaceLocale().formattedDataSize(*m.fileSize, 1, QLocale::DataSizeSIFormat)
            : QStringLiteral("\u2013");
    const std::vector<std::pair<std::pair<const char*, QString>, std::pair<const char*, QString>>> lines = {
        {{"asset.editor.format", optionalText(m.format)}, {"asset.editor.size", size}},
        {{"asset.editor.dimensions", qs(AssetEditorModel::dimensions(m))},
         {"asset.editor.colorSpace", optionalText(m.colorSpace)}}};
    for (const auto& [left, right] : lines) {
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        for (const auto& [key, value] : {left, right}) {
            auto* row = new InspectorRow(text(key), value);
            // The key serves as the object name, so the row can be found whatever language its
            // label is in.
            row->setObjectName(QString::fromUtf8(key));
            lineLayout->addWidget(row, 1);
        }
        layout->addWidget(line);
    }
    return section;
}

QWidget* AssetEditorSheet::buildTags() {
    using namespace asset_editor_sheet;
    auto* section = stack(6);
    auto* layout = column(section);
    layout->addWidget(heading("asset.editor.tags"));
    auto* flowHost = new QWidget;
    groups_[tagGroup].flow = new FlowLayout(6, flowHost);
    layout->addWidget(flowHost);
    newTag_ = new QLineEdit;
    newTag_->setPlaceholderText(text("asset.editor.newTagPlaceholder"));
    newTag_->installEventFilter(this);
    // Every change of the text rebuilds the group, since both the menu's entry for a new tag and
    // the menu's presence depend on it. The field lies outside the group's flow and so keeps its
    // focus and cursor while the chips are replaced.
    connect(newTag_, &QLineEdit::textChanged, this, [this](const QString& value) {
        model_->newTagName = value.toStdString();
        rebuild(tagGroup);
    });
    layout->addWidget(newTag_);
    return section;
}

bool AssetEditorSheet::eventFilter(QObject* watched, QEvent* event) {
    // Both the main Return key and the keypad's Enter count; other keys go on to the field.
    if (watched == newTag_ && event->type() == QEvent::KeyPress) {
        const auto key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return adds the tag here; it must not reach the sheet's default button.
            model_->submitNewTag();
            // Cleared after the submission, not before: clear() emits textChanged, whose handler
            // empties newTagName, and the typed tag would be lost.
            newTag_->clear();
            rebuild(tagGroup);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QWidget* AssetEditorSheet::buildRelations() {
    using namespace asset_editor_sheet;
    auto* section = stack(6);
    auto* layout = column(section);
    layout->addWidget(heading("asset.editor.relations"));
    layout->addWidget(buildGroup(text("asset.editor.brandkits"), RelationType::brandkit));

    auto* pickers = stack(6);
    client_ = new QComboBox;
    client_->setAccessibleName(text("asset.editor.client"));
    // An empty string as data marks the entry for no client; the handler turns it into an empty
    // optional instead of parsing it.
    client_->addItem(text("asset.editor.none"), QString());
    for (const auto& client : model_->clients) {
        client_->addItem(qs(client.name), qs(client.id.uuidString()));
        // A client id that is not in the list leaves the first entry showing, but it stays in the
        // model until the user picks another entry.
        if (model_->asset.clientID == client.id) client_->setCurrentIndex(client_->count() - 1);
    }
    connect(client_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) return;
        const QString raw = client_->itemData(index).toString();
        // chooseClient() may drop the project, so it must run before fillProjects(), which reads
        // both the client and the project from the model.
        model_->chooseClient(raw.isEmpty() ? std::optional<UUID>() : UUID::parse(raw.toStdString()));
        fillProjects();
    });
    project_ = new QComboBox;
    project_->setAccessibleName(text("asset.editor.project"));
    connect(project_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_ || index < 0) return;
        const QString raw = project_->itemData(index).toString();
        model_->asset.projectID = raw.isEmpty() ? std::optional<UUID>() : UUID::parse(raw.toStdString());
    });
    const std::initializer_list<std::pair<const char*, QComboBox*>> pickerRows = {
        {"asset.editor.client", client_}, {"asset.editor.project", project_}};
    for (const auto& [key, picker] : pickerRows) {
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(new QLabel(text(key)));
        rowLayout->addWidget(picker, 1);
        column(pickers)->addWidget(row);
    }
    layout->addWidget(pickers);

    // Without candidates the group is not built. Contact relations that were loaded stay in the
    // model all the same and are written back with the others.
    if (model_->showsContacts())
        layout->addWidget(buildGroup(text("asset.editor.contacts"), RelationType::contact));
    if (model_->showsTasks()) layout->addWidget(buildGroup(text("asset.editor.tasks"), RelationType::task));
    if (model_->managedByOffice()) {
        managedByOffice_ = caption(text("asset.editor.managedByOffice"));
        managedByOffice_->setWordWrap(true);
        layout->addWidget(managedByOffice_);
    }
    return section;
}

// Makes the label and an empty flow and registers the flow in groups_; the chips and the menu
// follow in rebuild(), which needs that flow.
QWidget* AssetEditorSheet::buildGroup(const QString& label, RelationType type) {
    using namespace asset_editor_sheet;
    auto* group = stack(4);
    column(group)->addWidget(caption(label));
    auto* flowHost = new QWidget;
    groups_[groupKey(type)].flow = new FlowLayout(6, flowHost);
    column(group)->addWidget(flowHost);
    return group;
}

void AssetEditorSheet::fillProjects() {
    // Clearing the box and adding its first entry both change the current index. Without this flag
    // the handler would take the new index 0 with its empty data for a choice and erase the
    // project in the model before the loop below could select it.
    filling_ = true;
    project_->clear();
    project_->addItem(asset_editor_sheet::text("asset.editor.noneProject"), QString());
    for (const auto& project : model_->availableProjects()) {
        project_->addItem(asset_editor_sheet::qs(project.name),
                          asset_editor_sheet::qs(project.id.uuidString()));
        // A project that is not among the offered ones shows as the first entry, while the model
        // keeps its id.
        if (model_->asset.projectID == project.id) project_->setCurrentIndex(project_->count() - 1);
    }
    project_->setEnabled(model_->projectPickerEnabled());
    filling_ = false;
}

// Empties the group's flow and fills it again from the model: first a chip for each current item,
// then the add button. It can be called from the handlers of the very widgets it replaces. The
// group must have been built, as its flow is used without a check.
void AssetEditorSheet::rebuild(int key) {
    using namespace asset_editor_sheet;
    auto& group = groups_[key];
    while (QLayoutItem* item = group.flow->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Later: the menu that asked for this rebuild may still be running.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // Both refer to the widgets just given up, so they are dropped before new ones are entered.
    group.chips.clear();
    group.menu = nullptr;
    QPointer<AssetEditorSheet> self(this);
    // The handlers below hold their tag by value. A reference into asset.tags would dangle as soon
    // as removeTag() erases the string, and the handler runs from inside a button that this
    // rebuild replaces.
    if (key == tagGroup) {
        for (const auto& tag : model_->asset.tags)
            addChip(group, qs(tag), [self, tag] {
                if (!self) return;
                self->model_->removeTag(tag);
                self->rebuild(tagGroup);
            });
        // With no known tags and nothing typed there is nothing to choose, so the add button is
        // left out and group.menu stays null.
        if (!model_->showsTagMenu()) return;
        std::vector<std::pair<QString, std::function<void()>>> items;
        for (const auto& name : model_->knownTagsToAdd())
            items.emplace_back(qs(name), [self, name] {
                if (!self) return;
                self->model_->addTag(name);
                self->rebuild(tagGroup);
            });
        if (model_->offersNewTag())
            // A localisable pattern of the label and the typed text.
            items.emplace_back(
                qs(ui::L10n::string("%@: %@", ui::L10n::string("asset.editor.newTag"), model_->newTagName)),
                [self] {
                    if (!self) return;
                    // The same order as for the Return key: submit first, because clearing the
                    // field also clears the name in the model.
                    self->model_->submitNewTag();
                    self->newTag_->clear();
                    self->rebuild(tagGroup);
                });
        addMenu(group, text("asset.editor.addTag"), std::move(items));
        return;
    }
    // Undoes groupKey(); the tag group has returned above, so the key is a relation type's value
    // here.
    const auto type = static_cast<RelationType>(key);
    for (const auto& candidate : model_->currentRelations(type))
        addChip(group, qs(candidate.name), [self, candidate, type, key] {
            if (!self) return;
            self->model_->removeRelation(candidate, type);
            self->rebuild(key);
        });
    const auto remaining = model_->remainingCandidates(type);
    // Once every offered candidate is related the group shows only its chips. Removing one of them
    // rebuilds the group and brings the button back.
    if (remaining.empty()) return;
    std::vector<std::pair<QString, std::function<void()>>> items;
    for (const auto& candidate : remaining)
        items.emplace_back(qs(candidate.name), [self, candidate, type, key] {
            if (!self) return;
            self->model_->addRelation(candidate, type);
            self->rebuild(key);
        });
    addMenu(group, text("asset.editor.addRelation"), std::move(items));
}

// Adds one chip to the end of the flow, so the order of the calls is the order on screen. The
// sheet is the context of the connection, which therefore ends with the sheet or the button,
// whichever goes first.
void AssetEditorSheet::addChip(Group& group, const QString& text, std::function<void()> remove) {
    auto* chip = new asset_editor_sheet::ChipFrame;
    chip->setObjectName("chip");
    auto* layout = new QHBoxLayout(chip);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(4);
    auto* label = new ui::KelvoThemaText(text, ui::DesignTokens::Typography::caption,
                                         ui::KelvoThemaText::Rolle::textPrimary);
    layout->addWidget(label);
    auto* button = new asset_editor_sheet::ChipRemoveButton;
    // The button shows only a glyph, so its accessible name carries the chip's text to tell it
    // apart from the other remove buttons.
    button->setAccessibleName(
        QString::fromStdString(ui::L10n::string("asset.editor.removeNamed", text.toStdString())));
    connect(button, &QToolButton::clicked, this, [remove = std::move(remove)] { remove(); });
    layout->addWidget(button);
    group.flow->addWidget(chip);
    // Registered in the order shown; chips() reads this list, and removeChip() finds its button
    // through it.
    group.chips.emplace_back(text, button);
}

void AssetEditorSheet::addMenu(Group& group, const QString& label,
                               std::vector<std::pair<QString, std::function<void()>>> items) {
    auto* button = new asset_editor_sheet::AddMenuButton(label);
    button->setAccessibleName(label);
    // setMenu() does not take ownership, so the button is made the parent and the menu is deleted
    // with it at the next rebuild.
    auto* menu = new QMenu(button);
    for (auto& [title, action] : items)
        connect(menu->addAction(title), &QAction::triggered, this,
                [action = std::move(action)] { action(); });
    button->setMenu(menu);
    group.flow->addWidget(button);
    group.menu = button;
}

// Must run after each change of the model, the name or saving_, since the button does not follow
// them by itself.
void AssetEditorSheet::updateSaveButton() {
    save_->setIstAktiv(model_ && !saving_ && model_->hasName());
}

void AssetEditorSheet::save() {
    // Repeats the button's conditions, so a call that comes another way neither starts a second
    // save nor writes an asset without a name.
    if (!model_ || saving_ || !model_->hasName()) return;
    if (!store_) {
        showError(asset_editor_sheet::text("asset.editor.errorNoStore"));
        return;
    }
    saving_ = true;
    updateSaveButton();
    // The copies are taken on the main thread, so the worker does not read a model that the
    // widgets can still change.
    const Asset copy = model_->savedCopy(assetNow());
    std::optional<std::vector<AssetRelation>> relations;
    // Relations that were not read are passed as none at all, not as an empty list, which the save
    // would take as an order to delete the stored ones.
    if (model_->relationsLoaded) relations = model_->relations;
    QPointer<AssetEditorSheet> self(this);
    queue_->post([self, store = store_, copy, relations, onSave = options_.onSave] {
        // The exception ends on the worker; only its text crosses to the main thread, and an empty
        // optional means success.
        std::optional<std::string> failure;
        try {
            AssetEditorModel::save(*store, copy, relations);
        } catch (const std::exception& error) {
            failure = kelvo::errorText(error);
        }
        reactive::MainExecutor::main().post([self, copy, failure, onSave] {
            // A sheet cancelled during its save still hands the saved asset back.
            if (!failure && onSave) onSave(copy);
            // Tested after onSave(), which needs no sheet and might itself have led to the sheet's
            // deletion.
            if (!self) return;
            self->saving_ = false;
            // On failure the sheet stays open with every edit in the model, and the button becomes
            // active again for another try.
            if (failure) {
                self->showError(QString::fromStdString(ui::L10n::string("asset.editor.errorSave", *failure)));
                self->updateSaveButton();
                return;
            }
            // Sent before accept(), so receivers have the saved asset by the time the dialog
            // reports that it has finished.
            emit self->gespeichert(copy);
            self->accept();
        });
    });
}

} // namespace kelvo::assets
