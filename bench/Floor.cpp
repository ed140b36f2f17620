// What the toolkit itself costs: an empty window of Ringolo's client size and caption with one
// label. Ringolo's start-up and memory are measured against this.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Ringolo V1.1"));
    window.resize(371, 353);
    QLabel label(QStringLiteral("E12 voorschakel weerstand calculator"), &window);
    label.move(10, 8);
    window.show();
    return app.exec();
}
