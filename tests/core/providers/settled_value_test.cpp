#include "core/providers/settled_value.h"

#include "core/network/shared_outcome.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each read of a key waits for the test to answer it; a failing answer fails the read.
struct Answers {
    QList<SharedOutcome<int>> pending;

    ProviderFamily<AsyncValue<int>, int> family{[this](ProviderRef &, const int &) {
        return std::make_unique<AsyncValue<int>>([this]() -> QCoro::Task<int> {
            const SharedOutcome<int> answer;
            pending.append(answer);
            const int value = co_await answer;
            if (value < 0)
                throw std::runtime_error("catalogue unreachable");
            co_return value;
        });
    }};

    void answer(int value) { pending.takeFirst().set(value); }
};

} // namespace

TEST(SettledValue, AwaitsTheHolderThroughItsLoadsAndFollowsAFreshOneAfterAnInvalidation)
{
    FakeClock clock;
    ProviderContainer container(clock);
    Answers answers;

    std::optional<int> read;
    const auto reading = [&]() -> QCoro::Task<> { read = co_await settledValue(container, answers.family, 1); };
    QCoro::Task<> first = reading();
    ASSERT_EQ(answers.pending.size(), 1);
    container.invalidate(answers.family, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.pending.size() == 2; }, 5000));
    answers.answer(10);
    EXPECT_FALSE(read) << "the replaced holder's answer is not the value";
    answers.answer(20);
    ASSERT_TRUE(QTest::qWaitFor([&] { return read.has_value(); }, 5000));
    EXPECT_EQ(*read, 20);

    // The holder kept by a listener answers at once, and a failed read is raised.
    const ProviderWatch<AsyncValue<int>> kept(container, answers.family, 2, &AsyncValueBase::changed, [] {});
    answers.answer(-1);
    EXPECT_THROW(::waitFor(settledValue(container, answers.family, 2)), std::runtime_error);
}
