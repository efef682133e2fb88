// The in-memory hidden categories of one content type: what they show at once, what they write, when
// they push, and what they show again after a failed write.
#include "features/categories/data/category_stores_fixture.h"
#include "features/categories/providers/hidden_categories_notifier.h"

namespace {

// Runs the notifier for hidden movie categories against a real table and a scripted backend
// server, comparing three places: the state shown, the rows stored and the sync requests sent. A
// change shows in the state first, then goes to the table, and is pushed only if the write
// succeeded and the backend id is known. The fixture supplies that id, can make inserts fail, and
// waits for the first load so that most tests begin with a settled state.
class HiddenCategoriesNotifierTest : public CategoryStoresTest {
protected:
    std::unique_ptr<HiddenCategoriesNotifier> holder(qint64 profile)
    {
        HiddenCategoriesNotifier::BackendIdOf backendIdOf = [this](qint64) -> QCoro::Task<std::optional<QString>> {
            // Counted when the task runs, so a test can prove that the id was not even asked for.
            ++backendIdRequests;
            // A copy: the task's promise moves from a non-const lvalue it is given.
            const std::optional<QString> id = backendId;
            co_return id;
        };
        auto notifier = std::make_unique<HiddenCategoriesNotifier>(*hidden, HiddenCategoriesRepository::kMovies,
                                                                   QStringLiteral("[HiddenCategories][Movies] "), profile, backendIdOf);
        ::waitFor(notifier->firstLoad().task());
        return notifier;
    }
    // Waits for queued pushes before counting. The number is a running total for the test, not the
    // pushes since the last call.
    std::size_t pushes()
    {
        ::waitFor(hidden->drainPushes());
        return backendServer.requestsTo("/api/hidden-categories/sync").size();
    }
    QSet<QString> stored() { return ::waitFor(hidden->getHiddenCategories(HiddenCategoriesRepository::kMovies, profileId)); }
    // The trigger aborts inserts only. Hiding a category fails, while showing one, which deletes a
    // row, still works.
    void refuseWrites() { execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON hidden_categories BEGIN SELECT RAISE(ABORT, 'refused'); END")); }

    int backendIdRequests = 0;
    std::optional<QString> backendId = QStringLiteral("bp-1");
};

} // namespace

TEST_F(HiddenCategoriesNotifierTest, WithoutAProfileNothingIsWrittenOrPushed)
{
    ::waitFor(hidden->hideCategory(QStringLiteral("Drama"), HiddenCategoriesRepository::kMovies, profileId));
    // Profile 0 stands for no profile: the state stays empty although the real profile has Drama
    // stored.
    const auto none = holder(0);
    EXPECT_TRUE(none->state().isEmpty());
    ::waitFor(none->toggleCategory(QStringLiteral("Horror")));
    ::waitFor(none->hideAllCategories({QStringLiteral("Kids")}));
    ::waitFor(none->applyVisibility({QStringLiteral("Kids")}, {QStringLiteral("Drama")}));
    ::waitFor(none->showAllCategories());
    EXPECT_TRUE(none->state().isEmpty());
    EXPECT_EQ(stored(), QSet<QString>{QStringLiteral("Drama")});
    EXPECT_EQ(pushes(), 0u);
    EXPECT_EQ(backendIdRequests, 0);
}

TEST_F(HiddenCategoriesNotifierTest, ChangesReachStateTableAndBackendAndAnEmptyVisibilityStillPushes)
{
    ::waitFor(hidden->hideCategory(QStringLiteral("Drama"), HiddenCategoriesRepository::kMovies, profileId));
    const auto movies = holder(profileId);
    EXPECT_EQ(movies->state(), QSet<QString>{QStringLiteral("Drama")});

    // A toggle shows its result before the write has run.
    QCoro::Task<> hiding = movies->toggleCategory(QStringLiteral("Horror"));
    EXPECT_TRUE(movies->state().contains(QStringLiteral("Horror")));
    ::waitFor(std::move(hiding));
    ::waitFor(movies->toggleCategory(QStringLiteral("Horror")));
    EXPECT_EQ(movies->state(), QSet<QString>{QStringLiteral("Drama")});
    EXPECT_EQ(stored(), QSet<QString>{QStringLiteral("Drama")});
    // One push for each toggle, even though the second undoes the first.
    EXPECT_EQ(pushes(), 2u);

    ::waitFor(movies->applyVisibility({QStringLiteral("Kids"), QStringLiteral("Both")}, {QStringLiteral("Drama"), QStringLiteral("Both")}));
    EXPECT_EQ(movies->state(), (QSet<QString>{QStringLiteral("Kids"), QStringLiteral("Both")}));
    EXPECT_EQ(stored(), movies->state());
    ::waitFor(movies->applyVisibility({}, {}));
    EXPECT_EQ(movies->state(), (QSet<QString>{QStringLiteral("Kids"), QStringLiteral("Both")}));
    // Two more than before: the empty call changed nothing but was pushed as well.
    EXPECT_EQ(pushes(), 4u);

    ::waitFor(movies->showAllCategories());
    EXPECT_TRUE(movies->state().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(pushes(), 5u);
}

TEST_F(HiddenCategoriesNotifierTest, AFailedWriteShowsWhatTheTableHoldsAndPushesNothing)
{
    ::waitFor(hidden->hideCategory(QStringLiteral("Drama"), HiddenCategoriesRepository::kMovies, profileId));
    const auto movies = holder(profileId);
    refuseWrites();

    ::waitFor(movies->toggleCategory(QStringLiteral("Horror")));
    // Horror was shown briefly; after the refused insert the state is read from the table again
    // and holds only Drama.
    EXPECT_EQ(movies->state(), QSet<QString>{QStringLiteral("Drama")});
    ::waitFor(movies->hideAllCategories({QStringLiteral("Kids")}));
    EXPECT_EQ(movies->state(), QSet<QString>{QStringLiteral("Drama")});
    // The show ran before the refused hide: the state follows the table.
    ::waitFor(movies->applyVisibility({QStringLiteral("Kids")}, {QStringLiteral("Drama")}));
    // Deleting Drama succeeded and inserting Kids was refused, so neither is left. Restoring the
    // state from before the call would wrongly show Drama.
    EXPECT_TRUE(movies->state().isEmpty());
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(pushes(), 0u);

    // A holder that goes while its write runs: the write stays, and the rest of the toggle touches
    // nothing of the gone holder.
    execute(QStringLiteral("DROP TRIGGER refuse"));
    auto gone = holder(profileId);
    // The write is under way before the holder is destroyed. The table was empty by then, so Late
    // must be its only row.
    QCoro::Task<> pending = gone->toggleCategory(QStringLiteral("Late"));
    gone.reset();
    ::waitFor(std::move(pending));
    EXPECT_EQ(stored(), QSet<QString>{QStringLiteral("Late")});
}

TEST_F(HiddenCategoriesNotifierTest, ACategoryHiddenBeforeTheProfileHasABackendIdSurvivesTheFirstRefresh)
{
    backendId.reset();
    const auto movies = holder(profileId);
    ::waitFor(movies->toggleCategory(QStringLiteral("Horror")));
    // The hide is stored locally, but without a backend id there is nowhere to push it.
    EXPECT_EQ(pushes(), 0u);

    // The backend knows the profile now, with an empty set: the refresh sends the local set instead of taking it.
    backendServer.respond("GET", "/api/hidden-categories/bp-1", 200, "[]");
    backendServer.respond("POST", "/api/hidden-categories/sync", 200, R"([{"contentType":"MOVIES","categoryName":"Horror"}])");
    ::waitFor(hidden->refreshFromBackend(QStringLiteral("bp-1"), QStringLiteral("access-1")));
    EXPECT_EQ(stored(), QSet<QString>{QStringLiteral("Horror")});
    // This single request comes from the refresh, since the toggle itself sent none.
    EXPECT_EQ(pushes(), 1u);
}

TEST_F(HiddenCategoriesNotifierTest, AToggleMadeWhileTheFirstReadRunsOutlivesThatReadsAnswer)
{
    ::waitFor(hidden->hideCategory(QStringLiteral("Drama"), HiddenCategoriesRepository::kMovies, profileId));
    // Built directly rather than through holder, which would wait for the first load and close the
    // gap this test needs.
    HiddenCategoriesNotifier movies(*hidden, HiddenCategoriesRepository::kMovies, QStringLiteral("[HiddenCategories][Movies] "), profileId, {});
    QCoro::Task<> hiding = movies.toggleCategory(QStringLiteral("Horror"));
    EXPECT_EQ(movies.state(), QSet<QString>{QStringLiteral("Horror")}) << "shown at once, before the read has answered";
    ::waitFor(movies.firstLoad().task());
    ::waitFor(std::move(hiding));
    // The late answer is merged with the toggle: taking it as it is would lose Horror, and
    // ignoring it would lose Drama.
    EXPECT_EQ(movies.state(), (QSet<QString>{QStringLiteral("Drama"), QStringLiteral("Horror")}));
    EXPECT_EQ(stored(), movies.state());
}
