/*
 * Packs a reminder into a variant map and unpacks it again; both functions must use the same four
 * keys.
 */
#include "core/navigation/main_layout_hooks.h"

QVariantMap reminderToVariant(const EpgReminder &reminder)
{
    return {{QStringLiteral("id"), reminder.id},
            {QStringLiteral("title"), reminder.title},
            {QStringLiteral("channelId"), reminder.channelId},
            {QStringLiteral("programStart"), reminder.programStart}};
}

EpgReminder reminderFromVariant(const QVariantMap &values)
{
    EpgReminder reminder;
    // A missing key raises no error: ids become 0, the title empty and the start an invalid date.
    reminder.id = values.value(QStringLiteral("id")).toLongLong();
    reminder.title = values.value(QStringLiteral("title")).toString();
    reminder.channelId = values.value(QStringLiteral("channelId")).toLongLong();
    reminder.programStart = values.value(QStringLiteral("programStart")).toDateTime();
    return reminder;
}
