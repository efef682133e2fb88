// The guide's name-cleaning setting as the guides' rows, tiles and channel column show it.
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/presentation/epg_grid_rows_model.h"
#include "features/tv_guide/presentation/tv_guide_rows_model.h"
#include "features/tv_guide/providers/epg_guide_preferences.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/in_memory_preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Fixture over an in-memory store registered in the service locator, with a fresh container for
// each test, so a value one provider has already read cannot leak into another test.
class EpgGuidePreferencesTest : public ::testing::Test {
protected:
    EpgGuidePreferencesTest()
    {
        ::waitFor(serviceLocator().reset());
        // The deleter does nothing because the store is a member of the fixture: a default one
        // would delete memory that the shared pointer does not own.
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    ~EpgGuidePreferencesTest() override
    {
        // The container goes first, while the store and the clock its providers work from still
        // exist. The locator is emptied next, before the members are destroyed, so that no
        // registration is left pointing at a dead store.
        container.reset();
        ::waitFor(serviceLocator().reset());
    }

    bool cleanNames() { return container->read(epgGuideCleanChannelNamesProvider)->value().toBool(); }

    InMemoryPreferencesStore preferences;
    FakeClock clock;
    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(clock);
};

TEST_F(EpgGuidePreferencesTest, NamesAreCleanedUntilTheSettingIsTurnedOffAndAnnounced)
{
    EXPECT_TRUE(cleanNames()) << "no stored setting means cleaned names";
    // Writes straight to the store and tells the container nothing, so the next read still gives
    // the value the provider already holds.
    preferences.setBool(ChannelCleanPreferenceKeys::cleanPlaylistNames, false);
    EXPECT_TRUE(cleanNames()) << "the setting is read again only when announced";
    // The bump makes the providers that depend on the trigger read the store again; without it the
    // false written above stays unseen.
    bumpEpgGuidePreferencesRefreshTrigger(*container);
    EXPECT_FALSE(cleanNames());
    // Nothing was stored for logos, so their setting keeps its default of true even after the
    // bump.
    EXPECT_TRUE(container->read(epgGuidePrioritizeLogosProvider)->value().toBool());
}

TEST(EpgGuideChannelNames, RowsShowTheCleanedNameOnlyWhileNamesAreCleaned)
{
    EpgViewportData data;
    Channel channel;
    channel.id = 3;
    channel.name = QStringLiteral("FR TF1 HD");
    data.channels = {channel};
    EpgGridRowsModel rows;
    rows.setWindow(data, QDateTime::currentDateTime());
    // Cleaning drops both the leading country code and the trailing quality word, so "FR TF1 HD"
    // becomes "TF1". The role and displayName must agree on it.
    EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::NameRole).toString(), QStringLiteral("TF1"));
    EXPECT_EQ(rows.displayName(0), QStringLiteral("TF1"));
    // The window is not set again, so the model has to keep the uncleaned name in order to show it
    // once cleaning is off.
    rows.setCleanNames(false);
    EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::NameRole).toString(), QStringLiteral("FR TF1 HD"));
}

Channel namedChannel(const QString &name, const QString &originalName = QString())
{
    Channel channel;
    channel.id = 3;
    channel.name = name;
    channel.originalName = originalName;
    return channel;
}

// Cleaning takes the quality word out of a name; the remote-control guide's column gives it back, once.
TEST(EpgGuideChannelNames, RemoteGuideRowsKeepTheQualityTheShownNameLost)
{
    struct Case {
        QString name;
        QString originalName;
        bool clean;
        QString shown;
    };
    // The quality may come from the original name: "Sport" from "FR Sport 4K" is shown as "Sport ·
    // 4K". Nothing is added when the shown name still carries it, whatever its case ("Sport hd")
    // and even when it is joined to the word before ("NovaHD").
    const QList<Case> cases{
        {QStringLiteral("FR TF1 HD"), {}, true, QStringLiteral("TF1 · HD")},
        {QStringLiteral("FR TF1 HD"), {}, false, QStringLiteral("FR TF1 HD")},
        {QStringLiteral("Sport"), QStringLiteral("FR Sport 4K"), true, QStringLiteral("Sport · 4K")},
        {QStringLiteral("Sport hd"), QStringLiteral("FR Sport HD"), false, QStringLiteral("Sport hd")},
        {QStringLiteral("NovaHD"), {}, false, QStringLiteral("NovaHD")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(epgGuideRowChannelName(namedChannel(c.name, c.originalName), c.clean), c.shown)
            << c.name.toStdString() << " clean=" << c.clean;

    TvGuideRowsModel rows;
    rows.updateRows({{namedChannel(QStringLiteral("FR TF1 HD")), {}}});
    EXPECT_EQ(rows.data(rows.index(0), TvGuideRowsModel::NameRole).toString(), QStringLiteral("TF1 · HD"));
    QList<QList<int>> changedRoles;
    // Connected after updateRows, so the list records just the signals that setCleanNames sends.
    QObject::connect(&rows, &TvGuideRowsModel::dataChanged,
                     [&](const QModelIndex &, const QModelIndex &, const QList<int> &roles) { changedRoles.append(roles); });
    rows.setCleanNames(false);
    EXPECT_EQ(rows.data(rows.index(0), TvGuideRowsModel::NameRole).toString(), QStringLiteral("FR TF1 HD"));
    // The expected value is one signal carrying one role. A second signal, or a further role in
    // the same one, would fail the comparison.
    EXPECT_EQ(changedRoles, QList<QList<int>>{{TvGuideRowsModel::NameRole}}) << "only the names change";
}

} // namespace
