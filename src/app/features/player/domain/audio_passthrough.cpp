/*
 * Names a track's codec by searching its lower-cased metadata for known tokens, and decides from
 * that name whether passthrough is on. forCodec compares exactly, so it expects a name as
 * detectCanonicalAudioCodec returns it.
 */
#include "features/player/domain/audio_passthrough.h"

#include <QStringList>

#include <initializer_list>

namespace {

struct CodecFamily {
    const char *name;
    std::initializer_list<const char *> tokens;
};

// Tested in this order; the spaces around "ac3" keep "eac3" from matching there.
const CodecFamily kFamilies[] = {
    {"truehd", {"truehd", "true-hd", "mlp"}},
    {"eac3", {"eac3", "ec-3", "dd+", "dolby digital plus", "atmos", "dolby atmos"}},
    {"ac3", {"ac-3", " ac3", "ac3 ", "dolby digital"}},
    {"dts-hd", {"dts-hd", "dts hd", "dtshd"}},
    {"dts", {"dts"}},
    {"pcm", {"lpcm", "pcm"}},
    {"aac", {"aac"}},
    {"mp2", {"audio/mpeg-l2", "mpeg-l2", "mpeg l2", "mp2"}},
    {"mp3", {"mp3"}},
    {"opus", {"opus"}},
    {"flac", {"flac"}},
    {"vorbis", {"vorbis"}},
    {"wma", {"wma"}},
};

} // namespace

QString detectCanonicalAudioCodec(const std::optional<QString> &codec, const std::optional<QString> &decoder,
                                  const std::optional<QString> &title, const std::optional<QString> &id)
{
    QStringList parts;
    for (const std::optional<QString> &text : {codec, decoder, title, id}) {
        if (!text)
            continue;
        const QString part = text->trimmed().toLower();
        if (!part.isEmpty())
            parts.append(part);
    }
    const QString joined = parts.join(QLatin1Char(' '));
    if (joined.isEmpty())
        return QStringLiteral("unknown");
    // The first family with a matching token wins, so longer names must stand before the shorter
    // ones they contain. Codec "dts" with title "DTS-HD MA" is joined to "dts dts-hd ma" and gives
    // "dts-hd", because that family is tested before "dts".
    for (const CodecFamily &family : kFamilies)
        for (const char *token : family.tokens)
            if (joined.contains(QLatin1String(token)))
                return QString::fromLatin1(family.name);
    return QStringLiteral("unknown");
}

AudioPassthroughDecision AudioPassthroughDecision::forCodec(const QString &canonicalCodec)
{
    static const QStringList kPassthrough{QStringLiteral("ac3"), QStringLiteral("eac3"), QStringLiteral("truehd"),
                                          QStringLiteral("dts"), QStringLiteral("dts-hd")};
    // A name outside the list, "unknown" included, turns passthrough off but is still kept in the
    // decision.
    return AudioPassthroughDecision{kPassthrough.contains(canonicalCodec), canonicalCodec};
}

QString AudioPassthroughDecision::spdifCodecs() const
{
    // When enabled, the value lists all five codecs whichever one was detected.
    return enabled ? QStringLiteral("ac3,eac3,dts,dts-hd,truehd") : QString();
}
