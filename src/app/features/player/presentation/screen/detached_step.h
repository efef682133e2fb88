#pragma once

// Starts a step of the player that nobody waits for; a failure is written to the diagnostics log in
// category "PLAYER" with `what`, never lost and never thrown into the caller.
#include <QString>

#include <QCoro/QCoroTask>

void runDetached(QCoro::Task<> step, QString what);
