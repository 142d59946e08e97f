// The id of the active tool, owned by the application's editing controller and shared by the tool
// palette and the tool keys: a click on a tile and a key press write the same value.
#pragma once

#include <string>

#include <QObject>

namespace kelvo::ui {

class ToolSelection : public QObject {
    Q_OBJECT
public:
    explicit ToolSelection(std::string id = {}, QObject* parent = nullptr)
        : QObject(parent)
        , id_(std::move(id)) {}

    const std::string& id() const { return id_; }
    // Every write is reported, also one that keeps the id: choosing the active tool again is a choice.
    void setId(const std::string& id);

signals:
    void geschrieben(const std::string& id);
    void geaendert(const std::string& id);

private:
    std::string id_;
};

} // namespace kelvo::ui
