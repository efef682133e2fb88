#pragma once

// The identity of one caller's wait for a trailer key. Tokens compare by identity: each request makes a
// fresh one, and a copy stands for the same request.
#include <QHashFunctions>
#include <QtGlobal>

#include <atomic>

class TrailerRequestToken {
public:
    static TrailerRequestToken fresh()
    {
        static std::atomic<quint64> next{1};
        return TrailerRequestToken(next.fetch_add(1));
    }

    bool operator==(const TrailerRequestToken &) const = default;
    quint64 id() const { return m_id; }

private:
    explicit TrailerRequestToken(quint64 id)
        : m_id(id)
    {
    }
    quint64 m_id;
};

inline size_t qHash(const TrailerRequestToken &token, size_t seed = 0) { return qHash(token.id(), seed); }
