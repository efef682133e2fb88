/*
 * Holds the settings in m_values, shows a change there first, then stores it, and reports a failed
 * save through a signal. load(), already run by the constructor, reads the local store and then
 * starts a coroutine that merges the backend's copy. The user agent, channel name and reminder
 * savers go through setValue(), while the language and the auto-trailer switch have notifiers of
 * their own. Coroutines that touch members after an await check a QPointer first, since the object
 * may be gone by then. m_loadGeneration and m_autoTrailerEdits tell an outdated result from the
 * current one.
 */
#include "features/settings/presentation/settings_content_state.h"

#include "core/config/user_agent_resolver.h"
#include "core/di/service_locator.h"
#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/storage/preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "core/utils/channel_clean_rules_factory.h"
#include "features/channels/providers/channel_providers.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/movies/providers/movies_providers.h"
#include "features/profile/data/profile_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/settings/data/profile_settings_backend.h"
#include "features/settings/data/profile_settings_mirror.h"
#include "features/settings/domain/settings_value_rules.h"
#include "features/settings/presentation/settings_account_actions.h"
#include "features/settings/presentation/sources_sync_controller.h"
#include "features/settings/providers/settings_providers.h"
#include "features/sources/providers/source_list_providers.h"
#include "features/trailers/providers/auto_trailer_setting.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include <QPointer>

namespace {

const QString kCategory = QStringLiteral("SETTINGS");

// Services are looked up with tryGet, and the members below test for the missing ones: without
// preferences nothing is loaded or stored, without a backend nothing is pulled or mirrored.
SettingsContentState::Dependencies applicationDependencies()
{
    ServiceLocator &locator = serviceLocator();
    SettingsContentState::Dependencies dependencies;
    dependencies.preferences = locator.tryGet<PreferencesStore>();
    if (ProfileRepository *repository = locator.tryGet<ProfileRepository>())
        dependencies.backend = std::make_shared<RepositoryProfileSettingsBackend>(*repository);
    dependencies.profileId = [] {
        // An id of 0 or below stands for no profile, so the rest of the class tests an optional
        // instead of comparing numbers.
        const qint64 id = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    };
    if (dependencies.preferences)
        dependencies.language = providerContainer().read(appLanguageProvider);
    dependencies.cacheClearing = CacheClearingSteps::application();
    dependencies.autoTrailer = locator.tryGet<AutoTrailerSettingNotifier>();
    // Maps a stored key to the providers whose views depend on it. A key without a branch is
    // ignored here, so a new setting that other views follow needs its own branch.
    dependencies.announce = [](const QString &key, const QVariant &value) {
        if (key == u"clock_time_format")
            bumpRefreshTrigger(providerContainer(), clockTimeFormatRefreshTriggerProvider);
        else if (key == u"smart_grouping_enabled")
            providerContainer().read(smartGroupingEnabledProvider)->setValue(value.toBool());
        else if (key == u"hide_watched_items")
            providerContainer().read(hideWatchedItemsProvider)->setValue(value.toBool());
        else if (key == u"guide_channel_order" || key == u"guide_open_last_channel_on_launch")
            bumpEpgGuidePreferencesRefreshTrigger(providerContainer());
        else if (key == ChannelCleanPreferenceKeys::cleanPlaylistNames || key == ChannelCleanPreferenceKeys::prefixesToRemove ||
                 key == ChannelCleanPreferenceKeys::suffixesToRemove) {
            // Every list shows its names cleaned again.
            ProviderContainer &container = providerContainer();
            // The cached rules go first: a view that reloads on one of the bumps below would
            // otherwise clean its names with the old rules.
            ChannelCleanRulesFactory::instance().invalidate();
            bumpRefreshTrigger(container, titleCleaningPreferencesRefreshTriggerProvider);
            bumpEpgGuidePreferencesRefreshTrigger(container);
            invalidateSourceDependents(container);
            bumpEpgRefreshTrigger(container);
        }
    };
    return dependencies;
}

} // namespace

