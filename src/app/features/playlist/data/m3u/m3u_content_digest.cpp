#include "features/playlist/data/m3u/m3u_content_digest.h"

M3uContentDigest::~M3uContentDigest()
{
    stopHasher();
}

void M3uContentDigest::add(const QString &text)
{
    if (!m_hasher.joinable()) {
        if (text.size() <= m_inPlaceLeft) {
            m_inPlaceLeft -= text.size();
            m_hash.addString(text);
            return;
        }
        m_hasher = std::thread([this] { hashHandedOver(); });
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_pendingUnits < kMaxPendingUnits; });
    m_pendingUnits += text.size();
    m_pending.push_back(text);
    m_changed.notify_all();
}

QString M3uContentDigest::digest()
{
    stopHasher();
    return m_hash.digest();
}

void M3uContentDigest::hashHandedOver()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_pending.empty() || m_ended; });
        if (m_pending.empty())
            return;
        const QString text = std::move(m_pending.front());
        m_pending.pop_front();
        lock.unlock();
        m_hash.addString(text);
        lock.lock();
        m_pendingUnits -= text.size();
        m_changed.notify_all();
    }
}

void M3uContentDigest::stopHasher()
{
    if (!m_hasher.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_ended = true;
    }
    m_changed.notify_all();
    m_hasher.join();
}
