#pragma once

// What the global search reads of the rest of the application: the active profile, its hidden groups
// and sensitive-content lock, the smart grouping switch, whether the active source's Xtream catalogue is published on the backend,
// and whether background content loading runs. Tests give their own.
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class SearchEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // 0 when no profile is active.
    virtual qint64 activeProfileId() const = 0;
    virtual std::optional<QString> activeProfileBackendId() const = 0;
    virtual QSet<QString> hiddenLiveCategories() const = 0;
    virtual QSet<QString> hiddenMovieCategories() const = 0;
    virtual QSet<QString> hiddenSeriesCategories() const = 0;
    virtual bool smartGroupingEnabled() const = 0;
    // The active source's Xtream catalogue is published on the server catalogue for this profile.
    virtual bool canUsePublishedXtreamCatalog() const = 0;
    // The server catalogue's on-demand features are on.
    virtual bool catalogV2VodEnabled() const = 0;
    virtual bool isBackgroundLoading() const = 0;
    // The active profile locks its sensitive content: films and series of adult categories stay out.
    virtual bool sensitiveContentLocked() const { return false; }

signals:
    // The active profile's id or backend id changed.
    void activeProfileChanged();
    // One of the three hidden group sets changed from `previous` to `next`.
    void hiddenCategoriesChanged(const QSet<QString> &previous, const QSet<QString> &next);
    void backgroundLoadingChanged();
    void sensitiveContentLockChanged();
};
