/*
 * Checks how the cast stored as JSON text becomes a list of people with photo addresses, and that
 * text of any other shape gives an empty list.
 */
#include "features/series/domain/series_cast.h"

#include "core/config/api_config.h"

#include <gtest/gtest.h>

TEST(SeriesCast, ReadsEachPersonInOrderWithAPhotoOnlyWhenTheyHaveOne)
{
    // The photo address is built from the same configured base as the code under test, so a
    // changed host does not break the test, but a changed image size does.
    const QString photos = ApiConfig::tmdbImageBaseUrl() + QStringLiteral("/w185");
    const QList<SeriesCastMember> cast = decodeSeriesCast(QStringLiteral(
        R"([{"name": "Ana Ruiz", "character": "Detective", "profilePath": "/ana.jpg"}, {"name": "Marc Dubois"}, {"character": "Narrator"}])"));
    // A missing field becomes an empty string and does not drop the person: the third entry has a
    // character but no name and still keeps its place.
    const QList<SeriesCastMember> expected{{QStringLiteral("Ana Ruiz"), QStringLiteral("Detective"), photos + QStringLiteral("/ana.jpg")},
                                           {QStringLiteral("Marc Dubois"), QString(), QString()},
                                           {QString(), QStringLiteral("Narrator"), QString()}};
    EXPECT_EQ(cast, expected);
}

TEST(SeriesCast, TextThatIsNoJsonListGivesNoOne)
{
    // The four texts are none at all, blank, JSON cut off in the middle, and valid JSON that is an
    // object where a list is expected.
    for (const std::optional<QString> &text : {std::optional<QString>(), std::optional<QString>(QStringLiteral("  ")),
                                               std::optional<QString>(QStringLiteral("[{\"name\": ")),
                                               std::optional<QString>(QStringLiteral(R"({"name": "Ana Ruiz"})"))})
        EXPECT_TRUE(decodeSeriesCast(text).isEmpty()) << text.value_or(QStringLiteral("(none)")).toStdString();
}
