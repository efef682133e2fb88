#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"

#include "fake_clock.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct Counts {
    int built = 0;
    int disposed = 0;
};

class ChannelListHolder : public QObject {
public:
    ChannelListHolder(int categoryId, Counts &counts) : categoryId(categoryId), m_counts(counts) { ++m_counts.built; }
    ~ChannelListHolder() override { ++m_counts.disposed; }

    const int categoryId;

private:
    Counts &m_counts;
};

// The counts outlive the container, which ends the holders still cached when it goes.
struct Fixture {
    FakeClock clock;
    Counts counts;
    ProviderContainer container{clock};
    ProviderFamily<ChannelListHolder, int> channels{
        [this](ProviderRef &, const int &categoryId) {
            return std::make_unique<ChannelListHolder>(categoryId, counts);
        }};
    ProviderFamily<ChannelListHolder, int> cachedChannels{[this](ProviderRef &ref, const int &categoryId) {
        CacheForExtension::cacheFor(ref, 300s);
        return std::make_unique<ChannelListHolder>(categoryId, counts);
    }};
};

// A fake clock that counts the timers asked of it, whatever became of them.
class CountingClock final : public Clock {
public:
    QDateTime now() const override { return m_clock.now(); }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override { return m_clock.sleep(duration); }
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout) override
    {
        ++started;
        return m_clock.startTimer(duration, std::move(onTimeout));
    }

    int started = 0;

private:
    FakeClock m_clock;
};

class WatchingHolder : public QObject {
public:
    explicit WatchingHolder(ProviderSubscription<ChannelListHolder> watched) : m_watched(std::move(watched)) {}

private:
    ProviderSubscription<ChannelListHolder> m_watched;
};

} // namespace

TEST(ProviderContainer, UsersOfOneKeyShareAHolderThatEndsWithTheLastOfThem)
{
    Fixture f;
    auto first = f.container.listen(f.channels, 7);
    auto second = f.container.listen(f.channels, 7);
    auto other = f.container.listen(f.channels, 8);

    EXPECT_EQ(first.holder(), second.holder());
    EXPECT_EQ(first->categoryId, 7);
    EXPECT_EQ(other->categoryId, 8);
    EXPECT_EQ(f.counts.built, 2);

    const QPointer<QObject> shared = first.holder();
    first.reset();
    EXPECT_FALSE(shared.isNull());
    second.reset();
    EXPECT_TRUE(shared.isNull());
    EXPECT_FALSE(f.container.exists(f.channels, 7));
    EXPECT_TRUE(f.container.exists(f.channels, 8));

    auto again = f.container.listen(f.channels, 7);
    EXPECT_EQ(f.counts.built, 3);
}

TEST(ProviderContainer, CacheForKeepsTheHolderForItsTimeAfterTheLastUserLeft)
{
    Fixture f;
    auto subscription = f.container.listen(f.cachedChannels, 3);
    const QPointer<QObject> holder = subscription.holder();
    subscription.reset();

    f.clock.advance(299s);
    ASSERT_FALSE(holder.isNull());
    // A user that comes back in time cancels the expiry, and finds the same holder.
    auto back = f.container.listen(f.cachedChannels, 3);
    EXPECT_EQ(back.holder(), holder.data());
    f.clock.advance(600s);
    ASSERT_FALSE(holder.isNull());

    back.reset();
    f.clock.advance(299s);
    EXPECT_FALSE(holder.isNull());
    f.clock.advance(1s);
    EXPECT_TRUE(holder.isNull());
    EXPECT_EQ(f.counts.built, 1);
    EXPECT_EQ(f.counts.disposed, 1);
}

// At the end of the application no holder left by another on its way out may arm its keep-alive: the
// timer would start after the event loop is gone.
TEST(ProviderContainer, DisposeAllEndsEveryHolderWithoutArmingKeepAlivesAndLeavesTheContainerUsable)
{
    CountingClock clock;
    Counts counts;
    ProviderContainer container{clock};
    ProviderFamily<ChannelListHolder, int> cached{[&](ProviderRef &ref, const int &categoryId) {
        CacheForExtension::cacheFor(ref, 300s);
        return std::make_unique<ChannelListHolder>(categoryId, counts);
    }};
    ProviderFamily<WatchingHolder, int> watching{[&](ProviderRef &, const int &categoryId) {
        return std::make_unique<WatchingHolder>(container.listen(cached, categoryId));
    }};
    auto subscription = container.listen(watching, 1);
    auto direct = container.listen(cached, 2);

    container.disposeAll();
    EXPECT_FALSE(container.exists(watching, 1));
    EXPECT_FALSE(container.exists(cached, 1));
    EXPECT_FALSE(container.exists(cached, 2));
    EXPECT_EQ(counts.disposed, 2);
    EXPECT_EQ(clock.started, 0);

    subscription.reset();
    direct.reset();
    container.listen(cached, 3).reset();
    EXPECT_EQ(clock.started, 1);
    EXPECT_TRUE(container.exists(cached, 3));
}

namespace {

// Notes its name when it ends; it may hold on to a holder it was built on.
class EndNotingHolder : public QObject {
public:
    EndNotingHolder(QString name, QStringList &ended) : m_name(std::move(name)), m_ended(ended) {}
    ~EndNotingHolder() override { m_ended << m_name; }

    ProviderSubscription<EndNotingHolder> used;

private:
    QString m_name;
    QStringList &m_ended;
};

} // namespace

