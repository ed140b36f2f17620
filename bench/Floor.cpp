// What the toolkit itself costs: an empty window of Ringolo's client size and caption (from the
// description, so it follows the window) with one label. Ringolo's start-up and memory are
// measured against this.
#include "controls/WindowDescription.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    const ringolo::controls::Window& description = ringolo::controls::mainWindow();
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(description.caption.data(),
                                            static_cast<qsizetype>(description.caption.size())));
    window.resize(ringolo::controls::pixels(description.width),
                  ringolo::controls::pixels(description.height));
    QLabel label(QStringLiteral("E12 voorschakel weerstand calculator"), &window);
    label.move(10, 8);
    window.show();
    return app.exec();
}
