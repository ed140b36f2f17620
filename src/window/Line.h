#pragma once

#include <QPoint>
#include <QWidget>

namespace ringolo::window {

// A one-pixel straight line in the window text colour. It covers only its bounding box, lets
// clicks through and leaves the rest of that box transparent.
class Line : public QWidget {
public:
    explicit Line(QWidget* parent);

    void setEnds(QPoint from, QPoint to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint from_;
    QPoint to_;
};

} // namespace ringolo::window
