#pragma once

#include <QLibraryInfo>
#include <QString>
#include <QTranslator>

#include <atomic>
#include <mutex>

namespace ringolo::window {

// Qt's own Dutch (qtbase_nl.qm), read at the first word Qt asks for instead of at start-up:
// the first frame shows none of Qt's words, and loading touches 0.1 MiB of the file.
class QtDutch final : public QTranslator {
public:
    QtDutch(QString file, QObject* parent);
    ~QtDutch() override;

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    // Empty until the first word is asked for, so installing it sends no LanguageChange: that
    // would ask for the layout direction and so read the file at once. Dutch is left to right,
    // the direction the application already has.
    bool isEmpty() const override;

private:
    const QTranslator& words() const;

    QString file_;
    mutable std::once_flag load_;
    mutable std::atomic<bool> loaded_ = false;
    // Not installed itself: loading it posts no LanguageChange, so nothing is laid out again.
    mutable QTranslator words_;
};

// Installs Qt's own Dutch from `folder`, so the toolkit's words (a box's context menu, a
// message box's button) match the Dutch window. Returns the installed translator, owned by the
// application, or nullptr when the folder has no qtbase_nl.qm: Qt's English words stay. A file
// that does not load leaves them English too.
QTranslator* installQtDutch(const QString& folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));

} // namespace ringolo::window
