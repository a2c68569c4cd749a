/*
 * Starts the program and chooses between a run with and without the main window. The arguments are
 * decoded first, since they decide whether the window's code is needed at all; in a build that
 * doesn't link that code it is loaded from a library at run time.
 */
#include <cstdio>

#include <dlfcn.h>

#include <QByteArray>
#include <QStringList>
#include <QTextCodec>

#include "cantoviaapplication.h"
#include "converter/converterapp.h"
#include "file/resources.h"
#ifdef CANTOVIA_WINDOW_LINKED
#include "modulessetup.h"
#endif

namespace {

// The run with the main window, in the window's library: beside the program
// in its build folder, else where the program is installed.
int runWithWindow(int& argc, char** argv)
{
#ifdef CANTOVIA_WINDOW_LINKED
    Cv::ModulesSetup::instance().setup();
    return Cv::runApplication(argc, argv);
#else
    QByteArray error;
    if (void* library = Cv::openProgramLibrary(CANZO_WINDOW_LIBRARY, &error)) {
        using WindowMain = int (*)(int*, char**);
        // The name is looked up as plain text, so the library must export it unmangled and with
        // exactly this signature.
        if (auto windowMain = reinterpret_cast<WindowMain>(dlsym(library, "cantoviaWindowMain"))) {
            return windowMain(&argc, argv);
        }
        // dlerror clears its message when read, so it is copied at once.
        error = dlerror();
    }
    fprintf(stderr, "cannot load the main window's library %s: %s\n", CANZO_WINDOW_LIBRARY, error.constData());
    return 1;
#endif
}

}  // namespace

int main(int argc, char* argv[])
{
    // Must precede the loop below, because fromLocal8Bit decodes with this codec.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    Cv::initResources();
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    if (!Cv::CantoviaApplication::needsWindow(arguments)) {
        return Cv::runWithoutWindow(argc, argv);
    }
    return runWithWindow(argc, argv);
}
