// The mutation id of an Xtream creation: the same five values after a failure give the same id, any
// change a new one, a success forgets it, and the record never holds the password.
#include "core/storage/in_memory_preferences_store.h"
#include "features/sources/domain/xtream_mutation_id.h"

#include <gtest/gtest.h>

namespace {

XtreamMutationIds::RandomBytes counting()
{
    // The counter is shared, so copies of the lambda go on from the same count. A copy that
    // started again at 0 would repeat its bytes, and a new id could equal the old one.
    auto next = std::make_shared<int>(0);
    return [next](int count) {
        QByteArray bytes(count, Qt::Uninitialized);
        for (int i = 0; i < count; ++i)
            bytes[i] = static_cast<char>((*next)++);
        return bytes;
    };
}

} // namespace

TEST(XtreamMutationIds, ReusesTheIdForTheSameCreationAndMakesANewOneOnAnyChange)
{
    InMemoryPreferencesStore preferences;
    XtreamMutationIds ids(preferences, counting());
    const XtreamMutationIds::Creation creation{7, QStringLiteral("Salon"), QStringLiteral("http://portal.example.com"), QStringLiteral("anna"),
                                               QStringLiteral("s3cret")};
    const QString first = ids.stableId(creation);
    EXPECT_EQ(first.size(), 12);
    EXPECT_FALSE(first.contains(QLatin1Char('=')));

    XtreamMutationIds::Creation spaced = creation;
    spaced.name = QStringLiteral("  Salon ");
    // The name is compared without its outer spaces, so retyping it with some is still the same
    // creation.
    EXPECT_EQ(ids.stableId(spaced), first);

    XtreamMutationIds::Creation otherPassword = creation;
    otherPassword.password = QStringLiteral("s3cret2");
    const QString second = ids.stableId(otherPassword);
    EXPECT_NE(second, first);

    // The first password is the beginning of the second, so this one search covers both.
    const QString stored = preferences.getString(XtreamMutationIds::storageKey(7)).value_or(QString());
    EXPECT_FALSE(stored.contains(QStringLiteral("s3cret")));

    // The record now belongs to the second id. A late success of the first attempt must not forget
    // it, so clearing with an outdated id does nothing.
    ids.clear(first, 7);
    EXPECT_TRUE(preferences.containsKey(XtreamMutationIds::storageKey(7)));
    ids.clear(second, 7);
    EXPECT_FALSE(preferences.containsKey(XtreamMutationIds::storageKey(7)));

    // A record that can't be read matches no id; it is removed anyway, or it would stay for good.
    preferences.setString(XtreamMutationIds::storageKey(7), QStringLiteral("not json"));
    ids.clear(second, 7);
    EXPECT_FALSE(preferences.containsKey(XtreamMutationIds::storageKey(7)));
}
