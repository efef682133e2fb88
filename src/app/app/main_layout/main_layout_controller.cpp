/*
 * Connects the main layout view to MainLayoutTasks: the view's calls are passed on to the tasks
 * object, and its signals come back in types that QML can take. The constructor looks up the
 * optional services once, so one registered later is not picked up by an existing controller. A
 * reminder enters through enqueueReminder as a map, is announced by showReminder, and stays in
 * m_current so that the view can ignore or watch it without naming it again.
 */
#include "app/main_layout/main_layout_controller.h"

#include "app/main_layout/top_navigation_items.h"
#include "core/config/feature_flags.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorites_tab_refresh_source.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/active_profile_layout_hook.h"
#include "features/series/data/new_episodes/new_episodes_detector.h"
#include "features/series/providers/new_episodes_providers.h"
#include "features/tv/providers/last_channel_layout_hook.h"

namespace {

// The hooks of the subsystems that the container holds; none when the layout runs without it.
std::unique_ptr<ActiveProfileHook> activeProfileHook()
{
    if (!serviceLocator().isRegistered<ProfileRepository>())
        return nullptr;
    return std::make_unique<ActiveProfileLayoutHook>(providerContainer());
}

std::unique_ptr<LastChannelHook> lastChannelHook()
{
    // Unlike the repository, which is only checked for, the store is dereferenced for the hook, so
    // a null result has to end here.
    PreferencesStore *preferences = serviceLocator().tryGet<PreferencesStore>();
    if (!serviceLocator().isRegistered<ProfileRepository>() || !preferences)
        return nullptr;
    return std::make_unique<LastChannelLayoutHook>(providerContainer(), *preferences);
}

std::shared_ptr<FavoritesRefreshSource> favoritesRefreshSource()
{
    // Both repositories are fetched with get() below, so both must be registered; if either is
    // absent the tasks receive a null source.
    if (!serviceLocator().isRegistered<ProfileRepository>() || !serviceLocator().isRegistered<FavoritesRepository>())
        return nullptr;
    return std::make_shared<FavoritesTabRefreshSource>(providerContainer(), serviceLocator().get<ProfileRepository>(),
                                                       serviceLocator().get<FavoritesRepository>());
}

// Either argument may be null, and the struct owns neither: the controller keeps both hooks alive.
// The other two entries point at objects held by the service locator.
MainLayoutHooks containerHooks(ActiveProfileHook *activeProfile, LastChannelHook *lastChannel)
{
    MainLayoutHooks hooks;
    hooks.activeProfile = activeProfile;
    hooks.lastChannel = lastChannel;
    if (serviceLocator().isRegistered<ReminderHook>())
        hooks.reminders = &serviceLocator().get<ReminderHook>();
    hooks.newEpisodes = serviceLocator().tryGet<NewEpisodesDetector>();
    return hooks;
}

} // namespace

// Members are destroyed in reverse order, so the tasks go before the two hooks whose raw pointers
// they were given.
MainLayoutController::MainLayoutController(QObject *parent)
    : QObject(parent)
    , m_activeProfile(activeProfileHook())
    , m_lastChannel(lastChannelHook())
    , m_tasks(std::make_unique<MainLayoutTasks>(Clock::system(), containerHooks(m_activeProfile.get(), m_lastChannel.get()),
                                                favoritesRefreshSource()))
{
    connect(m_tasks.get(), &MainLayoutTasks::remindersChanged, this, &MainLayoutController::remindersChanged);
    connect(m_tasks.get(), &MainLayoutTasks::reminderChannelNotFound, this,
            &MainLayoutController::reminderChannelNotFound);
    connect(m_tasks.get(), &MainLayoutTasks::showReminder, this, [this](const EpgReminder &reminder) {
        // Stored before the signal goes out, because a directly connected handler may call
        // watchReminder or ignoreReminder before emit returns.
        m_current = reminder;
        emit showReminder(reminderToVariant(reminder));
    });
    // The id crosses as a double, the number type of QML, which holds whole numbers exactly only
    // up to 2^53.
    connect(m_tasks.get(), &MainLayoutTasks::openPlayer, this,
            [this](const PlayableChannelRef &channel) { emit openPlayer(static_cast<double>(channel.id), channel.name); });
    connect(m_tasks.get(), &MainLayoutTasks::newContentRefreshTriggered, this,
            [] { bumpNewContentRefreshTrigger(providerContainer()); });
}

MainLayoutController::~MainLayoutController() = default;

QVariantList MainLayoutController::topNavItems() const
{
    // The property is CONSTANT, so bindings get no signal if the flag changes after they have read
    // the list.
    return TopNavigationItems::asVariants(FeatureFlags::catalogV2VodEnabled());
}

void MainLayoutController::start()
{
    m_tasks->start();
}

void MainLayoutController::firstFrame()
{
    m_tasks->firstFrame();
}

void MainLayoutController::selectDestination(int target)
{
    m_tasks->selectDestination(target);
}

bool MainLayoutController::backToHome()
{
    return m_tasks->backToHome();
}

void MainLayoutController::destinationChanged(int previous, int next)
{
    m_tasks->destinationChanged(previous, next);
}

void MainLayoutController::destinationFirstBuilt(int index)
{
    // Only records a trace event; being static, it touches no layout state.
    PerfTrace::event(QStringLiteral("NAV"), QStringLiteral("destinationStack"), QStringLiteral("MOUNT_DESTINATION"),
                     {{QStringLiteral("index"), index}});
}

QString MainLayoutController::focusNameOf(int destination)
{
    return TopNavigationItems::focusNameOf(destination);
}

void MainLayoutController::enqueueReminder(const QVariantMap &reminder)
{
    m_tasks->enqueueReminder(reminderFromVariant(reminder));
}

void MainLayoutController::ignoreReminder()
{
    m_tasks->markDismissed(m_current);
}

void MainLayoutController::watchReminder()
{
    m_tasks->watchReminder(m_current);
}

void MainLayoutController::reminderDialogClosed()
{
    // m_current is not cleared here. If the tasks answer by showing another reminder, it is
    // replaced, so ignore or watch must be called before this.
    m_tasks->reminderDialogClosed();
}
