/*
 * Checks in what order the setting's writes reach its store, what it shows when one is refused,
 * and how the store built on preferences handles a failing save. The first two tests give the
 * notifier a store whose writes stop at gates, so the test decides when and how each one ends. The
 * third uses in-memory preferences whose save throws. In all three, a helper coroutine turns a
 * setValue task into a shared record that can be read while the write is still pending.
 */
#include "features/trailers/providers/auto_trailer_setting.h"

#include "core/errors/app_exception.h"
#include "core/storage/in_memory_preferences_store.h"

#include "support/trailers/fake_trailer_services.h"
#include "task_wait.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// A store whose writes wait until the test lets each one through, refused or not.
struct HeldStore {
    // Empty stands for a preference that was never written, which the notifier reads as true.
    std::optional<bool> stored;
    // Waiting writes, oldest first, each with the gate its coroutine is suspended on.
    std::deque<std::pair<bool, std::shared_ptr<TrailerGate<bool>>>> writes;
    QList<bool> shownStates;

    AutoTrailerSettingNotifier::Store store()
    {
        return {[this] { return stored; },
                [this](bool value) -> QCoro::Task<bool> {
                    // Shared with the queue entry: the suspended coroutine keeps its own
                    // reference, so the gate outlives the entry's removal.
                    auto gate = std::make_shared<TrailerGate<bool>>();
                    writes.emplace_back(value, gate);
                    const bool accepted = co_await gate->outcome();
                    // A refused write leaves the earlier value in place, so that is what a later
                    // read returns.
                    if (accepted)
                        stored = value;
                    co_return accepted;
                },
                []() -> QCoro::Task<> { co_return; }};
    }
    // Needs a waiting write, as front() on an empty queue is undefined.
    void letThrough(bool accepted)
    {
        auto [value, gate] = writes.front();
        // Copied out and removed before the release, which can resume the notifier at once and
        // append the next write to this same queue.
        writes.pop_front();
        gate->release(accepted);
    }
};

struct Outcome {
    bool done = false;
    bool failed = false;
    QString error;
};

// Holds its own reference to the record and sets done on success and failure alike, so a test can
// tell a refused write from one still waiting.
QCoro::Task<> collect(QCoro::Task<> task, std::shared_ptr<Outcome> into)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &error) {
        into->failed = true;
        into->error = QString::fromUtf8(error.what());
    }
    into->done = true;
}

} // namespace

TEST(AutoTrailerSetting, OvertakenWritesAreStoredInOrderWithoutShowingTheOldValue)
{
    HeldStore held;
    AutoTrailerSettingNotifier setting(held.store());
    EXPECT_TRUE(setting.enabled()) << "absent reads true";
    QObject::connect(&setting, &AutoTrailerSettingNotifier::enabledChanged, [&] { held.shownStates.append(setting.enabled()); });

    const auto off = std::make_shared<Outcome>();
    const auto on = std::make_shared<Outcome>();
    QCoro::Task<> a = collect(setting.setValue(false), off);
    QCoro::Task<> b = collect(setting.setValue(true), on);
    ASSERT_EQ(held.writes.size(), 1u) << "the second write waits for the first";
    held.letThrough(true);
    // Accepting false settles the first caller, but true was requested meanwhile, so enabled()
    // does not drop to false. Finishing the first write is also what starts the second, now at the
    // front of the queue.
    EXPECT_TRUE(off->done);
    EXPECT_TRUE(setting.enabled());
    ASSERT_EQ(held.writes.size(), 1u);
    EXPECT_TRUE(held.writes.front().first);
    held.letThrough(true);
    EXPECT_TRUE(on->done);
    EXPECT_EQ(held.stored, true);
    // The connection was made before either call, so even a brief switch to false and back would
    // have left entries here.
    EXPECT_TRUE(held.shownStates.isEmpty());
}

TEST(AutoTrailerSetting, ARefusedWriteFailsShowsTheStoredValueAndDoesNotBlockTheNext)
{
    HeldStore held;
    held.stored = true;
    AutoTrailerSettingNotifier setting(held.store());

    const auto refused = std::make_shared<Outcome>();
    QCoro::Task<> a = collect(setting.setValue(false), refused);
    held.letThrough(false);
    ASSERT_TRUE(refused->done);
    EXPECT_TRUE(refused->failed);
    EXPECT_EQ(refused->error, QStringLiteral("Failed to persist auto trailer setting"));
    EXPECT_TRUE(setting.enabled());

    const auto later = std::make_shared<Outcome>();
    // This write joins the queue only if the refused one gave up its turn; otherwise the next
    // release would find nothing waiting.
    QCoro::Task<> b = collect(setting.setValue(false), later);
    held.letThrough(true);
    EXPECT_TRUE(later->done && !later->failed);
    EXPECT_FALSE(setting.enabled());
    EXPECT_EQ(held.stored, false);
}

namespace {

// Preferences whose saves fail while `refusing`, as a full disk does; the refused value stays in memory.
class RefusingPreferencesStore final : public InMemoryPreferencesStore {
public:
    bool refusing = false;

protected:
    void changed() override
    {
        if (refusing)
            throw AppException(QStringLiteral("disk full"));
    }
};

} // namespace

TEST(AutoTrailerSetting, TheStoredPreferenceSaysARefusedSaveAndKeepsWhatItHeld)
{
    RefusingPreferencesStore preferences;
    preferences.setBool(AutoTrailerSettingNotifier::kKey, true);
    AutoTrailerSettingNotifier setting(AutoTrailerSettingNotifier::preferencesStore(preferences));
    // Switched on after the setup's own save, which would otherwise throw.
    preferences.refusing = true;

    const auto refused = std::make_shared<Outcome>();
    ::waitFor(collect(setting.setValue(false), refused));
    EXPECT_TRUE(refused->failed) << "a refused save reaches the caller";
    EXPECT_TRUE(setting.enabled());
    // The base class keeps the refused false, so true here means the store put the earlier value
    // back after the failure.
    EXPECT_EQ(preferences.getBool(AutoTrailerSettingNotifier::kKey), true) << "the refused value does not linger in memory";

    preferences.refusing = false;
    const auto stored = std::make_shared<Outcome>();
    ::waitFor(collect(setting.setValue(false), stored));
    EXPECT_FALSE(stored->failed);
    EXPECT_FALSE(setting.enabled());
}
