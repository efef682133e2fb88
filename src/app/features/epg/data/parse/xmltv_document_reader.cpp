/*
 * Wraps one expat parser and forwards its element and text callbacks to the event state machine.
 * Bytes go from feed through parsePieces to parse once the encoding is settled, and the static
 * handlers find their reader through expat's user data pointer. An exception must not cross
 * expat's C frames, so a handler stores it and stops the parser, and fail throws it after
 * XML_Parse has returned. Calls to feed are followed by one finish.
 */
#include "features/epg/data/parse/xmltv_document_reader.h"

#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/xmltv_declared_encoding.h"

#include <limits>

namespace {
constexpr std::string_view kRootName = "tv";
// Keeps the int cast in parse from overflowing. A feed of 3 GiB goes in as three full pieces and a
// last one of 3 bytes.
constexpr qsizetype kLargestPiece = std::numeric_limits<int>::max() / 2;
} // namespace

XmltvDocumentReader::XmltvDocumentReader(XmltvEventStateMachine &events, const char *encoding)
    : m_events(events)
    , m_parser(XML_ParserCreate(encoding))
    , m_encodingKnown(encoding != nullptr)
{
    if (!m_parser)
        throw std::bad_alloc();
    XML_SetUnknownEncodingHandler(m_parser, &XmltvDeclaredEncoding::describeSinglePage, nullptr);
    XML_SetUserData(m_parser, this);
    // No character data handler is set here, which matches the initial false of m_textHandled;
    // followCapture installs it when needed.
    XML_SetElementHandler(m_parser, &XmltvDocumentReader::onStart, &XmltvDocumentReader::onEnd);
    XML_SetEntityDeclHandler(m_parser, &XmltvDocumentReader::onEntityDeclaration);
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmltvDocumentReader::~XmltvDocumentReader()
{
    XML_ParserFree(m_parser);
}

void XmltvDocumentReader::feed(const char *bytes, qsizetype length)
{
    if (!m_encodingKnown) {
        sniffEncoding(bytes, length, false);
        return;
    }
    parsePieces(bytes, length);
}

void XmltvDocumentReader::parsePieces(const char *bytes, qsizetype length)
{
    while (length > kLargestPiece) {
        parse(bytes, kLargestPiece, false);
        bytes += kLargestPiece;
        length -= kLargestPiece;
    }
    parse(bytes, length, false);
}

void XmltvDocumentReader::finish()
{
    // A document that ended inside its declaration is still held back, so it has to be parsed
    // before the final empty call.
    if (!m_encodingKnown)
        sniffEncoding(nullptr, 0, true);
    parse(nullptr, 0, true);
    if (!m_sawRoot)
        throw XmltvSyntaxException(QStringLiteral("no root element"));
}

void XmltvDocumentReader::sniffEncoding(const char *bytes, qsizetype length, bool final)
{
    m_start.append(bytes, length);
    const std::optional<QByteArray> declared = XmltvDeclaredEncoding::declared(m_start);
    // While the declaration is incomplete the bytes stay in m_start. At the end of the document
    // they are parsed anyway, with the encoding left to expat.
    if (!declared && !final)
        return;
    m_encodingKnown = true;
    // Expat accepts an encoding only before its first XML_Parse call, which is why the bytes were
    // held until now.
    if (const char *name = declared ? XmltvDeclaredEncoding::readerNameFor(*declared) : nullptr)
        XML_SetEncoding(m_parser, name);
    const QByteArray start = std::exchange(m_start, {});
    parsePieces(start.constData(), start.size());
}

void XmltvDocumentReader::parse(const char *bytes, qsizetype length, bool final)
{
    if (XML_Parse(m_parser, bytes, int(length), final ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR)
        fail();
}

void XmltvDocumentReader::fail()
{
    // Stopping the parser makes XML_Parse report an abort, so the stored causes are checked before
    // expat's own error code; otherwise the generic message would hide them.
    if (m_eventFailure)
        std::rethrow_exception(m_eventFailure);
    const QString position = QStringLiteral(" at line %1, column %2")
                                 .arg(XML_GetCurrentLineNumber(m_parser))
                                 .arg(XML_GetCurrentColumnNumber(m_parser));
    if (m_refusal)
        throw XmltvSyntaxException(*m_refusal + position);
    throw XmltvSyntaxException(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(m_parser))) + position);
}

void XmltvDocumentReader::followCapture()
{
    // The handler is swapped only when the capture state changes, not on every element.
    const bool capturing = m_events.capturing();
    if (capturing == m_textHandled)
        return;
    m_textHandled = capturing;
    XML_SetCharacterDataHandler(m_parser, capturing ? &XmltvDocumentReader::onText : nullptr);
}

void XmltvDocumentReader::refuse(const QString &reason)
{
    // The first reason is kept, since expat may still make some callbacks after a stop; the
    // handlers test stopped() for the same cause.
    if (!m_refusal)
        m_refusal = reason;
    // XML_FALSE makes the stop final rather than a pause, so XML_Parse returns an error and parse
    // goes on to fail.
    XML_StopParser(m_parser, XML_FALSE);
}

void XmltvDocumentReader::onStart(void *self, const XML_Char *name, const XML_Char **attributes)
{
    auto &reader = *static_cast<XmltvDocumentReader *>(self);
    if (reader.stopped())
        return;
    // The depth is read before it is raised, so the root check runs for the outermost element
    // only.
    if (reader.m_depth++ == 0) {
        reader.m_sawRoot = true;
        if (XmltvEventStateMachine::localName(name) != kRootName) {
            reader.refuse(QStringLiteral("not an XMLTV guide (root element \"%1\")").arg(QString::fromUtf8(name)));
            return;
        }
    }
    try {
        reader.m_events.startElement(name, attributes);
        // Must follow startElement, which can change whether text is captured; the text right
        // after this tag then already has its handler.
        reader.followCapture();
    } catch (...) {
        reader.m_eventFailure = std::current_exception();
        XML_StopParser(reader.m_parser, XML_FALSE);
    }
}

void XmltvDocumentReader::onEnd(void *self, const XML_Char *name)
{
    auto &reader = *static_cast<XmltvDocumentReader *>(self);
    if (reader.stopped())
        return;
    --reader.m_depth;
    try {
        reader.m_events.endElement(name);
        // An end tag can close the captured element, so the text handler may be dropped here.
        reader.followCapture();
    } catch (...) {
        reader.m_eventFailure = std::current_exception();
        XML_StopParser(reader.m_parser, XML_FALSE);
    }
}

void XmltvDocumentReader::onText(void *self, const XML_Char *text, int length)
{
    auto &reader = *static_cast<XmltvDocumentReader *>(self);
    if (reader.stopped())
        return;
    try {
        reader.m_events.text(std::string_view(text, size_t(length)));
    } catch (...) {
        reader.m_eventFailure = std::current_exception();
        XML_StopParser(reader.m_parser, XML_FALSE);
    }
}

void XmltvDocumentReader::onEntityDeclaration(void *self, const XML_Char *, int, const XML_Char *, int,
                                              const XML_Char *, const XML_Char *, const XML_Char *, const XML_Char *)
{
    // Refused at the declaration itself, before any reference to the entity could be expanded, and
    // even if none follows.
    static_cast<XmltvDocumentReader *>(self)->refuse(QStringLiteral("entity declarations are refused"));
}
