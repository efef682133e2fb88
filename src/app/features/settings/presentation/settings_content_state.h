#pragma once

// The one state behind every settings page: every setting, loaded when the view starts, changed in the
// view first and then stored, for the whole device or for the active profile, with the backend copy of
// the profile's mirrored settings brought in after the load.
#include "core/sync/local_write_ledger.h"
#include "features/settings/data/settings_store.h"
#include "features/settings/presentation/settings_account_actions.h"
#include "features/settings/presentation/settings_cache_clearing.h"
#include "features/settings/presentation/sources_sync_controller.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class AppLanguageNotifier;
class AutoTrailerSettingNotifier;
class PreferencesStore;
class ProfileSettingsBackend;
class ProviderContainer;

class SettingsContentState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY valuesChanged)
    // "system", "fr" or "en".
    Q_PROPERTY(QString appLanguage READ appLanguage NOTIFY appLanguageChanged)
    Q_PROPERTY(bool clearingCache READ clearingCache NOTIFY clearingCacheChanged)
    // The active profile's local id as of the last load; 0 without one.
    Q_PROPERTY(double profileId READ loadedProfileId NOTIFY valuesChanged)
    // The override, shortened, or "Automatic: " and the built-in default.
    Q_PROPERTY(QString userAgentSummary READ userAgentSummary NOTIFY valuesChanged)
    Q_PROPERTY(QString defaultUserAgent READ defaultUserAgent CONSTANT)
    Q_PROPERTY(QString defaultChannelNamePrefixes READ defaultChannelNamePrefixes CONSTANT)
    Q_PROPERTY(QString defaultChannelNameSuffixes READ defaultChannelNameSuffixes CONSTANT)
    Q_PROPERTY(bool autoTrailerEnabled READ autoTrailerEnabled NOTIFY autoTrailerEnabledChanged)
    // The profile's reminder defaults in one line: the lead time, then the action.
    Q_PROPERTY(QString reminderSummary READ reminderSummary NOTIFY valuesChanged)
    // [{value, label}] of the reminder lead times, the stored one among them.
    Q_PROPERTY(QVariantList reminderLeadTimeChoices READ reminderLeadTimeChoices NOTIFY valuesChanged)
    // "Sync sources" and the account actions: while either covers the settings, they cannot be left.
    Q_PROPERTY(SourcesSyncController *sourcesSync READ sourcesSync CONSTANT)
    Q_PROPERTY(SettingsAccountActions *accountActions READ accountActions CONSTANT)

public:
    struct Dependencies {
        PreferencesStore *preferences = nullptr;
        // None where no backend keeps profile settings.
        std::shared_ptr<ProfileSettingsBackend> backend;
        // The active profile's local id; none when no profile is loaded.
        std::function<std::optional<qint64>()> profileId;
        // Called after every stored change, for the views that follow it (the clock, the grouping).
        std::function<void(const QString &key, const QVariant &value)> announce;
        // The interface language of the whole application; none where the views do not follow one.
        AppLanguageNotifier *language = nullptr;
        // "Clear cache"; no steps where nothing is cleared.
        std::optional<CacheClearingSteps> cacheClearing;
        // Whether trailers preview by themselves; none where nothing plays them.
        AutoTrailerSettingNotifier *autoTrailer = nullptr;
    };

    // From the running application's services.
    explicit SettingsContentState(QObject *parent = nullptr);
    SettingsContentState(Dependencies dependencies, QObject *parent = nullptr);
    ~SettingsContentState() override;

    const SettingsValues &values() const { return m_values; }
    bool loaded() const { return m_loaded; }
    QVariant value(const QString &key) const { return m_values.value(key); }
    QString appLanguage() const;
    bool clearingCache() const { return m_clearingCache; }
    double loadedProfileId() const { return double(m_loadedProfileId.value_or(0)); }
    QString userAgentSummary() const;
    static QString defaultUserAgent();
    static QString defaultChannelNamePrefixes();
    static QString defaultChannelNameSuffixes();
    bool autoTrailerEnabled() const { return m_autoTrailerEnabled; }
    QString reminderSummary() const;
    QVariantList reminderLeadTimeChoices() const;
    SourcesSyncController *sourcesSync() const { return m_sourcesSync; }
    SettingsAccountActions *accountActions() const { return m_accountActions; }

    // Reads every setting again, then starts the backend read.
    Q_INVOKABLE void load();
    // Shows the value at once, then stores it; a refused write puts the stored value back and says so.
    // False when the value was not stored. A minimum buffer above the maximum (or a maximum under the
    // minimum) is refused.
    Q_INVOKABLE bool setValue(const QString &key, const QVariant &value);
    // The screens follow at once; a refused write keeps the language and says so.
    Q_INVOKABLE bool setAppLanguage(const QString &language);
    // Stores the trimmed override, or removes it when empty, and says which.
    Q_INVOKABLE void saveUserAgent(const QString &text);
    // Empties what the application can fetch again, one clearing at a time, and says how it went.
    Q_INVOKABLE void clearCache();
    // The switch moves at once; a refused write puts it back to the stored value and says so.
    Q_INVOKABLE void setAutoTrailer(bool enabled);
    // What name cleaning removes at the start and at the end of names; a list equal to the built-in one
    // is kept as no list, so that the built-in rules apply.
    Q_INVOKABLE void saveChannelNameRules(const QString &prefixes, const QString &suffixes);
    // The lead time, then the action, each held in its bounds; says when both are stored.
    Q_INVOKABLE void saveReminderDefaults(int minutes, const QString &action);

    // Ends when the backend's copy has been taken in (tests).
    QCoro::Task<> backendLoad();
    // Ends when the auto-trailer writes started so far have (tests).
    QCoro::Task<> autoTrailerStored();
    // Ends when the clearing started last has (tests).
    QCoro::Task<> cacheCleared();

signals:
    void valuesChanged();
    void errorMessage(const QString &text);
    void appLanguageChanged();
    void clearingCacheChanged();
    void successMessage(const QString &text);
    void autoTrailerEnabledChanged();

private:
    QCoro::Task<> loadFromBackend(qint64 profileId);
    QCoro::Task<> mirror(qint64 profileId, QString key, QVariant value);
    QCoro::Task<> storeAutoTrailer(bool enabled, quint64 edit);
    QCoro::Task<> runCacheClearing();
    std::optional<qint64> profileId() const;
    bool refusesBufferOrder(const QString &key, const QVariant &value) const;

    Dependencies m_dependencies;
    SettingsValues m_values;
    bool m_loaded = false;
    std::optional<qint64> m_loadedProfileId;
    bool m_clearingCache = false;
    std::optional<QCoro::Task<>> m_cacheClearing;
    quint64 m_loadGeneration = 0;
    std::optional<QCoro::Task<>> m_backendLoad;
    // The settings changed here, by profile, while the backend's copy is on its way.
    LocalWriteLedger m_writes;
    bool m_autoTrailerEnabled = true;
    quint64 m_autoTrailerEdits = 0;
    int m_autoTrailerWrites = 0;
    std::optional<QCoro::Task<>> m_autoTrailerWrite;
    SourcesSyncController *m_sourcesSync = nullptr;
    SettingsAccountActions *m_accountActions = nullptr;
};
