#pragma once

// The programmes of a guide on their way into the store: as read from the XMLTV (`EpgProgram`, keyed by
// the guide's own channel id) and as mapped onto a local channel (`EpgProgramInput`). Times are instants
// (UTC date-times); callers show them in local time.
#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

struct EpgProgram {
    // The programme's "channel" attribute as written in the guide.
    QString channelId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> category;
    QDateTime start;
    QDateTime end;
    std::optional<QString> icon;

    bool operator==(const EpgProgram &) const = default;
};

struct EpgProgramInput {
    QString title;
    std::optional<QString> description;
    QDateTime start;
    QDateTime end;
    std::optional<QString> category;
    std::optional<QString> icon;

    bool operator==(const EpgProgramInput &) const = default;
};

// Guide channel id to display name, in the order the guide declared them; a repeated id keeps its place
// and takes the newer name.
class GuideChannelList {
public:
    void set(const QString &id, const QString &displayName);
    bool isEmpty() const { return m_entries.empty(); }
    qsizetype size() const { return qsizetype(m_entries.size()); }
    const std::vector<std::pair<QString, QString>> &entries() const { return m_entries; }
    std::optional<QString> nameOf(const QString &id) const;

private:
    std::vector<std::pair<QString, QString>> m_entries;
    QHash<QString, qsizetype> m_indexById;
};

struct EpgParseResult {
    GuideChannelList channels;
    std::vector<EpgProgram> programs;
    bool notModified = false;
    std::optional<QString> etag;
    std::optional<QString> lastModified;

    EpgParseResult withHttpCache(std::optional<QString> newEtag, std::optional<QString> newLastModified) &&;
};

// Local channel id to its programmes, in the order the channels were first met.
using ProgramsByChannel = std::vector<std::pair<qint64, std::vector<EpgProgramInput>>>;

struct EpgProgramsParseResult {
    ProgramsByChannel programsByChannel;
    bool notModified = false;
    std::optional<QString> etag;
    std::optional<QString> lastModified;
};
