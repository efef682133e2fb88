#pragma once

// The categories every list, count and search of the active profile leaves out, one holder per content
// type: those the user hid and, while the profile locks its sensitive content, the sensitive ones among
// its sources' categories. A list that reads them cannot show what is locked. Each holder follows the
// active profile: a switch replaces its notifier by one of the new profile, which loads at once.
#include "core/concurrency/shared_task.h"
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_notifier.h"

#include <memory>

class PlaylistRowsFollower;
class ProviderContainer;

class ActiveHiddenCategories : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY changed)

public:
    ActiveHiddenCategories(ProviderContainer &container, QString contentType, QString logTag);
    ~ActiveHiddenCategories() override;

    // Where the user's hidden categories are changed.
    HiddenCategoriesNotifier *notifier() const { return m_notifier.get(); }
    // What lists leave out; empty while no profile is active.
    QSet<QString> state() const;
    QStringList names() const;
    // Also true for a sensitive category not among the sources' yet (a catalogue's), while it is locked.
    bool leavesOut(const QString &category) const;
    // Only what the user hid: what category management shows, and what a tab's sidebar lists as hidden
    // (it shows the locked categories as one locked entry instead).
    QSet<QString> hiddenByUser() const { return m_notifier ? m_notifier->state() : QSet<QString>(); }
    // Only the sensitive categories, while they are locked: what even a count of everything leaves out.
    QSet<QString> lockedCategories() const { return m_locked ? m_lockedCategories : QSet<QString>(); }
    // Completes once the sensitive categories of the sources are known, while they are locked.
    SharedTask<bool> lockedCategoriesKnown() const;

signals:
    // What lists leave out changed.
    void changed(const QSet<QString> &previous, const QSet<QString> &next);
    void hiddenByUserChanged();

private:
    void follow(qint64 profileId);
    void lockChanged();
    void readLockedCategories();
    QCoro::Task<bool> readLockedCategoriesOf(quint64 generation, qint64 profileId);
    // The sensitive ones among the categories of the profile's sources.
    static QCoro::Task<QSet<QString>> lockedCategoriesOf(QString contentType, qint64 profileId);
    void announce();

    QString m_contentType;
    QString m_logTag;
    ProviderContainer &m_container;
    std::unique_ptr<HiddenCategoriesNotifier> m_notifier;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_lock;
    std::unique_ptr<PlaylistRowsFollower> m_rows;
    bool m_locked = false;
    QSet<QString> m_lockedCategories;
    SharedTask<bool> m_lockedRead;
    quint64 m_lockedGeneration = 0;
    QSet<QString> m_announced;
};

extern const Provider<ActiveHiddenCategories> hiddenLiveTvCategoriesProvider;
extern const Provider<ActiveHiddenCategories> hiddenMoviesCategoriesProvider;
extern const Provider<ActiveHiddenCategories> hiddenSeriesCategoriesProvider;

// The live-TV set once its first load has ended, waiting at most 2 s for it (the user's set and the
// locked categories alike).
QCoro::Task<QSet<QString>> readLoadedHiddenLiveTvCategories(ProviderContainer &container);
// The series set once its first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> loadHiddenSeriesCategories(ProviderContainer &container);
// The set of one holder once its first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> loadedHiddenCategories(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider);
// Only what the user hid, once loaded: what a tab's categories leave out.
QCoro::Task<QSet<QString>> loadedHiddenByUser(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider);
