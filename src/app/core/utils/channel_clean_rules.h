#pragma once

// How the user wants live channel names cleaned: the cleaning switch and the prefixes and suffixes to
// cut. An immutable value, handed as is to the background workers of the source parsers.
#include <QString>
#include <QStringList>

class PreferencesStore;

namespace ChannelCleanPreferenceKeys {
inline const QString cleanPlaylistNames = QStringLiteral("clean_playlist_names");
inline const QString prefixesToRemove = QStringLiteral("channel_name_prefixes_to_remove");
inline const QString suffixesToRemove = QStringLiteral("channel_name_suffixes_to_remove");
} // namespace ChannelCleanPreferenceKeys

class ChannelCleanRules {
public:
    static const QString kDefaultPrefixText;
    static const QString kDefaultSuffixText;

    ChannelCleanRules(bool cleanPlaylistNames, bool prefixesConfigured, bool suffixesConfigured, QStringList prefixes,
                      QStringList suffixes);

    bool cleanPlaylistNames() const { return m_cleanPlaylistNames; }
    // True when the user ever stored a list, whatever its value: the built-in pattern families then stay off.
    bool prefixesConfigured() const { return m_prefixesConfigured; }
    bool suffixesConfigured() const { return m_suffixesConfigured; }
    // Longest first.
    const QStringList &prefixes() const { return m_prefixes; }
    const QStringList &suffixes() const { return m_suffixes; }

    // Splits at commas and line breaks, repairs and trims each entry, drops empty and repeated entries and
    // sorts longest first (entries of equal length keep their order).
    static QStringList parseRuleList(const QString &text);
    static ChannelCleanRules fromPreferences(const PreferencesStore &preferences);
    static const ChannelCleanRules &defaults();

    bool operator==(const ChannelCleanRules &other) const = default;

private:
    bool m_cleanPlaylistNames;
    bool m_prefixesConfigured;
    bool m_suffixesConfigured;
    QStringList m_prefixes;
    QStringList m_suffixes;
};

size_t qHash(const ChannelCleanRules &rules, size_t seed = 0) noexcept;
