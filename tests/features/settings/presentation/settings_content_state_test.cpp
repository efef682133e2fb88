#include "features/settings/presentation/settings_content_state.h"

#include "core/l10n/app_language_notifier.h"
#include "core/l10n/app_texts.h"
#include "core/storage/json_preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "features/player/domain/playback_timeout_settings_policy.h"
#include "features/player/domain/player_settings.h"
#include "features/settings/data/profile_settings_backend.h"
#include "features/trailers/providers/auto_trailer_setting.h"
#include "task_wait.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The backend's copy of each profile's settings; it can refuse every write, as when signed out.
class ScriptedProfileSettings final : public ProfileSettingsBackend {
public:
    QCoro::Task<QJsonObject> fetch(qint64 profileId) override { co_return copies.value(profileId); }
    QCoro::Task<bool> save(qint64 profileId, QJsonObject settings) override
    {
        ++saves;
        if (refuse)
            co_return false;
        QJsonObject &copy = copies[profileId];
        for (auto it = settings.begin(); it != settings.end(); ++it)
            copy.insert(it.key(), it.value());
        co_return true;
    }

    QHash<qint64, QJsonObject> copies;
    bool refuse = false;
    int saves = 0;
};

class SettingsContentStateTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    // A new run of the application: the preferences come back from their file.
    void restart()
    {
        state.reset();
        preferences = std::make_unique<JsonPreferencesStore>(folder() + QStringLiteral("/preferences.json"));
    }

    SettingsContentState &open()
    {
        SettingsContentState::Dependencies dependencies;
        dependencies.preferences = preferences.get();
        dependencies.backend = backend;
        dependencies.profileId = [this] { return profileId; };
        dependencies.announce = [this](const QString &key, const QVariant &) { announced.append(key); };
        state = std::make_unique<SettingsContentState>(std::move(dependencies));
        ::waitFor(state->backendLoad());
        return *state;
    }

    QString folder() const { return home.path() + QStringLiteral("/config"); }

    QTemporaryDir home;
    std::unique_ptr<JsonPreferencesStore> preferences;
    std::shared_ptr<ScriptedProfileSettings> backend = std::make_shared<ScriptedProfileSettings>();
    std::optional<qint64> profileId = 7;
    QStringList announced;
    std::unique_ptr<SettingsContentState> state;
};

struct ChangeCase {
    const char *key;
    QVariant value;
    // Where the value is kept for profile 7.
    const char *storedUnder;
    bool sentToBackend;
};

TEST_F(SettingsContentStateTest, EveryChangeIsKeptWhereItBelongsAndSurvivesARestart)
{
    const std::vector<ChangeCase> cases{
        {"player_compatibility_mode", true, "player_compatibility_mode", false},
        {"player_buffer_min", 12000.0, "player_buffer_min", false},
        {"player_network_timeout_ms", qint64(45000), "player_network_timeout_ms", false},
        {"epg_enabled", false, "epg_enabled", false},
        {"smart_grouping_enabled", false, "smart_grouping_enabled", false},
        {"hide_watched_items", true, "hide_watched_items", false},
        {"user_agent", QStringLiteral("Lecteur/2"), "user_agent", false},
        {"player_skip_intro_enabled", false, "player_skip_intro_enabled_profile_7", true},
        {"player_auto_next_enabled", false, "player_auto_next_enabled_profile_7", true},
        {"clock_time_format", QStringLiteral("12h"), "clock_time_format_profile_7", true},
        {"default_audio_language", QStringLiteral("en"), "default_audio_language_profile_7", false},
        {"epg_reminder_minutes_before", qint64(30), "epg_reminder_minutes_before_profile_7", false},
        {"guide_channel_order", QStringLiteral("recent_first"), "guide_channel_order_profile_7", false},
        {"guide_open_last_channel_on_launch", true, "guide_open_last_channel_on_launch_profile_7", false},
        {"channel_name_prefixes_to_remove", QStringLiteral("FR:, EN:"), "channel_name_prefixes_to_remove", false},
        {"epg_reminder_default_action", QStringLiteral("ignore"), "epg_reminder_default_action_profile_7", false},
    };
    SettingsContentState &first = open();
    for (const ChangeCase &change : cases) {
        SCOPED_TRACE(change.key);
        const int savesBefore = backend->saves;
        ASSERT_TRUE(first.setValue(QString::fromLatin1(change.key), change.value));
        EXPECT_EQ(first.value(QString::fromLatin1(change.key)), change.value) << "shown at once";
        EXPECT_TRUE(preferences->containsKey(QString::fromLatin1(change.storedUnder)));
        ::waitFor(first.backendLoad());
        EXPECT_EQ(backend->saves > savesBefore, change.sentToBackend);
        if (change.sentToBackend)
            EXPECT_EQ(backend->copies.value(7).value(QString::fromLatin1(change.key)).toVariant(), change.value);
    }
    EXPECT_EQ(announced.count(QStringLiteral("clock_time_format")), 1);

    restart();
    SettingsContentState &second = open();
    for (const ChangeCase &change : cases)
        EXPECT_EQ(second.value(QString::fromLatin1(change.key)), change.value) << change.key;

    profileId = 8;
    restart();
    SettingsContentState &other = open();
    EXPECT_EQ(other.value(QStringLiteral("player_skip_intro_enabled")), true) << "another profile keeps its own";
    EXPECT_EQ(other.value(QStringLiteral("clock_time_format")), QStringLiteral("24h"));
    EXPECT_EQ(other.value(QStringLiteral("player_compatibility_mode")), true) << "device settings are shared";
}

