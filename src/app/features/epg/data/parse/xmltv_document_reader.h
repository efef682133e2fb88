#pragma once

// The XML reader of the guide (expat): takes the document in pieces of any size and hands its events to
// an XmltvEventStateMachine. It declines what a guide never needs and an attacker would use: entity
// declarations (entity expansion bombs) and external entities, and it insists on the XMLTV root "tv".
// Without an encoding given, it reads the declared one, including the spellings guides use that the
// XML reader alone does not know (XmltvDeclaredEncoding).
#include "features/epg/domain/xmltv_event_state_machine.h"

#include <expat.h>

#include <memory>
#include <optional>

class XmltvDocumentReader {
public:
    // `encoding` overrides the document's declaration; none honours it (UTF-8 when it declares nothing).
    explicit XmltvDocumentReader(XmltvEventStateMachine &events, const char *encoding = nullptr);
    ~XmltvDocumentReader();
    XmltvDocumentReader(const XmltvDocumentReader &) = delete;
    XmltvDocumentReader &operator=(const XmltvDocumentReader &) = delete;

    // Throws XmltvSyntaxException.
    void feed(const char *bytes, qsizetype length);
    // The document is complete; throws when it is not well formed or had no root.
    void finish();

private:
    static void onStart(void *self, const XML_Char *name, const XML_Char **attributes);
    static void onEnd(void *self, const XML_Char *name);
    static void onText(void *self, const XML_Char *text, int length);
    static void onEntityDeclaration(void *self, const XML_Char *, int, const XML_Char *, int, const XML_Char *,
                                    const XML_Char *, const XML_Char *, const XML_Char *);
    // Holds the first bytes until the XML declaration is read, then reads them in its encoding.
    void sniffEncoding(const char *bytes, qsizetype length, bool final);
    void parsePieces(const char *bytes, qsizetype length);
    void parse(const char *bytes, qsizetype length, bool final);
    // Asks for character data only while the events capture it: most of a guide's text is the
    // indentation between elements.
    void followCapture();
    void refuse(const QString &reason);
    bool stopped() const { return m_refusal || m_eventFailure; }
    [[noreturn]] void fail();

    XmltvEventStateMachine &m_events;
    XML_Parser m_parser;
    bool m_encodingKnown;
    QByteArray m_start;
    int m_depth = 0;
    bool m_textHandled = false;
    bool m_sawRoot = false;
    std::optional<QString> m_refusal;
    // An exception thrown by the events, kept until expat has unwound.
    std::exception_ptr m_eventFailure;
};
