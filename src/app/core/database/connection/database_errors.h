#pragma once

// Errors of the local database: SQLite's own, failed rollbacks, rejected rows and refused files.
#include "core/errors/app_exception.h"

#include <exception>

class SqliteException : public AppException {
public:
    SqliteException(QString message, int extendedCode, QString sql = {})
        : AppException(std::move(message), QStringLiteral("SQLITE_ERROR"))
        , m_extendedCode(extendedCode)
        , m_sql(std::move(sql))
    {
    }

    int extendedCode() const { return m_extendedCode; }
    int primaryCode() const { return m_extendedCode & 0xff; }
    const QString &sql() const { return m_sql; }

private:
    int m_extendedCode;
    QString m_sql;
};

// A transaction failed and rolling it back failed too; `cause` is what made the transaction fail.
class FailedRollbackException : public AppException {
public:
    FailedRollbackException(std::exception_ptr cause, const QString &rollbackError)
        : AppException(QStringLiteral("Rollback failed: ") + rollbackError, QStringLiteral("ROLLBACK_FAILED"))
        , m_cause(std::move(cause))
    {
    }

    const std::exception_ptr &cause() const { return m_cause; }

private:
    std::exception_ptr m_cause;
};

// A write through a table was refused before any SQL ran.
class InvalidDataException : public AppException {
public:
    explicit InvalidDataException(QString message)
        : AppException(std::move(message), QStringLiteral("INVALID_DATA"))
    {
    }
};

// A job came after the database was closed: the file is not opened again for it.
class DatabaseClosedException : public AppException {
public:
    DatabaseClosedException()
        : AppException(QStringLiteral("The local database is closed"), QStringLiteral("DATABASE_CLOSED"))
    {
    }
};

// A stored row could not be turned into its row class.
class RowMappingException : public AppException {
public:
    explicit RowMappingException(QString message)
        : AppException(std::move(message), QStringLiteral("MAPPING_ERROR"))
    {
    }
};

// The file was written by a newer version of the program; it is left untouched.
class DatabaseTooNewException : public AppException {
public:
    DatabaseTooNewException(int fileVersion, int supportedVersion)
        : AppException(QStringLiteral("The local database was created by a newer version of Orvik Player (schema "
                                      "version %1; this version reads up to %2). Update Orvik Player to open it.")
                           .arg(fileVersion)
                           .arg(supportedVersion),
                       QStringLiteral("DATABASE_TOO_NEW"))
        , m_fileVersion(fileVersion)
    {
    }

    int fileVersion() const { return m_fileVersion; }

private:
    int m_fileVersion;
};
