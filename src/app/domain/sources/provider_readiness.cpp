/*
 * Parses the backend's readiness answer into a snapshot and derives the catalogue rules from it.
 * Parsing is strict about the overall shape, the server time and the source ids, and lenient about
 * the remaining fields, which fall back to defaults. The gate decision asks the snapshot for a
 * source that still needs its first preparation and ranks that result against local content and
 * request failures. These functions keep no state, so the same input gives the same answer.
 */
#include "domain/sources/provider_readiness.h"

#include "core/errors/format_exception.h"
#include "core/utils/text_spaces.h"
#include "domain/sources/backend_json_rules.h"

#include <QJsonArray>

#include <algorithm>

namespace {

using namespace BackendJson;

ProviderSourceReadiness sourceFromJson(const QJsonObject &object)
{
    ProviderSourceReadiness source;
    // The id is the one required field of a source. Missing, null and blank ids all become empty
    // text here, and the exception below then rejects the whole snapshot, not just this source.
    source.providerSourceId = TextSpaces::trimmed(textOf(object.value(QStringLiteral("providerSourceId"))));
    if (source.providerSourceId.isEmpty())
        throw FormatException(QStringLiteral("Missing providerSourceId"));
    // Upper case lets "xtream" match the "XTREAM" comparisons further down. The ingest status gets
    // no such folding, so it has to arrive in lower case to match.
    source.type = textOf(object.value(QStringLiteral("type"))).toUpper();
    source.currentVersion = integer(object.value(QStringLiteral("currentVersion")));
    // Stays none when absent, so "never published" can be told from version 0; currentVersion
    // falls back to 0 instead.
    source.publishedVersion = optionalInteger(object.value(QStringLiteral("publishedVersion")));
    source.publicationRevision = integer(object.value(QStringLiteral("publicationRevision")));
    const QJsonValue status = object.value(QStringLiteral("ingestStatus"));
    // Missing or null becomes "unknown", which counts neither as waiting nor as failed.
    source.ingestStatus = status.isUndefined() || status.isNull() ? QStringLiteral("unknown") : textOf(status);
    source.ingestGeneration = integer(object.value(QStringLiteral("ingestGeneration")));
    source.hasPublishedCatalog = flag(object.value(QStringLiteral("hasPublishedCatalog")));
    source.isCurrent = flag(object.value(QStringLiteral("isCurrent")));
    source.serverVodSupported = flag(object.value(QStringLiteral("serverVodSupported")));
    source.waitingElapsedSeconds = optionalInteger(object.value(QStringLiteral("waitingElapsedSeconds")));
    source.canOpenLive = flag(object.value(QStringLiteral("canOpenLive")));
    source.requiresInitialPreparation = flag(object.value(QStringLiteral("requiresInitialPreparation")));
    source.isLiveOnlyCatalog = flag(object.value(QStringLiteral("isLiveOnlyCatalog")));
    source.lastErrorCode = trimmedText(object.value(QStringLiteral("lastErrorCode")));
    source.lastErrorMessage = trimmedText(object.value(QStringLiteral("lastErrorMessage")));
    // A missing or mistyped "counts" turns into an empty object, and so into three zeros.
    const QJsonObject counts = object.value(QStringLiteral("counts")).toObject();
    source.counts = ProviderContentCounts{integer(counts.value(QStringLiteral("live"))), integer(counts.value(QStringLiteral("movie"))),
                                          integer(counts.value(QStringLiteral("series")))};
    return source;
}

} // namespace

bool ProviderSourceReadiness::isWaiting() const
{
    return ingestStatus == QLatin1String("queued") || ingestStatus == QLatin1String("running");
}

bool ProviderSourceReadiness::hasFailedWithoutPublication() const
{
    return ingestStatus == QLatin1String("failed") && !hasPublishedCatalog;
}

