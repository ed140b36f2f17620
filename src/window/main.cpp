#include "window/FontconfigPreload.h"
#include "window/Form1.h"
#include "window/QtDutch.h"

#include <QApplication>

int main(int argc, char** argv)
{
    ringolo::window::preloadFontconfig(); // before Qt's first FcInit
    // The program takes no arguments: Qt sees only the program name.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    // The compositor's app id and the desktop entry's name are one, so both find the icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.ringolo.Ringolo"));
    ringolo::window::installQtDutch();
    ringolo::window::Form1 form;
    form.show();
    return app.exec();
}
