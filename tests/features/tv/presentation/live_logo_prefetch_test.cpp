// Logo prefetch of the channel list: batches of at most 12 unseen logos taken after the frame, each
// logo once in the life of the list, one after another, and nothing once the list is gone.
#include "features/tv/presentation/live_logo_prefetch.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

QList<AggregatedChannel> rowsWithLogos(const QStringList &logos)
{
    QList<AggregatedChannel> rows;
    for (const QString &logo : logos) {
        AggregatedChannel row;
        row.logo = logo;
        rows.append(row);
    }
    return rows;
}

// Answers every load at once and gives the addresses in the order they were asked for.
QStringList drain(LiveLogoPrefetch &prefetch)
{
    QCoreApplication::processEvents();
    QStringList loaded;
    while (!prefetch.current().isEmpty()) {
        loaded.append(prefetch.current());
        prefetch.currentDone(prefetch.current());
    }
    return loaded;
}

} // namespace

TEST(LiveLogoPrefetch, EachLogoLoadsOnceInBatchesOfTwelveAfterTheFrame)
{
    QStringList logos{QStringLiteral(" http://l/0.png "), QString(), QStringLiteral("   "), QStringLiteral("http://l/0.png")};
    for (int n = 1; n <= 14; ++n)
        logos.append(QStringLiteral("http://l/%1.png").arg(n));
    LiveLogoPrefetch prefetch;
    prefetch.schedule(rowsWithLogos(logos));
    EXPECT_TRUE(prefetch.current().isEmpty()) << "nothing loads before the frame ends";
    const QStringList first = drain(prefetch);
    ASSERT_EQ(first.size(), 11) << "a logo shared by two rows counts twice in a batch but loads once";
    EXPECT_EQ(first.constFirst(), QStringLiteral("http://l/0.png"));
    EXPECT_EQ(first.constLast(), QStringLiteral("http://l/10.png"));

    prefetch.schedule(rowsWithLogos(logos));
    EXPECT_EQ(drain(prefetch), (QStringList{QStringLiteral("http://l/11.png"), QStringLiteral("http://l/12.png"),
                                            QStringLiteral("http://l/13.png"), QStringLiteral("http://l/14.png")}));
    prefetch.schedule(rowsWithLogos(logos));
    EXPECT_TRUE(drain(prefetch).isEmpty());
}

TEST(LiveLogoPrefetch, AStaleAnswerIsIgnoredAndAGoneListLoadsNothingMore)
{
    LiveLogoPrefetch prefetch;
    prefetch.schedule(rowsWithLogos({QStringLiteral("http://l/a.png"), QStringLiteral("http://l/b.png")}));
    QCoreApplication::processEvents();
    ASSERT_EQ(prefetch.current(), QStringLiteral("http://l/a.png"));
    prefetch.currentDone(QStringLiteral("http://l/other.png"));
    EXPECT_EQ(prefetch.current(), QStringLiteral("http://l/a.png"));
    prefetch.detach();
    EXPECT_TRUE(prefetch.current().isEmpty());
    prefetch.schedule(rowsWithLogos({QStringLiteral("http://l/c.png")}));
    EXPECT_TRUE(drain(prefetch).isEmpty());
}
