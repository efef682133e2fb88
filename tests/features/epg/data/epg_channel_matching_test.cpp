/*
 * Checks how guide channels are tied to local channels, first by guide id and then, when enabled,
 * by display name. Rows go through the index builder, guide names are declared on its name
 * matcher, and resolving adds the name matches to the same id table that already holds the id
 * matches. The order matters: names must be declared before the first resolution, which the last
 * test pins down. Everything runs in memory on hand-written rows.
 */
#include "domain/guide/epg_program.h"
#include "domain/live/live_channel_keys.h"
#include "features/epg/data/import/epg_channel_index.h"

#include <gtest/gtest.h>

namespace {

const EpgChannelNameMatch::NameKey nameKey = liveChannelGuideNameKey;

// The defaults describe a live row without guide ids. The duration of -1 is what makes it live
// here; the row given 5400 is treated as not live and gets no name match.
EpgIndexedChannelRow row(qint64 id, const char *name, std::optional<QString> tvgId = {},
                         std::optional<QString> epgId = {}, const char *group = "General", qint64 duration = -1)
{
    return {id, std::move(tvgId), std::move(epgId), QString::fromUtf8(name), duration, QString::fromUtf8(group),
            QString::fromUtf8(name)};
}

// The local channels each guide id reaches once the guide's display names are declared.
QHash<QString, QList<qint64>> match(const std::vector<EpgIndexedChannelRow> &rows,
                                    const std::vector<std::pair<const char *, const char *>> &guideChannels,
                                    bool byName, int *countryRejected = nullptr)
{
    // The name matcher is used below even when byName is false, so the builder has to supply one
    // in both modes.
    EpgChannelIndex index = EpgChannelIndexBuilder::fromRows(rows, byName, nameKey);
    GuideChannelList declared;
    for (const auto &[id, name] : guideChannels)
        declared.set(QString::fromUtf8(id), QString::fromUtf8(name));
    index.byName->declare(declared);
    index.byName->resolveInto(index.byEpgId);
    // Read after declaring and resolving, so the count covers the whole matching pass.
    if (countryRejected)
        *countryRejected = index.byName->countryRejected();
    return index.byEpgId;
}

} // namespace

TEST(EpgChannelMatching, GuideIdsMatchExactlyAfterTrimmingAndCaseFolding)
{
    const std::vector<EpgIndexedChannelRow> rows{
        row(1, "TF1 HD", QStringLiteral(" TF1.FR ")),
        row(2, "TF1 FHD", QStringLiteral("tf1.fr"), QStringLiteral("TF1.fr")),
        row(3, "France 2", {}, QStringLiteral("France2.fr")),
        row(4, "BBC One", QStringLiteral("BBCOne.uk")),
        row(5, "Arte", QStringLiteral("")),
    };
    const QHash<QString, QList<qint64>> byId = match(rows, {}, false);
    // Row 2 carries the same id twice in different case, and is still listed once.
    EXPECT_EQ(byId.value("tf1.fr"), (QList<qint64>{1, 2}));
    EXPECT_EQ(byId.value("france2.fr"), QList<qint64>{3});
    EXPECT_EQ(byId.value("bbcone.uk"), QList<qint64>{4});
    // The country suffix is part of the id: "bbcone.uk" is not also reachable as "bbcone".
    EXPECT_FALSE(byId.contains("bbcone"));
    EXPECT_FALSE(byId.contains(""));
}

TEST(EpgChannelMatching, DisplayNamesMatchOnlyLiveRowsWithoutGuideIds)
{
    const std::vector<EpgIndexedChannelRow> rows{
        row(1, "M6 HD"),                                    // no ids: matched by name
        row(2, "W9", QStringLiteral("w9.missing")),        // has an id the guide lacks: never by name
        row(3, "Gulli", {}, {}, "Films", 5400),            // not live
        row(4, "Canal+ Sport", {}, {}, "FR| Sport"),       // French row, Belgian guide id: refused
        row(5, "La Une", {}, {}, "FR| Sport"),             // French row, Réunion guide id: French territories agree
        row(6, "Eurosport 1"),                             // two guide ids under one name: ambiguous
        row(7, "RTL 9"),                                   // declared without suffix: no country to check
        row(8, "Arte FR LIVE"),                            // the trailing "FR LIVE" is no part of the name
    };
    const std::vector<std::pair<const char *, const char *>> guide{
        {"M6.fr", "M6"},        {"W9.fr", "W9"},          {"Gulli.fr", "Gulli"},          {"canalplussport.be", "Canal+ Sport"},
        {"laune.re", "La Une"}, {"euro1.fr", "Eurosport 1"}, {"euro1.de", "Eurosport 1"}, {"rtl9", "RTL 9"},
        {"arte.fr", "Arte HD"}};

    int rejected = 0;
    const QHash<QString, QList<qint64>> byName = match(rows, guide, true, &rejected);
    EXPECT_EQ(byName.value("m6.fr"), QList<qint64>{1});
    // This entry comes from the row's own id, not from the guide. Having an id is enough to keep
    // the row out of name matching, even though the guide declares a channel named "W9".
    EXPECT_EQ(byName.value("w9.missing"), QList<qint64>{2});
    EXPECT_FALSE(byName.contains("w9.fr"));
    EXPECT_FALSE(byName.contains("gulli.fr"));
    EXPECT_FALSE(byName.contains("canalplussport.be"));
    // Only the Canal+ row counts as a country refusal; the ambiguous Eurosport name is dropped
    // without raising the counter.
    EXPECT_EQ(rejected, 1);
    EXPECT_EQ(byName.value("laune.re"), QList<qint64>{5});
    EXPECT_FALSE(byName.contains("euro1.fr"));
    EXPECT_FALSE(byName.contains("euro1.de"));
    EXPECT_EQ(byName.value("rtl9"), QList<qint64>{7});
    EXPECT_EQ(byName.value("arte.fr"), QList<qint64>{8});

    const QHash<QString, QList<qint64>> idsOnly = match(rows, guide, false);
    EXPECT_FALSE(idsOnly.contains("m6.fr"));
}

TEST(EpgChannelMatching, NamesDeclaredAfterTheFirstResolutionAreIgnored)
{
    EpgChannelIndex index = EpgChannelIndexBuilder::fromRows({row(1, "M6")}, true, nameKey);
    // The first resolution closes the matcher. The later "M6" would otherwise match row 1 by name.
    index.byName->resolveInto(index.byEpgId);
    GuideChannelList late;
    late.set("m6.fr", "M6");
    index.byName->declare(late);
    index.byName->resolveInto(index.byEpgId);
    EXPECT_FALSE(index.byEpgId.contains("m6.fr"));
}
