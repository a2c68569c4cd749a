#include "cantoviaapplication.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QSettings>

#include "appglobals.h"
#include "converter/batch.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "instancepeer.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
#include "revisionconfig.h"
#include "symbols/scorefont.h"
#include "windows/unseenwindowerrors.h"
#include "workspace/workspacesmanager.h"

// Qt's routines that its application object runs first as it goes.
void qt_call_post_routines();

namespace Cv {

CantoviaApplication::CantoviaApplication(const QString& appId, int& argc, char** argv)
    : QApplication(argc, argv), _peer(new InstancePeer(appId, this))
{
    if (platformName() == QLatin1String("xcb")) {
        _unseenWindowErrors = std::make_unique<UnseenWindowErrors>();
        installNativeEventFilter(_unseenWindowErrors.get());
    }
    connect(_peer, &InstancePeer::messageReceived, this, [this](const QString& message) {
        if (_activateOnMessage) {
            activateWindow();
        }
        emit messageReceived(message);
    });
}

CantoviaApplication::~CantoviaApplication()
{
    paths.clear();
}

CantoviaApplication* CantoviaApplication::initApplication(int& argc, char** argv)
{
    revision = QString(CANTOVIA_REVISION).trimmed();
    qputenv("QML_DISABLE_DISK_CACHE", "true");
    auto app = new CantoviaApplication(QStringLiteral("canzo3"), argc, argv);
    QCoreApplication::setApplicationName("Cantovia3");
    QCoreApplication::setOrganizationName("Cantovia");
    QCoreApplication::setOrganizationDomain("cantovia.org");
    QCoreApplication::setApplicationVersion(CANTOVIA_VERSION);
    return app;
}

bool CantoviaApplication::setCustomConfigFolder(const QString& path)
{
    if (!QFileInfo(path).isDir()) {
        return false;
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, path);
    dataPath = path;
    return true;
}

bool CantoviaApplication::event(QEvent* event)
{
    if (event->type() == QEvent::FileOpen) {
        paths.append(static_cast<QFileOpenEvent*>(event)->file());
        return true;
    }
    return QApplication::event(event);
}

bool CantoviaApplication::isRunning() const
{
    return _peer->isRunning();
}

bool CantoviaApplication::sendMessage(const QString& message, int timeout) const
{
    return _peer->sendMessage(message, timeout);
}

void CantoviaApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    _activationWindow = window;
    _activateOnMessage = activateOnMessage;
    _peer->listen();
}

void CantoviaApplication::activateWindow()
{
    if (!_activationWindow) {
        return;
    }
    _activationWindow->setWindowState(_activationWindow->windowState() & ~Qt::WindowMinimized);
    _activationWindow->raise();
    _activationWindow->activateWindow();
}

bool CantoviaApplication::isConverterRun(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        if (a == "--") {
            break;
        }
        if (a.startsWith("--")) {
            const QString name = a.mid(2).section('=', 0, 0);
            if (name == "export-to" || name == "job" || name.startsWith("score-") || name.startsWith("help")
                || name == "version" || name == "long-version" || name == "plugin" || name == "install-extension"
                || name == "save-online" || name == "source-update" || name == "diff" || name == "raw-diff"
                || name == "run-test-script") {
                return true;
            }
        } else if (a.size() > 1 && a.startsWith('-')) {
            // short options, alone or compacted; -o and -j end the group with their value
            for (const QChar c : a.mid(1)) {
                if (c == 'o' || c == 'j' || c == 'p' || c == 'E' || c == 'h' || c == '?' || c == 'v') {
                    return true;
                }
                if (c == 'a' || c == 'r' || c == 'T' || c == 'x' || c == 'D' || c == 'S' || c == 'c' || c == 'M'
                    || c == 'b') {
                    break;  // the rest is this option's value
                }
            }
        }
    }
    return false;
}

// A run without a window needs no display: with none to connect to, and no
// platform chosen, it takes the offscreen one instead of aborting. Offscreen
// it makes no GL context either: the web engine's would load the system's GL
// driver, with a thread for every core when it draws in software, into a run
// that draws nothing with GL. True when it turned GL off.
static bool chooseHeadlessPlatform(int argc, char** argv)
{
    bool chosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    QStringList args;
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "-platform") {
            chosen = true;
            platform = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]) : QString();
        }
        args << a;
    }
    if (!CantoviaApplication::isConverterRun(args)) {
        return false;
    }
    if (!chosen && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        platform = QStringLiteral("offscreen");
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (platform.section(':', 0, 0) == QLatin1String("offscreen")
        && !qEnvironmentVariableIsSet("QT_QPA_OFFSCREEN_NO_GLX")) {
        qputenv("QT_QPA_OFFSCREEN_NO_GLX", "1");
        return true;
    }
    return false;
}

static QtMessageHandler messagesBeforeStart = nullptr;

// Offscreen without GL, the platform says so when the web engine asks it for
// a context at start-up; a run that draws nothing with GL is not warned.
static void withoutGlWarning(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support createPlatformOpenGLContext!")) {
        return;
    }
    messagesBeforeStart(type, context, message);
}

// The application object lasts to the end of the program, so the routines
// that free what its windows shared as it goes never run: a run frees that
// at its end instead, while the application still exists.
static void freeSharedAtEnd()
{
    WorkspacesManager::clearWorkspaces();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ScoreFont::freePrintFonts();
}

int runApplication(int& argc, char** argv)
{
    const bool withoutGl = chooseHeadlessPlatform(argc, argv);
    QGuiApplication::setDesktopSettingsAware(true);
    QGuiApplication::setDesktopFileName("canzo");
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // the web views of the online login share the program's GL contexts
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    if (withoutGl) {
        messagesBeforeStart = qInstallMessageHandler(withoutGlWarning);
    }
    CantoviaApplication* app = CantoviaApplication::initApplication(argc, argv);
    if (withoutGl) {
        qInstallMessageHandler(messagesBeforeStart);
    }
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerPreferenceTypes();

    CommandLineParseResult parseResult = CantoviaApplication::parseCommandLineArguments(app);
    if (parseResult.exit) {
        return 0;
    }
    if (Canzo::noGui) {
        readConvertedScoreAhead(parseResult.argv);
    }
    Cantovia::init(parseResult.argv);
    if (Canzo::noGui) {
        // the process ends with the job: what a single conversion read is not freed
        const bool ok = runBatch(parseResult.argv, true);
        // the window, and with it the plugin engine's script heap, goes before the program ends
        delete canzo;
        canzo = nullptr;
        freeSharedAtEnd();
        return ok ? 0 : 1;
    }
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    const int result = QApplication::exec();
    // the closed window deletes itself first
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    freeSharedAtEnd();
    // The routines that the application object would run as it goes, among
    // them the web engine's shutdown: without it the web engine's threads
    // run on while the program's and the libraries' static objects are
    // destroyed at its end, and one of them now and then ends the program
    // with a crash after it has done its work.
    qt_call_post_routines();
    return result;
}

}  // namespace Cv
