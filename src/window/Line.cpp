#include "window/Line.h"

#include <QPainter>

#include <algorithm>

namespace ringolo::window {

Line::Line(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

void Line::setEnds(QPoint from, QPoint to)
{
    const QRect box(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                    QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
    setGeometry(box);
    from_ = from - box.topLeft();
    to_ = to - box.topLeft();
    update();
}

void Line::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
    painter.drawLine(from_, to_);
}

} // namespace ringolo::window
