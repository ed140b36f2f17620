#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

namespace ringolo::window {

// A solid, square-cornered rectangle with an optional one-pixel border. Painted with whole
// pixel fills so it stays crisp at any scale.
class Shape : public QWidget {
public:
    Shape(QWidget* parent, const QRect& geometry, const QColor& fill,
          std::optional<QColor> border = std::nullopt);

    QColor fillColour() const { return fill_; }
    void setFillColour(const QColor& fill);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_;
    std::optional<QColor> border_;
};

} // namespace ringolo::window
