#pragma once

// The one place that chooses the User-Agent of requests to the users' providers.
#include <QString>

#include <optional>

class PreferencesStore;

class UserAgentResolver {
public:
    static std::optional<QString> sanitize(const std::optional<QString> &value);
    static std::optional<QString> globalOverride(const PreferencesStore &preferences);
    static QString resolve(const PreferencesStore &preferences, const std::optional<QString> &playlistUserAgent,
                           const std::optional<QString> &fallback);
    // `preferences` is the store of the running application, none before it exists.
    static QString forRequest(const std::optional<QString> &playlistUserAgent, const PreferencesStore *preferences);
    static QString summarize(const QString &text);

    static constexpr const char *kLastResort = "IPTVSmartersPro";
};

// The source's own User-Agent, else the configured one; none when neither is set.
std::optional<QString> resolveConfiguredUserAgent(const PreferencesStore &preferences, const std::optional<QString> &userAgent);