SettingsContentState::SettingsContentState(QObject *parent)
    : SettingsContentState(applicationDependencies(), parent)
{
}

SettingsContentState::SettingsContentState(Dependencies dependencies, QObject *parent)
    : QObject(parent)
    , m_dependencies(std::move(dependencies))
    , m_sourcesSync(new SourcesSyncController(this))
    , m_accountActions(new SettingsAccountActions(this))
{
    // The language lives in its notifier, so a change made elsewhere in the application also
    // reaches appLanguage through this forwarded signal.
    if (m_dependencies.language)
        connect(m_dependencies.language, &AppLanguageNotifier::languageChanged, this, &SettingsContentState::appLanguageChanged);
    load();
}

SettingsContentState::~SettingsContentState() = default;

std::optional<qint64> SettingsContentState::profileId() const
{
    // Asks for the active profile afresh on each call, so it can differ from m_loadedProfileId
    // after a profile switch until load() runs again.
    return m_dependencies.profileId ? m_dependencies.profileId() : std::nullopt;
}

void SettingsContentState::load()
{
    if (!m_dependencies.preferences)
        return;
    // Read once and used for the values, the remembered id and the backend read, so that the three
    // belong to the same profile.
    const std::optional<qint64> profile = profileId();
    m_values = SettingsStore(*m_dependencies.preferences).load(profile);
    m_loaded = true;
    m_loadedProfileId = profile;
    // A toggle still being stored stays as the user left it.
    if (m_dependencies.autoTrailer && m_autoTrailerWrites == 0 && m_autoTrailerEnabled != m_dependencies.autoTrailer->enabled()) {
        m_autoTrailerEnabled = m_dependencies.autoTrailer->enabled();
        emit autoTrailerEnabledChanged();
    }
    // Raised before the backend read starts, because loadFromBackend() copies the number at its
    // beginning. A read still running from an earlier load then finds a different number and drops
    // its result.
    ++m_loadGeneration;
    emit valuesChanged();
    if (profile && m_dependencies.backend)
        m_backendLoad.emplace(loadFromBackend(*profile));
}

QCoro::Task<> SettingsContentState::backendLoad()
{
    if (m_backendLoad) {
        // The task is moved out before the wait, so a load() during it can put a new task in
        // m_backendLoad without touching the awaited one. A second call with no load in between
        // finds nothing and ends at once.
        QCoro::Task<> running = std::move(*m_backendLoad);
        m_backendLoad.reset();
        co_await std::move(running);
    }
}

// Merges the backend's copy over the values just loaded. What the request needs is copied into
// locals before the await, and the shared pointer keeps the backend alive even if this object is
// destroyed meanwhile.
QCoro::Task<> SettingsContentState::loadFromBackend(qint64 profileId)
{
    const QPointer<SettingsContentState> self(this);
    const quint64 generation = m_loadGeneration;
    const std::shared_ptr<ProfileSettingsBackend> backend = m_dependencies.backend;
    PreferencesStore &preferences = *m_dependencies.preferences;
    const SettingsValues current = m_values;
    // The watch starts before the request, so that changes setValue() notes while the answer is on
    // its way are covered by it.
    const LocalWriteLedger::Watch written = m_writes.watch(QString::number(profileId));
    const SettingsValues taken = co_await ProfileSettingsMirror::pull(preferences, *backend, profileId, current, written);
    // The self test must come first, as the generation is a member. If load 1 is still waiting
    // when load 2 starts, load 1 returns here with generation 1 against 2, and values of a former
    // profile do not enter the new one's.
    if (!self || generation != m_loadGeneration || taken.isEmpty())
        co_return;
    for (auto it = taken.begin(); it != taken.end(); ++it)
        m_values.insert(it.key(), it.value());
    emit valuesChanged();
    // These values did not pass through setValue(), which normally announces a change, so the
    // clock views are told from here.
    if (taken.contains(QStringLiteral("clock_time_format")) && m_dependencies.announce)
        m_dependencies.announce(QStringLiteral("clock_time_format"), taken.value(QStringLiteral("clock_time_format")));
}

