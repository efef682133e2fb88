/*
 * Runs table-driven checks on three pieces of playback policy: sorting an error text into a
 * failure family, reacting to audio decode errors, and naming an audio codec to decide on
 * passthrough. The classifier and codec rows are independent of one another, so their order does
 * not matter. The recovery policy keeps state between calls: errors add up for the current stream,
 * and after a retry decision the caller has to report the restart through onRestartDue before
 * further errors count.
 */
#include "features/player/domain/audio_passthrough.h"
#include "features/player/domain/libmpv_audio_recovery_policy.h"
#include "features/player/domain/player_failure_classifier.h"

#include <variant>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(PlayerFailureClassifier, SortsErrorTextsIntoFamilies)
{
    // Some rows carry hints for two families and so fix which one wins: "Error decoding audio.
    // 403" stays a decoder failure despite the number, and "startup timeout: SocketException" is a
    // startup timeout, not a network failure. A text that matches no family, such as the malformed
    // container code, ends as unknown.
    const struct {
        const char *text;
        PlayerFailureFamily family;
    } cases[] = {
        {"HTTP error 403 Forbidden", PlayerFailureFamily::serverRejected},
        {"Failed to open stream: Connection refused", PlayerFailureFamily::network},
        {"", PlayerFailureFamily::unknown},
        {"ERROR_CODE_IO_BAD_HTTP_STATUS", PlayerFailureFamily::serverRejected},
        {"ERROR_CODE_PARSING_CONTAINER_MALFORMED", PlayerFailureFamily::unknown},
        {"error_code_audio_track_init_failed", PlayerFailureFamily::audioInit},
        {"error_code_decoding_format_unsupported", PlayerFailureFamily::codec},
        {"error_code_decoding_failed", PlayerFailureFamily::decoder},
        {"error_code_timeout", PlayerFailureFamily::mediaOpenTimeout},
        {"error_code_behind_live_window", PlayerFailureFamily::network},
        {"TimeoutException after 0:00:20", PlayerFailureFamily::mediaOpenTimeout},
        {"Error decoding audio. 403", PlayerFailureFamily::decoder},
        {"startup timeout: SocketException", PlayerFailureFamily::startupTimeout},
        {"Could not open codec.", PlayerFailureFamily::codec},
        {"tcp: Connection to tcp://10.0.0.1:80 failed: Connection refused", PlayerFailureFamily::network},
        // Numbers inside an address say nothing about the server's answer.
        {"Failed to open http://portal:8080/u403/p401/14031.ts.", PlayerFailureFamily::unknown},
    };
    for (const auto &test : cases)
        EXPECT_EQ(PlayerFailureClassifier::classify(QString::fromLatin1(test.text)), test.family) << test.text;
    EXPECT_EQ(playerFailureFamilyName(PlayerFailureFamily::serverRejected), QStringLiteral("serverRejected"));
}

TEST(LibmpvAudioRecoveryPolicy, WaitsRetriesTwiceThenGivesUp)
{
    LibmpvAudioRecoveryPolicy policy;
    const QString stream = QStringLiteral("http://portal/u/p/1.ts");
    // Eight errors in a row on one stream. The third brings retry 1 with 2 s, the sixth brings
    // retry 2 with 5 s, and the seventh and eighth are terminal without any further waiting.
    const std::vector<AudioRecoveryDecision> expected{
        AudioRecoveryWaiting{}, AudioRecoveryWaiting{},    AudioRecoveryRetry{1, 2s}, AudioRecoveryWaiting{},
        AudioRecoveryWaiting{}, AudioRecoveryRetry{2, 5s}, AudioRecoveryTerminal{},   AudioRecoveryTerminal{},
    };
    for (const AudioRecoveryDecision &decision : expected) {
        const AudioRecoveryDecision decided = policy.onDecodeError(stream);
        EXPECT_EQ(decided, decision);
        // Without this report the policy would still regard the restart as pending, and the sixth
        // error would answer Waiting instead of the second retry.
        if (std::holds_alternative<AudioRecoveryRetry>(decided))
            policy.onRestartDue();
    }
    // Another stream counts afresh.
    EXPECT_EQ(policy.onDecodeError(QStringLiteral("http://portal/u/p/2.ts")),
              AudioRecoveryDecision(AudioRecoveryWaiting{}));
    // Coming back to the stream that had already reached Terminal also starts from zero, so its
    // first error is only waited out.
    policy.onTargetChanged(stream);
    EXPECT_EQ(policy.onDecodeError(stream), AudioRecoveryDecision(AudioRecoveryWaiting{}));
}

