#pragma once

// How the source manager words and colours a source's state: relative and local dates, content counts,
// simultaneous screens, account status, expiry and TMDB coverage.
#include "features/playlist/data/xtream/xtream_records.h"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <optional>

namespace SourceStatusFormat {

// The locale's numeric year-month-day form, with the year in full.
QString formatLocalizedDate(const QDateTime &date);
QString formatRelativeDate(const QDateTime &date, const QDateTime &now);
QString formatCounts(qint64 live, qint64 movies, qint64 series);
// "active / maximum"; none without either.
std::optional<QString> formatConnections(const XtreamAccountInfo &info);
// The status pill of the manager: active green, expired or banned red, anything else amber.
QColor statusColor(const QString &status);
// "N/A" without titles, else "TMDB coverage <percent>%".
QString formatCoverage(qint64 total, qint64 matched);
QColor coverageColor(qint64 total, qint64 matched);

} // namespace SourceStatusFormat
