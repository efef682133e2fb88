#include "core/utils/channel_clean_rules_factory.h"

#include "core/storage/preferences_store.h"

ChannelCleanRulesFactory &ChannelCleanRulesFactory::instance()
{
    static ChannelCleanRulesFactory factory;
    return factory;
}

void ChannelCleanRulesFactory::setPreferencesStore(const PreferencesStore *preferences)
{
    m_preferences = preferences;
    invalidate();
}

std::shared_ptr<const ChannelCleanRules> ChannelCleanRulesFactory::currentRules()
{
    if (!m_preferences) {
        static const auto defaults = std::make_shared<const ChannelCleanRules>(ChannelCleanRules::defaults());
        return defaults;
    }
    using namespace ChannelCleanPreferenceKeys;
    const Inputs inputs{m_preferences->getBool(cleanPlaylistNames), m_preferences->containsKey(prefixesToRemove),
                        m_preferences->containsKey(suffixesToRemove), m_preferences->getString(prefixesToRemove),
                        m_preferences->getString(suffixesToRemove)};
    if (m_cached && inputs == m_inputs)
        return m_cached;
    m_cached = std::make_shared<const ChannelCleanRules>(ChannelCleanRules::fromPreferences(*m_preferences));
    m_inputs = inputs;
    return m_cached;
}

void ChannelCleanRulesFactory::invalidate()
{
    m_cached.reset();
    m_inputs = {};
}
