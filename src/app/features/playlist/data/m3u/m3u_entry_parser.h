#pragma once

// Reading of one M3U entry: an EXTINF line and the URL line after it become the fields of one `Channel`
// (attributes, display name, duration, catch-up, live or on demand). Normalised groups are remembered per
// thread, across parser instances: a view of one stays valid until the next parse on that thread.
#include "core/utils/channel_clean_rules.h"
#include "core/utils/source_logins.h"
#include "features/playlist/data/m3u/m3u_line_marks.h"

#include <QString>
#include <QStringView>

#include <optional>

// How many entries got Xtream catch-up by inference, and from which clue.
struct M3uXtreamInferenceStats {
    qint64 path = 0;
    qint64 getPhp = 0;
    qint64 live = 0;

    bool hasAny() const { return path + getPhp + live > 0; }
    void add(const M3uXtreamInferenceStats &other);
    QString toString() const;
};

// The fields of one entry. Views point into the parsed lines or into the owned texts of the same value,
// so a value is used where it was filled and not copied. An owned text that cleaning left as it was may
// itself still view the lines.
struct M3uEntryFields {
    QStringView name;
    QStringView originalName;
    QStringView streamUrl;
    QStringView group;
    QStringView logo;
    QStringView tvgId;
    QStringView catchupType;
    QStringView catchupSource;
    std::optional<qint64> catchupDays;
    qint64 duration = -1;

    QString ownedName;
    QString ownedOriginalName;
    QString ownedStreamUrl;
    QString ownedCatchupSource;
};

class M3uEntryParser {
public:
    // The addresses keep the marks of `logins` in place of their passwords (source_login_address.h);
    // by default the logins published as the parser is made.
    explicit M3uEntryParser(ChannelCleanRules rules, std::shared_ptr<const SourceLoginSet> logins = SourceLogins::current());

    // Fills `fields` from the trimmed lines; false when the pair makes no entry (a decorative separator
    // name or a malformed line). `extinf` and `urlLine` must outlive the use of `fields`.
    bool parse(QStringView extinf, QStringView urlLine, M3uXtreamInferenceStats &stats, M3uEntryFields &fields);

    // The index of the comma that starts the display name (the first one outside double quotes), or -1.
    static qsizetype findDisplayNameSeparator(QStringView line);

private:
    static qsizetype displayNameSeparator(QStringView line, const M3uLineMarks &marks);

    ChannelCleanRules m_rules;
    std::shared_ptr<const SourceLoginSet> m_logins;
};
