#include "core/utils/channel_clean_rules.h"

#include "core/storage/preferences_store.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"

#include <QHashFunctions>

#include <algorithm>

const QString ChannelCleanRules::kDefaultPrefixText =
    QStringLiteral("|FR|, FR|, FR -, |EN|, EN|, EN -, |US|, US|, US -, |UK|, UK|, UK -, |CA|, CA|, CA -, |EU|, EU|, EU -");
const QString ChannelCleanRules::kDefaultSuffixText =
    QStringLiteral("SD, HD, FHD, UHD, 4K, 8K, HEVC, HDR, H.265, DOLBY DIGITAL, DOLBY, DIGITAL, DOUBLE AUDIO");

ChannelCleanRules::ChannelCleanRules(bool cleanPlaylistNames, bool prefixesConfigured, bool suffixesConfigured,
                                     QStringList prefixes, QStringList suffixes)
    : m_cleanPlaylistNames(cleanPlaylistNames)
    , m_prefixesConfigured(prefixesConfigured)
    , m_suffixesConfigured(suffixesConfigured)
    , m_prefixes(std::move(prefixes))
    , m_suffixes(std::move(suffixes))
{
}

QStringList ChannelCleanRules::parseRuleList(const QString &text)
{
    QStringList entries;
    qsizetype start = 0;
    const auto takePiece = [&](qsizetype end) {
        if (end > start) {
            const QString entry = TextSpaces::trimmed(StringCleaner::fixEncoding(text.sliced(start, end - start)));
            if (!entry.isEmpty() && !entries.contains(entry))
                entries.append(entry);
        }
        start = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u',' || ch == u'\r' || ch == u'\n')
            takePiece(i);
    }
    takePiece(text.size());
    std::stable_sort(entries.begin(), entries.end(),
                     [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return entries;
}

ChannelCleanRules ChannelCleanRules::fromPreferences(const PreferencesStore &preferences)
{
    namespace Keys = ChannelCleanPreferenceKeys;
    const std::optional<QString> prefixText = preferences.getString(Keys::prefixesToRemove);
    const std::optional<QString> suffixText = preferences.getString(Keys::suffixesToRemove);
    return ChannelCleanRules(preferences.getBool(Keys::cleanPlaylistNames).value_or(true),
                             preferences.containsKey(Keys::prefixesToRemove), preferences.containsKey(Keys::suffixesToRemove),
                             parseRuleList(prefixText.value_or(kDefaultPrefixText)),
                             parseRuleList(suffixText.value_or(kDefaultSuffixText)));
}

const ChannelCleanRules &ChannelCleanRules::defaults()
{
    static const ChannelCleanRules rules(true, false, false, parseRuleList(kDefaultPrefixText),
                                         parseRuleList(kDefaultSuffixText));
    return rules;
}

size_t qHash(const ChannelCleanRules &rules, size_t seed) noexcept
{
    return qHashMulti(seed, rules.cleanPlaylistNames(), rules.prefixesConfigured(), rules.suffixesConfigured(),
                      rules.prefixes(), rules.suffixes());
}
