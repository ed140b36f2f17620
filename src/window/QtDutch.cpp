#include "window/QtDutch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <memory>
#include <utility>

namespace ringolo::window {

QtDutch::QtDutch(QString file, QObject* parent) : QTranslator(parent), file_(std::move(file)) {}

QtDutch::~QtDutch()
{
    // Out of the application's list before words_ goes, not after, as ~QTranslator would. As
    // the application's child it goes after the application's own end, when there is no list.
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(this);
}

const QTranslator& QtDutch::words() const
{
    // Qt may ask from any thread. load() maps the file instead of reading it. It runs under
    // the application's read lock on its translators, which load() takes once more: safe while
    // no other thread installs or removes one; Ringolo does so on its main thread alone.
    std::call_once(load_, [this] {
        (void)words_.load(file_);
        loaded_.store(true, std::memory_order_release);
    });
    return words_;
}

QString QtDutch::translate(const char* context, const char* sourceText,
                           const char* disambiguation, int n) const
{
    return words().translate(context, sourceText, disambiguation, n);
}

bool QtDutch::isEmpty() const
{
    return !loaded_.load(std::memory_order_acquire) || words_.isEmpty();
}

QTranslator* installQtDutch(const QString& folder)
{
    const QFileInfo file(QDir(folder), QStringLiteral("qtbase_nl.qm"));
    if (!file.isFile())
        return nullptr;
    auto translator = std::make_unique<QtDutch>(file.filePath(), QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

} // namespace ringolo::window
