/*
 * Checks four separate pieces of the search page: which view is shown, when the next page is
 * requested, what the query field does with remote and keyboard keys, and how the result model
 * creates its cards. The first is a plain function of field text and search state. The others keep
 * state between calls, so the order of calls within their tests matters, and many assertions
 * depend on what an earlier call recorded.
 */
#include "features/search/presentation/relevance_prefetch.h"
#include "features/search/presentation/search_query_field_keys.h"
#include "features/search/presentation/search_result_list_model.h"
#include "features/search/presentation/search_results_view_rules.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// With zero counts this gives results that exist but are empty, which the view rules must tell
// apart from a search that has no results object at all.
SearchResults resultsOf(int channels, int movies = 0)
{
    SearchResults results;
    for (int i = 0; i < channels; ++i) {
        Channel channel;
        channel.id = i + 1;
        channel.name = QStringLiteral("C%1").arg(i);
        results.channels.append(channel);
    }
    for (int i = 0; i < movies; ++i) {
        MovieItem movie;
        movie.id = i + 1;
        results.movies.append(movie);
    }
    return results;
}

// A page that may be asked for: more pages follow, a cursor is set, and neither a load nor an
// error is recorded. Tests change single fields from there.
RelevancePrefetch::Page pageOf(int loaded, const QString &cursor, int generation = 1)
{
    return RelevancePrefetch::Page{.hasMorePages = true, .nextCursor = cursor, .loadedCount = loaded, .generation = generation};
}

} // namespace

using Action = SearchQueryFieldKeys::Action;
using Outcome = SearchQueryFieldKeys::Outcome;

TEST(SearchResultsViewRules, FollowTheFieldTextFirstThenTheState)
{
    using Kind = SearchResultsViewKind;
    SearchState state;
    // Text of spaces alone counts as an empty field.
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("   "), state), Kind::landing);
    state.results = resultsOf(3);
    // Results from an earlier search do not keep the results view once the field is empty.
    EXPECT_EQ(SearchResultsViewRules::choose(QString(), state), Kind::landing);
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::results);
    // Results stay visible while a newer search loads; an empty outcome replaces them once loading ends.
    state.isLoading = true;
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::results);
    state.results = resultsOf(0);
    // Empty results are nothing worth keeping on screen, so loading takes precedence over them.
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::loading);
    state.isLoading = false;
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::empty);
    state.results.reset();
    state.isLoading = true;
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::loading);
    state.isLoading = false;
    state.failure = SearchFailure::timeout;
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::failure);
    state.failure.reset();
    // With no results, no load and no failure, the view is the same as for a search that found
    // nothing.
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::empty);
    // A failed search with earlier results keeps them.
    state.results = resultsOf(1);
    state.failure = SearchFailure::offline;
    EXPECT_EQ(SearchResultsViewRules::choose(QStringLiteral("arte"), state), Kind::results);
}

TEST(SearchResultsViewRules, SectionTitlesCarryTheCountInTheirTwoForms)
{
    // The last argument picks the form: a middle dot when true, parentheses when false.
    EXPECT_EQ(SearchResultsViewRules::sectionTitle(QStringLiteral("Channels"), 12, true), QStringLiteral("Channels · 12"));
    EXPECT_EQ(SearchResultsViewRules::sectionTitle(QStringLiteral("Channels"), 12, false), QStringLiteral("Channels (12)"));
}

TEST(RelevancePrefetch, FocusWithinEightCardsOfTheEndAsksOnce)
{
    RelevancePrefetch prefetch;
    const auto page = pageOf(50, QStringLiteral("c2"));
    // With 50 cards the last index is 49. Index 40 is nine cards away and 41 is eight, the first
    // one near enough.
    EXPECT_FALSE(prefetch.itemFocused(40, page));
    EXPECT_TRUE(prefetch.itemFocused(41, page));
    // Still near the end, but cursor "c2" has already been asked for. Focus and scrolling share
    // that record, so the scroll below asks nothing either.
    EXPECT_FALSE(prefetch.itemFocused(45, page));
    EXPECT_FALSE(prefetch.scrolled(0, 200, page));
}