TEST(LibmpvAudioRecoveryPolicy, ABurstWhileARestartIsScheduledIsOneFailure)
{
    LibmpvAudioRecoveryPolicy policy;
    const QString stream = QStringLiteral("http://portal/u/p/1.ts");
    // Two errors are tolerated; the next one schedules the restart.
    for (int error = 0; error < 2; ++error)
        policy.onDecodeError(stream);
    EXPECT_EQ(policy.onDecodeError(stream), AudioRecoveryDecision(AudioRecoveryRetry{1, 2s}));
    // The rest of the corrupt chunk's lines arrive within the same millisecond.
    for (int error = 0; error < 40; ++error)
        EXPECT_EQ(policy.onDecodeError(stream), AudioRecoveryDecision(AudioRecoveryWaiting{})) << error;
    // The 40 errors above were swallowed, not saved up: after the restart it again takes three
    // errors to reach the second retry.
    policy.onRestartDue();
    for (int error = 0; error < 2; ++error)
        EXPECT_EQ(policy.onDecodeError(stream), AudioRecoveryDecision(AudioRecoveryWaiting{}));
    EXPECT_EQ(policy.onDecodeError(stream), AudioRecoveryDecision(AudioRecoveryRetry{2, 5s}));
}

TEST(AudioPassthrough, NamesTheCodecAndPassesOnlyCompressedSurround)
{
    // The title can refine the codec, as "dts" with a DTS-HD title becomes "dts-hd", and case and
    // surrounding blanks are ignored. Blank strings count as no information. The last row shows
    // that "ac3" with no decoder, title or id is left unknown, while the same codec with id "1" is
    // named.
    const struct {
        std::optional<QString> codec, decoder, title, id;
        const char *canonical;
    } cases[] = {
        {QStringLiteral("eac3"), {}, {}, QStringLiteral("2"), "eac3"},
        {QStringLiteral("ac3"), {}, {}, QStringLiteral("1"), "ac3"},
        {QStringLiteral("dts"), {}, QStringLiteral("DTS-HD MA 5.1"), {}, "dts-hd"},
        {QStringLiteral(" TrueHD "), {}, {}, {}, "truehd"},
        {QStringLiteral("aac"), QStringLiteral("AAC (Advanced Audio Coding)"), {}, QStringLiteral("1"), "aac"},
        {QStringLiteral("  "), QStringLiteral(""), {}, {}, "unknown"},
        {QStringLiteral("ac3"), {}, {}, {}, "unknown"},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.canonical);
        EXPECT_EQ(detectCanonicalAudioCodec(test.codec, test.decoder, test.title, test.id),
                  QLatin1String(test.canonical));
    }
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(AudioPassthroughDecision::forCodec(QStringLiteral("eac3")),
              (AudioPassthroughDecision{true, QStringLiteral("eac3")}));
    // An enabled decision lists the whole set of compressed formats, not just the codec it was
    // made for.
    EXPECT_EQ(AudioPassthroughDecision::forCodec(QStringLiteral("eac3")).spdifCodecs(),
              QStringLiteral("ac3,eac3,dts,dts-hd,truehd"));
    EXPECT_FALSE(AudioPassthroughDecision::forCodec(QStringLiteral("aac")).enabled);
    EXPECT_EQ(AudioPassthroughDecision().spdifCodecs(), QString());
    EXPECT_EQ(AudioPassthroughDecision().codec, QStringLiteral("unknown"));
}
