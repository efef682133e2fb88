#pragma once

// The one key by which every guide view matches a programme to a reminder: the channel id, "|", and the
// programme start in whole UTC minutes, so that a stored start a few seconds off still lights the bell.
#include "core/database/tables/epg_reminders_table.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <vector>

QString epgReminderProgramKey(qint64 channelId, const QDateTime &programStart);
// The start of the UTC minute that holds `programStart`: the reminders of one key start from there to
// a minute later.
QDateTime epgReminderKeyMinute(const QDateTime &programStart);

// The keys of the reminders still to fire.
QSet<QString> scheduledReminderKeys(const std::vector<EpgReminder> &reminders);
