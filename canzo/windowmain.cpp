// The start of a run with the main window, in the window's library, which
// the program loads when its run needs the window.

#include "cantoviaapplication.h"
#include "modulessetup.h"

extern "C" Q_DECL_EXPORT int cantoviaWindowMain(int* argc, char** argv)
{
    Cv::ModulesSetup::instance().setup();
    return Cv::runApplication(*argc, argv);
}
