#pragma once

// The process-wide source of the current channel clean rules: it reads the three name-cleaning
// preferences and rebuilds the rules only when one of them changed. Used on the UI event loop only;
// background workers receive a rules value from their caller.
#include "core/utils/channel_clean_rules.h"

#include <memory>
#include <optional>

class ChannelCleanRulesFactory {
public:
    static ChannelCleanRulesFactory &instance();

    // The store the rules are read from; until one is set (or after it is cleared) the defaults apply.
    void setPreferencesStore(const PreferencesStore *preferences);

    // The same object as long as the preferences stay the same.
    std::shared_ptr<const ChannelCleanRules> currentRules();
    // Forgets the cached rules; the settings screens call it after they store a name-cleaning preference.
    void invalidate();

private:
    struct Inputs {
        std::optional<bool> cleanPlaylistNames;
        bool hasPrefixes = false;
        bool hasSuffixes = false;
        std::optional<QString> prefixText;
        std::optional<QString> suffixText;
        bool operator==(const Inputs &other) const = default;
    };

    const PreferencesStore *m_preferences = nullptr;
    std::shared_ptr<const ChannelCleanRules> m_cached;
    Inputs m_inputs;
};
