#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace ringolo::window {

// A solid, square-cornered rectangle with an optional one-pixel border. Painted with whole
// pixel fills so it stays crisp at any scale.
class Shape : public QWidget {
public:
    explicit Shape(QWidget* parent);

    QColor fillColour() const { return fill_; }
    void setFillColour(const QColor& fill);
    void setBorder(std::optional<QColor> border);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    std::optional<QColor> border_;
};

} // namespace ringolo::window
