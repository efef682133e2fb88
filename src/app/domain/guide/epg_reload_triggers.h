#pragma once

// Who asked for a guide reload (the user or the system) and why; the reason travels with the health
// event of the reload.
#include <QString>

enum class EpgReloadTrigger { automatic, user };

enum class EpgTelemetryTrigger { coverageReload, liveWarmup, manualRefresh, sourceConfigured, startupPreload, syncReconciled };

enum class EpgHealthOutcome { success, notModified, error };

// "automatic" or "user", as log and trace lines write it.
QString epgReloadTriggerName(EpgReloadTrigger trigger);
// The text sent in health events ("coverage_reload", ...).
QString epgTelemetryTriggerText(EpgTelemetryTrigger trigger);
QString epgHealthOutcomeText(EpgHealthOutcome outcome);
