import QtQuick
import QtQuick.Controls.Basic
import Orvik

// The root view. It chooses its home from the sign-in state: a progress view until the start-up check
// has ended; signed out, the first-launch tutorial on the very first start, else the sign-in screen with
// its own navigator (or, offline with local profiles, the gate chain); signed in, the gate chain: the
// profile gate, the offline gate, then inside the application's navigator the source gate, the splash
// and the update prompt over the main layout. A change of the signed-in flag starts the branch afresh.
// Back twice on a screen with nothing to go back to quits, and so does Ctrl+Q anywhere.
// The window's own colour is the background: the clear of each frame paints it at no cost, where a
// rectangle would cover the window once more under every screen.
Item {
    id: root

    // The answer of the first-launch claim; cleared once the tutorial is done or somebody signs in.
    property bool showTutorial: false
    property string branch: "progress"

    ProviderHandle {
        id: authHandle
        provider: "auth"
    }
    readonly property var auth: authHandle.holder
    readonly property string authKind: auth ? auth.kind : "initial"
    readonly property bool signedIn: auth !== null && auth.signedIn

    // A sign-in running from the signed-out branch keeps that branch, so its forms keep what was typed.
    function chooseBranch() {
        if (authKind === "initial" || (authKind === "loading" && !home.item))
            return "progress"
        if (signedIn)
            return "signedIn"
        return showTutorial ? "tutorial" : "signedOut"
    }

    RootViewModel { id: rootModel }

    Binding {
        target: root.Window.window
        property: "color"
        value: AppColors.background
    }
    onBranchChanged: rootModel.homeBuilt()
    onSignedInChanged: if (signedIn) showTutorial = false
    // The home changes after the screens on it have seen the new state (their snack bars, their exit).
    onAuthKindChanged: Qt.callLater(() => root.branch = root.chooseBranch())
    onShowTutorialChanged: Qt.callLater(() => root.branch = root.chooseBranch())
    Component.onCompleted: branch = chooseBranch()

    // A Back that no screen takes (the sign-in screen, the profile selector, a first source's form, the
    // offline home) counts towards quitting here: twice within the exit window. The main layout keeps its
    // own count.
    DoubleBackExitScope {
        id: rootBackScope
        anchors.fill: parent
        exitEnabled: true
        message: AppTexts.l10n.pressBackAgainToExit
        // The message stays as long as a second Back quits, no longer.
        onShowExitMessage: (text) => { windowSnackBars.hide(); windowSnackBars.info(text, exitWindowMs) }
        onExitRequested: Qt.quit()

        Loader {
            id: home
            objectName: "rootHome"
            anchors.fill: parent
            focus: true
            sourceComponent: {
                switch (root.branch) {
                case "progress": return progressView
                case "tutorial": return tutorialView
                case "signedIn": return signedInView
                default: return signedOutView
                }
            }
        }
    }

    // Quits from any screen, a text field's focus included.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: Qt.quit()
    }

    Component {
        id: progressView
        Item {
            BusyIndicator {
                objectName: "startupProgress"
                anchors.centerIn: parent
                running: true
            }
        }
    }

    Component {
        id: tutorialView
        FirstLaunchTutorialScreen {
            focus: true
            onFinished: root.showTutorial = false
        }
    }

    Component {
        id: signedOutView
        OfflineAuthFallback {
            focus: true
            signIn: Component {
                PageStack {
                    objectName: "signedOutNavigator"
                    focus: true
                    initialItem: LoginScreen { auth: root.auth }
                }
            }
            offlineView: signedInView
        }
    }

    Component {
        id: signedInView
        ProfileGate {
            id: profileGate
            focus: true
            content: Component {
                OfflineModeGate {
                    focus: true
                    child: Component {
                        TvRemoteShortcuts {
                            navigator: navigator

                            NavigatorRouteBridge { navigator: navigator }

                            PageStack {
                                id: navigator
                                objectName: "appNavigator"
                                anchors.fill: parent
                                focus: true
                                // Leaving the player gives the focus back to the layout, whose focus scopes still
                                // know which item had it; the pop transition holds the focus while it runs.
                                onBusyChanged: if (!busy && depth === 1) sourceGate.forceActiveFocus()
                                initialItem: SourceGate {
                                    id: sourceGate
                                    child: Component {
                                        SplashScreen {
                                            id: splash
                                            focus: true
                                            routeCurrent: navigator.depth === 1
                                            actionsHidden: sourceGate.healthDialogOpen
                                            // After the sources page closes, start-up runs again.
                                            onManageSourcesRequested: {
                                                const page = navigator.push(Qt.resolvedUrl("ManageSourcesScreen.qml"))
                                                page.StackView.removed.connect(() => splash.retryAfterSourceManagement())
                                            }
                                            content: Component {
                                                AppStartupUpdatePrompt {
                                                    focus: true
                                                    covered: splash.covered
                                                    routeCurrent: navigator.depth === 1
                                                    snackBars: mainLayout.snackBars
                                                    MainLayout {
                                                        id: mainLayout
                                                        anchors.fill: parent
                                                        focus: true
                                                        profileName: profileGate.activeProfileName
                                                        onProfileSelectionRequested: profileGate.switchProfile()
                                                        onManageSourcesRequested: navigator.push(Qt.resolvedUrl("ManageSourcesScreen.qml"))
                                                        onOpenPlayerRequested: (channelId, channelName) => PlayerNavigator.openChannelById(channelId)
                                                        onFavoritesRequested: {
                                                            const page = navigator.push(Qt.resolvedUrl("FavoritesScreen.qml"), { navigator: navigator })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                        }
                                                        onGuideRequested: group => {
                                                            const page = navigator.push(Qt.resolvedUrl("TvGuideScreen.qml"), { group: group })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                        }
                                                        onSettingsPageRequested: (url, properties) => {
                                                            const page = navigator.push(Qt.resolvedUrl(url), properties)
                                                            // The add-source screen closes itself.
                                                            if (page.closeRequested)
                                                                page.closeRequested.connect(() => navigator.pop())
                                                            if (page.pageRequested)
                                                                page.pageRequested.connect((next, more) => mainLayout.settingsPageRequested(next, more))
                                                            if (page.manageSourcesRequested)
                                                                page.manageSourcesRequested.connect(() => navigator.push(Qt.resolvedUrl("ManageSourcesScreen.qml")))
                                                            if (page.noticeRequested)
                                                                page.noticeRequested.connect((kind, text) => mainLayout.snackBars.show(kind, text))
                                                        }
                                                        onOpenMovieDetailRequested: (movieId, title) => {
                                                            const page = navigator.push(Qt.resolvedUrl("MovieDetailScreen.qml"), { movieId: movieId, navigator: navigator })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                        }
                                                        onGridGuideRequested: group => {
                                                            const page = navigator.push(Qt.resolvedUrl("EpgGridScreen.qml"), { group: group })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                            page.scheduleRequested.connect((channelId, channelName) => {
                                                                const schedule = navigator.push(Qt.resolvedUrl("ChannelScheduleScreen.qml"),
                                                                                                { channelId: channelId, channelName: channelName })
                                                                schedule.closeRequested.connect(() => navigator.pop())
                                                            })
                                                        }
                                                        onOpenSeriesDetailRequested: (seriesId, title) => {
                                                            const page = navigator.push(Qt.resolvedUrl("SeriesDetailScreen.qml"), { seriesId: seriesId, title: title })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                        }
                                                        onContinueWatchingRequested: {
                                                            const page = navigator.push(Qt.resolvedUrl("ContinueWatchingScreen.qml"), { navigator: navigator })
                                                            page.closeRequested.connect(() => navigator.pop())
                                                            page.movieDetailRequested.connect((movieId, title) => mainLayout.openMovieDetailRequested(movieId, title))
                                                            page.seriesDetailRequested.connect((seriesId, title) => mainLayout.openSeriesDetailRequested(seriesId, title))
                                                        }
                                                    }
                                                    // The main layout is ready once it is laid out in the window and its
                                                    // destination's first screen is complete.
                                                    SplashCurtainReadinessProbe {
                                                        covered: splash.covered
                                                        isReady: () => mainLayout.visible && mainLayout.width > 0 && mainLayout.height > 0
                                                                       && mainLayout.firstScreenReady()
                                                        onReady: splash.reportContentReady()
                                                        onCoveredChanged: if (covered) mainLayout.beginReveal()
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }

                            // Every view that plays something asks for the one player route.
                            Connections {
                                target: PlayerNavigator
                                function onPushRequested(routeArguments) {
                                    navigator.push(playerRoute, { request: routeArguments })
                                }
                            }
                            Component {
                                id: playerRoute
                                UniversalPlayerScreen {}
                            }
                            Connections {
                                target: EpgSourcesNavigator
                                function onPushRequested(profileId) {
                                    const page = navigator.push(Qt.resolvedUrl("EpgSourcesScreen.qml"), { profileId: profileId })
                                    page.closeRequested.connect(() => navigator.pop())
                                }
                            }
                            Connections {
                                target: PageNavigator
                                function onSeriesRequested(seriesId, title, initialSeason) {
                                    const page = navigator.push(Qt.resolvedUrl("SeriesDetailScreen.qml"),
                                                                { seriesId: seriesId, title: title, initialSeasonNumber: initialSeason })
                                    page.closeRequested.connect(() => navigator.pop())
                                }
                                function onMovieRequested(movieId, title) {
                                    const page = navigator.push(Qt.resolvedUrl("MovieDetailScreen.qml"), { movieId: movieId, navigator: navigator })
                                    page.closeRequested.connect(() => navigator.pop())
                                }
                                function onSportHubPageRequested() {
                                    const page = navigator.push(Qt.resolvedUrl("SportHubScreen.qml"), { standalone: true })
                                    page.closeRequested.connect(() => navigator.pop())
                                    page.noticeRequested.connect((kind, text) => windowSnackBars.show(kind, text))
                                }
                                function onPageRequested(url, properties) {
                                    const page = navigator.push(Qt.resolvedUrl(url), Object.assign({ navigator: navigator }, properties))
                                    page.closeRequested.connect(() => navigator.pop())
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The snack bars that outlive a page, such as the one of a new account.
    SnackBarHost {
        id: windowSnackBars
        objectName: "windowSnackBars"
        z: 1000
    }
    Connections {
        target: AppSnackBar
        function onRequested(kind, message, durationMs, semanticsLabel) {
            windowSnackBars.show(kind, message, durationMs, semanticsLabel)
        }
    }
}
