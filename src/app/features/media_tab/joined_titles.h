#pragma once

// One list of titles where the published catalogue's titles and the M3U sources' rows meet (the Movies
// and Series tabs): a row whose identity a card of the list already has, on its page or an earlier one,
// is left out, so that a title is one card, the one listed first. The identity is the one the watch
// history keys a title by (its TMDB id, else a film's address); a row without one is a title of its own.
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <functional>
#include <optional>

// The identities of the cards of the pages before the one asked for, kept from one page to the next so
// that joining a page costs its own rows only, however long the list: read again from the start once
// the list changed other than by a page added at its end (`revision`, PaginatedNotifier::itemsRevision).
class ListedTitleIdentities {
public:
    template <typename T, typename IdentityOf> QSet<QString> of(const QList<T> &listed, quint64 revision, IdentityOf identityOf)
    {
        if (revision != m_revision || listed.size() < m_read) {
            m_identities.clear();
            m_read = 0;
            m_revision = revision;
        }
        for (; m_read < listed.size(); ++m_read)
            if (const std::optional<QString> identity = std::invoke(identityOf, listed.at(m_read)))
                m_identities.insert(*identity);
        return m_identities;
    }

private:
    QSet<QString> m_identities;
    qsizetype m_read = 0;
    quint64 m_revision = 0;
};

// `listed`: the identities of the cards of the pages before `page`. Linear in the page.
template <typename T, typename IdentityOf> QList<T> joinedTitles(const QSet<QString> &listed, QList<T> page, IdentityOf identityOf)
{
    QSet<QString> seen;
    QList<T> joined;
    joined.reserve(page.size());
    for (T &item : page) {
        const std::optional<QString> identity = std::invoke(identityOf, item);
        if (identity && (listed.contains(*identity) || seen.contains(*identity)))
            continue;
        if (identity)
            seen.insert(*identity);
        joined.append(std::move(item));
    }
    return joined;
}

// The count that a joined list shows once `page` is added after `listedBefore`: every card once the list
// is complete; the catalogue's own total while the list holds none of the sources' titles (they come from
// the list's first page on, `pageSize` a page, so the first two pages' cards tell); none known otherwise.
template <typename T, typename IsSourceTitle>
std::optional<int> joinedListTotal(const QList<T> &listedBefore, const QList<T> &page, bool complete, std::optional<int> catalogueTotal,
                                   int pageSize, IsSourceTitle isSourceTitle)
{
    if (complete)
        return int(listedBefore.size() + page.size());
    const auto holdsSourceTitles = [&](const QList<T> &items, qsizetype count) {
        return std::any_of(items.cbegin(), items.cbegin() + std::min(items.size(), count), isSourceTitle);
    };
    if (holdsSourceTitles(page, page.size()) || holdsSourceTitles(listedBefore, 2 * qsizetype(pageSize)))
        return std::nullopt;
    return catalogueTotal;
}
