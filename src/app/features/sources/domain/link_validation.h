#pragma once

// Whether a detected link or account answers, as the add-source screen's pill shows it while the user
// types: the verdict on an M3U probe or an Xtream account answer, the words for a failed check, and the
// pill itself (key, icon, label, colours, status chip and detail lines).
#include "features/playlist/data/playlist_source_health_result.h"
#include "features/playlist/data/xtream/xtream_records.h"
#include "features/sources/domain/source_link_detection.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <exception>
#include <optional>

enum class LinkValidationStatus { idle, checking, valid, invalid };

struct LinkValidationState {
    LinkValidationStatus status = LinkValidationStatus::idle;
    std::optional<QString> message;
    std::optional<QString> accountStatus;
    std::optional<QDateTime> expirationDate;
    // The M3U link answered with something that is not a playlist.
    bool notPlaylist = false;
    // The Xtream portal answered and refused the user name or password.
    bool credentialsRejected = false;

    friend bool operator==(const LinkValidationState &, const LinkValidationState &) = default;
};

enum class SourceInputMode { link, credentials };

namespace SourceColors {
inline const QColor green{0x00, 0xD5, 0x88};
inline const QColor amber{0xFF, 0xC1, 0x07};
inline const QColor red{0xCF, 0x66, 0x79};
inline const QColor accent{0x7E, 0xA6, 0xD8};
inline const QColor grey{0xAA, 0xB2, 0xBC};
} // namespace SourceColors

struct DetectionPillLine {
    QString label;
    // The bold value after "label: ", when the line has one.
    QString value;
    QColor valueColor;
};

struct DetectionPill {
    QString key;
    // "check", "key", "warning" or empty.
    QString icon;
    QString label;
    QColor color;
    QString statusLabel;
    QColor statusColor;
    QList<DetectionPillLine> details;
};

namespace LinkValidation {

QString notPlaylistMessage(bool webPage);
// The verdict on an account answer (none: the answer held no account).
LinkValidationState fromAccountInfo(const std::optional<XtreamAccountInfo> &info);
LinkValidationState fromM3uProbe(const PlaylistSourceHealthResult &result);
// The pill's words for a check that failed with `error`.
QString describeCheckFailure(const std::exception_ptr &error);
// Green for an active account, red for an expired, banned or disabled one, amber otherwise.
QColor accountStatusColor(const QString &status);
// By whole days left: past red, within a week amber, later green.
QColor expirationColor(const QDateTime &expiry, const QDateTime &now);
DetectionPill pill(const UrlDetectionState &detection, SourceInputMode mode, const LinkValidationState &validation,
                   const QDateTime &now);

} // namespace LinkValidation
