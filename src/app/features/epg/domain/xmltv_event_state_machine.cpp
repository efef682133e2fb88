/*
 * Builds channels and programmes from start, text and end events, holding at most one open
 * channel, one open programme and one text capture at a time. A start event opens a record or a
 * capture, text fills the capture's buffer, and the matching end event decodes it into the open
 * record. The end of the channel or programme then hands the finished record to its callback, or
 * drops it when a required part is missing. Events must come in document order, because the depth
 * count pairs each start inside a programme with its end.
 */
#include "features/epg/domain/xmltv_event_state_machine.h"

#include "core/utils/channel_clean_rules.h"
#include "core/utils/string_cleaner.h"
#include "features/epg/domain/xmltv_date.h"

#include <cstring>

namespace {

const QString kUntitled = QStringLiteral("Programme sans titre");
// Longer texts are cut: one oversized description must not take the parse's memory.
constexpr std::size_t kLargestTextBytes = 1024 * 1024;

// The longest start of `bytes` that does not end inside a UTF-8 sequence (a cut text may).
std::string_view wholeCharacters(std::string_view bytes)
{
    // Steps back over the trailing continuation bytes to the lead byte and compares the length it
    // announces with what is there. For a text ending in E2 82, back is 1 and the lead asks for 3
    // bytes but only 2 exist, so both are dropped.
    std::size_t end = bytes.size();
    std::size_t back = 0;
    while (back < 4 && back < end && (static_cast<unsigned char>(bytes[end - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back < end) {
        const auto lead = static_cast<unsigned char>(bytes[end - 1 - back]);
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (length > back + 1)
            end -= back + 1;
    }
    return bytes.substr(0, end);
}

QString fromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

std::optional<QString> optionalText(const char *raw)
{
    if (!raw)
        return std::nullopt;
    return QString::fromUtf8(raw);
}

std::optional<qint64> instantOf(const char *raw)
{
    // A missing attribute is read as an empty text, which the parser refuses, so the programme is
    // later dropped.
    return parseXmltvInstantMs(raw ? std::string_view(raw) : std::string_view());
}

// Display names are cleaned by the default rules: the reader runs in a worker, away from the user's
// preferences.
const ChannelCleanRules &defaultCleanRules()
{
    // Built on first use and then shared; the language makes this initialisation happen once even
    // with several threads.
    static const ChannelCleanRules rules = ChannelCleanRules::defaults();
    return rules;
}

} // namespace

XmltvEventStateMachine::XmltvEventStateMachine(ChannelCallback onChannel, ProgramCallback onProgram)
    : m_onChannel(std::move(onChannel))
    , m_onProgram(std::move(onProgram))
{
}

std::string_view XmltvEventStateMachine::localName(std::string_view name)
{
    if (name.size() > 1) {
        // The search starts at the second character, so a leading colon does not count as the end
        // of a prefix.
        const std::size_t colon = name.find(':', 1);
        if (colon != std::string_view::npos)
            return name.substr(colon + 1);
    }
    return name;
}

const char *XmltvEventStateMachine::attribute(const char *const *attributes, std::string_view wanted)
{
    for (const char *const *pair = attributes; pair && *pair; pair += 2) {
        if (localName(*pair) == wanted)
            return pair[1];
    }
    return nullptr;
}

QString XmltvEventStateMachine::channelIdOf(const char *raw)
{
    const std::string_view bytes(raw);
    // A run of programmes with the same channel costs one byte comparison each instead of a
    // decoding, and their ids share one string's data.
    if (bytes != m_lastChannelBytes) {
        m_lastChannelBytes.assign(bytes);
        m_lastChannelId = fromUtf8(bytes);
    }
    return m_lastChannelId;
}

void XmltvEventStateMachine::startElement(std::string_view qualifiedName, const char *const *attributes)
{
    const std::string_view name = localName(qualifiedName);
    // The count rises for every element inside a programme, even ignored ones, because endElement
    // lowers it for each. The programme's own start is not counted: m_programme is still empty
    // then, and the depth is set to 0 below.
    const bool ownChild = m_programme && ++m_programmeDepth == 1;
    if (name == "channel") {
        m_channelId = optionalText(attribute(attributes, "id"));
        m_channelName.reset();
        return;
    }
    if (name == "programme") {
        ProgrammeBuilder builder;
        if (const char *channel = attribute(attributes, "channel"))
            builder.channelId = channelIdOf(channel);
        builder.startMs = instantOf(attribute(attributes, "start"));
        builder.stopMs = instantOf(attribute(attributes, "stop"));
        m_programme = std::move(builder);
        m_programmeDepth = 0;
        return;
    }
    if (name == "display-name") {
        if (m_channelId && !m_channelName)
            startCapture(XmltvTextTarget::channelDisplayName, qualifiedName);
        return;
    }
    if (!m_programme)
        return;
    if (name == "title") {
        // Tests whether a title was stored, not whether it has text: an empty first title element
        // also keeps later ones out.
        if (!m_programme->title)
            startCapture(XmltvTextTarget::title, qualifiedName);
    } else if (name == "desc") {
        if (!m_programme->description)
            startCapture(XmltvTextTarget::description, qualifiedName);
    } else if (name == "category") {
        if (!m_programme->category)
            startCapture(XmltvTextTarget::category, qualifiedName);
    } else if (name == "icon" && ownChild) {
        // An icon without a src stores nothing, so a later icon of the programme can still be
        // used.
        if (!m_programme->icon) {
            if (const char *src = attribute(attributes, "src"))
                m_programme->icon = m_texts.fromUtf8(src);
        }
    }
}

void XmltvEventStateMachine::text(std::string_view text)
{
    if (!m_capture.active || m_capture.buffer.size() >= kLargestTextBytes)
        return;
    // The text of one element may come in several pieces; each adds at most the room left below
    // the limit. The cut may split a character, which finishCapture repairs.
    m_capture.buffer.append(text.substr(0, kLargestTextBytes - m_capture.buffer.size()));
}

void XmltvEventStateMachine::endElement(std::string_view qualifiedName)
{
    // Compared with the full name that opened the capture, so elements nested inside it do not end
    // it and their text is collected too. This has to run before the depth test, which returns
    // early for nested elements.
    if (m_capture.active && m_capture.element == qualifiedName)
        finishCapture();
    const std::string_view name = localName(qualifiedName);
    // Leaves one level. Elements deeper than the programme's children stop here; a direct child
    // goes on with depth 0, and the programme's own end finds depth 0 and skips the decrement.
    if (m_programme && m_programmeDepth > 0 && --m_programmeDepth > 0)
        return;
    if (name == "channel") {
        if (m_channelId && m_channelName)
            m_onChannel(*m_channelId, StringCleaner::cleanChannelTitle(*m_channelName, defaultCleanRules()));
        m_channelId.reset();
        m_channelName.reset();
        return;
    }
    if (name != "programme" || !m_programme)
        return;
    // The state is emptied before any return or callback, so an incomplete programme leaves
    // nothing behind for the next one.
    ProgrammeBuilder builder = std::move(*m_programme);
    m_programme.reset();
    if (!builder.channelId || !builder.startMs || !builder.stopMs)
        return;
    EpgProgram program;
    program.channelId = std::move(*builder.channelId);
    program.title = builder.title ? std::move(*builder.title) : kUntitled;
    program.description = std::move(builder.description);
    program.category = std::move(builder.category);
    program.start = QDateTime::fromMSecsSinceEpoch(*builder.startMs, Qt::UTC);
    program.end = QDateTime::fromMSecsSinceEpoch(*builder.stopMs, Qt::UTC);
    program.icon = std::move(builder.icon);
    m_onProgram(std::move(program));
}

void XmltvEventStateMachine::startCapture(XmltvTextTarget target, std::string_view element)
{
    m_capture.active = true;
    m_capture.target = target;
    m_capture.element.assign(element);
    m_capture.buffer.clear();
}

void XmltvEventStateMachine::finishCapture()
{
    m_capture.active = false;
    // This view points into the capture buffer, so it must be decoded before another capture
    // clears that buffer.
    const std::string_view bytes = wholeCharacters(m_capture.buffer);
    if (m_capture.target == XmltvTextTarget::channelDisplayName) {
        m_channelName = fromUtf8(bytes);
        return;
    }
    if (!m_programme)
        return;
    // The cache calls this only for texts it does not hold, so what it keeps is already repaired.
    // Channel names do not pass through it.
    const auto repaired = [this](std::string_view raw) { return StringCleaner::fixEncoding(m_texts.fromUtf8(raw)); };
    switch (m_capture.target) {
    case XmltvTextTarget::title:
        m_programme->title = m_recentTexts.text(bytes, repaired);
        break;
    case XmltvTextTarget::description:
        // Most descriptions are too long to be kept; a short one is often a channel's filler text.
        m_programme->description = m_recentTexts.text(bytes, repaired);
        break;
    case XmltvTextTarget::category:
        m_programme->category = m_recentTexts.text(bytes, repaired);
        break;
    // Handled by the early return above; listed so that the switch names every target.
    case XmltvTextTarget::channelDisplayName:
        break;
    }
}
