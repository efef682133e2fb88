#pragma once

// The hidden categories of the active profile, one holder per content type, for every list, count and
// search. Each holder follows the active profile: a switch replaces its notifier by one of the new
// profile, which loads at once.
#include "core/providers/provider.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_notifier.h"

#include <memory>

class ProviderContainer;

class ActiveHiddenCategories : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList names READ names NOTIFY changed)

public:
    ActiveHiddenCategories(ProviderContainer &container, QString contentType, QString logTag);

    HiddenCategoriesNotifier *notifier() const { return m_notifier.get(); }
    // Empty while no profile is active.
    QSet<QString> state() const { return m_notifier ? m_notifier->state() : QSet<QString>(); }
    QStringList names() const { return m_notifier ? m_notifier->namesList() : QStringList(); }

signals:
    void changed(const QSet<QString> &previous, const QSet<QString> &next);

private:
    void follow(qint64 profileId);

    QString m_contentType;
    QString m_logTag;
    ProviderContainer &m_container;
    std::unique_ptr<HiddenCategoriesNotifier> m_notifier;
    std::unique_ptr<ProviderWatch<ValueHolder>> m_profile;
};

extern const Provider<ActiveHiddenCategories> hiddenLiveTvCategoriesProvider;
extern const Provider<ActiveHiddenCategories> hiddenMoviesCategoriesProvider;
extern const Provider<ActiveHiddenCategories> hiddenSeriesCategoriesProvider;

// The live-TV set once its first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> readLoadedHiddenLiveTvCategories(ProviderContainer &container);
// The series set once its first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> loadHiddenSeriesCategories(ProviderContainer &container);
// The set of one holder once its first load has ended, waiting at most 2 s for it.
QCoro::Task<QSet<QString>> loadedHiddenCategories(ProviderContainer &container, const Provider<ActiveHiddenCategories> &provider);