TEST_F(SettingsContentStateTest, StoredValuesAreShownWithinTheirRulesAndTextsAreWrittenBackNormalised)
{
    preferences->setString("default_audio_language_profile_7", QStringLiteral("Français "));
    preferences->setString("default_subtitle_language_profile_7", QStringLiteral("klingon"));
    preferences->setString("clock_time_format", QStringLiteral("12H"));
    preferences->setString("guide_channel_order_profile_7", QStringLiteral(" RECENT_FIRST"));
    preferences->setInt("epg_reminder_minutes_before_profile_7", 500);
    preferences->setInt("player_volume_boost_db_profile_7", -3);
    preferences->setInt("player_network_timeout_ms", 500);
    preferences->setString("epg_reminder_default_action_profile_7", QStringLiteral("later"));

    const SettingsContentState &shown = open();
    const std::vector<std::pair<const char *, QVariant>> expected{
        {"default_audio_language", QStringLiteral("fr")},
        {"default_subtitle_language", QStringLiteral("off")},
        {"clock_time_format", QStringLiteral("24h")},
        {"guide_channel_order", QStringLiteral("recent_first")},
        {"epg_reminder_minutes_before", qint64(120)},
        {"player_volume_boost_db", qint64(0)},
        {"player_network_timeout_ms", qint64(1000)},
        {"epg_reminder_default_action", QStringLiteral("watch")},
        // Unset buffers show what the player uses.
        {"player_buffer_min", 30000.0},
        {"player_buffer_max", 60000.0},
        {"player_skip_intro_enabled", true},
        {"channel_name_suffixes_to_remove", QStringLiteral("SD, HD, FHD, UHD, 4K, 8K, HEVC, HDR, H.265, DOLBY DIGITAL, "
                                                           "DOLBY, DIGITAL, DOUBLE AUDIO")},
    };
    for (const auto &[key, value] : expected)
        EXPECT_EQ(shown.value(QString::fromLatin1(key)), value) << key;

    EXPECT_EQ(preferences->getString("default_audio_language_profile_7"), QStringLiteral("fr"));
    EXPECT_EQ(preferences->getString("default_subtitle_language_profile_7"), QStringLiteral("off"));
    EXPECT_EQ(preferences->getString("guide_channel_order_profile_7"), QStringLiteral("recent_first"));
    EXPECT_EQ(preferences->getString("clock_time_format_profile_7"), QStringLiteral("24h"));
    EXPECT_EQ(preferences->getInt("epg_reminder_minutes_before_profile_7"), 500) << "numbers are not written back";
}

