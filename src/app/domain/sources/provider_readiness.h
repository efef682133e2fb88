#pragma once

// How far the backend has come in building the server catalogue of each Xtream source of a profile,
// as its readiness answer says, and the rules read from it: which source still needs its first
// preparation, whether an ingest runs, and whether the published server catalogue may be browsed.
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct ProviderContentCounts {
    qint64 live = 0;
    qint64 movie = 0;
    qint64 series = 0;
};

struct ProviderSourceReadiness {
    QString providerSourceId;
    QString type;
    qint64 currentVersion = 0;
    std::optional<qint64> publishedVersion;
    qint64 publicationRevision = 0;
    QString ingestStatus;
    qint64 ingestGeneration = 0;
    bool hasPublishedCatalog = false;
    bool isCurrent = false;
    bool serverVodSupported = false;
    std::optional<qint64> waitingElapsedSeconds;
    bool canOpenLive = false;
    bool requiresInitialPreparation = false;
    bool isLiveOnlyCatalog = false;
    std::optional<QString> lastErrorCode;
    std::optional<QString> lastErrorMessage;
    ProviderContentCounts counts;

    bool isWaiting() const;
    bool hasFailedWithoutPublication() const;
};

struct ProviderReadinessSnapshot {
    QDateTime serverNow;
    QList<ProviderSourceReadiness> sources;
    qint64 liveDelaySeconds = 0;
    bool profileHasUsableVodCatalog = false;

    // Throws FormatException with the message of the first rule the answer breaks.
    static ProviderReadinessSnapshot fromJson(const QJsonValue &body);

    bool hasActiveIngest() const;
    std::optional<ProviderSourceReadiness> initialPreparationSource(bool hasLocalVod) const;
    // Changes when a source publishes a new version or revision, or sources come and go; not with
    // their order.
    QString publicationSignature() const;
};

struct ActiveProviderReadiness {
    // The backend profile id the snapshot was fetched for.
    QString profileId;
    ProviderReadinessSnapshot snapshot;

    bool hasPublishedXtreamCatalog() const;
};

bool canUsePublishedXtreamCatalog(const std::optional<ActiveProviderReadiness> &readiness, const std::optional<QString> &backendProfileId);

// Whether the source gate lets the user through to the catalogue or holds them on a preparation screen.
enum class CatalogGateDecision { passThrough, preparing, ingestFailure, readinessError };

struct CatalogGateInputs {
    bool readinessFailed = false;
    bool hasUsableLocalCatalog = false;
    bool hasLocalVod = false;
    bool hasXtreamSource = false;
    bool liveOpenedDuringPreparation = false;
    bool readinessUnsupported = false;
    std::optional<ProviderReadinessSnapshot> snapshot;
};

CatalogGateDecision resolveCatalogGateDecision(const CatalogGateInputs &inputs);
