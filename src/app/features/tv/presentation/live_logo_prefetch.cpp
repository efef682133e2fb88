/*
 * Hands the view one logo address at a time: schedule() collects a batch, takePending() moves it
 * to the queue on a later event loop turn, and advance() publishes the next address, which
 * currentDone() answers to move the chain on. Since detach() is never undone, the calls that come
 * after it find m_attached false and start nothing.
 */
#include "features/tv/presentation/live_logo_prefetch.h"

#include <QTimer>

LiveLogoPrefetch::LiveLogoPrefetch(QObject *parent)
    : QObject(parent)
{
}

void LiveLogoPrefetch::schedule(const QList<AggregatedChannel> &rows)
{
    if (!m_attached)
        return;
    QStringList batch;
    for (const AggregatedChannel &row : rows) {
        const QString logo = row.logo.trimmed();
        if (logo.isEmpty() || m_prefetched.contains(logo))
            continue;
        batch.append(logo);
        if (batch.size() == kBatchSize)
            break;
    }
    if (batch.isEmpty())
        return;
    // Replaces a batch still waiting instead of adding to it, so several row changes before the
    // timer fires leave just the last batch.
    m_pending = batch;
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, &LiveLogoPrefetch::takePending);
}

void LiveLogoPrefetch::takePending()
{
    m_scheduled = false;
    if (!m_attached)
        return;
    m_queue.append(std::exchange(m_pending, {}));
    if (m_current.isEmpty())
        advance();
}

void LiveLogoPrefetch::advance()
{
    QString next;
    while (m_attached && !m_queue.isEmpty() && next.isEmpty()) {
        const QString address = m_queue.takeFirst();
        // Checked again here because schedule() sees only published addresses as known: one that
        // still waits in the queue can be queued twice.
        if (!m_prefetched.contains(address)) {
            m_prefetched.insert(address);
            next = address;
        }
    }
    if (next == m_current)
        return;
    m_current = next;
    emit currentChanged();
}

void LiveLogoPrefetch::currentDone(const QString &address)
{
    if (!m_current.isEmpty() && address == m_current)
        advance();
}

void LiveLogoPrefetch::detach()
{
    m_attached = false;
    m_pending.clear();
    m_queue.clear();
    if (!m_current.isEmpty()) {
        m_current.clear();
        emit currentChanged();
    }
}
