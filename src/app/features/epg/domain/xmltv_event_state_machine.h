#pragma once

// Turns the events of an XMLTV document into guide channel declarations and programmes. Element and
// attribute names are compared by local name (a prefix such as "tv:" is dropped), case-sensitively;
// only the first display name of a channel and the first title, description, category and icon of a
// programme are kept; the icon is the programme's own, not one nested in a rating or a credit. Records without an id, a name, a channel or readable times are dropped.
#include "domain/guide/epg_program.h"
#include "features/epg/domain/recent_text_cache.h"
#include "features/epg/domain/shared_text_blocks.h"

#include <functional>
#include <string>
#include <string_view>

enum class XmltvTextTarget { channelDisplayName, title, description, category };

class XmltvEventStateMachine {
public:
    using ChannelCallback = std::function<void(const QString &id, const QString &displayName)>;
    using ProgramCallback = std::function<void(EpgProgram &&program)>;

    XmltvEventStateMachine(ChannelCallback onChannel, ProgramCallback onProgram);

    // `attributes` alternates names and values and ends with a null pointer, as the XML reader gives them.
    void startElement(std::string_view name, const char *const *attributes);
    void text(std::string_view text);
    void endElement(std::string_view name);
    // Text outside the captured elements is dropped: the reader need not hand it over.
    bool capturing() const { return m_capture.active; }

    static std::string_view localName(std::string_view name);

private:
    // The text being collected; its buffers are kept from one capture to the next.
    struct TextCapture {
        bool active = false;
        XmltvTextTarget target = XmltvTextTarget::title;
        std::string element;
        std::string buffer;
    };
    struct ProgrammeBuilder {
        std::optional<QString> channelId;
        std::optional<qint64> startMs;
        std::optional<qint64> stopMs;
        std::optional<QString> title;
        std::optional<QString> description;
        std::optional<QString> category;
        std::optional<QString> icon;
    };

    static const char *attribute(const char *const *attributes, std::string_view localName);
    void startCapture(XmltvTextTarget target, std::string_view element);
    void finishCapture();
    QString channelIdOf(const char *raw);

    ChannelCallback m_onChannel;
    ProgramCallback m_onProgram;
    std::optional<QString> m_channelId;
    std::optional<QString> m_channelName;
    std::optional<ProgrammeBuilder> m_programme;
    // Elements open inside the programme: only its own children (depth 1) give its icon.
    int m_programmeDepth = 0;
    TextCapture m_capture;
    // Programmes of one channel follow each other: their channel id text is shared.
    std::string m_lastChannelBytes;
    QString m_lastChannelId;
    RecentTextCache m_recentTexts;
    SharedTextBlocks m_texts;
};
