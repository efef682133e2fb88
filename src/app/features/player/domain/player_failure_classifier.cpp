/*
 * Reduces an error text to one family by searching it for known fragments. classify removes
 * addresses and lowers the case, then asks fromErrorCode, and turns to fromMessage only when that
 * gives no family. In both, the first matching group wins, so the order of the tests is part of
 * the result.
 */
#include "features/player/domain/player_failure_classifier.h"

#include <QRegularExpression>

#include <initializer_list>

namespace {

// The search is case-sensitive and the callers pass lowered text, so a pattern holding a capital
// letter would not match.
bool containsAny(const QString &text, std::initializer_list<const char *> patterns)
{
    for (const char *pattern : patterns)
        if (text.contains(QLatin1String(pattern)))
            return true;
    return false;
}

// An empty result means either that no code is present or that the code is not listed here; both
// leave the decision to the message fragments.
std::optional<PlayerFailureFamily> fromErrorCode(const QString &text)
{
    if (!text.contains(QLatin1String("error_code_")))
        return std::nullopt;
    if (containsAny(text, {"error_code_audio_track_init_failed", "error_code_audio_track_write_failed"}))
        return PlayerFailureFamily::audioInit;
    if (containsAny(text,
                    {"error_code_decoder_init_failed", "error_code_decoder_query_failed",
                     "error_code_decoding_format_unsupported", "error_code_decoding_format_exceeds_capabilities"}))
        return PlayerFailureFamily::codec;
    if (text.contains(QLatin1String("error_code_decoding_failed")))
        return PlayerFailureFamily::decoder;
    if (text.contains(QLatin1String("error_code_timeout")))
        return PlayerFailureFamily::mediaOpenTimeout;
    // These codes share the prefix tested next, so they must come first; otherwise a lost
    // connection would be sorted as serverRejected.
    if (containsAny(text, {"error_code_io_network_connection_failed", "error_code_io_network_connection_timeout",
                           "error_code_io_unspecified", "error_code_behind_live_window"}))
        return PlayerFailureFamily::network;
    if (text.contains(QLatin1String("error_code_io_")))
        return PlayerFailureFamily::serverRejected;
    return std::nullopt;
}

PlayerFailureFamily fromMessage(const QString &text)
{
    // Coming first, this group also takes "sockettimeoutexception", which contains
    // "timeoutexception"; the "sockettimeout" fragment further down sees only texts without that
    // ending.
    if (containsAny(text, {"media_open_timeout", "timeoutexception"}))
        return PlayerFailureFamily::mediaOpenTimeout;
    if (containsAny(text, {"playback_not_started", "startup_timeout", "startup timeout"}))
        return PlayerFailureFamily::startupTimeout;
    // Tested before the decoder group: "failed to initialize decoder (avcodec)" holds fragments of
    // both and counts as codec.
    if (containsAny(text,
                    {"could not open codec", "failed to initialize decoder", "failed to open decoder", "video codec"}))
        return PlayerFailureFamily::codec;
    if (containsAny(text, {"error decoding", "decoder error", "avcodec"}))
        return PlayerFailureFamily::decoder;
    // Refusals go before the network group, so "network error 403" is serverRejected.
    if (containsAny(text, {"403", "401", "forbidden", "unauthorized", "server rejected"}))
        return PlayerFailureFamily::serverRejected;
    if (containsAny(text,
                    {"nohost", "unable to resolve host", "connection refused", "connection reset", "socketexception",
                     "sockettimeout", "unexpected end of stream", "software caused connection abort", "network"}))
        return PlayerFailureFamily::network;
    return PlayerFailureFamily::unknown;
}

} // namespace

QString playerFailureFamilyName(PlayerFailureFamily family)
{
    // There is no default label, so a compiler that checks enum switches can point out a member
    // added later without a name.
    switch (family) {
    case PlayerFailureFamily::network:
        return QStringLiteral("network");
    case PlayerFailureFamily::serverRejected:
        return QStringLiteral("serverRejected");
    case PlayerFailureFamily::codec:
        return QStringLiteral("codec");
    case PlayerFailureFamily::decoder:
        return QStringLiteral("decoder");
    case PlayerFailureFamily::mediaOpenTimeout:
        return QStringLiteral("mediaOpenTimeout");
    case PlayerFailureFamily::startupTimeout:
        return QStringLiteral("startupTimeout");
    case PlayerFailureFamily::audioInit:
        return QStringLiteral("audioInit");
    case PlayerFailureFamily::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

PlayerFailureFamily PlayerFailureClassifier::classify(const QString &text)
{
    // Matches a scheme, "://" and everything up to the next white space, so punctuation attached
    // to the address goes with it. It ignores case because it runs before the text is lowered.
    // Being static, it is built once.
    static const QRegularExpression kAddress(QStringLiteral("[a-z][a-z0-9+.-]*://\\S+"),
                                             QRegularExpression::CaseInsensitiveOption);
    // replace() edits in place, hence the copy of the caller's text.
    const QString lower = QString(text).replace(kAddress, QString()).toLower();
    if (const std::optional<PlayerFailureFamily> family = fromErrorCode(lower))
        return *family;
    return fromMessage(lower);
}