TEST(RelevancePrefetch, ScrollingNearTheEndAsksWithoutAFocusedCard)
{
    RelevancePrefetch prefetch;
    const auto page = pageOf(50, QStringLiteral("c2"));
    // The limit is eight cards of 200 each, so 1600 is near enough and 1601 is not.
    EXPECT_FALSE(prefetch.scrolled(8 * 200 + 1, 200, page));
    EXPECT_TRUE(prefetch.scrolled(8 * 200, 200, page));
    // Scrolling past the end gives a negative distance; by then "c2" has already been requested.
    EXPECT_FALSE(prefetch.scrolled(-30, 200, page));
}

TEST(RelevancePrefetch, NothingIsAskedWithoutMorePagesOrWhileAPageLoads)
{
    RelevancePrefetch prefetch;
    // Focus is on the last card throughout, so each refusal comes from the one condition changed
    // before it.
    EXPECT_FALSE(prefetch.itemFocused(49, std::nullopt));
    auto page = pageOf(50, QStringLiteral("c2"));
    page.isLoadingMore = true;
    EXPECT_FALSE(prefetch.itemFocused(49, page));
    // Each blocking field is put back before the next is set, so that no two are tested together.
    page.isLoadingMore = false;
    page.hasMorePages = false;
    EXPECT_FALSE(prefetch.itemFocused(49, page));
    page.hasMorePages = true;
    page.nextCursor.reset();
    EXPECT_FALSE(prefetch.itemFocused(49, page));
}

TEST(RelevancePrefetch, AnErrorLetsTheSamePageBeAskedAgainAndANewSearchForgets)
{
    RelevancePrefetch prefetch;
    const auto page = pageOf(50, QStringLiteral("c2"));
    ASSERT_TRUE(prefetch.itemFocused(45, page));
    auto failed = page;
    failed.loadMoreError = QStringLiteral("boom");
    // The new error clears the recorded request but does not ask by itself. Another focus or
    // scroll event has to do that, which avoids an endless retry after a failure.
    EXPECT_FALSE(prefetch.stateChanged(page, failed));
    EXPECT_TRUE(prefetch.itemFocused(46, failed));
    // The same error again does not clear the request.
    EXPECT_FALSE(prefetch.stateChanged(failed, failed));
    EXPECT_FALSE(prefetch.itemFocused(47, failed));

    // A new generation forgets the focus and the request: the same cursor may be asked once more.
    const auto fresh = pageOf(50, QStringLiteral("c2"), 2);
    // Focus was last at 47 of 50. Were it still remembered, this change of state would ask for the
    // page itself.
    EXPECT_FALSE(prefetch.stateChanged(failed, fresh));
    // A distance of 5000 is well beyond the limit of 1600, so this neither asks nor records a
    // request.
    EXPECT_FALSE(prefetch.scrolled(5000, 200, fresh));
    EXPECT_TRUE(prefetch.itemFocused(45, fresh));
}

TEST(RelevancePrefetch, ANewCursorAsksAgainWhenFocusStaysNearTheEnd)
{
    RelevancePrefetch prefetch;
    const auto first = pageOf(50, QStringLiteral("c2"));
    ASSERT_TRUE(prefetch.itemFocused(45, first));
    // The next page arrived: 100 loaded, focus at 45 is far from the end now.
    const auto second = pageOf(100, QStringLiteral("c3"));
    // The last index is now 99, which leaves 54 cards after the focused one.
    EXPECT_FALSE(prefetch.stateChanged(first, second));
    // A page that adds only a few rows leaves the focused card near the end.
    const auto third = pageOf(52, QStringLiteral("c4"));
    // The last index is 51, so focus at 45 is six cards from the end, and "c4" has not been asked
    // for. The state change alone is then enough to ask.
    EXPECT_TRUE(prefetch.stateChanged(second, third));
}

