/*
 * Splits the panel's state between a list model, which holds the rows and repaints only what
 * changed, and an owner that loads data, keeps the selection and exposes the rest as properties.
 * The owner pushes channels, programmes and highlight into the list; the list never loads anything
 * itself. User actions enter through the invokable methods and leave as changed() or
 * closeRequested().
 */
#pragma once

// The in-player live channel browser as its panel shows it: the categories, one window of channels of
// the shown category with the programme on air of the rows in sight, the programme summary and details
// of the highlighted channel, and the channel the user picked. It remembers its category, highlighted
// channel and load size in the screen's session.
#include "core/models/aggregated_channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/player/domain/live/live_browser_categories.h"
#include "features/player/providers/player_environment.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

class LiveChannelBrowserSession;

// The picked channel together with the rows it was picked from, both copied, so they stay valid
// after the panel's list changes.
struct LiveChannelSelection {
    AggregatedChannel channel;
    QList<AggregatedChannel> channels;
};

// A flat list fed from outside: reset replaces the rows, while the two setters announce only the
// role they affect, so scroll position and delegates survive them.
class LiveBrowserChannelRows : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role { ChannelIdRole = Qt::UserRole + 1, NameRole, LogoRole, OnScreenRole, ProgrammeRole, FocusedRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void reset(QList<AggregatedChannel> channels, qint64 onScreenId);
    void setProgrammes(QHash<qint64, NowNextPair> pairs, bool loading, const QString &loadingText,
                       const QString &noneText);
    void setFocused(int row);
    // The reference follows the live list: the next reset changes what it shows, so do not hold it
    // across a wait.
    const QList<AggregatedChannel> &channels() const { return m_channels; }

private:
    QList<AggregatedChannel> m_channels;
    qint64 m_onScreenId = 0;
    QHash<qint64, NowNextPair> m_pairs;
    // Starts as true, so rows without a programme count as loading until the first setProgrammes
    // call.
    bool m_programmesLoading = true;
    QString m_loadingText;
    QString m_noneText;
    // Row index of the highlight, -1 for none; it may exceed the list after a reset until
    // setFocused is called.
    int m_focused = -1;
};

class LiveChannelBrowserModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QVariantList categories READ categories NOTIFY changed)
    Q_PROPERTY(int currentCategoryIndex READ currentCategoryIndex NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(bool categoriesFailed READ categoriesFailed NOTIFY changed)
    Q_PROPERTY(QObject *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(bool moreVisible READ moreVisible NOTIFY changed)
    Q_PROPERTY(int focusedRow READ focusedRow NOTIFY changed)
    Q_PROPERTY(QString detailsName READ detailsName NOTIFY changed)
    Q_PROPERTY(QString summaryTitle READ summaryTitle NOTIFY changed)
    Q_PROPERTY(QString summaryTimes READ summaryTimes NOTIFY changed)
    Q_PROPERTY(double summaryProgress READ summaryProgress NOTIFY changed)
    Q_PROPERTY(QString summaryNext READ summaryNext NOTIFY changed)
    Q_PROPERTY(QString summaryDescription READ summaryDescription NOTIFY changed)

public:
    // One guide read spans 25 rows: 5 before the block, the 10 of the block and 10 after it. Keep
    // this at least the sum of the two constants below, or rows of the block itself would go
    // unread.
    static constexpr int kProgrammeRows = 25;
    static constexpr int kViewportBlock = 10;
    static constexpr int kRowsBeforeBlock = 5;

    LiveChannelBrowserModel(PlayerServices services, LiveChannelBrowserSession &session, AggregatedChannel onScreen,
                            QObject *parent = nullptr);
    ~LiveChannelBrowserModel() override;

    // Empty until select() runs; it is set before closeRequested(true) is emitted.
    const std::optional<LiveChannelSelection> &selection() const { return m_selection; }

    QString view() const { return m_view; }
    QVariantList categories() const;
    int currentCategoryIndex() const;
    QString categoryLabel() const;
    bool categoriesFailed() const { return m_categoriesFailed; }
    // The list object stays the same for the model's whole life, hence the constant property; its
    // contents change through its own model signals.
    QObject *rows() { return &m_rows; }
    bool loading() const { return m_loading; }
    bool failed() const { return m_failed; }
    bool moreVisible() const;
    int focusedRow() const;
    QString detailsName() const;
    QString summaryTitle() const { return m_summary.title; }
    QString summaryTimes() const { return m_summary.timeSpan; }
    // A progress of -1 tells the view that there is none to draw.
    double summaryProgress() const { return m_summary.progress.value_or(-1); }
    QString summaryNext() const { return m_summary.nextLine; }
    QString summaryDescription() const { return m_summary.description; }

    Q_INVOKABLE void showGroups();
    Q_INVOKABLE void showDetails();
    // From the categories or the details: the channels again; from the channels: the panel closes.
    Q_INVOKABLE void back();
    Q_INVOKABLE void chooseCategory(int index);
    Q_INVOKABLE void inspect(int row);
    Q_INVOKABLE void select(int row);
    Q_INVOKABLE void more();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void retryCategories();
    Q_INVOKABLE void viewportMoved(int firstVisibleRow);
    // The label of a category as the panel shows it.
    Q_INVOKABLE QString labelOf(const QString &categoryId) const;

signals:
    // The one notification for all properties that vary, so each emission makes the view read them
    // all again.
    void changed();
    // The panel closes; `selected` when a channel was picked.
    void closeRequested(bool selected);

private:
    QCoro::Task<> loadCategories();
    QCoro::Task<> loadWindow();
    QCoro::Task<> loadProgrammes();
    void applyWindow(QList<AggregatedChannel> window);
    void updateSummary();
    qint64 profileId() const;
    QString resolvedCategoryId() const;
    QSet<QString> hiddenGroups() const;

    PlayerServices m_services;
    // Held by reference and written to by the loads and user actions, so the session must outlive
    // this model.
    LiveChannelBrowserSession &m_session;
    AggregatedChannel m_onScreen;
    LiveBrowserChannelRows m_rows;
    QList<LivePlayerBrowserCategory> m_categories;
    QList<Channel> m_favoriteChannels;
    // Stays true after the first successful load, even if a later one fails.
    bool m_categoriesKnown = false;
    bool m_categoriesFailed = false;
    // One of "channels", "categories" and "details"; back() compares against the first.
    QString m_view = QStringLiteral("channels");
    // The last answer without the added channel on screen, used to judge whether more channels may
    // follow.
    QList<AggregatedChannel> m_lastWindow;
    QString m_lastCategoryId;
    bool m_loading = false;
    bool m_failed = false;
    bool m_loadingMore = false;
    // Index of the ten-row block holding the first visible row, not a row number.
    int m_viewportBlock = 0;
    // The two counters are separate, so a guide read caused by scrolling does not cancel a pending
    // window load.
    int m_windowGeneration = 0;
    int m_programmeGeneration = 0;
    QHash<qint64, NowNextPair> m_pairs;
    bool m_programmesLoading = false;
    struct Summary {
        QString title;
        QString timeSpan;
        std::optional<double> progress;
        QString nextLine;
        QString description;
    } m_summary;
    std::optional<LiveChannelSelection> m_selection;
};