bool SettingsContentState::setValue(const QString &key, const QVariant &value)
{
    const SettingDefinition *definition = SettingsDefinitions::find(key);
    if (!definition || !m_dependencies.preferences)
        return false;
    // Converted and normalised before anything else, so the buffer check, the view, the store and
    // the backend all work with the same value.
    const QVariant next = SettingsValueRules::normalise(key, SettingsDefinitions::typed(*definition, value));
    if (refusesBufferOrder(key, next)) {
        emit errorMessage(AppTexts::instance().table().settingsBufferOrderRefused());
        return false;
    }
    // Kept for the rollback: the view changes before the write, and the catch below puts this
    // value back and signals again.
    const QVariant previous = m_values.value(key);
    m_values.insert(key, next);
    emit valuesChanged();
    // Stays empty for a device-wide setting, which also keeps it out of the ledger and the
    // mirroring below.
    const std::optional<qint64> profile = definition->isProfileValue() ? profileId() : std::nullopt;
    // Noted before the write and the push, so a backend read already under way can take this
    // change into account.
    if (profile)
        m_writes.note(QString::number(*profile), key);
    try {
        SettingsStore(*m_dependencies.preferences).write(*definition, next, profile);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] %1 not stored").arg(key), std::nullopt,
                              std::current_exception());
        m_values.insert(key, previous);
        emit valuesChanged();
        emit errorMessage(AppTexts::instance().table().settingsSaveFailed());
        return false;
    }
    if (m_dependencies.announce)
        m_dependencies.announce(key, next);
    // Started without waiting for it: true from this method means stored locally, whether or not
    // the backend accepts the value. Reaching this point requires a successful local write.
    if (definition->mirror == SettingMirror::both && profile && m_dependencies.backend)
        mirror(*profile, key, next);
    return true;
}

// Takes key and value by copy because it outlives the call in setValue(). Nothing awaits its
// result, so failures are caught and logged here, and the local value stays. After the await it
// uses no members, which is why it needs no QPointer.
QCoro::Task<> SettingsContentState::mirror(qint64 profileId, QString key, QVariant value)
{
    const std::shared_ptr<ProfileSettingsBackend> backend = m_dependencies.backend;
    PreferencesStore &preferences = *m_dependencies.preferences;
    try {
        co_await ProfileSettingsMirror::push(preferences, *backend, profileId, key, value);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] %1 not sent to the backend").arg(key), std::nullopt,
                              std::current_exception());
    }
}

QString SettingsContentState::userAgentSummary() const
{
    // Trimmed before the test, so an override of blanks alone counts as none and the automatic
    // text is shown.
    const QString override = m_values.value(QStringLiteral("user_agent")).toString().trimmed();
    if (!override.isEmpty())
        return UserAgentResolver::summarize(override);
    return AppTexts::instance().table().settingsAutomatic() + QStringLiteral(": ") +
           UserAgentResolver::summarize(defaultUserAgent());
}

QString SettingsContentState::defaultUserAgent()
{
    return QString::fromLatin1(UserAgentResolver::kLastResort);
}

QString SettingsContentState::defaultChannelNamePrefixes()
{
    return ChannelCleanRules::kDefaultPrefixText;
}

QString SettingsContentState::defaultChannelNameSuffixes()
{
    return ChannelCleanRules::kDefaultSuffixText;
}

void SettingsContentState::saveUserAgent(const QString &text)
{
    // The same trimmed text is stored and tested below, so entering only spaces removes the
    // override and reports it as restored.
    const QString trimmed = text.trimmed();
    if (!setValue(QStringLiteral("user_agent"), trimmed))
        return;
    const AppLocalizations &l10n = AppTexts::instance().table();
    emit successMessage(trimmed.isEmpty() ? l10n.settingsUserAgentRestored() : l10n.settingsUserAgentUpdated());
}