TEST_F(SettingsContentStateTest, TheNetworkTimeoutFallsBackToTheReadTimeoutThenToWhatPlaybackUses)
{
    const qint64 playbackDefault = FeatureFlags::playerConnectTimeoutMs();
    const std::vector<std::tuple<std::optional<qint64>, std::optional<qint64>, qint64>> cases{
        {std::nullopt, std::nullopt, playbackDefault}, {0, 30000, 30000}, {200000, std::nullopt, 120000}, {9000, 30000, 9000}};
    for (const auto &[network, read, shown] : cases) {
        for (const auto &[key, value] : {std::pair{"player_network_timeout_ms", network}, std::pair{"player_read_timeout_ms", read}}) {
            if (value)
                preferences->setInt(key, *value);
            else
                preferences->remove(key);
        }
        EXPECT_EQ(open().value(QStringLiteral("player_network_timeout_ms")), shown);
        const RuntimePlayerConfig playback = PlaybackTimeoutSettingsPolicy::playbackConfig(preferences.get());
        EXPECT_EQ(playback.connectTimeoutMs(), shown) << "playback uses the time-out shown";
        EXPECT_EQ(playback.readTimeoutMs(), shown);
    }
}

TEST_F(SettingsContentStateTest, WithoutAProfileTheAccountWideValueIsUsedAndNothingIsSent)
{
    profileId.reset();
    preferences->setBool("default_player_auto_next_enabled", false);
    SettingsContentState &shown = open();
    EXPECT_EQ(shown.value(QStringLiteral("player_auto_next_enabled")), false);

    ASSERT_TRUE(shown.setValue(QStringLiteral("player_skip_intro_enabled"), false));
    ASSERT_TRUE(shown.setValue(QStringLiteral("clock_time_format"), QStringLiteral("12h")));
    EXPECT_EQ(preferences->getBool("default_player_skip_intro_enabled"), false);
    EXPECT_EQ(preferences->getString("clock_time_format"), QStringLiteral("12h"));
    EXPECT_EQ(backend->saves, 0);
}

TEST_F(SettingsContentStateTest, TheBackendsCopyWinsWhenNothingWaitsToBeSent)
{
    backend->copies[7] = QJsonObject{{"player_skip_intro_enabled", false},
                                     {"player_auto_next_enabled", "yes"},
                                     {"player_auto_frame_rate_enabled", true},
                                     {"player_volume_boost_db", 7.9},
                                     {"clock_time_format", "12h"},
                                     {"default_audio_language", "en"}};
    const SettingsContentState &shown = open();
    EXPECT_EQ(shown.value(QStringLiteral("player_skip_intro_enabled")), false);
    EXPECT_EQ(shown.value(QStringLiteral("player_auto_next_enabled")), true) << "a value of the wrong type is ignored";
    EXPECT_EQ(shown.value(QStringLiteral("player_auto_frame_rate_enabled")), true);
    EXPECT_EQ(shown.value(QStringLiteral("player_volume_boost_db")), qint64(7));
    EXPECT_EQ(shown.value(QStringLiteral("clock_time_format")), QStringLiteral("12h"));
    EXPECT_EQ(shown.value(QStringLiteral("default_audio_language")), QStringLiteral("default")) << "not a mirrored setting";
    EXPECT_EQ(announced, QStringList{QStringLiteral("clock_time_format")});

    EXPECT_EQ(preferences->getBool("player_skip_intro_enabled_profile_7"), false);
    EXPECT_EQ(preferences->getInt("player_volume_boost_db_profile_7"), 7);
    EXPECT_EQ(preferences->getString("clock_time_format_profile_7"), QStringLiteral("12h"));

    backend->copies[7].insert("player_volume_boost_db", 20);
    EXPECT_EQ(open().value(QStringLiteral("player_volume_boost_db")), qint64(12));
}

