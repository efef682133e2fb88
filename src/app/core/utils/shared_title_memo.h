#pragma once

// Cleaned titles that every thread shares: a search cleans thousands of titles on the workers of the
// pool, and again at the next key, on other workers. Shards with a lock each keep the workers from
// waiting on one another; a full shard starts over. Entries hold only under the same `Context` (the
// rules they were cleaned by): a shard that meets another one starts over too.
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QString>

#include <array>
#include <optional>
#include <variant>

template<typename Key, typename Context = std::monostate>
class SharedTitleMemo {
public:
    explicit SharedTitleMemo(qsizetype capacity) : m_shardCapacity(capacity / qsizetype(kShards)) {}

    // The memo's title of `key`, made by `clean` when it has none.
    template<typename Clean>
    QString title(const Context &context, const Key &key, Clean clean)
    {
        Shard &shard = m_shards[qHash(key) % kShards];
        {
            const QMutexLocker locked(&shard.lock);
            if (shard.context && *shard.context == context) {
                if (const auto it = shard.titles.constFind(key); it != shard.titles.cend())
                    return *it;
            }
        }
        QString title = clean();
        const QMutexLocker locked(&shard.lock);
        if (!shard.context || !(*shard.context == context) || shard.titles.size() >= m_shardCapacity) {
            shard.titles.clear();
            shard.context = context;
        }
        shard.titles.insert(key, title);
        return title;
    }

private:
    static constexpr size_t kShards = 16;

    struct Shard {
        QMutex lock;
        std::optional<Context> context;
        QHash<Key, QString> titles;
    };

    qsizetype m_shardCapacity;
    std::array<Shard, kShards> m_shards;
};
