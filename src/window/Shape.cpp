#include "window/Shape.h"

#include <QPainter>

namespace ringolo::window {

Shape::Shape(QWidget* parent, const QRect& geometry, const QColor& fill,
             std::optional<QColor> border)
    : QWidget(parent), fill_(fill), border_(border)
{
    setGeometry(geometry);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Shape::setFillColour(const QColor& fill)
{
    if (fill == fill_)
        return;
    fill_ = fill;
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