ProviderReadinessSnapshot ProviderReadinessSnapshot::fromJson(const QJsonValue &body)
{
    if (!body.isObject())
        throw FormatException(QStringLiteral("Invalid provider readiness response"));
    const QJsonObject object = body.toObject();
    ProviderReadinessSnapshot snapshot;
    snapshot.serverNow = QDateTime::fromString(textOf(object.value(QStringLiteral("serverNow"))), Qt::ISODateWithMs);
    // A missing or unreadable time gives an invalid QDateTime, so both cases end in this
    // exception.
    if (!snapshot.serverNow.isValid())
        throw FormatException(QStringLiteral("Missing serverNow"));
    const QJsonValue sources = object.value(QStringLiteral("sources"));
    if (!sources.isArray())
        throw FormatException(QStringLiteral("Missing provider readiness sources"));
    for (const QJsonValue &entry : sources.toArray()) {
        if (!entry.isObject())
            throw FormatException(QStringLiteral("Invalid provider readiness source"));
        snapshot.sources.append(sourceFromJson(entry.toObject()));
    }
    snapshot.liveDelaySeconds = integer(object.value(QStringLiteral("liveDelaySeconds")));
    snapshot.profileHasUsableVodCatalog = flag(object.value(QStringLiteral("profileHasUsableVodCatalog")));
    return snapshot;
}

bool ProviderReadinessSnapshot::hasActiveIngest() const
{
    return std::any_of(sources.begin(), sources.end(), [](const ProviderSourceReadiness &source) { return source.isWaiting(); });
}

// Finds the first Xtream source, in answer order, that has nothing published and either asks for
// preparation or has failed. Usable VOD content, local or on the server, means nobody has to wait,
// so the result is then none.
std::optional<ProviderSourceReadiness> ProviderReadinessSnapshot::initialPreparationSource(bool hasLocalVod) const
{
    if (hasLocalVod || profileHasUsableVodCatalog)
        return std::nullopt;
    for (const ProviderSourceReadiness &source : sources) {
        // A failed source counts even without requiresInitialPreparation; otherwise the gate would
        // find no preparation and pass through instead of reporting the failure.
        if (source.type == QLatin1String("XTREAM") && !source.hasPublishedCatalog
            && (source.requiresInitialPreparation || source.ingestStatus == QLatin1String("failed")))
            return source;
    }
    return std::nullopt;
}

QString ProviderReadinessSnapshot::publicationSignature() const
{
    QStringList parts;
    // Source "b" without a published version at revision 1 and source "a" at version 3, revision 7
    // give "b|0|1" and "a|3|7"; after sorting the signature is "a|3|7::b|0|1".
    for (const ProviderSourceReadiness &source : sources)
        parts.append(source.providerSourceId + QLatin1Char('|') + QString::number(source.publishedVersion.value_or(0)) + QLatin1Char('|')
                     + QString::number(source.publicationRevision));
    std::sort(parts.begin(), parts.end());
    return parts.join(QStringLiteral("::"));
}

bool ActiveProviderReadiness::hasPublishedXtreamCatalog() const
{
    return std::any_of(snapshot.sources.begin(), snapshot.sources.end(), [](const ProviderSourceReadiness &source) {
        return source.type == QLatin1String("XTREAM") && source.hasPublishedCatalog;
    });
}

bool canUsePublishedXtreamCatalog(const std::optional<ActiveProviderReadiness> &readiness, const std::optional<QString> &backendProfileId)
{
    // The ids must match because the readiness may still belong to another profile than the one
    // asked about. An absent or empty id never matches.
    return readiness && backendProfileId && !backendProfileId->isEmpty() && readiness->profileId == *backendProfileId
        && readiness->hasPublishedXtreamCatalog();
}

CatalogGateDecision resolveCatalogGateDecision(const CatalogGateInputs &inputs)
{
    // These reasons to let the user through come first, so they also win over a failed request or
    // a failed ingest.
    if (inputs.readinessUnsupported || inputs.liveOpenedDuringPreparation || inputs.hasLocalVod || inputs.hasUsableLocalCatalog
        || !inputs.hasXtreamSource)
        return CatalogGateDecision::passThrough;
    const std::optional<ProviderSourceReadiness> preparation =
        inputs.snapshot ? inputs.snapshot->initialPreparationSource(inputs.hasLocalVod) : std::nullopt;
    // A snapshot that names no source to prepare passes even when readinessFailed is set, so an
    // earlier good answer outlasts a later failed request.
    if (inputs.snapshot && !preparation)
        return CatalogGateDecision::passThrough;
    // Checked before readinessFailed: with a source in "failed" and a failed request together, the
    // result is ingestFailure. With a source in "running" that requires preparation, the same
    // failed request gives readinessError.
    if (preparation && preparation->hasFailedWithoutPublication())
        return CatalogGateDecision::ingestFailure;
    if (inputs.readinessFailed)
        return CatalogGateDecision::readinessError;
    // Also the wait for the very first answer.
    return CatalogGateDecision::preparing;
}