TEST(SearchQueryFieldKeys, FocusActivationLeavesUpDownAndBackToTheField)
{
    // In this mode the field can be typed in as soon as it has focus. A default Outcome means that
    // the key is not handled and goes on to the text field.
    SearchQueryFieldKeys keys(SearchFieldImeActivation::onFocus);
    EXPECT_FALSE(keys.readOnly());
    EXPECT_EQ(keys.keyDown(Qt::Key_Up, QString(), false), (Outcome{true, Action::navigateUp}));
    EXPECT_EQ(keys.keyDown(Qt::Key_Up, QStringLiteral("arte"), false), (Outcome{true, Action::navigateUp}));
    EXPECT_EQ(keys.keyDown(Qt::Key_Left, QStringLiteral("arte"), false), Outcome());
    EXPECT_EQ(keys.keyDown(Qt::Key_Right, QStringLiteral("arte"), false), Outcome());
    EXPECT_EQ(keys.keyDown(Qt::Key_Return, QStringLiteral("arte"), false), Outcome());
    // Down asks for results only if there is text to search for; spaces do not count.
    EXPECT_EQ(keys.keyDown(Qt::Key_Down, QStringLiteral("  "), false), Outcome());
    EXPECT_EQ(keys.keyDown(Qt::Key_Down, QStringLiteral("arte"), false), (Outcome{true, Action::requestResults}));
    EXPECT_EQ(keys.keyDown(Qt::Key_Escape, QString(), false), (Outcome{true, Action::hideKeyboardAndLeave}));
    // On Android a back press without a visible keyboard goes on to the system.
    EXPECT_FALSE(keys.keyDown(Qt::Key_Back, QString(), false, true).handled);
    // With the keyboard visible, the same key is handled here instead.
    EXPECT_TRUE(keys.keyDown(Qt::Key_Back, QString(), true, true).handled);
    EXPECT_FALSE(keys.keyUp(Qt::Key_Return));
    // Editing is a separate state only for activation by select, so entering it has no effect
    // here.
    keys.enterEditing();
    EXPECT_FALSE(keys.editing());
}

TEST(SearchQueryFieldKeys, SelectActivationStartsEditingOnSelectAndSwallowsItsKeyUp)
{
    // Here the field stays read-only until a select press, so that moving focus over it does not
    // open editing.
    SearchQueryFieldKeys keys(SearchFieldImeActivation::onSelect);
    EXPECT_TRUE(keys.readOnly());
    // The press is consumed although no action follows; the change to editing is its whole effect.
    EXPECT_EQ(keys.keyDown(Qt::Key_Select, QString(), false), (Outcome{true, Action::none}));
    EXPECT_TRUE(keys.editing());
    EXPECT_TRUE(keys.keyUp(Qt::Key_Select));
    // Only the release that belongs to the consumed press is swallowed. A later one passes.
    EXPECT_FALSE(keys.keyUp(Qt::Key_Select));
    // While editing, a select press reaches the text field (it submits).
    EXPECT_EQ(keys.keyDown(Qt::Key_Return, QStringLiteral("arte"), false), Outcome());
}

