#pragma once

// The development backend's settings, from its command line.
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

struct BackendOptions {
    static constexpr int kDefaultPort = 8787;

    // 0 lets the system choose a free port; the chosen one is printed.
    int port = kDefaultPort;
    // Holds the SQLite file and the generated demo media.
    QString dataDirectory;
    // The key that every "/api" request must carry in its "apikey" header.
    QString apiKey;
    std::chrono::seconds accessTokenLifetime{15 * 60};
    std::chrono::seconds refreshTokenLifetime{30 * 24 * 3600};
    std::chrono::seconds deviceLoginLifetime{10 * 60};
    std::chrono::seconds googleFlowLifetime{5 * 60};
    // How long the catalogue preparation of a new (or retried) Xtream source runs; 0 ends it at once.
    std::chrono::seconds ingestDuration{0};
    // The key every "/tmdb/3" request must carry in its "api_key" query parameter.
    QString tmdbApiKey;
    // How many TMDB requests one second takes before the stand-in answers 429 with "Retry-After".
    int tmdbRequestsPerSecond = 40;
    QString demoEmail;
    QString demoPassword;
    // The demo Xtream portal's account.
    QString demoPortalUser;
    QString demoPortalPassword;
    // How long a play address of the server catalogue stays valid.
    std::chrono::seconds playUrlLifetime{6 * 3600};
    bool generateDemoMedia = true;
    // Answers every account deletion with a refusal, as a server that keeps the account would.
    bool refuseAccountDeletion = false;
    // When set, every sports request is refused with this code ("SPORTS_HUB_DISABLED" or
    // "SPORTS_UPSTREAM_ERROR"), as the sports service answers when it is switched off or its source fails.
    QString sportsRefusalCode;

    // Set by "--help": the caller prints `usage()` and stops.
    bool helpRequested = false;

    // `arguments` without the program name. Throws std::invalid_argument with a line for the user.
    static BackendOptions parse(const QStringList &arguments, const QString &defaultApiKey);
    static QString usage();
};
