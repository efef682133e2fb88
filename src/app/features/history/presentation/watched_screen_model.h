#pragma once

// The state behind WatchedScreen: its movies tab lists the films the active profile watched (marked
// watched or played to their end; a film only started is not one), its series tab the series it
// watched. A chosen title opens its page; a removed film leaves the history, and every watched view
// reads it again.
// While the profile locks its sensitive content, no title of a sensitive category is listed.
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/series_table.h"
#include "core/models/channel.h"
#include "core/providers/async_value.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <optional>

class VisibleContentRules;

class WatchedScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int moviesStatus READ moviesStatus NOTIFY moviesChanged)
    Q_PROPERTY(int seriesStatus READ seriesStatus NOTIFY seriesChanged)
    Q_PROPERTY(QString moviesError READ moviesError NOTIFY moviesChanged)
    Q_PROPERTY(QString seriesError READ seriesError NOTIFY seriesChanged)
    Q_PROPERTY(MediaCardListModel *movies READ movies CONSTANT)
    Q_PROPERTY(MediaCardListModel *series READ series CONSTANT)

public:
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)

    explicit WatchedScreenModel(QObject *parent = nullptr);
    ~WatchedScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    int moviesStatus() const { return m_moviesStatus; }
    int seriesStatus() const { return m_seriesStatus; }
    QString moviesError() const;
    QString seriesError() const;
    MediaCardListModel *movies() { return &m_movieCards; }
    MediaCardListModel *series() { return &m_seriesCards; }

    Q_INVOKABLE void openMovie(int row);
    Q_INVOKABLE void openSeries(int row);
    Q_INVOKABLE void removeMovie(int row);
    Q_INVOKABLE void retryMovies();
    Q_INVOKABLE void retrySeries();

signals:
    void moviesChanged();
    void seriesChanged();
    void openMovieRequested(double movieId, const QString &title);
    void openSeriesRequested(double seriesId, const QString &title);
    // The film left the history.
    void removed();
    void removalFailed(const QString &message);

private:
    void updateMovies();
    // The films, without the locked ones, as the movies tab's cards.
    QCoro::Task<> showMovies(quint64 generation, QList<Channel> films, int status);
    void updateSeries();
    bool sensitiveLocked() const;
    QString profileId() const;
    QCoro::Task<> remove(Channel film);

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<AsyncValue<QList<Channel>>>> m_watchedMovies;
    std::unique_ptr<ProviderWatch<AsyncValue<QList<SeriesData>>>> m_watchedSeries;
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    quint64 m_moviesGeneration = 0;
    QList<Channel> m_films;
    QList<SeriesData> m_seriesRows;
    MediaCardListModel m_movieCards;
    MediaCardListModel m_seriesCards;
    int m_moviesStatus = Loading;
    int m_seriesStatus = Loading;
};
