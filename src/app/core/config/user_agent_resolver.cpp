/*
 * Chooses a User-Agent by precedence: the playlist's own, the "user_agent" preference, the
 * caller's fallback, then kLastResort. The first two pass through sanitize(), which turns blank
 * text into no value, so a blank setting gives way to the next step.
 */
#include "core/config/user_agent_resolver.h"

#include "core/storage/preferences_store.h"

namespace {
constexpr qsizetype kSummaryLength = 72;
constexpr qsizetype kSummaryKept = 69;
} // namespace

std::optional<QString> UserAgentResolver::sanitize(const std::optional<QString> &value)
{
    if (!value)
        return std::nullopt;
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

std::optional<QString> UserAgentResolver::globalOverride(const PreferencesStore &preferences)
{
    return sanitize(preferences.getString(QStringLiteral("user_agent")));
}

QString UserAgentResolver::resolve(const PreferencesStore &preferences, const std::optional<QString> &playlistUserAgent,
                                   const std::optional<QString> &fallback)
{
    if (const auto own = sanitize(playlistUserAgent))
        return *own;
    if (const auto global = globalOverride(preferences))
        return *global;
    // Returned untouched, so a fallback that is present but empty still ends the search.
    if (fallback)
        return *fallback;
    return QString::fromLatin1(kLastResort);
}

QString UserAgentResolver::forRequest(const std::optional<QString> &playlistUserAgent,
                                      const PreferencesStore *preferences)
{
    if (preferences)
        return resolve(*preferences, playlistUserAgent, std::nullopt);
    // Without a store only the preference step drops out.
    return sanitize(playlistUserAgent).value_or(QString::fromLatin1(kLastResort));
}

QString UserAgentResolver::summarize(const QString &text)
{
    const QString trimmed = text.trimmed();
    // 72 characters stay whole, while 73 become 69 plus three dots, again 72.
    return trimmed.size() > kSummaryLength ? trimmed.left(kSummaryKept) + QStringLiteral("...") : trimmed;
}

std::optional<QString> resolveConfiguredUserAgent(const PreferencesStore &preferences, const std::optional<QString> &userAgent)
{
    // The empty fallback keeps resolve() from reaching kLastResort, so an empty result means that
    // neither the source nor the preferences name a User-Agent.
    const QString resolved = UserAgentResolver::resolve(preferences, userAgent, QString());
    return resolved.isEmpty() ? std::nullopt : std::optional<QString>(resolved);
}