TEST(SearchQueryFieldKeys, SelectActivationArrowsFirstEndEditingThenNavigate)
{
    SearchQueryFieldKeys keys(SearchFieldImeActivation::onSelect);
    keys.enterEditing();
    // The first arrow ends editing but is reported as unhandled; only the next one moves the
    // focus.
    EXPECT_EQ(keys.keyDown(Qt::Key_Up, QString(), false), Outcome());
    EXPECT_FALSE(keys.editing());
    EXPECT_EQ(keys.keyDown(Qt::Key_Up, QString(), false), (Outcome{true, Action::navigateUp}));
    keys.enterEditing();
    EXPECT_EQ(keys.keyDown(Qt::Key_Left, QString(), false), Outcome());
    EXPECT_EQ(keys.keyDown(Qt::Key_Left, QString(), false), (Outcome{true, Action::moveFocusLeft}));
    EXPECT_EQ(keys.keyDown(Qt::Key_Right, QString(), false), (Outcome{true, Action::moveFocusRight}));
    keys.enterEditing();
    // Down with text is the exception to the two-step rule: it ends editing and asks for results
    // in a single press.
    EXPECT_EQ(keys.keyDown(Qt::Key_Down, QStringLiteral("arte"), false), (Outcome{true, Action::requestResults}));
    EXPECT_FALSE(keys.editing());
}

TEST(SearchQueryFieldKeys, SelectActivationBackClearsTextOrEndsEditing)
{
    SearchQueryFieldKeys keys(SearchFieldImeActivation::onSelect);
    // Outside editing, back first clears the text. With nothing left to clear it is not handled,
    // so it can leave the page.
    EXPECT_EQ(keys.keyDown(Qt::Key_Escape, QStringLiteral("arte"), false), (Outcome{true, Action::clear}));
    EXPECT_FALSE(keys.keyDown(Qt::Key_Escape, QString(), false).handled);
    keys.enterEditing();
    // While editing, back only ends the editing, and the press is consumed so that it does not
    // also leave the page.
    EXPECT_EQ(keys.keyDown(Qt::Key_Back, QString(), false), (Outcome{true, Action::none}));
    EXPECT_FALSE(keys.editing());
    // Editing is entered anew before each of the other ways out: the keyboard closing, the focus
    // being lost and the activation mode changing.
    keys.enterEditing();
    keys.keyboardClosed();
    EXPECT_FALSE(keys.editing());
    keys.enterEditing();
    keys.focusLost();
    EXPECT_TRUE(keys.readOnly());
    keys.enterEditing();
    keys.setActivation(SearchFieldImeActivation::onFocus);
    EXPECT_FALSE(keys.editing());
}

TEST(SearchResultListModel, MakesCardsOnlyForTheRowsAskedAndGrowsAtTheEnd)
{
    SearchResultListModel model;
    int made = 0;
    // Counts its calls, which shows when the model really builds a card.
    auto cardOf = [&made](int row) {
        ++made;
        return SearchResultListModel::Card{QStringLiteral("T%1").arg(row), QString(), row * 1.5};
    };
    model.reset(1000, cardOf);
    EXPECT_EQ(model.rowCount(), 1000);
    // The model knows its row count at once but builds no card before a row is read.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(model.data(model.index(7), SearchResultListModel::TitleRole).toString(), QStringLiteral("T7"));
    EXPECT_EQ(model.data(model.index(7), SearchResultListModel::RatingRole).toDouble(), 10.5);
    // Title and rating were both read from row 7, yet the card was built once and kept. The rating
    // is 7 × 1.5 = 10.5.
    EXPECT_EQ(made, 1);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    model.grow(1010, cardOf);
    ASSERT_EQ(inserted.size(), 1);
    // The arguments of rowsInserted are parent, first and last, with last included: ten new rows
    // are 1000 to 1009.
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 1000);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 1009);
    EXPECT_EQ(model.data(model.index(7), SearchResultListModel::TitleRole).toString(), QStringLiteral("T7"));
    // Growing keeps the cards already made, so reading row 7 again builds nothing.
    EXPECT_EQ(made, 1);

    // Replaces the function that makes cards and drops the kept ones, so row 7 now reads "U7"
    // instead of "T7".
    model.refreshCards([](int row) { return SearchResultListModel::Card{QStringLiteral("U%1").arg(row), QString(), 0}; });
    EXPECT_EQ(model.data(model.index(7), SearchResultListModel::TitleRole).toString(), QStringLiteral("U7"));
}
