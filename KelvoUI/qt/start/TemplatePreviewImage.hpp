// The picture area of a template card: the template's preview from an injected provider, and until it
// arrives (or for good without one) the template's branded background with a file glyph, or a busy
// indicator while the provider works. Fills whatever frame it is given.
#pragma once

#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

#include "KelvoUI/suite/templates/Template.hpp"

class QProgressBar;

namespace kelvo::ui {

class TemplatePreviewImage : public QWidget {
    Q_OBJECT
public:
    // Answers once, on the main thread, with the picture or a null image; it may answer later.
    using Antwort = std::function<void(QImage)>;
    using Provider = std::function<void(const Template&, Antwort)>;

    TemplatePreviewImage(Template vorlage, Provider provider, QWidget* parent = nullptr);
    ~TemplatePreviewImage() override;

    const Template& vorlage() const { return vorlage_; }
    // A new id asks the provider again unless a picture is held.
    void setTemplate(Template vorlage);

    bool laeuft() const { return laeuft_; }
    const QImage& bild() const { return bild_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void lade();
    void platziereAnzeige();

    Template vorlage_;
    Provider provider_;
    QImage bild_;
    bool laeuft_ = false;
    QProgressBar* anzeige_;
    // Outlives the widget so a late answer finds it gone.
    std::shared_ptr<bool> lebt_ = std::make_shared<bool>(true);
};

} // namespace kelvo::ui
