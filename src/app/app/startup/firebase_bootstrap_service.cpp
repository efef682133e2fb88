/*
 * Runs the two start-up stages of the remote configuration: initialize() checks the build switch
 * and then tries to read the platform options, and initializeDeferredServices() fetches the
 * configuration and starts analytics. Both report through a span and turn a std::exception into a
 * log entry or a failed span.
 */
#include "app/startup/firebase_bootstrap_service.h"

#include "build_settings.h"
#include "core/config/remote_config_service.h"
#include "core/services/analytics_service.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <stdexcept>

namespace {

const QString kGeneral = QStringLiteral("GENERAL");

// There are no remote-configuration options for this platform.
class UnsupportedPlatformOptions : public std::runtime_error {
public:
    UnsupportedPlatformOptions()
        : std::runtime_error("DefaultFirebaseOptions have not been configured for windows.")
    {
    }
};

void readPlatformOptions()
{
    // Throws on every call, so an enabled bootstrap ends in the warning branch of initialize().
    throw UnsupportedPlatformOptions();
}

} // namespace

bool FirebaseBootstrapService::parseEnabled(const QString &setting)
{
    // Case and surrounding spaces are ignored: " FALSE " gives false, while "0" and "no" give
    // true.
    return setting.trimmed().toLower() != QLatin1String("false");
}

QCoro::Task<> FirebaseBootstrapService::initialize()
{
    PerfSpan span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("FIREBASE_BOOTSTRAP"),
                                     {{QStringLiteral("fetchRemoteConfig"), false}});
    if (!parseEnabled(QString::fromUtf8(BuildSettings::kRemoteConfigEnabled))) {
        diagnostics().info(kGeneral, QStringLiteral("Firebase bootstrap skipped (disabled by config)"));
        span.end({{QStringLiteral("enabled"), false}});
        co_return;
    }
    try {
        readPlatformOptions();
    } catch (const std::exception &error) {
        diagnostics().warning(kGeneral, QStringLiteral("Firebase initialization failed - running without Firebase"),
                              QString::fromUtf8(error.what()));
        diagnostics().debug(kGeneral, QStringLiteral("Firebase initialization stack"), QStringLiteral("<no stack>"));
        span.fail(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> FirebaseBootstrapService::initializeDeferredServices()
{
    static bool started = false;
    if (started)
        co_return;
    // Set before the first co_await, so a second call made while the fetch is still running
    // returns at once.
    started = true;
    PerfSpan span = PerfTrace::start(QStringLiteral("STARTUP"), QStringLiteral("FIREBASE_DEFERRED"));
    try {
        co_await RemoteConfigService::instance().fetchAndActivate();
        span.mark(QStringLiteral("remote_config_fetched"));
        // Analytics starts only after the fetch has returned. If the fetch throws, this is
        // skipped, and since the flag stays set no later call tries again.
        AnalyticsService::instance().initialize();
        span.mark(QStringLiteral("analytics_ready"));
        span.end();
    } catch (const std::exception &error) {
        span.fail(QString::fromUtf8(error.what()));
    }
}
