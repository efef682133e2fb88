/*
 * Follows the stored name-cleaning setting as a watchable bool and formats channel names with the
 * flag its callers pass in. The clean-names state watches an integer counter and reads the
 * preferences store again whenever that counter moves, so a changed preference reaches it only
 * after a bump. The name functions keep no state and never look at the store themselves.
 */
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include "core/providers/provider_watch.h"
#include "core/storage/preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"
#include "features/epg/providers/guide/guide_commands.h"
#include "features/tv/domain/live_epg_format.h"

namespace {

class CleanChannelNamesState : public ValueHolder {
public:
    explicit CleanChannelNamesState(ProviderContainer &container)
        : ValueHolder(true)
        , m_trigger(container, epgGuidePreferencesRefreshTriggerProvider, &ValueHolder::valueChanged, [this] { read(); })
    {
        // Replaces the starting true with the stored value at once, without waiting for a first
        // bump.
        read();
    }

private:
    void read()
    {
        // True stands both when no store is registered and when the store gives no value for the
        // key.
        const PreferencesStore *preferences = registeredGuideService<PreferencesStore>();
        setValue(preferences ? preferences->getBool(ChannelCleanPreferenceKeys::cleanPlaylistNames).value_or(true) : true);
    }

    ProviderWatch<ValueHolder> m_trigger;
};

} // namespace

const Provider<ValueHolder> epgGuidePreferencesRefreshTriggerProvider(
    [](ProviderRef &) { return std::make_unique<ValueHolder>(0); }, ProviderLifetime::keepForProcess);

const Provider<ValueHolder> epgGuideCleanChannelNamesProvider(
    [](ProviderRef &ref) { return std::make_unique<CleanChannelNamesState>(ref.container()); },
    ProviderLifetime::keepForProcess);

const Provider<ValueHolder> epgGuidePrioritizeLogosProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(true); },
                                                            ProviderLifetime::keepForProcess);

void bumpEpgGuidePreferencesRefreshTrigger(ProviderContainer &container)
{
    ValueHolder *trigger = container.read(epgGuidePreferencesRefreshTriggerProvider);
    // Counting up gives each bump a value unlike the one before, which is what the watchers react
    // to.
    trigger->setValue(trigger->value().toInt() + 1);
}

QString epgGuideChannelName(const Channel &channel, bool cleanNames)
{
    return cleanNames ? StringCleaner::cleanChannelTitle(channel.name) : channel.name;
}

QString epgGuideRowChannelName(const Channel &channel, bool cleanNames)
{
    const QString name = epgGuideChannelName(channel, cleanNames);
    const QString quality = LiveEpgFormat::qualityLabel(channel.originalName.isEmpty() ? channel.name : channel.originalName);
    // Only the name is upper-cased for the test, so a label "HD" is found in "Sport hd" and not
    // added twice.
    if (quality.isEmpty() || name.toUpper().contains(quality))
        return name;
    return name + QStringLiteral(" · ") + quality;
}