// A holder may still use those it was built on while it ends, so they go after it: the reverse of the
// order of building, whatever the order of the providers or of the keys.
TEST(ProviderContainer, DisposeAllEndsTheHoldersNewestFirst)
{
    FakeClock clock;
    QStringList ended;
    ProviderContainer container{clock};
    ProviderFamily<EndNotingHolder, int> channels{[&](ProviderRef &, const int &categoryId) {
        return std::make_unique<EndNotingHolder>(QStringLiteral("channels %1").arg(categoryId), ended);
    }};
    // The guide's channels come up inside its build: they are older than the guide.
    ProviderFamily<EndNotingHolder, int> guide{[&](ProviderRef &, const int &categoryId) {
        auto holder = std::make_unique<EndNotingHolder>(QStringLiteral("guide %1").arg(categoryId), ended);
        holder->used = container.listen(channels, categoryId);
        return holder;
    }};
    auto second = container.listen(channels, 2);
    auto first = container.listen(channels, 1);
    auto guideOfThird = container.listen(guide, 3);

    container.disposeAll();
    EXPECT_EQ(ended.join(u", "), QStringLiteral("guide 3, channels 3, channels 1, channels 2"));
}

TEST(ProviderContainer, InvalidateRebuildsForUsersAndEndsAnUnusedHolder)
{
    Fixture f;
    auto subscription = f.container.listen(f.cachedChannels, 5);
    int changes = 0;
    subscription.setOnChanged([&] { ++changes; });
    const QPointer<QObject> before = subscription.holder();

    f.container.invalidate(f.cachedChannels);
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(changes, 1);
    ASSERT_NE(subscription.holder(), nullptr);
    EXPECT_EQ(subscription->categoryId, 5);
    EXPECT_EQ(f.counts.built, 2);

    // The rebuilt holder keeps its own keep-alive time; the old build's expiry no longer counts.
    subscription.reset();
    EXPECT_TRUE(f.container.exists(f.cachedChannels, 5));
    f.container.invalidate(f.cachedChannels, 5);
    EXPECT_FALSE(f.container.exists(f.cachedChannels, 5));
    EXPECT_EQ(f.counts.disposed, 2);
}

TEST(ProviderContainer, HolderKeptForTheProcessOutlivesItsUsers)
{
    Fixture f;
    Provider<ChannelListHolder> gate([&](ProviderRef &) { return std::make_unique<ChannelListHolder>(0, f.counts); },
                                     ProviderLifetime::keepForProcess);
    ChannelListHolder *read = f.container.read(gate);
    f.container.listen(gate).reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.container.read(gate), read);
    EXPECT_EQ(f.counts.built, 1);
}

TEST(ProviderContainer, HolderThatWasOnlyReadEndsOnTheNextTurnOfTheEventLoop)
{
    Fixture f;
    const QPointer<QObject> read = f.container.read(f.channels, 1);
    ASSERT_FALSE(read.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(read.isNull());

    const QPointer<QObject> cached = f.container.read(f.cachedChannels, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(cached.isNull());
    f.clock.advance(300s);
    EXPECT_TRUE(cached.isNull());
}

TEST(ProviderContainer, HooksFollowUsersLeavingComingBackAndTheEnd)
{
    Fixture f;
    QStringList events;
    KeepAliveLink link;
    Provider<QObject> provider([&](ProviderRef &ref) {
        link = ref.keepAlive();
        ref.onCancel([&] { events << QStringLiteral("cancel"); });
        ref.onResume([&] { events << QStringLiteral("resume"); });
        ref.onDispose([&] { events << QStringLiteral("dispose"); });
        return std::make_unique<QObject>();
    });
    f.container.listen(provider).reset();
    auto again = f.container.listen(provider);
    again.reset();
    EXPECT_TRUE(f.container.exists(provider));
    link.close();
    EXPECT_FALSE(f.container.exists(provider));
    EXPECT_EQ(events, QStringList({"cancel", "resume", "cancel", "dispose"}));
}

namespace {

// Follows the source list from inside another holder, as a portal account's state does.
class FollowingHolder : public QObject {
public:
    FollowingHolder(ProviderContainer &container, const Provider<QObject> &sources, int &followed)
        : watch(container, sources, &QObject::objectNameChanged, [&followed] { ++followed; })
    {
    }

    ProviderWatch<QObject> watch;
};

} // namespace

TEST(ProviderContainer, AListenerThatEndsAnotherHolderDuringARebuildLeavesNoCallIntoIt)
{
    Fixture f;
    int followed = 0;
    Provider<QObject> sources([](ProviderRef &) { return std::make_unique<QObject>(); }, ProviderLifetime::keepForProcess);
    ProviderFamily<FollowingHolder, int> accounts([&](ProviderRef &ref, const int &) {
        return std::make_unique<FollowingHolder>(ref.container(), sources, followed);
    });

    // The manager listens first, so it is told first, and drops the only user of the account.
    auto manager = f.container.listen(sources);
    auto account = f.container.listen(accounts, 1);
    auto otherAccount = f.container.listen(accounts, 2);
    manager.setOnChanged([&] { account.reset(); });

    f.container.invalidate(sources);
    EXPECT_FALSE(f.container.exists(accounts, 1));
    EXPECT_EQ(followed, 1) << "only the account still alive follows the fresh list";
    EXPECT_EQ(otherAccount->watch.holder(), manager.holder());

    // A listener that starts a newer build leaves the rest to that build's own round.
    int rounds = 0;
    manager.setOnChanged([&] {
        if (++rounds == 1)
            f.container.invalidate(sources);
    });
    f.container.invalidate(sources);
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(followed, 2);
    EXPECT_EQ(otherAccount->watch.holder(), manager.holder());
}
