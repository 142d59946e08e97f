#include "KelvoAssetKit/qt/versionsync/VersionSyncControl.hpp"

#include "KelvoAssetKit/qt/AssetKitTexts.hpp"
#include "KelvoUI/localisation/L10n.hpp"
#include "KelvoUI/qt/controls/KelvoThemaText.hpp"
#include "KelvoUI/qt/controls/KelvoTitelZugang.hpp"
#include "KelvoUI/qt/controls/KelvoTrennlinie.hpp"
#include "KelvoUI/qt/tokens/KelvoFonts.hpp"
#include "KelvoUI/qt/tokens/KelvoTheme.hpp"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace kelvo::assets {

using qttexts::literal;
using qttexts::qt;
using qttexts::text;
using ui::KelvoThemaText;

namespace version_sync_control {

// Fixed sRGB stand-ins for the platform's system colours.
const QColor systemGreen(52, 199, 89);
const QColor systemOrange(255, 149, 0);
const QColor systemRed(255, 59, 48);

class StatusDot : public QWidget {
public:
    StatusDot() { setFixedSize(8, 8); }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawEllipse(QRectF(rect()));
    }

private:
    QColor color_;
};

QPushButton* smallButton(const QString& title, bool plain, const char* name) {
    auto* button = new QPushButton(title);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    button->setFlat(plain);
    button->setAutoDefault(false);
    return button;
}

} // namespace version_sync_control

VersionSyncControl::VersionSyncControl(std::shared_ptr<VersionSyncCoordinator> coordinator,
                                       std::function<void()> onSync, std::function<void()> onConfigure,
                                       QWidget* parent)
    : QWidget(parent)
    , coordinator_(std::move(coordinator))
    , onSync_(std::move(onSync))
    , onConfigure_(std::move(onConfigure)) {
    using namespace version_sync_control;
    setObjectName(QStringLiteral("kelvo.versionSync.control"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ui::KelvoTrennlinie);
    auto* heading = new KelvoThemaText(literal("Team-Sync"), ui::DesignTokens::Typography::caption,
                                       KelvoThemaText::Rolle::textSecondary);
    heading->setObjectName(QStringLiteral("kelvo.versionSync.heading"));
    column->addWidget(heading);

    pickerRow_ = new QWidget;
    auto* pickerLine = new QHBoxLayout(pickerRow_);
    pickerLine->setContentsMargins(0, 0, 0, 0);
    pickerLine->setSpacing(6);
    auto* pickerLabel = new QLabel(literal("Profil"));
    pickerLabel->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    pickerLine->addWidget(pickerLabel);
    picker_ = new QComboBox;
    picker_->setObjectName(QStringLiteral("kelvo.versionSync.profile"));
    // Qt names a menu by the entry it shows; the picker is named "Profil" and the entry is its value.
    ui::KelvoTitelZugang::einrichten(picker_, literal("Profil"));
    pickerLabel->setBuddy(picker_);
    picker_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    pickerLine->addWidget(picker_, 1);
    column->addWidget(pickerRow_);
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (const auto id = UUID::parse(picker_->itemData(index).toString().toStdString()))
            coordinator_->switchActive(*id);
    });

    syncButton_ = smallButton(QString(), false, "kelvo.versionSync.sync");
    column->addWidget(syncButton_, 0, Qt::AlignLeft);
    connect(syncButton_, &QPushButton::clicked, this, [this] {
        if (onSync_) onSync_();
    });

    configuredRow_ = new QWidget;
    auto* buttons = new QHBoxLayout(configuredRow_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(8);
    auto* connectionButton = smallButton(literal("Verbindung …"), true, "kelvo.versionSync.connection");
    auto* newButton = smallButton(literal("Neues Profil"), true, "kelvo.versionSync.newProfile");
    removeButton_ = smallButton(literal("Entfernen"), true, "kelvo.versionSync.remove");
    buttons->addWidget(connectionButton);
    buttons->addWidget(newButton);
    buttons->addWidget(removeButton_);
    buttons->addStretch(1);
    column->addWidget(configuredRow_);
    connect(connectionButton, &QPushButton::clicked, this, [this] {
        if (onConfigure_) onConfigure_();
    });
    connect(newButton, &QPushButton::clicked, this, [this] { newProfile(); });
    connect(removeButton_, &QPushButton::clicked, this, [this] { coordinator_->removeActiveProfile(); });

    notConfigured_ =
        new KelvoThemaText(literal("Noch nicht konfiguriert"), ui::DesignTokens::Typography::caption,
                           KelvoThemaText::Rolle::textSecondary);
    notConfigured_->setObjectName(QStringLiteral("kelvo.versionSync.notConfigured"));
    column->addWidget(notConfigured_);
    setUpButton_ = smallButton(literal("Verbindung einrichten …"), false, "kelvo.versionSync.setUp");
    column->addWidget(setUpButton_, 0, Qt::AlignLeft);
    connect(setUpButton_, &QPushButton::clicked, this, [this] {
        if (onConfigure_) onConfigure_();
    });

    statusRow_ = new QWidget;
    statusRow_->setObjectName(QStringLiteral("kelvo.versionSync.status"));
    auto* statusLine = new QHBoxLayout(statusRow_);
    statusLine->setContentsMargins(0, 0, 0, 0);
    statusLine->setSpacing(6);
    auto* dot = new StatusDot;
    dot->setObjectName(QStringLiteral("kelvo.versionSync.dot"));
    statusDot_ = dot;
    statusLine->addWidget(dot, 0, Qt::AlignVCenter);
    statusText_ = new QLabel;
    statusText_->setObjectName(QStringLiteral("kelvo.versionSync.statusText"));
    statusText_->setTextFormat(Qt::PlainText);
    statusText_->setWordWrap(true);
    statusText_->setFont(ui::kelvoFont(ui::DesignTokens::Typography::caption));
    // Two lines at most, like the footer.
    statusText_->setMaximumHeight(2 * QFontMetrics(statusText_->font()).lineSpacing());
    statusLine->addWidget(statusText_, 1);
    column->addWidget(statusRow_);

    footer_ = new KelvoThemaText(QString(), ui::DesignTokens::Typography::caption,
                                 KelvoThemaText::Rolle::textSecondary);
    footer_->setObjectName(QStringLiteral("kelvo.versionSync.footer"));
    footer_->setWordWrap(true);
    footer_->setMaximumHeight(2 * QFontMetrics(footer_->font()).lineSpacing());
    column->addWidget(footer_);
    column->addStretch(1);

    const auto again = [this](const auto&) { refresh(); };
    observations_.push_back(coordinator_->profileSet().subscribe(again));
    observations_.push_back(coordinator_->isSyncing().subscribe(again));
    observations_.push_back(coordinator_->status().subscribe(again));
    observations_.push_back(coordinator_->statusMessage().subscribe(again));
    refresh();
}

