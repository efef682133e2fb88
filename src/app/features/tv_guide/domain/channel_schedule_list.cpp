/*
 * Flattens a sorted schedule into rows with a header before each day's programmes, and keeps
 * temporary bell states laid over the stored reminder keys. A toggle runs from `begin` to
 * `succeeded` or `failed`. Meanwhile `isSet` prefers the temporary state, which
 * `storedKeysChanged` drops once the store agrees with it.
 */
#include "features/tv_guide/domain/channel_schedule_list.h"

ChannelScheduleList ChannelScheduleList::build(const QList<Program> &programs, const QDateTime &now, const QTimeZone &zone)
{
    ChannelScheduleList list;
    std::optional<QDate> previousDay;
    std::optional<int> firstNotEnded;
    int lastHeader = 0;
    for (const Program &program : programs) {
        const QDate day = program.start.toTimeZone(zone).date();
        if (day != previousDay) {
            lastHeader = int(list.items.size());
            list.items.append({day, std::nullopt});
            previousDay = day;
        }
        // Read after any header is appended, so the index is that of the programme row itself.
        if (!firstNotEnded && program.end > now)
            firstNotEnded = int(list.items.size());
        list.items.append({day, program});
    }
    // With rows header, A, header, B and B still running, the split moves from 3 back to 2; when
    // both have ended it starts at the last header, also 2.
    int split = firstNotEnded.value_or(lastHeader);
    if (split > 0 && list.items[split - 1].isHeader())
        --split;
    list.fromNowIndex = list.items.isEmpty() ? 0 : split;
    return list;
}

bool ScheduleReminderStates::begin(const QString &key, bool currentlySet)
{
    if (m_inFlight.contains(key))
        return false;
    m_inFlight.insert(key);
    m_before.insert(key, currentlySet);
    m_optimistic.insert(key, !currentlySet);
    return true;
}

void ScheduleReminderStates::succeeded(const QString &key, const QSet<QString> &stored)
{
    // The key must leave the in-flight set first, because `storedKeysChanged` skips keys that are
    // still in it.
    m_inFlight.remove(key);
    m_before.remove(key);
    storedKeysChanged(stored);
}

void ScheduleReminderStates::failed(const QString &key)
{
    m_inFlight.remove(key);
    m_optimistic.insert(key, m_before.take(key));
}

void ScheduleReminderStates::storedKeysChanged(const QSet<QString> &stored)
{
    for (auto it = m_optimistic.begin(); it != m_optimistic.end();) {
        if (!m_inFlight.contains(it.key()) && stored.contains(it.key()) == it.value())
            it = m_optimistic.erase(it);
        else
            ++it;
    }
}

bool ScheduleReminderStates::isSet(const QString &key, const QSet<QString> &stored) const
{
    const auto optimistic = m_optimistic.constFind(key);
    return optimistic != m_optimistic.constEnd() ? *optimistic : stored.contains(key);
}
