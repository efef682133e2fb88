#pragma once

// The order of a title search's substring matches: the name that is the searched text, then names that
// start with it, then names holding a word that starts with it; each shortest first, then by id. Names
// compare as the database's LIKE and LOWER compare them: ASCII letters in any case, every other
// character as it is; lengths count characters as its LENGTH does.
#include <QByteArray>
#include <QString>

#include <algorithm>
#include <compare>
#include <vector>

class SubstringMatchOrder {
public:
    struct Match {
        qint64 id = 0;
        QString name;
    };

    // `normalized`: the searched text as FuzzySearchService::normalize leaves it, lower-case ASCII.
    explicit SubstringMatchOrder(const QString &normalized);

    template<typename Item, typename MatchOf>
    std::vector<Item> sorted(std::vector<Item> items, MatchOf matchOf) const
    {
        std::vector<Key> keys;
        keys.reserve(items.size());
        for (size_t i = 0; i < items.size(); ++i)
            keys.push_back(keyOf(matchOf(items[i]), i));
        std::sort(keys.begin(), keys.end());
        std::vector<Item> ordered;
        ordered.reserve(items.size());
        for (const Key &key : keys)
            ordered.push_back(std::move(items[key.position]));
        return ordered;
    }

private:
    struct Key {
        int tier = 0;
        qsizetype length = 0;
        qint64 id = 0;
        size_t position = 0;
        auto operator<=>(const Key &) const = default;
    };

    Key keyOf(const Match &match, size_t position) const;

    QByteArray m_text;
    QByteArray m_wordStart;
};
