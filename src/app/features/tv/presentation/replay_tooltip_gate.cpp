/*
 * Decides whether the replay hint appears, counts each showing in the preferences and hides it
 * again. m_entry is both the visible state, with 0 for hidden, and the number that ties a time-out
 * to its own showing.
 */
#include "features/tv/presentation/replay_tooltip_gate.h"

#include "core/storage/preferences_store.h"

ReplayTooltipGate::ReplayTooltipGate(PreferencesStore *preferences, Clock &clock, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
    , m_clock(clock)
{
}

ReplayTooltipGate::~ReplayTooltipGate() = default;

void ReplayTooltipGate::maybeShow(bool compact, const std::function<bool()> &stillShown)
{
    if (m_considered)
        return;
    // Set before the other checks, so a first call in compact form uses up the only chance.
    m_considered = true;
    if (compact || !m_preferences)
        return;
    if (m_preferences->getBool(kDismissedKey).value_or(false))
        return;
    const qint64 count = m_preferences->getInt(kShownCountKey).value_or(0);
    // A stored count of 2 allows one more showing and becomes 3, which blocks later ones.
    // stillShown is asked last, and a false answer leaves the count as it is.
    if (count >= kMaxShows || !stillShown())
        return;
    m_preferences->setInt(kShownCountKey, count + 1);
    const quint64 entry = ++m_lastEntry;
    m_entry = entry;
    m_timeout = m_clock.startTimer(kTimeout, [this, entry] {
        if (m_entry == entry)
            dismiss();
    });
    emit shownChanged();
}

void ReplayTooltipGate::dismiss()
{
    if (m_entry == 0)
        return;
    m_entry = 0;
    emit shownChanged();
}

void ReplayTooltipGate::replayOpened()
{
    dismiss();
    // Written even when no bubble is visible, since dismiss returns early only for itself.
    if (m_preferences)
        m_preferences->setBool(kDismissedKey, true);
}
