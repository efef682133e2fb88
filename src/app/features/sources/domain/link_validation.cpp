#include "features/sources/domain/link_validation.h"

#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/l10n/app_texts.h"
#include "core/utils/text_spaces.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/domain/source_status_format.h"

namespace LinkValidation {
namespace {

const AppLocalizations &texts()
{
    return AppTexts::instance().table();
}

std::optional<QString> nonEmpty(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

LinkValidationState invalid(const QString &message)
{
    LinkValidationState state;
    state.status = LinkValidationStatus::invalid;
    state.message = message;
    return state;
}

// An account the portal reports as expired, banned or disabled.
bool accountBlocked(const QString &status)
{
    const QString lower = status.toLower();
    return lower.contains(QLatin1String("expir")) || lower.contains(QLatin1String("banned")) || lower.contains(QLatin1String("disabled"));
}

// One headline that says why the account failed; the details under it then never contradict it.
QString xtreamFailureHeadline(const LinkValidationState &validation)
{
    if (validation.credentialsRejected)
        return texts().sourceXtreamCredentialsInvalid();
    const QString status = validation.accountStatus.value_or(QString());
    if (!validation.message && accountBlocked(status))
        return status.contains(QLatin1String("expir"), Qt::CaseInsensitive) ? texts().sourceHealthAccountExpired()
                                                                             : texts().sourceHealthAccountDisabled();
    return texts().sourceDetectedXtreamUnreachable();
}

void addChip(DetectionPill &pill, LinkValidationStatus status)
{
    switch (status) {
    case LinkValidationStatus::idle: return;
    case LinkValidationStatus::checking:
        pill.statusLabel = texts().sourceValidationChecking();
        pill.statusColor = SourceColors::amber;
        return;
    case LinkValidationStatus::valid:
        pill.statusLabel = texts().sourceValidationValid();
        pill.statusColor = SourceColors::green;
        return;
    case LinkValidationStatus::invalid:
        pill.statusLabel = texts().sourceValidationInvalid();
        pill.statusColor = SourceColors::red;
        return;
    }
}

void addDetails(DetectionPill &pill, const LinkValidationState &validation, const QDateTime &now)
{
    const QString message = TextSpaces::trimmed(validation.message.value_or(QString()));
    if (!message.isEmpty() && message != pill.label)
        pill.details.append(DetectionPillLine{message, {}, {}});
    const QString status = TextSpaces::trimmed(validation.accountStatus.value_or(QString()));
    if (!status.isEmpty())
        pill.details.append(DetectionPillLine{texts().sourceAccountStatus(), status, accountStatusColor(status)});
    if (validation.expirationDate && validation.expirationDate->isValid())
        pill.details.append(DetectionPillLine{texts().sourceExpirationDate(), SourceStatusFormat::formatLocalizedDate(*validation.expirationDate),
                                              expirationColor(*validation.expirationDate, now)});
}

} // namespace

QString notPlaylistMessage(bool webPage)
{
    return webPage ? texts().sourceLinkIsWebPage() : texts().sourceLinkNotPlaylist();
}

LinkValidationState fromAccountInfo(const std::optional<XtreamAccountInfo> &info)
{
    if (!info)
        return invalid(texts().sourceCheckUnavailable());
    LinkValidationState state;
    state.accountStatus = nonEmpty(TextSpaces::trimmed(info->status.value_or(QString())));
    if (info->expiresAt.isValid())
        state.expirationDate = info->expiresAt;
    if (info->auth == false) {
        state.status = LinkValidationStatus::invalid;
        state.message = texts().sourceXtreamCredentialsInvalid();
        state.credentialsRejected = true;
        return state;
    }
    state.status = accountBlocked(state.accountStatus.value_or(QString())) ? LinkValidationStatus::invalid : LinkValidationStatus::valid;
    return state;
}

LinkValidationState fromM3uProbe(const PlaylistSourceHealthResult &result)
{
    LinkValidationState state;
    state.status = result.healthy ? LinkValidationStatus::valid : LinkValidationStatus::invalid;
    state.notPlaylist = result.format && *result.format != M3uFormat::m3u;
    if (state.notPlaylist)
        state.message = notPlaylistMessage(*result.format == M3uFormat::html);
    else if (!result.healthy)
        state.message = SourceFailureTexts::sourceHealthFailureText(result);
    return state;
}

QString describeCheckFailure(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const PlaylistProviderTimeoutException &) {
        return texts().sourceServerNotResponding();
    } catch (const HttpClientError &failure) {
        if (failure.statusCode())
            return texts().sourceServerAnsweredError(*failure.statusCode());
        switch (failure.type()) {
        case HttpClientErrorType::connectionTimeout:
        case HttpClientErrorType::sendTimeout:
        case HttpClientErrorType::receiveTimeout: return texts().sourceServerNotResponding();
        case HttpClientErrorType::badCertificate: return texts().sourceInvalidCertificate();
        default: return texts().sourceServerUnreachable();
        }
    } catch (...) {
    }
    return texts().sourceCheckUnavailable();
}

QColor accountStatusColor(const QString &status)
{
    const QString lower = status.toLower();
    // Blocked words first: "inactive" holds "active" but is no healthy account.
    if (accountBlocked(lower))
        return SourceColors::red;
    if (lower.contains(QLatin1String("inactiv")) || lower.contains(QLatin1String("inactif")))
        return SourceColors::amber;
    if (lower.contains(QLatin1String("active")) || lower.contains(QLatin1String("actif")))
        return SourceColors::green;
    return SourceColors::amber;
}

QColor expirationColor(const QDateTime &expiry, const QDateTime &now)
{
    // Truncated toward zero: an expiry less than a day past still counts as day 0.
    const qint64 days = now.msecsTo(expiry) / (24LL * 3600 * 1000);
    if (days < 0)
        return SourceColors::red;
    return days <= 7 ? SourceColors::amber : SourceColors::green;
}

DetectionPill pill(const UrlDetectionState &detection, SourceInputMode mode, const LinkValidationState &validation, const QDateTime &now)
{
    const AppLocalizations &t = texts();
    const LinkValidationStatus status = validation.status;
    const bool invalid = status == LinkValidationStatus::invalid;
    const bool credentials = mode == SourceInputMode::credentials;
    const auto make = [](const char *key, const char *icon, const QString &label, const QColor &color) {
        DetectionPill made;
        made.key = QString::fromLatin1(key);
        made.icon = QString::fromLatin1(icon);
        made.label = label;
        made.color = color;
        return made;
    };
    DetectionPill pill;
    bool withChip = true;
    switch (detection.type) {
    case DetectedSourceType::none: pill.key = QStringLiteral("none"); return pill;
    case DetectedSourceType::invalid: return make("invalid", "warning", t.sourceDetectedInvalid(), SourceColors::red);
    case DetectedSourceType::xtream:
        if (invalid) {
            pill = make("xtream-invalid", "warning", xtreamFailureHeadline(validation), SourceColors::red);
            withChip = !credentials;
        } else if (credentials && status == LinkValidationStatus::valid) {
            pill = make("xtream-account-valid", "check", t.sourceDetectedXtreamAccountValid(), SourceColors::green);
            withChip = false;
        } else if (credentials) {
            pill = make("xtream-account", "key", t.sourceDetectedXtreamAccount(), SourceColors::accent);
        } else {
            pill = make("xtream", "check", t.sourceDetectedXtream(), SourceColors::accent);
        }
        break;
    case DetectedSourceType::m3u:
        pill = invalid ? make("m3u-invalid", "warning", validation.notPlaylist ? t.sourceDetectedNotM3u() : t.sourceDetectedM3uUnreachable(),
                              SourceColors::red)
                       : make("m3u", "check", t.sourceDetectedM3u(), SourceColors::green);
        break;
    }
    if (withChip)
        addChip(pill, status);
    addDetails(pill, validation, now);
    return pill;
}

} // namespace LinkValidation
