#pragma once

// Sorts any playback error text (an engine error line or one of the player screen's own failure codes)
// into the family that the screen logs and chooses its recovery by.
#include <QString>

// Declared in this order: the screen's recovery tests the first and the last member.
enum class PlayerFailureFamily {
    network,
    serverRejected,
    codec,
    decoder,
    mediaOpenTimeout,
    startupTimeout,
    audioInit,
    unknown
};

QString playerFailureFamilyName(PlayerFailureFamily family);

class PlayerFailureClassifier {
public:
    PlayerFailureClassifier() = delete;

    // Addresses inside the text are left out first: a stream id or a password that holds "401" or
    // "403" must not make a failed connection look like a refusal. Never fails.
    static PlayerFailureFamily classify(const QString &text);
};
