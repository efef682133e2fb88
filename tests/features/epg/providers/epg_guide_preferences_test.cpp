// The guide's name-cleaning setting as the grid guide's rows and tiles show it.
#include "features/epg/providers/guide/epg_guide_preferences.h"
#include "features/epg/presentation/tv_guide/epg_grid_rows_model.h"
#include "features/epg/domain/guide/epg_viewport_query.h"

#include "core/providers/provider_container.h"
#include "core/storage/in_memory_preferences_store.h"
#include "core/utils/channel_clean_rules.h"
#include "di/service_locator.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Runs the guide's providers over an in-memory store that each test fills itself. The service
// locator is emptied before the store is registered and again afterwards, so no registration leaks
// from one test into the next.
class EpgGuidePreferencesTest : public ::testing::Test {
protected:
    EpgGuidePreferencesTest()
    {
        ::waitFor(serviceLocator().reset());
        // The store is a member of the fixture, so the shared pointer gets a deleter that does
        // nothing; a default one would delete an object that was not allocated with new.
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    ~EpgGuidePreferencesTest() override
    {
        // The container is dropped while the store is still registered, so its providers never
        // outlive what they were built on.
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
    preferences.setBool(ChannelCleanPreferenceKeys::cleanPlaylistNames, false);
    // The provider keeps its first answer: false is already in the store here, yet the read still
    // gives true until the trigger is bumped.
    EXPECT_TRUE(cleanNames()) << "the setting is read again only when announced";
    bumpEpgGuidePreferencesRefreshTrigger(*container);
    EXPECT_FALSE(cleanNames());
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
    // Cleaning takes off both the country prefix and the quality suffix, so "FR TF1 HD" becomes
    // "TF1".
    EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::NameRole).toString(), QStringLiteral("TF1"));
    EXPECT_EQ(rows.displayName(0), QStringLiteral("TF1"));
    // The switch acts on rows already loaded: the raw name comes back without a second setWindow,
    // so the model must keep the original name.
    rows.setCleanNames(false);
    EXPECT_EQ(rows.data(rows.index(0), EpgGridRowsModel::NameRole).toString(), QStringLiteral("FR TF1 HD"));
}

} // namespace
