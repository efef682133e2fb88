#pragma once

// The names of a title table's rows held in memory, per profile: a substring search scans these few bytes
// a row instead of reading every wide row of the table. A write to the table drops them; the first search
// after it reads them again. About 60 bytes a row: some 6 MB for 100,000 films.
#include "features/playlist/data/queries/profile_table_cache.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <vector>

class TitleNameIndex {
public:
    struct Profile {
        std::vector<qint64> ids;
        // Where each name ends in `text`; names are separated by a NUL, which no word holds.
        std::vector<qsizetype> ends;
        QByteArray text;
    };
    using Names = ProfileTableCache<Profile>::Values;

    TitleNameIndex(AppDatabase &db, const QString &table);

    const std::shared_ptr<Names> &names() const { return m_cache.values(); }

    // The ids, ascending, of the rows whose name contains every word as `name LIKE '%word%'` finds it
    // (ASCII letters in any case, every other character as it is, the name up to its first NUL); every row
    // for no word.
    static QList<qint64> idsContaining(const Profile &names, const QStringList &words);

private:
    ProfileTableCache<Profile> m_cache;
};
