#include "features/tv_guide/providers/guide_page_holders.h"

#include "features/categories/providers/registered_stores_fixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class GuidePageHolders : public RegisteredStoresTest {};

// A phone guide page of "now" holds the programmes on air when it was read: a guide opened again once
// the clock's minute has moved on reads a page of its own, one of a chosen time is kept whatever the clock.
TEST_F(GuidePageHolders, APhonePageOfNowIsKeptWithinItsMinuteOnly)
{
    enter(profileId);
    clock.setNow(QDateTime(QDate(2026, 1, 15), QTime(20, 10, 5)));
    const auto key = [&](std::optional<QDateTime> at) {
        const EpgMobileGuideQuery query{std::nullopt, QString(), 80, std::move(at)};
        return phoneGuidePageKey(*container, query, profileId, std::nullopt).identity.toStdString();
    };
    const QDateTime tonight(QDate(2026, 1, 15), QTime(21, 0));
    const std::string now = key(std::nullopt);
    const std::string chosen = key(tonight);

    clock.advance(40s);
    EXPECT_EQ(key(std::nullopt), now) << "within the same minute";
    clock.advance(15s);
    EXPECT_NE(key(std::nullopt), now) << "the programmes on air may have changed";
    clock.advance(2h);
    EXPECT_EQ(key(tonight), chosen);
}

} // namespace
