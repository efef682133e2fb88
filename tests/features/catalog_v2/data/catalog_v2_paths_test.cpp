// Outside ids become one path segment each: an id holding "/", "?", "#" or ".." never changes the
// request that is sent.
#include "features/catalog_v2/data/catalog_v2_paths.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include "core/network/http_request.h"

#include <gtest/gtest.h>

namespace {

// Builds the URL the client would use without sending anything. The path is returned fully
// encoded, so an escaped slash stays visible as %2F and is not mistaken for a separator. The two
// checks catch an id whose "?" or "#" got through and cut the path short.
QString sentPath(const QString &path)
{
    HttpRequest request = HttpRequest::get(path);
    request.baseUrl = QStringLiteral("http://127.0.0.1:9/api");
    const QUrl url = request.url();
    EXPECT_FALSE(url.hasQuery()) << path.toStdString();
    EXPECT_FALSE(url.hasFragment()) << path.toStdString();
    return url.path(QUrl::FullyEncoded);
}

TEST(CatalogV2Paths, HostileIdsStayOneSegment)
{
    // "a%2Fb" is an id that already looks encoded. Its percent sign must be escaped too, or
    // decoding would give "a/b", a different id.
    const QStringList hostile{QStringLiteral("a/b"),           QStringLiteral("a?b=1"),  QStringLiteral("a#b"),
                              QStringLiteral("../../auth/me"), QStringLiteral("a%2Fb"),  QStringLiteral("a b"),
                              QStringLiteral("..a"),           QStringLiteral("a..b")};
    for (const QString &id : hostile) {
        const QString path = sentPath(CatalogV2Paths::profilePath(id, {QStringLiteral("items"), id, QStringLiteral("play-url")}));
        const QStringList segments = path.split(QLatin1Char('/'));
        // The leading slash gives an empty first part, followed by api, catalog, v2, the profile,
        // items, the id and play-url: eight. An unescaped slash in either id would raise the
        // count. ASSERT stops before the indexes below could go out of range.
        ASSERT_EQ(segments.size(), 8) << path.toStdString();
        EXPECT_EQ(segments.mid(0, 4), (QStringList{QString(), QStringLiteral("api"), QStringLiteral("catalog"), QStringLiteral("v2")}));
        EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(4).toLatin1()), id);
        EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(5).toLatin1()), QStringLiteral("items"));
        EXPECT_EQ(QUrl::fromPercentEncoding(segments.at(6).toLatin1()), id) << path.toStdString();
        EXPECT_EQ(segments.at(7), QStringLiteral("play-url"));
    }
}

// Escaping cannot help here: dots are left as they are in a URL, and "." or ".." as a whole
// segment is resolved away, while an empty id leaves an empty segment. Names that merely contain
// dots, such as "..a" above, are accepted.
TEST(CatalogV2Paths, DotOnlyAndEmptyIdsAreRefusedNotSent)
{
    for (const QString &id : {QStringLiteral("."), QStringLiteral(".."), QStringLiteral("..."), QString()})
        EXPECT_THROW(CatalogV2Paths::profilePath(QStringLiteral("p"), {QStringLiteral("items"), id}), std::invalid_argument)
            << id.toStdString();
    EXPECT_THROW(CatalogV2Repository::itemPath(QStringLiteral(".."), QStringLiteral("movie:1")), std::invalid_argument);
}

// The prefix before the colon picks the collection and is dropped, so "movie:42" becomes
// movies/42. An episode id goes under items whole, with its colon as %3A.
TEST(CatalogV2Paths, ItemPathsByKind)
{
    const QString profile = QStringLiteral("p/1");
    EXPECT_EQ(CatalogV2Repository::itemPath(profile, QStringLiteral("movie:42")), QStringLiteral("/catalog/v2/p%2F1/movies/42"));
    EXPECT_EQ(CatalogV2Repository::itemPath(profile, QStringLiteral("series:a/b")), QStringLiteral("/catalog/v2/p%2F1/series/a%2Fb"));
    EXPECT_EQ(CatalogV2Repository::itemPath(profile, QStringLiteral("stream:a#1")), QStringLiteral("/catalog/v2/p%2F1/streams/a%231"));
    EXPECT_EQ(CatalogV2Repository::itemPath(profile, QStringLiteral("episode:9")), QStringLiteral("/catalog/v2/p%2F1/items/episode%3A9"));
}

} // namespace
