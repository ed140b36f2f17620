#include "window/WindowIcon.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>

// The icon's pixels as stored in the program against the PNGs the build rendered them from.
class WindowIconTest : public QObject {
    Q_OBJECT

private slots:
    void sizes();
    void pixelsAsRendered_data();
    void pixelsAsRendered();
};

void WindowIconTest::sizes()
{
    QCOMPARE(ringolo::window::ringoloIcon().availableSizes(),
             (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
}

void WindowIconTest::pixelsAsRendered_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 32, 64, 128})
        QTest::addRow("%d px", size) << size;
}

void WindowIconTest::pixelsAsRendered()
{
    QFETCH(int, size);
    const QImage rendered =
        QImage(QDir(QStringLiteral(RINGOLO_ICON_FOLDER)).filePath(QStringLiteral("%1.png").arg(size)))
            .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!rendered.isNull());
    const QImage shown = ringolo::window::ringoloIcon()
                             .pixmap(QSize(size, size))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, rendered);
}

QTEST_MAIN(WindowIconTest)
#include "WindowIconTest.moc"
