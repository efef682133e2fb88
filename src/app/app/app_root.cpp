#include "app/app_root.h"

#include "app/startup_sequence.h"
#include "core/cache/network_image_provider.h"
#include "core/config/api_config.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/ui_frame_perf_monitor.h"
#include "core/startup/settings_migration_service.h"
#include "di/injection.h"
#include "features/auth/providers/auth_provider.h"
#include "features/onboarding/data/first_launch_tutorial_repository.h"
#include "features/player/engine/media_engine.h"
#include "shared/theme/app_fonts.h"
#include "shared/theme/app_theme.h"
#include "shared/theme/responsive.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

const QUrl AppRoot::kRootView(QStringLiteral("qrc:/qt/qml/Orvik/IPTVApp.qml"));
const QUrl AppRoot::kFailureView(QStringLiteral("qrc:/qt/qml/Orvik/StartupFailureApp.qml"));

bool AppRoot::start(engine::EngineHandle &handle, const QStringList &)
{
    handle.qmlEngine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Lives as long as the process: start-up ends in the event loop, after this returns.
    static StartupSequence *sequence = nullptr;
    if (sequence)
        return false;
    sequence = new StartupSequence(productionSteps(handle));
    sequence->run();
    return true;
}

StartupSteps AppRoot::productionSteps(engine::EngineHandle &handle)
{
    engine::EngineHandle *engine = &handle;
    return {
        [engine] {
            AppFonts::install(QString::fromUtf8(engine->assetFolder));
            Responsive::instance().trackWindow(engine->window);
            AppTheme::instance().watchInput();
            installNetworkImageProviders(*engine->qmlEngine);
            DiagnosticsLogger::watchQmlEngine(*engine->qmlEngine);
            UiFramePerfMonitor::install(*engine->window);
            registerAuthProviders();
        },
        [] { return ApiConfig::apiKey(); },
        [] { MediaEngine::ensureInitialized(); },
        [engine]() -> QCoro::Task<> {
            co_await setupDependencies(serviceLocator(), DependencyPlatform::standard(engine->messenger));
        },
        []() -> QCoro::Task<bool> { co_return co_await serviceLocator().get<FirstLaunchTutorialRepository>().claimFirstLaunch(); },
        [] { SettingsMigrationService().migrate(serviceLocator().get<PreferencesStore>()); },
        [engine](bool showTutorial) { attach(*engine, kRootView, {{QStringLiteral("showTutorial"), showTutorial}}); },
        [engine](const QString &errorText) { attach(*engine, kFailureView, {{QStringLiteral("errorText"), errorText}}); },
        [engine](std::function<void()> callback) {
            QObject::connect(engine->window, &QQuickWindow::frameSwapped, engine->window, std::move(callback),
                             Qt::SingleShotConnection);
        },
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
