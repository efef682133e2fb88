/*
 * Reduces the exception that stopped the start to one cause, and renames the data file when it is
 * to be set aside. StartupFailureReport::of fills the report through causeOf, and causeText and
 * canMoveAside then depend on that cause alone. StartupFailureFiles::moveAside works from a path
 * and does not consult canMoveAside.
 */
#include "app/startup_failure_report.h"

#include "core/database/connection/database_errors.h"
#include "core/l10n/app_texts.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// The first database failure along the chain of causes.
StartupFailureCause causeOf(const std::exception &error, const QString &databasePath, int depth = 0)
{
    // Tested first, so that no later test can claim this exception, whatever its base classes are.
    if (dynamic_cast<const DatabaseTooNewException *>(&error))
        return StartupFailureCause::databaseTooNew;
    if (const auto *sqlite = dynamic_cast<const SqliteException *>(&error)) {
        switch (sqlite->primaryCode()) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StartupFailureCause::databaseCorrupt;
        case SQLITE_READONLY:
            return StartupFailureCause::dataFolderReadOnly;
        case SQLITE_CANTOPEN:
            // This code does not tell a bad file from a bad folder, so the folder is asked: for
            // C:/data/app.db, a writable C:/data puts the fault on the file.
            return QFileInfo(QFileInfo(databasePath).absolutePath()).isWritable() ? StartupFailureCause::databaseCannotOpen
                                                                                   : StartupFailureCause::dataFolderReadOnly;
        default:
            return StartupFailureCause::other;
        }
    }
    const auto *app = dynamic_cast<const AppException *>(&error);
    if (!app)
        return StartupFailureCause::other;
    if (app->code() == QLatin1String("STORAGE_ERROR"))
        return StartupFailureCause::dataFolderReadOnly;
    // The walk looks at no more than four nested causes: calls at depth 0 to 3 may go one deeper,
    // the call at depth 4 may not. This also ends a cyclic chain.
    if (!app->cause() || depth > 3)
        return StartupFailureCause::other;
    try {
        std::rethrow_exception(app->cause());
    } catch (const std::exception &cause) {
        // Stops at an exception that is its own cause. Rethrowing may copy the object, in which
        // case the addresses differ and the depth limit ends the walk.
        return &cause == &error ? StartupFailureCause::other : causeOf(cause, databasePath, depth + 1);
    } catch (...) {
        return StartupFailureCause::other;
    }
}

} // namespace

StartupFailureReport StartupFailureReport::of(const std::exception &error, QString errorText, const QString &databasePath)
{
    StartupFailureReport report;
    report.cause = causeOf(error, databasePath);
    report.errorText = std::move(errorText);
    if (report.cause != StartupFailureCause::other)
        report.filePath = databasePath;
    return report;
}

QString StartupFailureReport::causeText() const
{
    const AppLocalizations &t = AppTexts::instance().table();
    switch (cause) {
    case StartupFailureCause::databaseTooNew: return t.startupFailureDatabaseTooNew();
    case StartupFailureCause::databaseCorrupt: return t.startupFailureDatabaseCorrupt();
    case StartupFailureCause::databaseCannotOpen: return t.startupFailureDatabaseCannotOpen();
    case StartupFailureCause::dataFolderReadOnly: return t.startupFailureDataFolderReadOnly();
    case StartupFailureCause::other: break;
    }
    return t.startupFailureOtherCause();
}

bool StartupFailureReport::canMoveAside() const
{
    return cause == StartupFailureCause::databaseTooNew || cause == StartupFailureCause::databaseCorrupt
        || cause == StartupFailureCause::databaseCannotOpen;
}

namespace StartupFailureFiles {

QString moveAside(const QString &path, const QDateTime &now)
{
    if (!QFileInfo::exists(path))
        return {};
    // If this name is already taken, QFile::rename does not overwrite it and the file stays where
    // it is.
    const QString aside = path + QStringLiteral(".aside-") + now.toUTC().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The main file goes first: if it cannot be moved, its journal files stay beside it.
    if (!QFile::rename(path, aside))
        return {};
    // The journal files belong to the file they were written for.
    for (const QLatin1String suffix : {QLatin1String("-wal"), QLatin1String("-shm")}) {
        // The suffix goes after the new name, as in data.db.aside-TIME-wal, because SQLite looks
        // for a journal under the database's full name plus the suffix.
        if (QFileInfo::exists(path + suffix))
            QFile::rename(path + suffix, aside + suffix);
    }
    return aside;
}

} // namespace StartupFailureFiles
