#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"
#include "features/epg/providers/guide/guide_commands.h"

#include "core/providers/provider_container.h"
#include "features/epg/epg_test_support.h"
#include "support/signed_in_session.h"

#include <gtest/gtest.h>

namespace {

class GuideCommandsTest : public EpgDatabaseTest {
protected:
    GuideCommandsTest() { channel = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr")); }
    ~GuideCommandsTest() override { ::waitFor(offsets.drainBackgroundWork()); }

    int counter(const Provider<ValueHolder> &provider) { return providers.read(provider)->value().toInt(); }
    int effectiveOffset() { return ::waitFor(offsets.getEffectiveOffsetForChannel(channel, profileId)); }

    HttpClient backend;
    FixedSession session;
    EpgOffsetsRepository offsets{{.db = *db, .backend = backend, .session = session, .clock = clock}};
    ProviderContainer providers{clock};
    GuideCommands commands{providers, &offsets};
    qint64 channel = 0;
};

TEST_F(GuideCommandsTest, AStoredOffsetMovesBothCounters)
{
    ::waitFor(commands.setChannelOffset(profileId, channel, 90));
    EXPECT_EQ(effectiveOffset(), 90);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 1);
    EXPECT_EQ(counter(epgRefreshTriggerProvider), 1);
}

TEST_F(GuideCommandsTest, AChannelSetToZeroShowsNoShiftWhateverItsSource)
{
    ::waitFor(commands.setSourceOffset(profileId, playlistId, 60));
    EXPECT_EQ(effectiveOffset(), 60);
    ::waitFor(commands.setChannelOffset(profileId, channel, 0));
    EXPECT_EQ(effectiveOffset(), 0);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 2);
}

TEST_F(GuideCommandsTest, NothingMovesWithoutAProfileOrOnAFailedStore)
{
    ::waitFor(commands.setChannelOffset(std::nullopt, channel, 30));
    ::waitFor(commands.setChannelOffset(0, channel, 30));
    EXPECT_THROW(::waitFor(commands.setChannelOffset(profileId, 0, 30)), std::invalid_argument);
    EXPECT_EQ(effectiveOffset(), 0);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 0);
    EXPECT_EQ(counter(epgRefreshTriggerProvider), 0);
}

} // namespace
