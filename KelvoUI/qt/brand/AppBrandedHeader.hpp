// An app's icon and name side by side, the icon in the app's accent colour. With neither shown it
// takes no space.
#pragma once

#include <QWidget>

#include "KelvoUI/suite/AppIdentity.hpp"

class QLabel;

namespace kelvo::ui {

class KelvoGlyphView;

class AppBrandedHeader : public QWidget {
    Q_OBJECT
public:
    AppBrandedHeader(AppIdentity identity, bool showIcon, bool showName, QWidget* parent = nullptr);

    const AppIdentity& identity() const { return identity_; }
    KelvoGlyphView* icon() const { return icon_; }
    QLabel* name() const { return name_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void themaAbgleichen();

    AppIdentity identity_;
    KelvoGlyphView* icon_ = nullptr;
    QLabel* name_ = nullptr;
};

} // namespace kelvo::ui
