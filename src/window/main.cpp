#include "window/FontconfigPreload.h"
#include "window/Form1.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ringolo::window::preloadFontconfig(); // before Qt's first FcInit
    // The program takes no arguments: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    ringolo::window::Form1 form;
    form.show();
    return app.exec();
}
