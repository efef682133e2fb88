#pragma once

// One list of titles where the published catalogue's titles and the M3U sources' rows meet (the Movies
// and Series tabs): a row whose identity a card of the list already has, on its page or an earlier one,
// is left out, so that a title is one card, the one listed first. The identity is the one the watch
// history keys a title by (its TMDB id, else a film's address); a row without one is a title of its own.
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

// `listed`: the cards of the pages before `page`. Linear in both.
template <typename T, typename IdentityOf> QList<T> joinedTitles(const QList<T> &listed, QList<T> page, IdentityOf identityOf)
{
    QSet<QString> seen;
    for (const T &item : listed)
        if (const std::optional<QString> identity = std::invoke(identityOf, item))
            seen.insert(*identity);
    QList<T> joined;
    joined.reserve(page.size());
    for (T &item : page) {
        const std::optional<QString> identity = std::invoke(identityOf, item);
        if (identity && seen.contains(*identity))
            continue;
        if (identity)
            seen.insert(*identity);
        joined.append(std::move(item));
    }
    return joined;
}