TEST_F(SettingsContentStateTest, AChangeTheBackendDidNotTakeIsNotRevertedByItsOlderCopy)
{
    backend->copies[7] = QJsonObject{{"player_skip_intro_enabled", true}, {"clock_time_format", "24h"}};
    backend->refuse = true;
    SettingsContentState &first = open();
    ASSERT_TRUE(first.setValue(QStringLiteral("player_skip_intro_enabled"), false));
    ASSERT_TRUE(first.setValue(QStringLiteral("clock_time_format"), QStringLiteral("12h")));

    restart();
    EXPECT_EQ(open().value(QStringLiteral("player_skip_intro_enabled")), false) << "still refused: the local value stays";

    backend->refuse = false;
    restart();
    const SettingsContentState &later = open();
    EXPECT_EQ(later.value(QStringLiteral("player_skip_intro_enabled")), false);
    EXPECT_EQ(later.value(QStringLiteral("clock_time_format")), QStringLiteral("12h"));
    EXPECT_EQ(backend->copies.value(7), (QJsonObject{{"player_skip_intro_enabled", false}, {"clock_time_format", "12h"}}))
        << "the waiting values reach the backend";

    backend->copies[7].insert("player_skip_intro_enabled", true);
    EXPECT_EQ(open().value(QStringLiteral("player_skip_intro_enabled")), true) << "once sent, a newer copy wins again";
}

TEST_F(SettingsContentStateTest, ARefusedWriteShowsTheStoredValueAgainAndSaysSo)
{
    SettingsContentState &shown = open();
    ASSERT_TRUE(shown.setValue(QStringLiteral("player_compatibility_mode"), true));
    QSignalSpy errors(&shown, &SettingsContentState::errorMessage);

    // A file where the folder was: nothing can be saved there any more, as on a full or lost disk.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const auto &[key, value] : {std::pair{"player_compatibility_mode", QVariant(false)},
                                     std::pair{"player_skip_intro_enabled", QVariant(false)}}) {
        const QVariant before = shown.value(QString::fromLatin1(key));
        EXPECT_FALSE(shown.setValue(QString::fromLatin1(key), value)) << key;
        EXPECT_EQ(shown.value(QString::fromLatin1(key)), before) << key;
    }
    EXPECT_EQ(errors.count(), 2);
    EXPECT_FALSE(errors.first().first().toString().isEmpty());
    EXPECT_EQ(preferences->getBool("player_compatibility_mode"), true) << "the store holds what it held";
    EXPECT_FALSE(preferences->containsKey("player_skip_intro_enabled_profile_7"));
    EXPECT_EQ(backend->saves, 0) << "an unstored value is not sent";
}

