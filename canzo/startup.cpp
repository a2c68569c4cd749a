// The start-up sequence and the pieces only it uses.

#include "startup.h"

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QPrinter>
#include <QSettings>
#include <QSplashScreen>

#include "accessibleabstractslider.h"
#include "scoreview/accessiblescoreview.h"
#include "controls/accessiblesearchbox.h"
#include "actioneventobserver.h"
#include "appglobals.h"
#include "cantovia.h"
#include "cantoviaapplication.h"
#include "playback/cantoviaplaybackhost.h"
#include "core/canzo.h"
#include "startup/cvsplashscreen.h"
#include "icons.h"
#include "core/cvversion.h"
#include "driver.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "symbols/scorefont.h"
#include "seq.h"
#include "style/style.h"
#include "shortcut.h"
#include "startup/startservices.h"
#include "theme.h"
#include "startup/startupwizard.h"
#include "telemetrypermissiondialog.h"
#include "telemetryservice.h"
#include "startup/tourhandler.h"
#include "translations.h"
#include "workspace/workspace.h"
#include "workspace/workspacesmanager.h"

// The application's embedded data; outside any namespace, as the resource
// macro needs.
static void initAppResourceData()
{
    // Several entry points call this without knowing who came first; the flag limits registration
    // to the first call.
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(canzo_app);
        done = true;
    }
}

