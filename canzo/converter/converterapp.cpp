// A run without the main window. It starts what a conversion needs and no
// more: no window, widgets, QML, web engine, sequencer, shortcuts, palettes
// or icons; then the batch runner does the job.

#include "converterapp.h"

#include <dlfcn.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageLayout>
#include <QScreen>
#include <QSettings>

#include "appglobals.h"
#include "batch.h"
#include "startup/commandline.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "file/scorefiles.h"
#include "prefs/preferences.h"
#include "revisionconfig.h"
#include "startup/startservices.h"
#include "storedconsent.h"
#include "symbols/scorefont.h"

namespace Cv {

namespace {

// Where a print service could offer printers: the CUPS scheduler, a server
// its configuration names, or the network printers the desktop finds.
bool printServiceAround()
{
    if (qEnvironmentVariableIsSet("CUPS_SERVER")) {
        return true;
    }
    for (const QString& path : { QDir::homePath() + "/.cups/client.conf", QString("/etc/cups/client.conf"),
                                 QString("/run/cups/cups.sock"), QString("/var/run/cups/cups.sock"),
                                 QString("/run/avahi-daemon/socket") }) {
        if (QFileInfo::exists(path)) {
            return true;
        }
    }
    return false;
}

// The paper of the default printer, as Qt's printer gives it: asked of Qt's
// printer support, loaded beside the program for that, where a print service
// is around; else what Qt's printer takes without a printer, writing PDF.
bool printerPaper(QPageLayout* layout)
{
    *layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    if (!printServiceAround()) {
        return true;
    }
    QByteArray error;
    void* handle = openProgramLibrary(CANZO_PRINTER_LIBRARY, &error);
    if (!handle) {
        return true;
    }
    using PaperFunction = bool (*)(QPageLayout*);
    auto paper = reinterpret_cast<PaperFunction>(dlsym(handle, "cantoviaPrinterPaper"));
    return paper ? paper(layout) : true;
}

// Asked nothing, the run leaves the usage-report question for the next
// start with a window; nothing is sent until the user says yes, and an
// earlier identity goes.
void withdrawUnaskedConsent()
{
    if (preferences.getString("application/startup/telemetry_access_requested") == QLatin1String("3.4.1")) {
        return;
    }
    if (preferences.getBool("application/telemetry/allowed")) {
        preferences.setPreference("application/telemetry/allowed", false);
    }
    StoredConsent::withdraw();
}

}  // namespace

void* openProgramLibrary(const char* fileName, QByteArray* error)
{
    QByteArray program(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", program.data(), size_t(program.size() - 1));
    program.truncate(length > 0 ? int(length) : 0);
    const QByteArray folder = program.left(program.lastIndexOf('/') + 1);
    for (const QByteArray& place : { folder, folder + "../" CANZO_LIBRARY_SUBDIR "/", QByteArray(CANZO_LIBRARY_DIR) }) {
        const QByteArray path = place + fileName;
        if (access(path.constData(), F_OK) == 0) {
            void* library = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
            if (!library) {
                *error = dlerror();
            }
            return library;
        }
    }
    *error = "not found";
    return nullptr;
}

void nameApplication()
{
    revision = QString(CANTOVIA_REVISION).trimmed();
    QCoreApplication::setApplicationName("Cantovia3");
    QCoreApplication::setOrganizationName("Cantovia");
    QCoreApplication::setOrganizationDomain("cantovia.org");
    QCoreApplication::setApplicationVersion(CANTOVIA_VERSION);
}

int runWithoutWindow(int& argc, char** argv)
{
    chooseHeadlessPlatform(argc, argv);
    QGuiApplication::setDesktopSettingsAware(true);
    QGuiApplication::setDesktopFileName("canzo");
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // lasts to the end of the program, as the window's does
    new QGuiApplication(argc, argv);
    nameApplication();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerPreferenceTypes();

    CommandLineParseResult parseResult = parseCommandLine(QCoreApplication::arguments(), nullptr);
    if (parseResult.exit) {
        return 0;
    }
    readConvertedScoreAhead(parseResult.argv);
    startFolders();
    startEngine(printerPaper);
    noSeq = true;
    seq = nullptr;
    Canzo::seq = nullptr;
    // the screen's pixel ratio, which the window sets as it is made and text is laid out by
    QScreen* screen = QGuiApplication::primaryScreen();
    Canzo::pixelRatio = DPI / (screen ? screen->logicalDotsPerInch() : 96.0);
    withdrawUnaskedConsent();

    ScoreFiles files;
    // the process ends with the job: what a single conversion read is not freed
    const bool ok = runBatch(parseResult.argv, true);
    ScoreFont::freePrintFonts();
    return ok ? 0 : 1;
}

}  // namespace Cv
