#pragma once

// The state behind the grid guide's phone layout: a channel search, the time of the now/next (now,
// tonight at 21:00 or a time picked today), the group the screen selected, and the list of channels
// with their programme on air and the next one, 80 channels at a time, the channels without
// programmes folded under one tile; names show cleaned while the guide's setting says so. Every change
// loads the page again; a load overtaken by a newer one is dropped.
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/tv/providers/live_tv_providers.h"
#include "features/tv_guide/domain/phone_guide_state.h"
#include "features/tv_guide/providers/guide_page_holders.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class EpgRefreshDependencies;
class VisibleContentRules;
class ProviderContainer;

class EpgPhoneGuideModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString group READ group WRITE setGroup NOTIFY queryChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY queryChanged)
    Q_PROPERTY(bool searchVisible READ searchVisible NOTIFY searchVisibleChanged)
    Q_PROPERTY(int channelLimit READ channelLimit NOTIFY queryChanged)
    // "now", "tonight" or "other".
    Q_PROPERTY(QString timeChoice READ timeChoice NOTIFY queryChanged)
    Q_PROPERTY(QString otherTimeLabel READ otherTimeLabel NOTIFY queryChanged)
    // The picker opens at the chosen time, else now.
    Q_PROPERTY(int pickerHour READ pickerHour NOTIFY queryChanged)
    Q_PROPERTY(int pickerMinute READ pickerMinute NOTIFY queryChanged)
    // "loading", "error" or "ready".
    Q_PROPERTY(QString status READ status NOTIFY loaded)
    // One map per list item: "kind" is "channel", "fold", "bare" or "loadMore".
    Q_PROPERTY(QVariantList items READ items NOTIFY loaded)
    Q_PROPERTY(int totalChannels READ totalChannels NOTIFY loaded)

public:
    explicit EpgPhoneGuideModel(QObject *parent = nullptr);
    explicit EpgPhoneGuideModel(ProviderContainer &container, QObject *parent = nullptr);
    ~EpgPhoneGuideModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    QString group() const { return m_state.group().value_or(QString()); }
    void setGroup(const QString &group);
    QString searchText() const { return m_state.search(); }
    void setSearchText(const QString &text);
    bool searchVisible() const { return m_searchVisible; }
    int channelLimit() const { return m_state.channelLimit(); }
    QString timeChoice() const;
    QString otherTimeLabel() const;
    int pickerHour() const;
    int pickerMinute() const;
    QString status() const { return m_status; }
    QVariantList items() const { return m_items; }
    int totalChannels() const { return m_data.totalChannels; }

    Q_INVOKABLE void toggleSearch();
    Q_INVOKABLE void chooseNow();
    Q_INVOKABLE void chooseTonight();
    // Today at that hour and minute.
    Q_INVOKABLE void pickTime(int hour, int minute);
    Q_INVOKABLE void toggleFold();
    Q_INVOKABLE void loadMore();
    // On a scroll of the list: near its end the next 80 channels are asked for.
    Q_INVOKABLE void listScrolled(double maxScroll, double scroll);
    Q_INVOKABLE void retry();

signals:
    void queryChanged();
    void searchVisibleChanged();
    void loaded();

private:
    QDateTime now() const;
    void queryMoved();
    void reload();
    QCoro::Task<> load(quint64 generation);
    void rebuildItems();
    // The kind, id, shown name, logo and play button label of a channel's list item.
    QVariantMap channelFields(const QString &kind, const Channel &channel) const;
    QVariantMap channelItem(const Channel &channel, int versions) const;

    ProviderContainer &m_container;
    PhoneGuideState m_state;
    bool m_searchVisible = false;
    QString m_status = QStringLiteral("loading");
    EpgMobileGuideData m_data;
    // Kept while its page shows: the guide opened again soon reads it from there.
    ProviderSubscription<PhoneGuidePageHolder> m_page;
    QVariantList m_items;
    std::unique_ptr<ProviderWatch<LiveTvMergedCategories>> m_mergedGroups;
    std::unique_ptr<EpgRefreshDependencies> m_refresh;
    // A lock, a hidden group or a refreshed source changes the channels listed: read again.
    std::unique_ptr<ProviderWatch<VisibleContentRules>> m_rules;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_cleanNames;
    quint64 m_generation = 0;
    bool m_started = false;
};