namespace Cv {

namespace {

// The ":/" prefix marks an embedded file. loadScores registers the resources before reading it and
// tests for the same prefix later.
const char builtinStartScore[] = ":/data/My_First_Score.cvcx";

// The first start asks language, keyboard layout and tours; cancelling
// keeps the proposed answers.
void runStartupWizard()
{
    auto wizard = new StartupWizard;
    wizard->exec();
    // Stored whatever exec returned, so a cancelled wizard does not come back at the next start.
    preferences.setPreference("application/startup/firstStart", false);
    preferences.setPreference("application/keyboardLayout", wizard->keyboardLayout());
    preferences.setPreference("ui/application/language", wizard->language());
    setCanzoLocale(wizard->language());
    Workspace::writeGlobalToolBar();
    Workspace::writeGlobalGUIState();
    // Workspaces are built only when the list is out of date or nothing is visible.
    if (WorkspacesManager::workspacesListDirty() || WorkspacesManager::visibleWorkspaces().isEmpty()) {
        WorkspacesManager::initWorkspaces();
    }
    // Checked again because first() on an empty list is invalid, and initWorkspaces may have left
    // it empty.
    if (!WorkspacesManager::visibleWorkspaces().isEmpty()) {
        canzo->changeWorkspace(WorkspacesManager::visibleWorkspaces().first(), true);
    }
    preferences.setPreference("ui/application/startup/showTours", wizard->showTours());
    // Deleted only now, since the answers are read from the wizard long after exec has returned.
    delete wizard;
}

// What "application/startup/sessionStart" asks to show at start.
SessionStart sessionStartPreference()
{
    // A stored number outside the enumeration, such as -1 or one above StartScore, counts as
    // Empty, so the switch in loadScores only meets known cases.
    const int v = int(preferences.sessionStart());
    return v >= 0 && v <= int(SessionStart::StartScore) ? SessionStart(v) : SessionStart::Empty;
}

}  // namespace

// Set by loadScores when at least one named score opens, and read by init to keep the start center
// closed. Names that fail to open leave it false.
bool commandLineScoreOpened = false;

// Makes a score from the embedded data look like a new document with the default style and a fresh
// name. setStyle comes first because it would overwrite the harmony setting, and layout runs after
// the style changes so that it uses them.
void prepareBuiltinStartScore(MasterScore* score)
{
    score->setStyle(Canzo::_defaultStyle);
    if (preferences.getBool("score/harmony/play/disableNew")) {
        score->style().set(Sid::harmonyPlay, false);
    }
    score->style().checkChordList();
    score->styleChanged();
    score->setName(canzo->createDefaultName());
    score->doLayout();
    score->setStartedEmpty(true);
}

// All three conditions must hold. With the preference on and a score already opened from the
// command line, the result is false.
bool showsStartcenterAtStart(bool scoresOpened)
{
    return preferences.getBool("ui/application/startup/showStartCenter") && !Canzo::debugMode && !scoresOpened;
}

void showStartupMessage(QSplashScreen* splash, const QString& message)
{
    if (splash) {
        splash->showMessage(message, Qt::AlignLeft, Qt::black);
    } else {
        // The message is passed as an argument, not as the format, so a percent sign in a
        // translation is printed as it stands.
        qInfo("%s", message.toLocal8Bit().constData());
    }
}

// Null without a window or when the preference is off; showStartupMessage accepts that and logs
// instead. The caller owns the splash screen, and init deletes it at the end.
CvSplashScreen* showStartupSplash()
{
    if (Canzo::noGui || !preferences.getBool("ui/application/startup/showSplashScreen")) {
        return nullptr;
    }
    auto* splash = new CvSplashScreen;
    splash->show();
    // The event loop is not running yet, so events are handled once by hand to let the splash
    // screen paint before the long steps begin.
    qApp->processEvents();
    return splash;
}

// Gives code in the namespace, such as the shortcut reader, access to the file-local function
// above.
void initAppResources()
{
    initAppResourceData();
}

// Names on the command line come first, then the request for a new score, then the stored
// preference. Whichever applies, both views end up on the same score, except for LastSession,
// which leaves them untouched.
void loadScores(const QStringList& argv)
{
    initAppResourceData();
    int currentScoreView = 0;
    if (!argv.isEmpty()) {
        for (const QString& name : argv) {
            // A name that fails to open does not stop the rest; a single success is enough to set
            // the flag.
            if (!name.isEmpty() && canzo->openScore(name, true, true, QString())) {
                commandLineScoreOpened = true;
            }
        }
    } else if (startWithNewScore) {
        canzo->newFile();
    } else {
        switch (sessionStartPreference()) {
        case SessionStart::NewScore:
            canzo->newFile();
            break;
        case SessionStart::StartScore: {
            QString path = preferences.getString("application/startup/startScore");
            // the built-in score's older name
            if (path == ":/data/My_First_Score.cvcz") {
                path = builtinStartScore;
                // Stored back, so the replacement is needed only once.
                preferences.setPreference("application/startup/startScore", path);
            }
            MasterScore* score = canzo->readScore(path);
            // Falls back to the built-in score when the chosen one cannot be read. The second test
            // avoids reading the same failing path twice.
            if (!score && path != builtinStartScore) {
                path = builtinStartScore;
                score = canzo->readScore(path);
            }
            if (score) {
                // Only embedded scores are turned into new documents; a score from the user's disk
                // keeps its own name and style.
                if (path.startsWith(":/")) {
                    prepareBuiltinStartScore(score);
                }
                currentScoreView = canzo->appendScore(score);
            }
            break;
        }
        case SessionStart::LastSession:
            // Without names, init comes here only after restoreSession returned false, and the
            // views are left as they are.
            return;
        case SessionStart::Empty:
            break;
        }
    }
    // Index 0 would point at a score that does not exist, so -1 stands for none.
    if (canzo->scores().isEmpty()) {
        currentScoreView = -1;
    }
    canzo->setCurrentView(0, currentScoreView);
    canzo->setCurrentView(1, currentScoreView);
}

// Sets seq and Canzo::seq together, as both must name the same object. A null seq means running
// without sound, which init tests before it touches the sequencer.
void initSequencer(QSplashScreen* splash)
{
    if (noSeq) {
        seq = nullptr;
        Canzo::seq = nullptr;
        return;
    }
    seq = new Seq;
    Canzo::seq = seq;
    Driver* driver = driverFactory(seq, audioDriver);
    synti = synthesizerFactory();
    if (driver) {
        Canzo::sampleRate = driver->sampleRate();
        // The synthesizer gets the driver's sample rate before its init in this branch, and the
        // fixed rate before init in the other.
        synti->setSampleRate(float(Canzo::sampleRate));
        showStartupMessage(splash, QCoreApplication::translate("Cv::Cantovia", "Loading SoundFonts…"));
        synti->init();
        seq->setDriver(driver);
    } else {
        // Without a driver there is no rate to ask for, so 44100 is used and the synthesizer is
        // still set up for the sequencer.
        Canzo::sampleRate = 44100;
        synti->setSampleRate(44100.0f);
        synti->init();
    }
    seq->setMasterSynthesizer(synti);
}

// Asks once for each value of questionVersion: the stored answer must match exactly, so changing
// the constant asks everybody again. With a window it needs canzo for the QML engine, so init
// calls it after the main window object is made.
void tryToRequestTelemetryPermission()
{
    static const QString questionVersion = QStringLiteral("3.4.1");
    if (preferences.getString("application/startup/telemetry_access_requested") == questionVersion) {
        return;
    }
    // nothing is sent until the user says yes, and an earlier identity goes
    if (preferences.getBool("application/telemetry/allowed")) {
        preferences.setPreference("application/telemetry/allowed", false);
    }
    TelemetryService::withdrawPermission();
    if (Canzo::noGui) {
        // asked at the next start with a window
        return;
    }
    auto dialog = new TelemetryPermissionDialog(canzo->getQmlUiEngine());
    QEventLoop loop;
    QObject::connect(dialog, &TelemetryPermissionDialog::closeRequested, &loop, &QEventLoop::quit);
    dialog->show();
    // Blocks start-up in a local event loop until the dialog asks to be closed, so the steps after
    // it run with the question answered or dismissed.
    loop.exec();
    dialog->deleteLater();
    // Recorded only after the dialog has closed; if the program ends while it is open, the
    // question returns at the next start.
    preferences.setPreference("application/startup/telemetry_access_requested", questionVersion);
}

// Runs the start-up in a fixed order: engine, then sound and workspace, then the main window, then
// first-start questions, then session and scores. Without a GUI the window, session and score
// steps are skipped, but canzo is still created. Many later steps go through canzo, so they cannot
// move above its creation.
void Cantovia::init(QStringList& argv)
{
    // Static, so the pointer stored next remains valid after init returns.
    static CantoviaPlaybackHost appPlaybackHost;
    playbackHost = &appPlaybackHost;

    startFolders();
    Shortcut::init();
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // The engine gets page layouts through this callback, which keeps QPrinter on this side. The
    // return value tells whether the printer behind the layout is valid.
    startEngine([](QPageLayout* layout) {
        QPrinter printer(QPrinter::ScreenResolution);
        *layout = printer.pageLayout();
        return printer.isValid();
    });

    CvSplashScreen* splash = showStartupSplash();

    if (Canzo::noGui) {
        // Rules out sound for a run without a window; the null seq later skips the sequencer's
        // init.
        noSeq = true;
        seq = nullptr;
        Canzo::seq = nullptr;
        if (converterMode) {
            // no window runs the theme update that fills the icon table
            genIcons();
        }
    } else {
        QAccessible::installFactory(Rir::AccessibleAbstractSlider::AbstractSliderFactory);
        QAccessible::installFactory(AccessibleScoreView::ScoreViewFactory);
        QAccessible::installFactory(AccessibleSearchBox::SearchBoxFactory);
        // Fills the icon table before the main window exists, so actions created with the window
        // find their icons.
        Cantovia::updateUiStyleAndTheme();
        if (!noSeq) {
            showStartupMessage(splash, tr("Initializing sequencer and audio driver…"));
        }
        initSequencer(splash);
        showStartupMessage(splash, tr("Initializing workspace…"));
        WorkspacesManager::initCurrentWorkspace();
    }

    // the converter's log reports its jobs alone
    if (!Canzo::noGui) {
        showStartupMessage(splash, tr("Creating main window…"));
    }
    canzo = new Cantovia;

    Cantovia::makePaletteScore();

    tryToRequestTelemetryPermission();
    if (!Canzo::noGui) {
        showStartupMessage(splash, tr("Reading translations…"));
    }
    canzo->readLanguages(canzoGlobalShare + "locale/languages.xml");

    if (!Canzo::noGui && preferences.getBool("application/startup/firstStart")) {
        // Set before the session is restored; SessionStatusObserver tests it ahead of everything
        // else.
        canzoFirstStart = true;
        showStartupMessage(splash, tr("Initializing startup wizard…"));
        runStartupWizard();
        showStartupMessage(splash, tr("Initializing preferences…"));
        preferences.init(false);
        for (const char* key : { "application/paths/myScores", "application/paths/myStyles",
                                 "application/paths/myImages", "application/paths/myTemplates",
                                 "application/paths/myPlugins", "application/paths/mySoundfonts",
                                 "application/paths/myExtensions" }) {
            preferences.setToDefaultValue(key);
        }
        // Comes last in this block, so that it picks up the wizard's answers and the folder
        // defaults just restored.
        updateExternalValuesFromPreferences();
    }
    // until the user has a file of his own, the keys follow the keyboard layout
    if (!Canzo::noGui && Shortcut::source == ":/data/shortcuts.xml") {
        // Must follow the wizard, which stores the keyboard layout read here. With a shortcut file
        // of the user's own, source is a different path and the keys stay as loaded.
        StartupWizard::autoSelectShortcuts(preferences.getString("application/keyboardLayout"));
    }

    if (seq) {
        seq->init(false);
        if (!Canzo::noGui && canzo->checkAudioOutput(false)) {
            canzo->showSoundFontProblems();
        }
    }
    qApp->installEventFilter(canzo);
    canzo->setRevision(Cv::revision);
    ActionEventObserver* observer = ActionEventObserver::instance();
    // Qt runs the filter installed last first, so the observer sees an event before canzo does.
    qApp->installEventFilter(observer);
    // The signal connected next reports only later changes, so the present state is handed over
    // directly.
    observer->setScoreState(canzo->state());
    QObject::connect(canzo, &Cantovia::scoreStateChanged, observer, &ActionEventObserver::setScoreState);

    if (!Canzo::noGui) {
        auto app = qobject_cast<CantoviaApplication*>(qApp);
        // The cast gives null when the application object is of another class; message handling is
        // then left out.
        if (app) {
            QObject::connect(app, &CantoviaApplication::messageReceived, canzo, &Cantovia::handleMessage);
            app->setActivationWindow(canzo, false);
        }
        showStartupMessage(splash, tr("Initializing main window…"));
        // the window as the last run left it: after an unclean end the
        // settings hold the docks of the last session write, the workspace's
        // state those of the last normal close (or of the first start)
        canzo->applyCurrentWorkspace();
        canzo->readSettings();
        // Empty arguments do not count as files: a list of "" and one path gives 1. Any real file
        // prevents the last session from being requested.
        int files = 0;
        for (const QString& name : argv) {
            files += name.isEmpty() ? 0 : 1;
        }
        showStartupMessage(splash, tr("Restoring session…"));
        const bool restored =
            canzo->restoreSession(sessionStartPreference() == SessionStart::LastSession && files == 0);
        // scores of the last session make the start center unnecessary
        const bool sessionScores = restored && !canzo->scores().isEmpty();
        canzo->errorBox();
        canzo->writeSessionFile(false);
        canzo->changeState(canzo->scores().isEmpty() ? STATE_DISABLED : STATE_NORMAL);
        canzo->show();
        if (canzo->hasToCheckForExtensionsUpdate()) {
            canzo->checkForExtensionsUpdate();
        }
        // A restored session without files needs nothing more. Files are loaded in either case,
        // and if nothing was restored, loadScores follows the preference.
        if (!restored || files > 0) {
            showStartupMessage(splash, tr("Loading scores…"));
            loadScores(argv);
        }
        // a score named on the command line is what the user came for
        if (showsStartcenterAtStart(sessionScores || commandLineScoreOpened)) {
            showStartupMessage(splash, tr("Initializing start center…"));
            // its closing asks for the welcome tour
            if (QAction* a = getAction("startcenter")) {
                a->setChecked(true);
            }
            canzo->showStartcenter(true);
        } else {
            showStartupMessage(splash, tr("Initializing tours…"));
            // Queued, so the tour starts from the event loop and not in the middle of this
            // function.
            QMetaObject::invokeMethod(canzo->tourHandler(), "showWelcomeTour", Qt::QueuedConnection);
        }
    }
    // Null when no splash screen was shown, as in a run without a window.
    if (splash) {
        splash->close();
        delete splash;
    }
    // Either reason alone shows the play panel: with the preference off, it still returns if it
    // was open at quit. The synthesizer control depends on the last run only.
    if (!Canzo::noGui) {
        // as the preference asks, and as the last run left it
        canzo->showPlayPanel(preferences.getBool("ui/application/startup/showPlayPanel")
                             || canzo->playPanelShownAtQuit());
        if (canzo->synthControlShownAtQuit()) {
            canzo->showSynthControl(true);
        }
    }
}

}  // namespace Cv
