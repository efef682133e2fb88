#include "features/playlist/data/queries/title_name_index.h"

#include <algorithm>
#include <numeric>
#include <string_view>

namespace {

// A text as LIKE compares it: its UTF-8 up to the first NUL, ASCII letters in lower case. A substring of
// these bytes is a substring of the characters, since no UTF-8 character starts inside another.
QByteArray likeKey(const QString &text)
{
    QByteArray key = text.toUtf8();
    if (const qsizetype nul = key.indexOf('\0'); nul >= 0)
        key.truncate(nul);
    for (char &c : key) {
        if (c >= 'A' && c <= 'Z')
            c = char(c + ('a' - 'A'));
    }
    return key;
}

std::string_view viewOf(const QByteArray &bytes)
{
    return {bytes.constData(), size_t(bytes.size())};
}

TitleNameIndex::Profile namesOf(DbSession &s, const QString &table, qint64 profileId)
{
    // Without an order the rows come from the narrow index of names rather than the wide rows.
    const SqlRows rows = s.query(QStringLiteral("SELECT id, name FROM %1 WHERE profile_id = ? AND name IS NOT NULL").arg(table), {profileId});
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::sort(order.begin(), order.end(), [&rows](size_t a, size_t b) { return rows[a].at(0).integer() < rows[b].at(0).integer(); });
    TitleNameIndex::Profile names;
    names.ids.reserve(rows.size());
    names.ends.reserve(rows.size());
    for (const size_t i : order) {
        names.ids.push_back(rows[i].at(0).integer());
        names.text += likeKey(rows[i].at(1).toText());
        names.ends.push_back(names.text.size());
        names.text += '\0';
    }
    names.text.squeeze();
    return names;
}

} // namespace

TitleNameIndex::TitleNameIndex(AppDatabase &db, const QString &table)
    : m_cache(db, table, [table](DbSession &s, qint64 profileId) { return namesOf(s, table, profileId); })
{
}

QList<qint64> TitleNameIndex::idsContaining(const Profile &names, const QStringList &words)
{
    std::vector<QByteArray> keys;
    for (const QString &word : words) {
        if (QByteArray key = likeKey(word); !key.isEmpty())
            keys.push_back(std::move(key));
    }
    if (keys.empty())
        return QList<qint64>(names.ids.cbegin(), names.ids.cend());
    // The longest word is found in the fewest names.
    std::sort(keys.begin(), keys.end(), [](const QByteArray &a, const QByteArray &b) { return a.size() > b.size(); });
    const std::string_view text = viewOf(names.text);
    const std::string_view first = viewOf(keys.front());
    QList<qint64> ids;
    auto row = names.ends.cbegin();
    for (size_t at = text.find(first); at != std::string_view::npos;) {
        row = std::upper_bound(row, names.ends.cend(), qsizetype(at));
        const qsizetype begin = row == names.ends.cbegin() ? 0 : *(row - 1) + 1;
        const std::string_view name = text.substr(size_t(begin), size_t(*row - begin));
        if (std::all_of(keys.cbegin() + 1, keys.cend(), [name](const QByteArray &key) { return name.find(viewOf(key)) != std::string_view::npos; }))
            ids.append(names.ids[size_t(row - names.ends.cbegin())]);
        at = text.find(first, size_t(*row + 1));
        ++row;
    }
    return ids;
}
