// A guide listing of an Xtream portal ("epg_listings" of "get_short_epg"): the start and end instants of
// every entry in one of the portal zones, and its texts, plain or base64. Nothing may fail, and an
// instant, when there is one, is a valid UTC time.
#include "fuzz_target.h"

#include "features/playlist/data/xtream/xtream_epg_text.h"
#include "features/playlist/data/xtream/xtream_epg_time.h"

#include <QJsonArray>
#include <QJsonDocument>

// The readers take every listing; nothing is refused.
std::vector<std::string> fuzz::verdicts()
{
    return {};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::optional<QString> kZones[] = {std::nullopt, QStringLiteral("Europe/Paris"),
                                                    QStringLiteral("UTC"), QStringLiteral("America/New_York"),
                                                    QStringLiteral("Mars/Olympus")};
    fuzz::Input input(data, size);
    const quint8 mode = input.byte();
    const QJsonDocument document = QJsonDocument::fromJson(input.rest().toByteArray());
    const QJsonArray listings =
        document.isArray() ? document.array() : document.object().value(QStringLiteral("epg_listings")).toArray();
    QList<QJsonObject> entries;
    QList<std::optional<QString>> texts;
    for (const QJsonValue &value : listings) {
        const QJsonObject entry = value.toObject();
        entries << entry;
        for (const char *key : {"title", "description"}) {
            const QJsonValue text = entry.value(QLatin1String(key));
            texts << (text.isString() ? std::optional<QString>(text.toString()) : std::nullopt);
        }
    }

    XtreamEpgTimes times = XtreamEpgTimes::forListing(entries, kZones[mode % std::size(kZones)], mode & 0x80);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        for (const std::optional<QDateTime> &instant : {times.start(i), times.end(i)})
            ORVIK_FUZZ_CHECK(!instant || (instant->isValid() && instant->timeSpec() == Qt::UTC));
    }
    const XtreamEpgTextDecoder decoder = XtreamEpgTextDecoder::forListing(texts);
    for (const std::optional<QString> &text : texts)
        decoder.decode(text);
    return 0;
}
