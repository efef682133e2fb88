/*
 * Follows one profile's scheduled reminders and replaces the whole key set on each update; every
 * watch call first drops the previous subscription.
 */
#include "features/tv_guide/providers/guide_reminder_keys.h"

#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/epg/providers/guide/guide_commands.h"

GuideReminderKeys::GuideReminderKeys(QObject *parent)
    : QObject(parent)
{
}

// Defined here because unique_ptr needs the complete EpgRemindersWatch to delete it, and the
// header only declares it.
GuideReminderKeys::~GuideReminderKeys() = default;

void GuideReminderKeys::watch(std::optional<qint64> profileId)
{
    // Another profile's marks never show while the new profile's are read.
    m_watch.reset();
    if (!m_keys.isEmpty()) {
        m_keys.clear();
        emit changed();
    }
    EpgRemindersRepository *reminders = registeredGuideService<EpgRemindersRepository>();
    if (!reminders || !profileId)
        return;
    m_watch = reminders->watchScheduledReminders(*profileId);
    connect(m_watch.get(), &EpgRemindersWatch::remindersChanged, this, [this] {
        // A missing latest value is handled as an empty list.
        m_keys = scheduledReminderKeys(m_watch->latest().value_or(std::vector<EpgReminder>()));
        emit changed();
    });
}
