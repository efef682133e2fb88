#pragma once

// The texts of the guide sources page's failures: a size limit names its block, a reload of several
// sources counts its failures (or names the one source blocked by a size limit), anything else gives the
// action's own fallback.
#include "core/models/epg_source.h"

#include <QList>
#include <QString>

#include <exception>

namespace EpgSourcesMessages {

QString describeError(const std::exception_ptr &error, const QString &fallback, const QList<EpgSource> &shown);
QString blockedSourceMessage(const QString &reason);
QString sourceUpdateFailed(const QString &name);

} // namespace EpgSourcesMessages