QColor VersionSyncControl::badgeColor(const VersionSyncStatus& status, const QColor& secondary) {
    using namespace version_sync_control;
    using Kind = VersionSyncStatus::Kind;
    switch (status.kind()) {
    case Kind::ok:
        return systemGreen;
    case Kind::idle:
        return secondary;
    case Kind::syncing:
    case Kind::offline:
        return systemOrange;
    case Kind::server:
    case Kind::unauthorized:
    case Kind::forbidden:
    case Kind::misconfigured:
        return systemRed;
    }
    return secondary;
}

std::string VersionSyncControl::formatTimestamp(int64_t milliseconds) {
    const icu::Locale locale(ui::L10n::locale().identifier.c_str());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kShort, locale));
    if (!format) return std::to_string(milliseconds);
    format->adoptTimeZone(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString out;
    // ICU counts milliseconds as well.
    format->format(static_cast<UDate>(milliseconds), out);
    std::string utf8;
    out.toUTF8String(utf8);
    return utf8;
}

void VersionSyncControl::refresh() {
    const auto& set = coordinator_->profileSet().value();
    const bool syncing = coordinator_->isSyncing().value();
    const auto& status = coordinator_->status().value();
    const auto& message = coordinator_->statusMessage().value();
    const WorkspaceSyncConnection connection = coordinator_->connection();

    pickerRow_->setVisible(!set.profiles.empty());
    {
        const QSignalBlocker quiet(picker_);
        picker_->clear();
        const auto active = coordinator_->activeID();
        int selected = -1;
        for (const auto& profile : set.profiles) {
            if (active && profile.id == *active) selected = picker_->count();
            picker_->addItem(qt(profile.pickerTitle()), QString::fromStdString(profile.id.uuidString()));
        }
        // Without an active id the first profile is shown as chosen.
        picker_->setCurrentIndex(selected >= 0 ? selected : (picker_->count() > 0 ? 0 : -1));
    }

    const bool configured = connection.isConfigured();
    syncButton_->setVisible(configured);
    configuredRow_->setVisible(configured);
    syncButton_->setText(text(syncing ? "sync.syncing" : "sync.withTeam"));
    syncButton_->setEnabled(!syncing);
    removeButton_->setVisible(set.profiles.size() >= 2);
    notConfigured_->setVisible(!configured);
    setUpButton_->setVisible(!configured);

    const bool showsStatus = status.isError() || status.kind() == VersionSyncStatus::Kind::syncing;
    statusRow_->setVisible(showsStatus);
    if (showsStatus) {
        const QColor color = badgeColor(status, ui::qColor(ui::kelvoTheme(this).textSecondary));
        static_cast<version_sync_control::StatusDot*>(statusDot_)->setColor(color);
        QPalette palette = statusText_->palette();
        palette.setColor(QPalette::WindowText, color);
        statusText_->setPalette(palette);
        statusText_->setText(qt(status.displayMessage()));
    }

    if (message) {
        footer_->setText(qt(*message));
        footer_->setVisible(true);
    } else if (connection.lastSyncTimestamp >= 1) {
        footer_->setText(literal("Zuletzt: %@", formatTimestamp(connection.lastSyncTimestamp)));
        footer_->setVisible(true);
    } else {
        footer_->clear();
        footer_->setVisible(false);
    }
}

void VersionSyncControl::newProfile() {
    const WorkspaceSyncConnection connection(UUID::generate(), "", std::string(defaultSyncBaseURL), "", "",
                                             "", 0, true);
    coordinator_->addProfile(connection);
    if (onConfigure_) onConfigure_();
}

} // namespace kelvo::assets
