#pragma once

// Work that is started and not awaited: its failure is written to the diagnostics log, never lost
// silently and never thrown into the caller.
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

// `describeFailure` turns the error text into the log line.
void runInBackground(QCoro::Task<> task, QString category, std::function<QString(const QString &error)> describeFailure);

// The text of an error, redacted for the log.
QString redactedErrorText(const std::exception_ptr &error);
