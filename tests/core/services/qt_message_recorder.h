#pragma once

// Records what reaches Qt's console while it lives: the lines printed through the default category.
#include <QStringList>
#include <QtGlobal>

#include <cstring>

class QtMessageRecorder {
public:
    QtMessageRecorder()
        : m_previous(qInstallMessageHandler(&QtMessageRecorder::record))
    {
        current() = this;
    }
    ~QtMessageRecorder()
    {
        current() = nullptr;
        qInstallMessageHandler(m_previous);
    }
    QtMessageRecorder(const QtMessageRecorder &) = delete;
    QtMessageRecorder &operator=(const QtMessageRecorder &) = delete;

    const QStringList &lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    static QtMessageRecorder *&current()
    {
        static QtMessageRecorder *recorder = nullptr;
        return recorder;
    }
    static void record(QtMsgType, const QMessageLogContext &context, const QString &message)
    {
        if (current() && (!context.category || std::strcmp(context.category, "default") == 0))
            current()->m_lines.append(message);
    }

    QtMessageHandler m_previous;
    QStringList m_lines;
};
