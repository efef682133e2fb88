#pragma once

// The database as the database thread sees it: the lazily opened connection (file, PRAGMAs, schema),
// the session jobs work with, transactions, the tables each job changed, and the logins of the stored
// sources, published while the file is open.
#include "core/database/db_session.h"
#include "core/utils/source_logins.h"

#include <QElapsedTimer>

#include <memory>

class PlaylistCredentialCipher;

class DatabaseEngine {
public:
    DatabaseEngine(QString documentsDirectory, std::shared_ptr<const PlaylistCredentialCipher> cipher);
    ~DatabaseEngine();

    // Opens the file on first use; a failed open is tried again by the next job. Throws
    // DatabaseClosedException once closed.
    DbSession &session();
    void beginTransaction(SqliteConnection::Checkpoint checkpoint = SqliteConnection::Checkpoint::atCommit);
    void commitTransaction();
    // Rolls back after `cause` and forgets the changes of the transaction.
    void rollbackTransaction(std::exception_ptr cause);
    // What a large write's commit left in the journal goes into the file (SqliteConnection::Checkpoint).
    void checkpointIfDue();
    // The tables changed since the last call, with those their foreign keys cascade into.
    QSet<QString> takeChangedTables();
    // For good: the jobs that come after fail instead of opening the file again.
    void close();

private:
    void open();
    void applyConnectionSettings();
    void refreshSourceLogins();

    QString m_documentsDirectory;
    std::shared_ptr<const PlaylistCredentialCipher> m_cipher;
    QElapsedTimer m_sinceConstruction;
    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<DbSession> m_session;
    PublishedSourceLogins m_sourceLogins;
    // The key loads once the file is open: the passwords it enciphered join the logins after it does.
    bool m_loginsReadWithoutKey = false;
    bool m_closed = false;
};