TEST_F(SettingsContentStateTest, TheReminderDefaultsOfferTheStoredLeadTimeAndAreSavedWithinTheirRules)
{
    const auto leadTimes = [](const SettingsContentState &shown) {
        QStringList values;
        for (const QVariant &choice : shown.reminderLeadTimeChoices())
            values << choice.toMap().value(QStringLiteral("value")).toString();
        return values.join(u',');
    };
    const std::tuple<qint64, const char *, const char *> stored[] = {
        {7, "1,2,3,5,7,10,15,20,30,45,60", "7 minutes before - Action: Watch"},
        {0, "1,2,3,5,10,15,20,30,45,60", "5 minutes before - Action: Watch"},
        {200, "1,2,3,5,10,15,20,30,45,60,120", "120 minutes before - Action: Watch"},
        {1, "1,2,3,5,10,15,20,30,45,60", "1 minute before - Action: Watch"},
    };
    AppLanguageNotifier language(*preferences);
    AppTexts::instance().followLanguage(language);
    language.setLanguage(AppLanguage::en);
    for (const auto &[minutes, choices, summary] : stored) {
        preferences->setInt("epg_reminder_minutes_before_profile_7", minutes);
        const SettingsContentState &shown = open();
        EXPECT_EQ(leadTimes(shown), QString::fromLatin1(choices)) << minutes;
        EXPECT_EQ(shown.reminderSummary(), QString::fromLatin1(summary)) << minutes;
    }

    preferences->setString("epg_reminder_default_action_profile_7", QStringLiteral("IGNORE "));
    SettingsContentState &shown = open();
    EXPECT_EQ(shown.reminderSummary(), QStringLiteral("1 minute before - Action: Ignore"));
    language.setLanguage(AppLanguage::fr);
    EXPECT_EQ(shown.reminderSummary(), QStringLiteral("1 minute avant - Action : Ignorer"));
    language.setLanguage(AppLanguage::en);
    QSignalSpy saved(&shown, &SettingsContentState::successMessage);
    shown.saveReminderDefaults(0, QStringLiteral("later"));
    EXPECT_EQ(preferences->getInt("epg_reminder_minutes_before_profile_7"), 5);
    EXPECT_EQ(preferences->getString("epg_reminder_default_action_profile_7"), QStringLiteral("watch"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.first().first().toString(), QStringLiteral("EPG reminder settings saved"));
    EXPECT_EQ(backend->saves, 0) << "reminder defaults stay on this device";

    // A store that refuses the write: what was stored is shown again, and nothing is said to be saved.
    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy errors(&shown, &SettingsContentState::errorMessage);
    shown.saveReminderDefaults(45, QStringLiteral("ignore"));
    EXPECT_EQ(errors.count(), 1);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(shown.value(QStringLiteral("epg_reminder_minutes_before")), qint64(5));
    EXPECT_EQ(shown.reminderSummary(), QStringLiteral("5 minutes before - Action: Watch"));
    ASSERT_TRUE(QFile::remove(folder()) && QDir().mkpath(folder()));
    language.setLanguage(AppLanguage::system);
}

TEST_F(SettingsContentStateTest, TheMinimumBufferNeverExceedsTheMaximum)
{
    SettingsContentState &shown = open();
    QSignalSpy errors(&shown, &SettingsContentState::errorMessage);
    EXPECT_FALSE(shown.setValue(QStringLiteral("player_buffer_min"), 61000.0));
    ASSERT_TRUE(shown.setValue(QStringLiteral("player_buffer_min"), 10000.0));
    EXPECT_FALSE(shown.setValue(QStringLiteral("player_buffer_max"), 5000.0));
    ASSERT_TRUE(shown.setValue(QStringLiteral("player_buffer_max"), 20000.0));
    EXPECT_FALSE(shown.setValue(QStringLiteral("player_buffer_min"), 25000.0));
    ASSERT_TRUE(shown.setValue(QStringLiteral("player_buffer_min"), 20000.0)) << "equal bounds are allowed";
    EXPECT_EQ(errors.count(), 3);
    EXPECT_EQ(shown.value(QStringLiteral("player_buffer_min")), 20000.0);
    EXPECT_EQ(ConfiguredPlayerBuffer::read(*preferences), (ConfiguredPlayerBuffer{20000, 20000}));
}

TEST_F(SettingsContentStateTest, TheLanguageIsKeptAndTheTextsFollowIt)
{
    AppLanguageNotifier language(*preferences);
    AppTexts::instance().followLanguage(language);
    SettingsContentState::Dependencies dependencies;
    dependencies.preferences = preferences.get();
    dependencies.language = &language;
    SettingsContentState shown(std::move(dependencies));
    QSignalSpy errors(&shown, &SettingsContentState::errorMessage);

    ASSERT_TRUE(shown.setAppLanguage(QStringLiteral("en")));
    EXPECT_EQ(shown.appLanguage(), QStringLiteral("en"));
    EXPECT_EQ(AppTexts::instance().table().settingsTitle(), QStringLiteral("Settings"));
    ASSERT_TRUE(shown.setAppLanguage(QStringLiteral("fr")));
    EXPECT_EQ(AppTexts::instance().table().settingsTitle(), QStringLiteral("Réglages"));

    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    EXPECT_FALSE(shown.setAppLanguage(QStringLiteral("en")));
    EXPECT_EQ(shown.appLanguage(), QStringLiteral("fr"));
    EXPECT_EQ(errors.count(), 1);
    ASSERT_TRUE(QFile::remove(folder()) && QDir().mkpath(folder()));
    ASSERT_TRUE(shown.setAppLanguage(QStringLiteral("system")));
}

} // namespace

