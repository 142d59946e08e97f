// A per-tool toolbar: a 30 px row naming the active tool with the tool's controls, and, when the
// caller supplies one, an extra row that a more button at the right end opens and closes. A change
// of tool closes the extra row; the row's state lives as long as the toolbar.
#pragma once

#include <QWidget>

namespace kelvo::ui {

class KelvoGlyphKnopf;
class KelvoThemenText;

class ContextToolbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int height = 30;

    // The toolbar takes both widgets as children; without `erweitert` it has no more button.
    ContextToolbar(const QString& toolName, QWidget* content, QWidget* erweitert = nullptr,
                   QWidget* parent = nullptr);

    const QString& toolName() const { return toolName_; }
    // Closes the extra row when the name differs from the one seen last; the same name does nothing.
    void setToolName(const QString& toolName);

    bool erweitertOffen() const { return erweitertOffen_; }
    void setErweitertOffen(bool offen);

    // Null without extra row.
    KelvoGlyphKnopf* mehrKnopf() const { return mehr_; }
    QWidget* grundzeile() const { return grundzeile_; }
    // Null without extra row.
    QWidget* erweiterteZeile() const { return erweiterteZeile_; }
    KelvoThemenText* werkzeugText() const { return werkzeug_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void beschreiben();

    QString toolName_;
    bool erweitertOffen_ = false;
    QString zuletztGezeigtesWerkzeug_;
    QWidget* grundzeile_;
    KelvoThemenText* werkzeug_;
    KelvoGlyphKnopf* mehr_ = nullptr;
    QWidget* erweiterteZeile_ = nullptr;
};

// A short label in front of one control; the label is never cut, and both read as one element.
class ContextToolbarField : public QWidget {
    Q_OBJECT
public:
    ContextToolbarField(const QString& label, QWidget* control, QWidget* parent = nullptr);

    QWidget* control() const { return control_; }

private:
    QWidget* control_;
};

} // namespace kelvo::ui
