/*
 * Runs FavoritesRefresh on a fake clock and fake sources, and checks the result string each run
 * ends with. Cooldown and the running flag are process-wide, so resetProcessState() keeps one test
 * from reaching into the next. Sources answer at once or, for HeldFavorites, only when a signal is
 * emitted.
 */
#include "core/navigation/favorites_refresh.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

class FakeFavorites final : public FavoritesRefreshSource {
public:
    QCoro::Task<std::pair<int, QString>> activeProfileBackendId() override
    {
        // Thrown inside the coroutine, so it surfaces where the task is awaited, before any sync.
        if (failProfile)
            throw std::runtime_error("no active profile");
        co_return std::pair<int, QString>{3, backendId};
    }
    QCoro::Task<> syncFavorites(const QString &id) override
    {
        synced.append(id);
        co_return;
    }
    QString backendId = QStringLiteral("b-3");
    bool failProfile = false;
    QStringList synced;
};

// A profile read that waits for release(), as a network answer does.
class HeldFavorites final : public QObject, public FavoritesRefreshSource {
    Q_OBJECT

public:
    QCoro::Task<std::pair<int, QString>> activeProfileBackendId() override
    {
        // Only an emission after this point counts, so the refresh must be started before
        // released() is emitted.
        co_await qCoro(this, &HeldFavorites::released);
        co_return std::pair<int, QString>{3, QStringLiteral("b-3")};
    }
    QCoro::Task<> syncFavorites(const QString &) override { co_return; }

signals:
    void released();
};

struct Fixture {
    Fixture() { FavoritesRefresh::resetProcessState(); }
    FakeClock clock;
    std::shared_ptr<FakeFavorites> favorites = std::make_shared<FakeFavorites>();
    FavoritesRefresh refresh{clock, favorites};
};

} // namespace

TEST(FavoritesRefresh, SyncsThenHoldsOffFor20SecondsEvenAfterAFailure)
{
    Fixture f;
    EXPECT_EQ(::waitFor(f.refresh.refresh()), QStringLiteral("synced"));
    f.clock.advance(19s);
    EXPECT_EQ(::waitFor(f.refresh.refresh()), QStringLiteral("cooldown"));
    // Now 20 s after the sync, so this run is let through, fails and starts a cooldown of its own;
    // 10 s later is still inside it.
    f.clock.advance(1s);
    f.favorites->failProfile = true;
    EXPECT_EQ(::waitFor(f.refresh.refresh()), QStringLiteral("error"));
    EXPECT_FALSE(FavoritesRefresh::isRunning());
    f.clock.advance(10s);
    EXPECT_EQ(::waitFor(f.refresh.refresh()), QStringLiteral("cooldown"));
    EXPECT_EQ(f.favorites->synced, QStringList{QStringLiteral("b-3")});
}

TEST(FavoritesRefresh, MissingBackendIdSyncsNothing)
{
    Fixture f;
    f.favorites->backendId.clear();
    EXPECT_EQ(::waitFor(f.refresh.refresh()), QStringLiteral("missing_backend_id"));
    EXPECT_TRUE(f.favorites->synced.isEmpty());
}

TEST(FavoritesRefresh, ASecondScheduleCancelsTheFirstTimer)
{
    Fixture f;
    f.refresh.schedule();
    f.clock.advance(1500ms);
    f.refresh.schedule(FavoritesRefresh::kReselectDelay);
    // The second timer is due by 1750 ms; advance() has run it before the next line.
    f.clock.advance(250ms);
    EXPECT_EQ(f.favorites->synced.size(), 1);
    f.clock.advance(5s);
    EXPECT_EQ(f.favorites->synced.size(), 1);
}

TEST(FavoritesRefresh, ARefreshThatOutlivesItsLayoutEndsQuietlyAndTheNextLayoutStillRefreshes)
{
    FavoritesRefresh::resetProcessState();
    FakeClock clock;
    const auto held = std::make_shared<HeldFavorites>();
    auto layoutRefresh = std::make_unique<FavoritesRefresh>(clock, held);
    QCoro::Task<QString> running = layoutRefresh->refresh();
    // The coroutine is suspended in the source, which `held` keeps alive. It resumes with its
    // owner gone and must still clear the running flag.
    layoutRefresh.reset();
    emit held->released();
    EXPECT_EQ(::waitFor(std::move(running)), QStringLiteral("closed"));
    EXPECT_FALSE(FavoritesRefresh::isRunning());

    FavoritesRefresh next{clock, std::make_shared<FakeFavorites>()};
    // No time has passed, so "synced" also shows that a closed run leaves no cooldown.
    EXPECT_EQ(::waitFor(next.refresh()), QStringLiteral("synced"));
}

#include "favorites_refresh_test.moc"
