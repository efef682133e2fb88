/*
 * Works out where the database file belongs and prepares the disk before SQLite opens it.
 * resolve() ties the steps together: it makes the folder, brings in a legacy database if the
 * target is absent, sets up the file and returns its path. It has to run before anything creates
 * the target, because an existing target stops the move. Only the documents directory is stored;
 * both paths are derived from it on each call.
 */
#include "core/database/connection/database_file_locator.h"

#include "core/errors/app_exception.h"
#include "core/services/diagnostics_logger.h"
#include "core/storage/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

DatabaseFileLocator::DatabaseFileLocator(QString documentsDirectory)
    : m_documentsDirectory(std::move(documentsDirectory))
{
}

QString DatabaseFileLocator::targetPath() const
{
    return QDir(QDir(m_documentsDirectory).filePath(QLatin1String(kFolderName))).filePath(QLatin1String(kFileName));
}

QString DatabaseFileLocator::legacyPath() const
{
    return QDir(m_documentsDirectory).filePath(QLatin1String(kFileName));
}

QString DatabaseFileLocator::resolve() const
{
    // With an empty directory QDir would build paths relative to the working directory.
    if (m_documentsDirectory.isEmpty())
        throw AppException(QStringLiteral("The documents directory is not available"), QStringLiteral("STORAGE_ERROR"));
    const QString folder = QFileInfo(targetPath()).absolutePath();
    if (!PrivateFiles::makeFolder(folder))
        throw AppException(QStringLiteral("Cannot create the database folder %1").arg(folder),
                           QStringLiteral("STORAGE_ERROR"));
    if (!QFileInfo::exists(targetPath()) && QFileInfo::exists(legacyPath()))
        moveLegacyDatabase();
    // SQLite gives its journal files the mode of the database file.
    PrivateFiles::makeFile(targetPath());
    return QDir::toNativeSeparators(targetPath());
}

void DatabaseFileLocator::moveLegacyDatabase() const
{
    int moved = 0;
    // The write-ahead log can hold commits not yet copied into the main file, so it has to follow
    // under the matching name.
    for (const QLatin1String suffix : {QLatin1String(""), QLatin1String("-wal"), QLatin1String("-shm")}) {
        const QString source = legacyPath() + suffix;
        const QString destination = targetPath() + suffix;
        // A missing journal file is normal after an orderly close, and a file already at the
        // destination is never overwritten.
        if (!QFileInfo::exists(source) || QFileInfo::exists(destination))
            continue;
        // A rename fails across volumes; the copy then leaves the legacy file where it was.
        if (!QFile::rename(source, destination) && !QFile::copy(source, destination))
            throw AppException(QStringLiteral("Cannot move the legacy database %1 to %2").arg(source, destination),
                               QStringLiteral("STORAGE_ERROR"));
        ++moved;
    }
    if (moved > 0)
        DiagnosticsLogger::developerLog(
            QStringLiteral("DB"),
            QStringLiteral("[DB] Migrated legacy database to %1 (files=%2)").arg(targetPath()).arg(moved));
}
