#pragma once

// The names of a title table's rows held in memory, per profile: a substring search scans these few bytes
// a row instead of reading every wide row of the table. A write to the table drops them; the first search
// after it reads them again. About 60 bytes a row: some 6 MB for 100,000 films.
#include "core/database/app_database.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class TitleNameIndex {
public:
    // What database jobs scan; a job keeps it alive after its index is gone.
    class Names {
    public:
        explicit Names(QString table) : m_table(std::move(table)) {}

        // Within a database job: the ids, ascending, of the profile's rows whose name contains every
        // word as `name LIKE '%word%'` finds it (ASCII letters in any case, every other character as it
        // is, the name up to its first NUL); every row for no word.
        QList<qint64> idsContaining(DbSession &s, qint64 profileId, const QStringList &words);
        void drop();

    private:
        struct Profile {
            std::vector<qint64> ids;
            // Where each name ends in `text`; names are separated by a NUL, which no word holds.
            std::vector<qsizetype> ends;
            QByteArray text;
        };

        std::shared_ptr<const Profile> profile(DbSession &s, qint64 profileId);

        const QString m_table;
        std::mutex m_mutex;
        QHash<qint64, std::shared_ptr<const Profile>> m_profiles;
    };

    TitleNameIndex(AppDatabase &db, QString table);
    ~TitleNameIndex();
    TitleNameIndex(const TitleNameIndex &) = delete;
    TitleNameIndex &operator=(const TitleNameIndex &) = delete;

    const std::shared_ptr<Names> &names() const { return m_names; }

private:
    std::shared_ptr<Names> m_names;
    QMetaObject::Connection m_dropOnWrite;
};
