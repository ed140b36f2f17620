#pragma once

#include <QLibraryInfo>
#include <QString>

class QTranslator;

namespace ringolo::window {

// Installs Qt's own Dutch (qtbase_nl.qm from `folder`), so the toolkit's words (a box's context
// menu, a message box's button) match the Dutch window. Returns the installed translator, owned
// by the application, or nullptr when the file is not there: Qt's English words stay.
QTranslator* installQtDutch(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace ringolo::window
