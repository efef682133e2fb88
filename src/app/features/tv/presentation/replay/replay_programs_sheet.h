#pragma once

// Lists the catch-up programmes of one live channel and opens the chosen one in the player. The view
// that holds it shows the list as a dialog on a wide window, else as a bottom sheet, when
// `presentRequested` comes; the guide screens call `playReplay` directly for a programme they show.
// Every failure ends in a snack bar; a second activation while a replay opens is ignored.
#include "features/tv/presentation/replay/replay_programs_model.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class ReplaySheetSources;

class ReplayProgramsSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ReplayProgramsModel *model READ model CONSTANT)
    Q_PROPERTY(QString channelName READ channelName NOTIFY channelChanged)
    // The width of the window the list opens in; it chooses dialog or bottom sheet.
    Q_PROPERTY(double windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool opening READ opening NOTIFY openingChanged)

public:
    static constexpr double kDialogMinWidth = 900;
    static bool usesDialog(double windowWidth) { return windowWidth >= kDialogMinWidth; }

    explicit ReplayProgramsSheet(QObject *parent = nullptr);

    // Null gives the application's sources back.
    void setSources(ReplaySheetSources *sources);

    ReplayProgramsModel *model() { return &m_model; }
    QString channelName() const { return m_channel.name; }
    double windowWidth() const { return m_windowWidth; }
    void setWindowWidth(double width);
    bool opening() const { return m_opening; }

    // Channels without their catch-up fields are read again from the database first.
    QCoro::Task<> show(Channel channel, qint64 profileId);
    // Pushes the player route on the programme's replay address, or shows why it cannot.
    QCoro::Task<> playReplay(Channel channel, Program programme, qint64 profileId);

    // The stored channel of that id, for the active profile.
    Q_INVOKABLE void showChannel(double channelId);
    // A programme row of `model` was chosen: its replay opens.
    Q_INVOKABLE void choose(int row);

signals:
    void channelChanged();
    void windowWidthChanged();
    void openingChanged();
    void presentRequested(bool asDialog);

private:
    QCoro::Task<Channel> fullChannel(Channel channel);
    QCoro::Task<QList<Program>> loadProgrammes(Channel channel, qint64 profileId);
    QCoro::Task<> openReplay(Channel channel, Program programme, qint64 profileId);
    QCoro::Task<> showById(qint64 channelId);
    QCoro::Task<> playChosen(Channel channel, Program programme, qint64 profileId);
    void setOpening(bool opening);

    ReplaySheetSources *m_sources;
    ReplayProgramsModel m_model;
    Channel m_channel;
    qint64 m_profileId = 0;
    double m_windowWidth = 0;
    bool m_opening = false;
};
