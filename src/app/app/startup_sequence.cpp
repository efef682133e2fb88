/*
 * Takes the application through its start in a fixed order and ends with either the root view or
 * the failure view on screen. run() sets up logging, the timers and the trace span, then awaits
 * body(), which calls the steps held in m_steps. A std::exception from a step goes to body()'s
 * outer handler, except one from the media engine, which is logged and passed over. markFirstFrame
 * is called back later and reads the timers that run() and body() started.
 */
#include "app/startup_sequence.h"

#include "app/startup/firebase_bootstrap_service.h"
#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/config/device_services.h"
#include "core/database/app_database.h"
#include "core/database/connection/database_file_locator.h"
#include "core/services/analytics_service.h"
#include "core/services/crash_reporting_service.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/services/startup_telemetry.h"

#include <QDateTime>
#include <QLocale>
#include <QtDebug>

#include <stdexcept>

namespace {

const QString kGeneral = QStringLiteral("GENERAL");
const QString kStartup = QStringLiteral("STARTUP");
constexpr const char *kPlatform = "windows";
constexpr int kBannerWidth = 41;
constexpr int kKeyHelpWidth = 40;

// A type of its own lets failureText tell this check from failures raised elsewhere.
class InvalidApiKeyFormat : public std::runtime_error {
public:
    InvalidApiKeyFormat() : std::runtime_error("Invalid API key format") {}
};

// What the failure view shows: exceptions of our own start-up checks read "Exception: <message>".
QString failureText(const std::exception &error)
{
    const QString message = QString::fromUtf8(error.what());
    return dynamic_cast<const InvalidApiKeyFormat *>(&error) ? QStringLiteral("Exception: ") + message : message;
}

void developerLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("main"), message);
}

// Writes to the developer log only. The failure view gets its text from body()'s handler, after
// validateApiKey has rethrown.
void printApiKeyHelp(const QString &error)
{
    const QString rule(kKeyHelpWidth, '-');
    const QStringList lines = {
        QString(),
        rule,
        QStringLiteral("[ERROR] API KEY CONFIGURATION REQUIRED"),
        rule,
        QString(),
        QStringLiteral("For development:"),
        QStringLiteral("  1. Configure the build with an initial-cache file: cmake -C settings.cmake ..."),
        QStringLiteral("  2. Generate a key with the backend's key tooling"),
        QStringLiteral("  3. Set ORVIK_API_KEY in that file: set(ORVIK_API_KEY \"<key>\" CACHE STRING \"\")"),
        QString(),
        QStringLiteral("For production:"),
        QStringLiteral("  Pass the key at build time: cmake -DORVIK_API_KEY=<key> ..."),
        QString(),
        QStringLiteral("Error: ") + error,
        rule,
        QString(),
    };
    for (const QString &line : lines)
        developerLog(line);
}

// body() does not await this coroutine, so it takes the elapsed time by value and uses no member
// of StartupSequence. The two analytics events wait for the deferred services; if their
// initialization throws, neither is logged.
QCoro::Task<> deferredServices(qint64 mainToAttachMs)
{
    co_await FirebaseBootstrapService::initializeDeferredServices();
    AnalyticsService::instance().logAppOpen();
    AnalyticsService::instance().logStartupCompleted(mainToAttachMs);
}

} // namespace

StartupSequence::StartupSequence(StartupSteps steps) : m_steps(std::move(steps)) {}

QCoro::Task<> StartupSequence::run()
{
    PerfTrace::resolveProductionSampling();
    // Before the first trace line, so that it reaches the diagnostics log too.
    DiagnosticsLogger::install();
    StartupTelemetry::instance().markMainStart();
    // Both timers start together but are read at different moments: this one after the root view
    // is attached, the other at the first frame.
    m_mainToAttach.start();
    m_mainToFirstFrame.start();
    m_span = PerfTrace::start(kStartup, QStringLiteral("MAIN"), {{QStringLiteral("platform"), QString::fromLatin1(kPlatform)}});
    // The lambda and body() both use this, so the sequence must stay alive until the await
    // completes.
    co_await DiagnosticsLogger::runZoned([this]() -> QCoro::Task<> { co_await body(); });
}

