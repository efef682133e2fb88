#pragma once

// The similar titles of a film or series page (the server catalogue's similar items for its titles,
// else TMDB's recommendations among the profile's own titles, and for a series its own category when
// TMDB gives none), outside the hidden categories and without the title itself, each as a card (row
// id, title, poster and category; a series card, while TMDB is on, with its TMDB record's title and
// poster). A failed read shows as failed; `retry` reads again.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "features/movies/providers/similar_movies_provider.h"
#include "features/series/providers/similar_series_provider.h"
#include "features/tmdb/providers/enriched_metadata_value.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <map>
#include <memory>

class ActiveHiddenCategories;
class ProviderContainer;

class SimilarTitlesModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // "movie" or "series".
    Q_PROPERTY(QString kind READ kind WRITE setKind)
    Q_PROPERTY(double ownId READ ownId WRITE setOwnId NOTIFY changed)
    // As the page's row stores it; empty or not a number: no similar titles.
    Q_PROPERTY(QString tmdbId READ tmdbId WRITE setTmdbId NOTIFY changed)
    Q_PROPERTY(int status READ status NOTIFY changed)
    // Records of `id`, `title`, `imageUrl` and `subtitle`, in TMDB's order.
    Q_PROPERTY(QVariantList titles READ titles NOTIFY changed)

public:
    enum Status { Loading, Loaded, Failed };
    Q_ENUM(Status)

    explicit SimilarTitlesModel(QObject *parent = nullptr);
    ~SimilarTitlesModel() override;

    void setContainer(ProviderContainer *container) { m_container = container; }
    void classBegin() override {}
    void componentComplete() override;

    QString kind() const { return m_kind; }
    void setKind(const QString &kind);
    double ownId() const { return double(m_ownId); }
    void setOwnId(double id);
    QString tmdbId() const { return m_tmdbId; }
    void setTmdbId(const QString &id);
    int status() const;
    QVariantList titles() const;

    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    void follow();
    // Follows the TMDB record of each similar series listed.
    void followSeriesRecords();
    const TmdbMetadata *seriesRecord(qint64 seriesId) const;
    bool isSeries() const { return m_kind == QLatin1String("series"); }
    QSet<QString> hiddenGroups() const;
    // Of either family: the page's row id, its TMDB id and the active profile.
    std::tuple<qint64, QString, qint64> key() const;
    const AsyncValueBase *holder() const;

    ProviderContainer *m_container = nullptr;
    bool m_complete = false;
    QString m_kind = QStringLiteral("movie");
    qint64 m_ownId = 0;
    QString m_tmdbId;
    std::unique_ptr<ProviderWatch<AsyncValue<QList<Movie>>>> m_movies;
    std::unique_ptr<ProviderWatch<AsyncValue<QList<SeriesData>>>> m_series;
    std::map<qint64, std::unique_ptr<ProviderWatch<EnrichedMetadataValue>>> m_seriesRecords;
    // Hiding a category takes its titles out of the row at once.
    std::unique_ptr<ProviderWatch<ActiveHiddenCategories>> m_hidden;
};
