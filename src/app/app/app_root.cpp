#include "app/app_root.h"

#include "app/startup/background_initialization.h"

#include "app/injection.h"
#include "app/startup/settings_migration_service.h"
#include "app/startup_failure_actions.h"
#include "app/startup_sequence.h"
#include "core/cache/network_image_provider.h"
#include "core/config/api_config.h"
#include "core/input/held_activation_key_guard.h"
#include "core/input/reflex_activation_guard.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/services/ui_frame_perf_monitor.h"
#include "features/auth/providers/auth_provider.h"
#include "features/categories/providers/category_orders_providers.h"
#include "features/home/presentation/home_card_shade.h"
#include "features/movies/providers/movies_providers.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/onboarding/data/first_launch_tutorial_repository.h"
#include "features/player/engine/media_engine.h"
#include "features/series/providers/series_tab_providers.h"
#include "features/settings/providers/settings_providers.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/presentation/tv_guide_box_image.h"
#include "shared/theme/app_fonts.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/responsive.h"
#include "shared/utils/app_assets.h"
#include "shared/widgets/layout/frame_incubation_controller.h"
#include "shared/widgets/tv/focus_after_resize.h"
#include "shared/widgets/tv/tab_focus_reveal.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// The one run of the application in this process. The sequence stays until the process ends: a first
// frame may still call it back.
struct RunningApp {
    std::unique_ptr<StartupSequence> sequence;
    std::optional<QCoro::Task<>> startup;
    bool stopping = false;
};

RunningApp &runningApp()
{
    static RunningApp app;
    return app;
}

void shutdownLog(const QString &message)
{
    DiagnosticsLogger::developerLog(QStringLiteral("main"), message);
}

QCoro::Task<> stopRunningApp(engine::EngineHandle *handle, std::function<void(int exitCode)> onStopped)
{
    RunningApp &app = runningApp();
    shutdownLog(QStringLiteral("[START] [SHUTDOWN] Stopping..."));
    // Start-up never throws; the services it is still registering are released with the others.
    if (app.startup)
        co_await *app.startup;
    // Views bound to services go before the services.
    const QList<QQuickItem *> views = handle->window->contentItem()->childItems();
    for (QQuickItem *view : views)
        delete view;
    int exitCode = 0;
    try {
        // The state holders end once the services' work has ended, while the event loop runs and the
        // services they use still exist: at the process's exit their timers and messages would meet a
        // Qt that is gone.
        co_await releaseDependencies(serviceLocator(), [] { providerContainer().disposeAll(); });
        shutdownLog(QStringLiteral("[OK] [SHUTDOWN] Services released, database closed"));
    } catch (const std::exception &error) {
        exitCode = 1;
        diagnostics().error(QStringLiteral("GENERAL"), QStringLiteral("Releasing the services failed"), std::nullopt,
                            error);
        shutdownLog(QStringLiteral("[ERROR] [SHUTDOWN] Releasing the services failed: ") +
                    QString::fromUtf8(error.what()));
    }
    onStopped(exitCode);
}

} // namespace

const QUrl AppRoot::kRootView(QStringLiteral("qrc:/qt/qml/Orvik/IPTVApp.qml"));
const QUrl AppRoot::kFailureView(QStringLiteral("qrc:/qt/qml/Orvik/StartupFailureApp.qml"));

bool AppRoot::start(engine::EngineHandle &handle, const QStringList &)
{
    RunningApp &app = runningApp();
    if (app.sequence)
        return false;
    handle.qmlEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    app.sequence = std::make_unique<StartupSequence>(productionSteps(handle));
    app.startup = app.sequence->run();
    return true;
}

void AppRoot::stop(engine::EngineHandle &handle, std::function<void(int exitCode)> onStopped)
{
    RunningApp &app = runningApp();
    if (app.stopping)
        return;
    app.stopping = true;
    stopRunningApp(&handle, std::move(onStopped));
}

