#include "window/QtDutch.h"

#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt's Dutch is read at the first word Qt asks for; a file that is there but does not load
// must leave Qt's English words, not empty ones.
class QtDutchTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir folders;

private slots:
    void contextMenuWords_data();
    void contextMenuWords();
};

void QtDutchTest::contextMenuWords_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("file"); // written as the folder's qtbase_nl.qm
    // A read-only box's context menu, without separators: its shortcuts are the same everywhere.
    QTest::addColumn<QStringList>("menu");

    const QStringList dutch{"&Kopiëren\tCtrl+C", "Alles selecteren\tCtrl+A"};
    const QStringList english{"&Copy\tCtrl+C", "Select All\tCtrl+A"};
    QTest::newRow("Qt's Dutch") << QLibraryInfo::path(QLibraryInfo::TranslationsPath)
                                << QByteArray() << dutch;
    QTest::newRow("not a translation") << folders.filePath("garbage")
                                       << QByteArray("not a .qm file, but long enough to be read")
                                       << english;
    QTest::newRow("empty file") << folders.filePath("empty") << QByteArray("") << english;
}

void QtDutchTest::contextMenuWords()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, file);
    QFETCH(QStringList, menu);

    if (!file.isNull()) {
        QVERIFY(QDir().mkpath(folder));
        QFile qm(QDir(folder).filePath(QStringLiteral("qtbase_nl.qm")));
        QVERIFY(qm.open(QIODevice::WriteOnly));
        QCOMPARE(qm.write(file), file.size());
    }
    const std::unique_ptr<QTranslator> translator(ringolo::window::installQtDutch(folder));
    QVERIFY(translator != nullptr);
    QLineEdit box(QStringLiteral("20"));
    box.setReadOnly(true);
    const std::unique_ptr<QMenu> contextMenu(box.createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : contextMenu->actions())
        if (!action->isSeparator())
            entries << action->text();
    QCOMPARE(entries, menu);
}

QTEST_MAIN(QtDutchTest)
#include "QtDutchTest.moc"
