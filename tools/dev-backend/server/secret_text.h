#pragma once

// Secrets of the development backend: random tokens, their stored hashes, and password hashes. Only
// hashes reach the SQLite file.
#include <QString>

namespace SecretText {

// `bytes` random bytes from the system's secure source, as URL-safe Base64 without padding.
QString randomToken(int bytes = 32);
// A short code for people to read and type: `groups` groups of four letters and digits joined by "-".
QString displayCode(int groups = 2);
QString sha256(const QString &text);
// PBKDF2-HMAC-SHA256 with a random salt, in the form "pbkdf2-sha256$<iterations>$<salt>$<hash>".
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);
// Comparison whose time does not depend on where the texts differ.
bool sameSecret(const QString &a, const QString &b);

} // namespace SecretText
