/*
 * Maps the trigger and outcome enums to the fixed words used in logs and health events. The
 * functions hold no state, and readers of those events depend on the exact spelling.
 */
#include "domain/guide/epg_reload_triggers.h"

QString epgReloadTriggerName(EpgReloadTrigger trigger)
{
    return trigger == EpgReloadTrigger::user ? QStringLiteral("user") : QStringLiteral("automatic");
}

QString epgTelemetryTriggerText(EpgTelemetryTrigger trigger)
{
    // Without a default label, a compiler can warn when a new enumerator has no case. The last
    // enumerator breaks out to the final return, so every path yields a text.
    switch (trigger) {
    case EpgTelemetryTrigger::coverageReload:
        return QStringLiteral("coverage_reload");
    case EpgTelemetryTrigger::liveWarmup:
        return QStringLiteral("live_warmup");
    case EpgTelemetryTrigger::manualRefresh:
        return QStringLiteral("manual_refresh");
    case EpgTelemetryTrigger::sourceConfigured:
        return QStringLiteral("source_configured");
    case EpgTelemetryTrigger::startupPreload:
        return QStringLiteral("startup_preload");
    case EpgTelemetryTrigger::syncReconciled:
        break;
    }
    return QStringLiteral("sync_reconciled");
}

QString epgHealthOutcomeText(EpgHealthOutcome outcome)
{
    switch (outcome) {
    case EpgHealthOutcome::success:
        return QStringLiteral("success");
    case EpgHealthOutcome::notModified:
        return QStringLiteral("not_modified");
    case EpgHealthOutcome::error:
        break;
    }
    return QStringLiteral("error");
}
