#include "window/QtDutch.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace ringolo::window {

QTranslator* installQtDutch(const QString& folder)
{
    // load() maps the .qm file instead of reading it: cheap enough for start-up.
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_nl"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

} // namespace ringolo::window
