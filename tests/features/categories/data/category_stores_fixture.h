/*
 * Sets up three stores that share one database, backend client and session, so a test can change
 * data through a store and check it in the tables or in the requests sent. Only the hidden
 * categories store is also given the playlist repository. Rows are planted with plain SQL, and
 * pushed bodies are parsed from the recorded requests. Pushes still running are waited for before
 * the stores are destroyed.
 */
#pragma once

// The stores of hidden categories, category orders and source orders over a real database, the
// playlist repository and a loopback backend that records what they push.
#include "features/categories/data/category_orders_repository.h"
#include "features/categories/data/hidden_categories_repository.h"
#include "features/sources/data/playlist_orders_repository.h"

#include "features/playlist/data/repository_fixture.h"

#include <QJsonArray>

class CategoryStoresTest : public RepositoryTest {
protected:
    CategoryStoresTest()
    {
        hidden = std::make_unique<HiddenCategoriesRepository>(HiddenCategoriesRepository::Dependencies{
            .db = *db, .backend = backendClient, .playlists = *repository, .session = session, .preferences = preferences});
        orders = std::make_unique<CategoryOrdersRepository>(*db, backendClient, session, clock);
        sourceOrders = std::make_unique<PlaylistOrdersRepository>(*db, backendClient, session, clock);
    }
    // This body runs before the members and the base class are destroyed, so late pushes finish
    // while the database, client and session they use still exist.
    ~CategoryStoresTest() override
    {
        ::waitFor(hidden->drainPushes());
        ::waitFor(orders->drainPushes());
        ::waitFor(sourceOrders->drainPushes());
    }

    // Series rows carry no stream URL and keep their category in group_title.
    void addRow(const QString &table, qint64 playlistId, const QString &name, const QString &group,
                std::optional<QString> catalogItemId = std::nullopt)
    {
        const bool series = table == QStringLiteral("series");
        // The column name group is an SQL keyword and has to stay in double quotes.
        QStringList columns{QStringLiteral("profile_id"), QStringLiteral("playlist_id"), QStringLiteral("name"),
                            series ? QStringLiteral("group_title") : QStringLiteral("\"group\"")};
        // Values are bound by position, so each column added below needs its value appended at the
        // same step.
        SqlParams params{profileId, playlistId, name, group};
        if (!series) {
            columns << QStringLiteral("stream_url");
            params.emplace_back(QStringLiteral("http://s/") + name);
        }
        if (catalogItemId) {
            columns << QStringLiteral("catalog_v2_item_id");
            params.emplace_back(*catalogItemId);
        }
        // One mark for each column: a channel without a catalogue id has five, from profile_id to
        // stream_url.
        const QStringList marks(columns.size(), QStringLiteral("?"));
        execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                params);
    }
    static QJsonArray bodyList(const RecordedRequest &request, const char *key)
    {
        // A body that does not parse, or has no such key, gives an empty array and no error.
        return QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object().value(QLatin1String(key)).toArray();
    }

    std::unique_ptr<HiddenCategoriesRepository> hidden;
    std::unique_ptr<CategoryOrdersRepository> orders;
    std::unique_ptr<PlaylistOrdersRepository> sourceOrders;
};
