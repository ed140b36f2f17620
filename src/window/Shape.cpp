#include "window/Shape.h"

#include <QPainter>

namespace ringolo::window {

Shape::Shape(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void Shape::setFillColour(const QColor& fill)
{
    if (fill == fill_)
        return;
    fill_ = fill;
    update();
}

void Shape::setBorder(std::optional<QColor> border)
{
    border_ = border;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (border_) {
        painter.fillRect(rect(), *border_);
        painter.fillRect(rect().adjusted(1, 1, -1, -1), fill_);
    } else {
        painter.fillRect(rect(), fill_);
    }
}

} // namespace ringolo::window
