#pragma once

// The state behind FavoritesScreen: the favourites of the active profile under the chosen filter (all,
// live channels, films, series), newest first for all. A chosen channel plays; a chosen film or series
// asks for its page; a removed favourite leaves the store and every favourites view reads it again.
#include "core/models/channel.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/channels/providers/channel_list_state.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The filter last chosen, kept for the whole run.
extern const Provider<ValueHolder> favoritesFilterProvider;

class FavoritesScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int filter READ filter WRITE setFilter NOTIFY filterChanged)
    Q_PROPERTY(int status READ status NOTIFY listChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY listChanged)
    Q_PROPERTY(MediaCardListModel *cards READ cards CONSTANT)

public:
    enum Filter { All, Live, Movies, Series };
    Q_ENUM(Filter)
    enum Status { Loading, Items, Empty, Failed };
    Q_ENUM(Status)

    explicit FavoritesScreenModel(QObject *parent = nullptr);
    ~FavoritesScreenModel() override;

    // Tests give their own container; by default the process one.
    void setContainer(ProviderContainer *container) { m_container = container; }
    void attach();
    void classBegin() override {}
    void componentComplete() override { attach(); }

    int filter() const;
    void setFilter(int filter);
    int status() const { return m_status; }
    QString errorMessage() const;
    MediaCardListModel *cards() { return &m_cards; }

    Q_INVOKABLE void open(int row);
    Q_INVOKABLE void remove(int row);
    Q_INVOKABLE void retry();

signals:
    void filterChanged();
    void listChanged();
    void openSeriesRequested(double seriesId, const QString &title);
    // A film opens its page, as the catalogue's film when it is one.
    void openMovieRequested(double movieId, const QString &title);
    void removed(const QString &message);
    void removalFailed(const QString &message);

private:
    void watchFilteredList();
    void updateList();
    QString profileId() const;
    QCoro::Task<> removeRow(Channel row);
    QCoro::Task<> openMovie(Channel movie);

    ProviderContainer *m_container = nullptr;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_filter;
    std::unique_ptr<ProviderWatch<ChannelListState>> m_list;
    QList<Channel> m_rows;
    MediaCardListModel m_cards;
    int m_status = Loading;
};
