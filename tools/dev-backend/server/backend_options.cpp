#include "server/backend_options.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace {

const QString kDemoEmail = QStringLiteral("demo@orvik.test");
const QString kDemoPassword = QStringLiteral("Orvik-Demo-2024!");
const QString kDemoPortalUser = QStringLiteral("orvik-demo");
const QString kDemoPortalPassword = QStringLiteral("Orvik-Portal-2024");

QString defaultDataDirectory()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("orvik-dev-backend"));
}

[[noreturn]] void refuse(const QString &line)
{
    throw std::invalid_argument(line.toStdString());
}

int number(const QString &option, const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high)
        refuse(QStringLiteral("%1 takes a whole number from %2 to %3, not \"%4\"").arg(option).arg(low).arg(high).arg(text));
    return value;
}

QString sportsRefusalCodeOf(const QString &value)
{
    if (value == QLatin1String("disabled"))
        return QStringLiteral("SPORTS_HUB_DISABLED");
    if (value == QLatin1String("upstream"))
        return QStringLiteral("SPORTS_UPSTREAM_ERROR");
    refuse(QStringLiteral("--sports-refusal takes disabled or upstream, not \"%1\"").arg(value));
}

} // namespace

BackendOptions BackendOptions::parse(const QStringList &arguments, const QString &defaultApiKey)
{
    BackendOptions options;
    options.dataDirectory = defaultDataDirectory();
    options.apiKey = defaultApiKey;
    options.tmdbApiKey = QStringLiteral(ORVIK_DEV_BACKEND_TMDB_API_KEY);
    options.demoEmail = kDemoEmail;
    options.demoPassword = kDemoPassword;
    options.demoPortalUser = kDemoPortalUser;
    options.demoPortalPassword = kDemoPortalPassword;

    constexpr int kMaxSeconds = 365 * 24 * 3600;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        if (option == QLatin1String("--help")) {
            options.helpRequested = true;
            continue;
        }
        if (option == QLatin1String("--no-demo-media")) {
            options.generateDemoMedia = false;
            continue;
        }
        if (option == QLatin1String("--refuse-account-deletion")) {
            options.refuseAccountDeletion = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            refuse(QStringLiteral("unknown option or missing value: %1 (see --help)").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--port"))
            options.port = number(option, value, 0, 65535);
        else if (option == QLatin1String("--data"))
            options.dataDirectory = value;
        else if (option == QLatin1String("--api-key"))
            options.apiKey = value;
        else if (option == QLatin1String("--access-token-ttl"))
            options.accessTokenLifetime = std::chrono::seconds(number(option, value, 1, kMaxSeconds));
        else if (option == QLatin1String("--refresh-token-ttl"))
            options.refreshTokenLifetime = std::chrono::seconds(number(option, value, 1, kMaxSeconds));
        else if (option == QLatin1String("--device-login-ttl"))
            options.deviceLoginLifetime = std::chrono::seconds(number(option, value, 1, kMaxSeconds));
        else if (option == QLatin1String("--google-flow-ttl"))
            options.googleFlowLifetime = std::chrono::seconds(number(option, value, 1, kMaxSeconds));
        else if (option == QLatin1String("--ingest-seconds"))
            options.ingestDuration = std::chrono::seconds(number(option, value, 0, kMaxSeconds));
        else if (option == QLatin1String("--tmdb-api-key"))
            options.tmdbApiKey = value;
        else if (option == QLatin1String("--tmdb-rate"))
            options.tmdbRequestsPerSecond = number(option, value, 1, 100000);
        else if (option == QLatin1String("--demo-email"))
            options.demoEmail = value.trimmed().toLower();
        else if (option == QLatin1String("--demo-password"))
            options.demoPassword = value;
        else if (option == QLatin1String("--demo-portal-user"))
            options.demoPortalUser = value;
        else if (option == QLatin1String("--demo-portal-password"))
            options.demoPortalPassword = value;
        else if (option == QLatin1String("--play-url-seconds"))
            options.playUrlLifetime = std::chrono::seconds(number(option, value, 0, kMaxSeconds));
        else if (option == QLatin1String("--sports-refusal"))
            options.sportsRefusalCode = sportsRefusalCodeOf(value);
        else
            refuse(QStringLiteral("unknown option: %1 (see --help)").arg(option));
    }
    if (options.apiKey.trimmed().isEmpty())
        refuse(QStringLiteral("the API key is empty: pass --api-key"));
    return options;
}

QString BackendOptions::usage()
{
    return QStringLiteral(
        "orvik-dev-backend: the player's backend for development and tests, on 127.0.0.1.\n"
        "\n"
        "  --port N               port to listen on (default %1; 0 picks a free one and prints it)\n"
        "  --data DIR             folder of its SQLite file and demo media (default %2)\n"
        "  --api-key KEY          key expected in the \"apikey\" header (default: the build's key)\n"
        "  --access-token-ttl S   lifetime of access tokens in seconds (default 900)\n"
        "  --refresh-token-ttl S  lifetime of refresh tokens in seconds (default 2592000)\n"
        "  --device-login-ttl S   lifetime of a device sign-in request in seconds (default 600)\n"
        "  --google-flow-ttl S    lifetime of a desktop Google sign-in flow in seconds (default 300)\n"
        "  --ingest-seconds S     how long the catalogue preparation of a new Xtream source runs (default 0)\n"
        "  --tmdb-api-key KEY     key expected in the TMDB stand-in's \"api_key\" (default: the build's key)\n"
        "  --tmdb-rate N          TMDB requests per second before the stand-in answers 429 (default 40)\n"
        "  --demo-email E         e-mail of the seeded demo account (default %3)\n"
        "  --demo-password P      its password (default %4)\n"
        "  --demo-portal-user U   user name of the demo Xtream portal (default %5)\n"
        "  --demo-portal-password P  its password (default %6)\n"
        "  --play-url-seconds S   how long a server catalogue play address is valid (default 21600)\n"
        "  --no-demo-media        do not generate the demo source's clips with ffmpeg\n"
        "  --refuse-account-deletion  answer every account deletion with 409\n"
        "  --sports-refusal R     refuse every sports request as a switched-off (disabled) or failing\n"
        "                         (upstream) sports service does, with 503 and its code\n")
        .arg(kDefaultPort)
        .arg(defaultDataDirectory(), kDemoEmail, kDemoPassword, kDemoPortalUser, kDemoPortalPassword);
}