QCoro::Task<> StartupSequence::body()
{
    const QString banner(kBannerWidth, '=');
    developerLog(banner);
    developerLog(QStringLiteral("ORVIK PLAYER STARTING"));
    developerLog(QStringLiteral("Current time: ") + QDateTime::currentDateTime().toString(Qt::ISODate));
    developerLog(banner);

    try {
        m_steps.initializeUiBindings();
        developerLog(QStringLiteral("[OK] [STARTUP] UI bindings ready"));
        m_span->mark(QStringLiteral("bindings_ready"));

        TvDetectionService::initialize();
        developerLog(QStringLiteral("[OK] TvDetectionService isAndroidTv=false"));
        m_span->mark(QStringLiteral("tv_detection_ready"));
        co_await AppClientInfo::initialize();
        co_await FirebaseBootstrapService::initialize();
        developerLog(QStringLiteral("[OK] [STARTUP] Firebase bootstrap completed"));
        m_span->mark(QStringLiteral("firebase_ready"));

        // Throws on a malformed key, which skips every step below, including the dependency setup,
        // and leads to the failure view.
        validateApiKey();

        // This step has its own handler because the start can go on without the media engine: the
        // failure is logged and marked on the span, and the next step follows.
        try {
            m_steps.initializeMediaEngine();
            developerLog(QStringLiteral("[OK] [STARTUP] Media engine initialized"));
            m_span->mark(QStringLiteral("media_engine_ready"));
        } catch (const std::exception &error) {
            const QString text = QString::fromUtf8(error.what());
            developerLog(QStringLiteral("[WARN] [STARTUP] Failed to initialize libmpv: ") + text);
            m_span->mark(QStringLiteral("media_engine_failed"), {{QStringLiteral("error"), text}});
        }

        // The host made the window before calling us: window control has nothing left to set up.
        developerLog(QStringLiteral("[OK] [STARTUP] Window control initialized"));
        m_span->mark(QStringLiteral("window_manager_ready"));

        developerLog(QStringLiteral("[START] [STARTUP] Setting up dependencies..."));
        co_await m_steps.setupDependencies();
        developerLog(QStringLiteral("[OK] [STARTUP] Dependencies setup complete"));
        m_span->mark(QStringLiteral("di_ready"));
        m_span->mark(QStringLiteral("indexes_deferred"));

        // The answer is kept until attachRootView, which needs it to decide on the tutorial.
        const bool showTutorial = co_await m_steps.claimFirstLaunch();
        m_steps.migrateSettings();
        m_span->mark(QStringLiteral("settings_migrated"));

        // Qt carries the locale data of both languages, so there is nothing to load.
        developerLog(QStringLiteral("[OK] [STARTUP] Date formatting ready for %1 and %2")
                         .arg(QLocale(QStringLiteral("fr_FR")).name(), QLocale(QStringLiteral("en_US")).name()));
        m_span->mark(QStringLiteral("date_formatting_ready"));

        m_span->mark(QStringLiteral("offline_mode_deferred"));
        // Started before the attachment, so that the time to the first frame includes the
        // attachment itself.
        m_attachToFirstFrame.start();
        m_steps.attachRootView(showTutorial);
        // The callback holds this, so the sequence must still exist when the first frame arrives.
        m_steps.onFirstFrame([this] { markFirstFrame(); });

        developerLog(QStringLiteral("[OK] [STARTUP] Root view attached"));
        // Read once, so that the log line, the analytics event and the span report the same
        // number.
        m_mainToAttachMs = m_mainToAttach.elapsed();
        if (PerfTrace::enabled())
            qInfo().noquote() << QStringLiteral("[PERF][STARTUP] main_to_attach=%1ms").arg(m_mainToAttachMs);

        // A QCoro task starts at once, runs to its first suspension and continues later by itself.
        // It is not awaited, so the start does not wait for it, and an exception inside it does
        // not reach the handler below.
        deferredServices(m_mainToAttachMs);
        m_span->end({{QStringLiteral("totalElapsedMs"), m_mainToAttachMs}});
        // From here on a failure no longer replaces the view: if startBackgroundInitialization
        // throws, the error is recorded and the root view stays.
        m_didRunApp = true;
        // This step may be left empty; calling an empty std::function would throw and be recorded
        // as a fatal error.
        if (m_steps.startBackgroundInitialization)
            m_steps.startBackgroundInitialization();
    } catch (const std::exception &error) {
        const QString text = failureText(error);
        m_span->fail(text, {{QStringLiteral("didRunApp"), m_didRunApp}});
        CrashReportingService::instance().recordError(error, std::nullopt, true);
        diagnostics().error(kGeneral, QStringLiteral("FATAL ERROR DURING STARTUP"), std::nullopt, error);
        developerLog(QStringLiteral("[ERROR] FATAL ERROR DURING STARTUP: ") + text);
        // The database path is worked out only for the report, which keeps it when the cause
        // concerns the data file or its folder.
        if (!m_didRunApp)
            m_steps.attachFailureView(StartupFailureReport::of(error, text, DatabaseFileLocator(AppDatabase::defaultDocumentsDirectory()).targetPath()));
    }
}

// Checks the format of the key, not whether a server accepts it. An exception from apiKey() itself
// takes the same path as a malformed key: help in the log, then the rethrow.
void StartupSequence::validateApiKey()
{
    try {
        if (!ApiConfig::isValidKeyFormat(m_steps.apiKey()))
            throw InvalidApiKeyFormat();
    } catch (const std::exception &error) {
        printApiKeyHelp(failureText(error));
        // Passes on the same exception with its type intact, so failureText in body() still
        // recognises InvalidApiKeyFormat and adds its prefix.
        throw;
    }
    developerLog(QStringLiteral("[OK] [SECURITY] API key validated"));
    m_span->mark(QStringLiteral("api_key_validated"));
}

void StartupSequence::markFirstFrame()
{
    // Later calls are ignored, so the times reported are those of the first frame even if the
    // callback comes again.
    if (m_firstFrameSeen)
        return;
    m_firstFrameSeen = true;
    StartupTelemetry::instance().markFirstFrame();
    // Both timers are read before anything is logged, so the cost of logging does not enter the
    // figures.
    const qint64 mainMs = m_mainToFirstFrame.elapsed();
    const qint64 runAppMs = m_attachToFirstFrame.elapsed();
    if (PerfTrace::enabled()) {
        qInfo().noquote() << QStringLiteral("[PERF][STARTUP][FIRST_FRAME] main_to_first_frame=%1ms runApp_to_first_frame=%2ms")
                                 .arg(mainMs)
                                 .arg(runAppMs);
        diagnostics().info(QStringLiteral("UI"),
                           QStringLiteral("PERF STARTUP first frame: main=%1ms runApp=%2ms").arg(mainMs).arg(runAppMs));
    }
    // Sent outside the enabled() test above, which covers only the two text lines.
    PerfTrace::event(kStartup, QStringLiteral("FIRST_FRAME"), QStringLiteral("RENDERED"),
                     {{QStringLiteral("mainToFirstFrameMs"), mainMs}, {QStringLiteral("runAppToFirstFrameMs"), runAppMs}});
}
