#pragma once

// The list of a channel's schedule: day headers before the first programme of each local day, and the
// point where the part "from now" begins (the first programme not yet ended, with its day header when
// that header would be left behind; the last day's header when everything has ended). The reminder bells
// of the list: a toggle shows at once, rolls back on failure, and gives way to the stored reminders once
// they agree, so that a reminder that fires or is dismissed elsewhere shows here too.
#include "core/models/program.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QTimeZone>

#include <optional>

struct ChannelScheduleItem {
    // A day header carries its date and no programme.
    QDate day;
    std::optional<Program> program;

    bool isHeader() const { return !program.has_value(); }
};

struct ChannelScheduleList {
    QList<ChannelScheduleItem> items;
    int fromNowIndex = 0;

    // `programs` sorted by start.
    static ChannelScheduleList build(const QList<Program> &programs, const QDateTime &now,
                                     const QTimeZone &zone = QTimeZone::systemTimeZone());
};

class ScheduleReminderStates {
public:
    // False when a change of that key is already running; otherwise the bell flips at once.
    bool begin(const QString &key, bool currentlySet);
    // The store may have confirmed the change while it still ran: the bell then follows the store at once.
    void succeeded(const QString &key, const QSet<QString> &stored);
    void failed(const QString &key);
    // The stored keys changed: optimistic states they now agree with are dropped.
    void storedKeysChanged(const QSet<QString> &stored);

    bool isSet(const QString &key, const QSet<QString> &stored) const;
    bool inFlight(const QString &key) const { return m_inFlight.contains(key); }

private:
    QHash<QString, bool> m_optimistic;
    QHash<QString, bool> m_before;
    QSet<QString> m_inFlight;
};
