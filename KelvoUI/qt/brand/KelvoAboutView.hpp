// The About panel of a suite app: 800 × 600 on the app's wave background (always the dark theme), with
// the app's icon, name, version and build, a description, an optional promotion slot and the
// copyright line.
#pragma once

#include <QWidget>

#include <string>

#include "KelvoUI/suite/AppIdentity.hpp"

class QLabel;

namespace kelvo::ui {

class AppBrandBackground;

namespace KelvoAbout {
// The suite's version, compiled in.
inline constexpr std::string_view version = "0.7.6-beta";
} // namespace KelvoAbout

class KelvoAboutView : public QWidget {
    Q_OBJECT
public:
    static constexpr int breite = 800;
    static constexpr int hoehe = 600;

    // The promotion sits between the description and the bottom line; none leaves it empty.
    explicit KelvoAboutView(AppIdentity identity, QWidget* promotion = nullptr, QWidget* parent = nullptr);

    const AppIdentity& identity() const { return identity_; }
    AppBrandBackground* hintergrund() const { return hintergrund_; }
    QWidget* icon() const { return icon_; }
    QLabel* titel() const { return titel_; }
    QLabel* version() const { return version_; }
    QLabel* build() const { return build_; }
    QLabel* beschreibung() const { return beschreibung_; }
    QLabel* copyright() const { return copyright_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    AppIdentity identity_;
    AppBrandBackground* hintergrund_;
    QWidget* icon_;
    QLabel* titel_;
    QLabel* version_;
    QLabel* build_;
    QLabel* beschreibung_;
    QLabel* copyright_;
};

} // namespace kelvo::ui
