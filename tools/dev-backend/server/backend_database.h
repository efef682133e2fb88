#pragma once

// The development backend's one SQLite file. Requests arrive on the HTTP server's threads, so every use
// goes through `run`, which holds the connection for one job at a time inside a transaction:
//     db.run([&](BackendDatabase::Session &s) { s.execute("UPDATE ...", {value}); });
// Values are bound as parameters, never pasted into the SQL.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <mutex>
#include <optional>
#include <type_traits>
#include <vector>

struct sqlite3;

class BackendDatabase {
public:
    using Row = QVariantList;

    class Session {
    public:
        // Gives the number of changed rows.
        qint64 execute(const QString &sql, const QVariantList &params = {});
        std::vector<Row> query(const QString &sql, const QVariantList &params = {});
        std::optional<Row> queryOne(const QString &sql, const QVariantList &params = {});
        qint64 lastInsertId() const;
        // Adds a column that a newer version of a family declares to a table made by an older one.
        void ensureColumn(const QString &table, const QString &column, const QString &declaration);

    private:
        friend class BackendDatabase;
        explicit Session(sqlite3 *connection) : m_connection(connection) {}
        sqlite3 *m_connection;
    };

    // Creates the folder and the file when needed; throws std::runtime_error when it cannot be opened.
    explicit BackendDatabase(const QString &path);
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase &) = delete;
    BackendDatabase &operator=(const BackendDatabase &) = delete;

    // Runs `job` in one transaction: all of it is stored, or nothing when it throws (the throw goes on).
    template<typename Job>
    auto run(Job &&job) -> std::invoke_result_t<Job &, Session &>
    {
        std::lock_guard lock(m_mutex);
        Session session(m_connection);
        begin();
        try {
            if constexpr (std::is_void_v<std::invoke_result_t<Job &, Session &>>) {
                job(session);
                commit();
            } else {
                auto result = job(session);
                commit();
                return result;
            }
        } catch (...) {
            rollback();
            throw;
        }
    }

private:
    void begin();
    void commit();
    void rollback();

    sqlite3 *m_connection = nullptr;
    std::mutex m_mutex;
};
