#include "cantoviaapplication.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QSettings>

#include "appglobals.h"
#include "converter/batch.h"
#include "converter/converterapp.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "instancepeer.h"
#include "mastersynthesizer.h"
#include "prefs/preferences.h"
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
    qputenv("QML_DISABLE_DISK_CACHE", "true");
    auto app = new CantoviaApplication(QStringLiteral("canzo3"), argc, argv);
    nameApplication();
    return app;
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

CommandLineParseResult CantoviaApplication::parseCommandLineArguments(CantoviaApplication* app)
{
    return parseCommandLine(QCoreApplication::arguments(), app);
}

CommandLineParseResult CantoviaApplication::parseCommandLine(const QStringList& arguments, CantoviaApplication* app)
{
    std::function<bool(const QString&)> handOver;
    if (app) {
        handOver = [app](const QString& message) { return app->sendMessage(message, 5000); };
    }
    return Cv::parseCommandLine(arguments, handOver);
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
