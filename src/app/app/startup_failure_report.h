#pragma once

// Why start-up failed, as the failure view tells it: one cause with its own advice, the data file it
// concerns, and whether moving that file aside lets the next start begin afresh.
#include <QDateTime>
#include <QString>

#include <exception>

enum class StartupFailureCause { databaseTooNew, databaseCorrupt, databaseCannotOpen, dataFolderReadOnly, other };

struct StartupFailureReport {
    StartupFailureCause cause = StartupFailureCause::other;
    QString errorText;
    // The data file the cause concerns; empty for other causes.
    QString filePath;

    // `databasePath` is where the database file lies.
    static StartupFailureReport of(const std::exception &error, QString errorText, const QString &databasePath);

    // The cause's advice in the active language.
    QString causeText() const;
    // A file that cannot be read (or is too new) can be kept aside; a read-only folder cannot take that.
    bool canMoveAside() const;
};

namespace StartupFailureFiles {
// Renames the file and its journal files to "<name>.aside-<time>" beside it, so nothing is lost and the
// next start creates a new file; gives the new path, or the empty text when the file stays.
QString moveAside(const QString &path, const QDateTime &now);
} // namespace StartupFailureFiles