StartupSteps AppRoot::productionSteps(engine::EngineHandle &handle)
{
    engine::EngineHandle *engine = &handle;
    return {
        [engine] {
            AppFonts::install(QString::fromUtf8(engine->assetFolder));
            AppAssets::setAssetFolder(QString::fromUtf8(engine->assetFolder));
            Responsive::instance().trackWindow(engine->window);
            AppTheme::instance().watchInput();
            HeldKeys::instance().install();
            // From the first key: a view opened by a press must know when that press came.
            ReflexActivationKeys::instance().install();
            TabFocusReveal::instance().install();
            FocusAfterResize::install(*engine->window);
            installNetworkImageProviders(*engine->qmlEngine);
            HomeCardShade::install(*engine->qmlEngine);
            TvGuideBoxImage::install(*engine->qmlEngine);
            DiagnosticsLogger::watchQmlEngine(*engine->qmlEngine);
            UiFramePerfMonitor::install(*engine->window);
            FrameIncubationController::install(*engine->qmlEngine, *engine->window);
            // Qt.quit() of the views (Back twice on the home) closes the window: the host then stops the
            // application and ends the process, as when the user closes it.
            QObject::connect(engine->qmlEngine, &QQmlEngine::quit, engine->window, &QWindow::close, Qt::QueuedConnection);
            registerAuthProviders();
            registerCategoryProviders();
            registerLiveTvProviders();
            registerSettingsProviders();
            registerMoviesProviders();
            registerSeriesTabProviders();
        },
        [] { return ApiConfig::apiKey(); },
        [] { MediaEngine::ensureInitialized(); },
        [engine]() -> QCoro::Task<> {
            co_await setupDependencies(serviceLocator(), DependencyPlatform::standard(engine->messenger));
        },
        []() -> QCoro::Task<bool> { co_return co_await serviceLocator().get<FirstLaunchTutorialRepository>().claimFirstLaunch(); },
        [] { SettingsMigrationService().migrate(serviceLocator().get<PreferencesStore>()); },
        [engine](bool showTutorial) {
            // The stored interface language applies before the first view shows.
            providerContainer().read(appLanguageProvider);
            attach(*engine, kRootView, {{QStringLiteral("showTutorial"), showTutorial}});
            // Not awaited: until it ends the status is unknown, which runs the online chain.
            providerContainer().read(offlineModeControllerProvider)->detectInitial();
        },
        [engine](const StartupFailureReport &report) {
            auto actions = std::make_unique<StartupFailureActions>(report.filePath);
            QQuickItem *view = attach(*engine, kFailureView,
                                      {{QStringLiteral("errorText"), report.errorText},
                                       {QStringLiteral("causeText"), report.causeText()},
                                       {QStringLiteral("filePath"), report.filePath},
                                       {QStringLiteral("canMoveAside"), report.canMoveAside()},
                                       {QStringLiteral("actions"), QVariant::fromValue<QObject *>(actions.get())}});
            actions.release()->setParent(view);
        },
        [engine](std::function<void()> callback) {
            QObject::connect(engine->window, &QQuickWindow::frameSwapped, engine->window, std::move(callback),
                             Qt::SingleShotConnection);
        },
        [] { serviceLocator().get<BackgroundInitialization>().start(); },
    };
}

QQuickItem *AppRoot::attach(engine::EngineHandle &handle, const QUrl &url, const QVariantMap &properties)
{
    QQmlComponent component(handle.qmlEngine, url);
    QObject *object = component.createWithInitialProperties(properties);
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        delete object;
        throw std::runtime_error("cannot create " + url.fileName().toStdString() + ": " +
                                 component.errorString().toStdString());
    }
    QQuickItem *content = handle.window->contentItem();
    // The popup layer stays: popups of the next view find it again.
    for (QQuickItem *child : content->childItems())
        if (!child->inherits("QQuickOverlay"))
            child->deleteLater();
    item->setParent(content);
    item->setParentItem(content);
    item->setSize(content->size());
    QObject::connect(content, &QQuickItem::widthChanged, item, [item, content] { item->setWidth(content->width()); });
    QObject::connect(content, &QQuickItem::heightChanged, item, [item, content] { item->setHeight(content->height()); });
    return item;
}
