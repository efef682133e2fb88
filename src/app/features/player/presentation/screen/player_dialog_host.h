#pragma once

// The one dialog the player shows over its video at a time, as the view sees it: its kind, texts and
// entries; the screen's logic asks and waits for the answer (the chosen entry, or none when the dialog
// was dismissed).
#include "features/player/presentation/screen/answer_slot.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

struct PlayerDialog {
    // "resume", "markWatched", "audioTracks", "subtitles", "quality", "moreActions", "programme",
    // "streamInfo" or "channelBrowser".
    QString kind;
    QString title;
    QString message;
    // Each entry a map of "label", "secondary", "current", "icon" as the kind needs.
    QVariantList entries;
    int focusedIndex = 0;
    QVariantMap payload;
};

class PlayerDialogHost : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    Q_PROPERTY(int focusedIndex READ focusedIndex NOTIFY changed)
    Q_PROPERTY(QVariantMap payload READ payload NOTIFY changed)
    Q_PROPERTY(bool open READ isOpen NOTIFY changed)

public:
    using QObject::QObject;
    ~PlayerDialogHost() override;

    // None when another dialog is open, or the dialog was dismissed.
    QCoro::Task<std::optional<int>> ask(PlayerDialog dialog);

    QString kind() const { return m_dialog.kind; }
    QString title() const { return m_dialog.title; }
    QString message() const { return m_dialog.message; }
    QVariantList entries() const { return m_dialog.entries; }
    int focusedIndex() const { return m_dialog.focusedIndex; }
    QVariantMap payload() const { return m_dialog.payload; }
    bool isOpen() const { return !m_dialog.kind.isEmpty(); }

    Q_INVOKABLE void answer(int index);
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    void finish(std::optional<int> answer);

    PlayerDialog m_dialog;
    AnswerSlot<int> m_slot;
};
