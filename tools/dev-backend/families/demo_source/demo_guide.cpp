#include "families/demo_source/demo_guide.h"

#include <QStringList>

namespace DemoGuide {
namespace {

constexpr int kPastDays = 1;
constexpr int kDays = 2;
constexpr qint64 kSlotSeconds = 1800;

struct Show {
    const char *title;
    const char *description;
    const char *category;
    int halfHours;
};

// A day of a demo channel, repeated: every slot is half an hour.
const Show kSchedule[] = {
    {"Le journal", "Les titres de l'actualité, en images.", "Information", 1},
    {"Mire et tonalité", "Une heure de mire en couleurs et de tonalité pure.", "Documentaire", 2},
    {"Signal Tones", "La série des tonalités, épisode du jour.", "Série", 1},
    {"Barres de couleur, le film", "Un film où les barres de couleur tiennent le premier rôle.", "Film", 4},
    {"Code temporel en direct", "Le code temporel défile, en direct.", "Divertissement", 2},
};

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString xmltvTime(const QDateTime &time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(" +0000");
}

} // namespace

QString channelId(int itemNumber)
{
    return QStringLiteral("demo%1.orvik").arg(itemNumber);
}

QString xmltv(const QDateTime &generatedAt)
{
    // The guide starts the day before, as a real one does: catch-up and the past of a schedule have
    // programmes at any hour, also just after midnight.
    const QDateTime firstDay(generatedAt.toLocalTime().date().addDays(-1), QTime(0, 0), Qt::LocalTime);
    const QDateTime end = firstDay.addDays(kPastDays + kDays);
    QStringList lines{QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                      QStringLiteral("<tv generator-info-name=\"orvik-dev-backend\">")};
    QStringList programmes;
    int number = 0;
    int channelIndex = 0;
    for (const DemoItem &item : DemoCatalogue::items()) {
        ++number;
        if (item.kind != DemoKind::liveHls && item.kind != DemoKind::liveTs)
            continue;
        const QString id = channelId(number);
        lines << QStringLiteral("  <channel id=\"%1\"><display-name>%2</display-name></channel>").arg(id, escaped(item.title));
        // Each channel starts its day at another show, so the channels differ at any time.
        int show = channelIndex++;
        for (QDateTime start = firstDay; start < end; ++show) {
            const Show &next = kSchedule[show % std::size(kSchedule)];
            const QDateTime stop = std::min(end, start.addSecs(kSlotSeconds * next.halfHours));
            programmes << QStringLiteral("  <programme start=\"%1\" stop=\"%2\" channel=\"%3\"><title lang=\"fr\">%4</title>"
                                         "<desc lang=\"fr\">%5</desc><category lang=\"fr\">%6</category></programme>")
                              .arg(xmltvTime(start), xmltvTime(stop), id, escaped(QString::fromUtf8(next.title)),
                                   escaped(QString::fromUtf8(next.description)), escaped(QString::fromUtf8(next.category)));
            start = stop;
        }
    }
    lines << programmes << QStringLiteral("</tv>");
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace DemoGuide