TEST_F(SettingsContentStateTest, TheUserAgentOverrideIsStoredTrimmedAndAnEmptyOneRestoresTheDefault)
{
    const AppLocalizations &l10n = AppTexts::instance().table();
    SettingsContentState &settings = open();
    QSignalSpy said(&settings, &SettingsContentState::successMessage);
    const QString automatic = l10n.settingsAutomatic() + QStringLiteral(": ") + SettingsContentState::defaultUserAgent();
    EXPECT_EQ(settings.userAgentSummary(), automatic);

    settings.saveUserAgent(QStringLiteral("  Lecteur/2  "));
    EXPECT_EQ(preferences->getString("user_agent"), QStringLiteral("Lecteur/2"));
    EXPECT_EQ(settings.userAgentSummary(), QStringLiteral("Lecteur/2"));
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.takeFirst().at(0).toString(), l10n.settingsUserAgentUpdated());

    const QString long100 = QString(100, QLatin1Char('x'));
    settings.saveUserAgent(long100);
    EXPECT_EQ(settings.userAgentSummary(), QString(69, QLatin1Char('x')) + QStringLiteral("..."));
    said.clear();

    settings.saveUserAgent(QStringLiteral("   "));
    EXPECT_FALSE(preferences->containsKey("user_agent")) << "no override is an absent key";
    EXPECT_EQ(settings.userAgentSummary(), automatic);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.takeFirst().at(0).toString(), l10n.settingsUserAgentRestored());
}

TEST_F(SettingsContentStateTest, ChannelNameListsEqualToTheBuiltInOnesAreKeptAsNoList)
{
    const QString prefixesKey = ChannelCleanPreferenceKeys::prefixesToRemove;
    const QString suffixesKey = ChannelCleanPreferenceKeys::suffixesToRemove;
    SettingsContentState &settings = open();
    QSignalSpy said(&settings, &SettingsContentState::successMessage);

    settings.saveChannelNameRules(QStringLiteral("  FR:, EN: "), QString());
    EXPECT_EQ(preferences->getString(prefixesKey), QStringLiteral("FR:, EN:")) << "stored trimmed";
    EXPECT_EQ(preferences->getString(suffixesKey), QString()) << "an empty list removes nothing, unlike the default";
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said.takeFirst().at(0).toString(), AppTexts::instance().table().settingsChannelNameRulesSaved());
    EXPECT_TRUE(announced.contains(prefixesKey) && announced.contains(suffixesKey)) << "the lists show their names cleaned again";

    settings.saveChannelNameRules(ChannelCleanRules::kDefaultPrefixText, ChannelCleanRules::kDefaultSuffixText);
    EXPECT_FALSE(preferences->containsKey(prefixesKey));
    EXPECT_FALSE(preferences->containsKey(suffixesKey));
    EXPECT_EQ(settings.value(prefixesKey), ChannelCleanRules::kDefaultPrefixText);
}

TEST_F(SettingsContentStateTest, ARefusedAutoTrailerWritePutsTheSwitchBackAndSaysSo)
{
    AutoTrailerSettingNotifier trailers(AutoTrailerSettingNotifier::preferencesStore(*preferences));
    SettingsContentState::Dependencies dependencies;
    dependencies.preferences = preferences.get();
    dependencies.autoTrailer = &trailers;
    SettingsContentState shown(std::move(dependencies));
    QSignalSpy errors(&shown, &SettingsContentState::errorMessage);
    EXPECT_TRUE(shown.autoTrailerEnabled()) << "on when never set";

    shown.setAutoTrailer(false);
    ::waitFor(shown.autoTrailerStored());
    EXPECT_FALSE(trailers.enabled());
    EXPECT_EQ(preferences->getBool(AutoTrailerSettingNotifier::kKey), false);

    ASSERT_TRUE(QDir(folder()).removeRecursively());
    QFile blocker(folder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QSignalSpy moved(&shown, &SettingsContentState::autoTrailerEnabledChanged);
    shown.setAutoTrailer(true);
    ::waitFor(shown.autoTrailerStored());
    EXPECT_EQ(moved.count(), 2) << "the switch moved at once, then back";
    EXPECT_FALSE(shown.autoTrailerEnabled()) << "back to what the store holds";
    EXPECT_FALSE(trailers.enabled());
    EXPECT_EQ(preferences->getBool(AutoTrailerSettingNotifier::kKey), false);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.first().first().toString(), AppTexts::instance().table().settingsSaveFailed());
}
