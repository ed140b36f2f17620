#pragma once

#include <QApplication>
#include <QWidget>

namespace ringolo::window {

// True while a modal window other than the widget's own (a message box) holds the input. Qt
// keeps mouse and keyboard from a blocked window itself; whatever else can reach the window,
// a press or an edit through the accessibility bus above all, asks this first.
inline bool blockedByModalWindow(const QWidget& widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window();
}

} // namespace ringolo::window