// Compares the new bound with the other one as currently shown. Equal bounds pass: with a maximum
// of 30, a minimum of 30 is accepted and 31 refused. To raise both beyond the present maximum, the
// maximum has to be changed first.
bool SettingsContentState::refusesBufferOrder(const QString &key, const QVariant &value) const
{
    if (key == u"player_buffer_min")
        return value.toDouble() > m_values.value(QStringLiteral("player_buffer_max")).toDouble();
    if (key == u"player_buffer_max")
        return value.toDouble() < m_values.value(QStringLiteral("player_buffer_min")).toDouble();
    return false;
}

QString SettingsContentState::appLanguage() const
{
    return m_dependencies.language ? m_dependencies.language->languageName() : QStringLiteral("system");
}

bool SettingsContentState::setAppLanguage(const QString &language)
{
    if (!m_dependencies.language)
        return false;
    try {
        // Parsing sits inside the try as well, so an exception from either call ends in the same
        // message. No change signal is sent here; it comes from the notifier through the
        // connection made in the constructor.
        m_dependencies.language->setLanguage(parseAppLanguage(language));
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[Settings] Language not stored"), std::nullopt,
                              std::current_exception());
        emit errorMessage(AppTexts::instance().table().settingsSaveFailed());
        return false;
    }
    return true;
}

void SettingsContentState::clearCache()
{
    if (m_clearingCache || !m_dependencies.cacheClearing)
        return;
    // Set before the coroutine is created, because a QCoro task starts running at once and may
    // finish inside emplace(). Setting the flag afterwards could leave it true for good and block
    // later clearings.
    m_clearingCache = true;
    emit clearingCacheChanged();
    m_cacheClearing.emplace(runCacheClearing());
}

QCoro::Task<> SettingsContentState::runCacheClearing()
{
    const QPointer<SettingsContentState> self(this);
    // Copied before the await, so the functions stay valid if this object and its dependencies are
    // destroyed while the clearing runs.
    CacheClearingSteps steps = *m_dependencies.cacheClearing;
    // Goes on to its end when the settings close meanwhile, without a word then.
    const CacheClearingOutcome outcome = co_await clearCaches(std::move(steps));
    if (!self)
        co_return;
    const AppLocalizations &l10n = AppTexts::instance().table();
    switch (outcome.result) {
    case CacheClearingOutcome::Result::cleared:
        emit successMessage(l10n.settingsClearCacheSuccess());
        break;
    case CacheClearingOutcome::Result::imagesLeft:
        emit errorMessage(l10n.settingsImageCacheNotCleared());
        break;
    case CacheClearingOutcome::Result::failed:
        // Only this case is logged here, as clearCaches() has already logged image caches that
        // kept files. The error text arrives redacted.
        diagnostics().warning(kCategory, QStringLiteral("[Settings] Cache not cleared"), outcome.error);
        emit errorMessage(l10n.settingsCacheClearError(outcome.error));
        break;
    }
    // Reset after the message, so a handler that calls clearCache() directly from it is still
    // refused and cannot replace the task that is just ending.
    m_clearingCache = false;
    emit clearingCacheChanged();
}

QCoro::Task<> SettingsContentState::cacheCleared()
{
    if (m_cacheClearing) {
        QCoro::Task<> running = std::move(*m_cacheClearing);
        m_cacheClearing.reset();
        co_await std::move(running);
    }
}

void SettingsContentState::setAutoTrailer(bool enabled)
{
    if (!m_dependencies.autoTrailer)
        return;
    // Numbers each toggle, even one that repeats the shown value, so that a late failure can be
    // matched with the latest one.
    const quint64 edit = ++m_autoTrailerEdits;
    if (m_autoTrailerEnabled != enabled) {
        m_autoTrailerEnabled = enabled;
        emit autoTrailerEnabledChanged();
    }
    m_autoTrailerWrite.emplace(storeAutoTrailer(enabled, edit));
}

QCoro::Task<> SettingsContentState::storeAutoTrailer(bool enabled, quint64 edit)
{
    const QPointer<SettingsContentState> self(this);
    const QPointer<AutoTrailerSettingNotifier> notifier(m_dependencies.autoTrailer);
    // While this count is above zero, load() leaves the switch alone. It is a count rather than a
    // flag because quick toggles can have several writes waiting together.
    ++m_autoTrailerWrites;
    std::exception_ptr failure;
    try {
        co_await notifier->setValue(enabled);
    } catch (...) {
        // Kept for later instead of handled here, so success and failure share the self test and
        // the decrement. Missing the decrement on one path would stop load() from following the
        // stored value.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    --m_autoTrailerWrites;
    if (!failure)
        co_return;
    diagnostics().warning(kCategory, QStringLiteral("[Settings] auto_trailer_enabled not stored"), std::nullopt, failure);
    // Only the latest toggle puts the switch back, to what the store holds.
    if (edit == m_autoTrailerEdits && notifier && m_autoTrailerEnabled != notifier->enabled()) {
        // Toggled off (edit 1), then on (edit 2): if the first write fails, 1 differs from 2 and
        // the switch stays on, though the error is still reported. If the second fails, the switch
        // takes the notifier's value.
        m_autoTrailerEnabled = notifier->enabled();
        emit autoTrailerEnabledChanged();
    }
    emit errorMessage(AppTexts::instance().table().settingsSaveFailed());
}

QCoro::Task<> SettingsContentState::autoTrailerStored()
{
    if (m_autoTrailerWrite) {
        QCoro::Task<> running = std::move(*m_autoTrailerWrite);
        m_autoTrailerWrite.reset();
        co_await std::move(running);
    }
}

// The suffixes are tried once the prefixes are stored, and success is reported when both are. If
// the suffixes fail, the prefixes stay stored and setValue() has reported the failed write.
void SettingsContentState::saveChannelNameRules(const QString &prefixes, const QString &suffixes)
{
    if (setValue(ChannelCleanPreferenceKeys::prefixesToRemove, prefixes.trimmed()) &&
        setValue(ChannelCleanPreferenceKeys::suffixesToRemove, suffixes.trimmed()))
        emit successMessage(AppTexts::instance().table().settingsChannelNameRulesSaved());
}

QString SettingsContentState::reminderSummary() const
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    // The bounds are applied again on reading, so the line shows a permitted lead time even if
    // m_values holds another number. Likewise, an action that does not normalise to "ignore" is
    // shown as watch.
    const qint64 minutes = SettingsValueRules::clampReminderMinutes(m_values.value(QStringLiteral("epg_reminder_minutes_before")).toLongLong());
    const bool ignore = SettingsValueRules::normaliseReminderAction(m_values.value(QStringLiteral("epg_reminder_default_action")).toString()) ==
                        u"ignore";
    return l10n.settingsEpgReminderMinutes(minutes) + QStringLiteral(" - ") +
           l10n.settingsReminderAction(ignore ? l10n.settingsReminderActionIgnore() : l10n.settingsReminderActionWatch());
}

QVariantList SettingsContentState::reminderLeadTimeChoices() const
{
    QVariantList choices;
    // The current value goes to the rules unclamped so they can include it among the choices.
    // Values are handed out as strings: 15 becomes value "15" with label "15 min".
    const qint64 current = m_values.value(QStringLiteral("epg_reminder_minutes_before")).toLongLong();
    for (const qint64 minutes : SettingsValueRules::reminderLeadTimeChoices(current))
        choices.append(QVariantMap{{QStringLiteral("value"), QString::number(minutes)},
                                   {QStringLiteral("label"), QString::number(minutes) + QStringLiteral(" min")}});
    return choices;
}

// Passes both inputs on as given, since setValue() normalises them. The action is stored after the
// minutes; when the minutes are refused it is not tried.
void SettingsContentState::saveReminderDefaults(int minutes, const QString &action)
{
    if (setValue(QStringLiteral("epg_reminder_minutes_before"), minutes) &&
        setValue(QStringLiteral("epg_reminder_default_action"), action))
        emit successMessage(AppTexts::instance().table().settingsReminderSettingsSaved());
}
