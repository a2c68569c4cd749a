#ifndef CV_CONVERTERAPP_H
#define CV_CONVERTERAPP_H

class QByteArray;

namespace Cv {

// Opens one of the program's own libraries, loaded at run time, by its file
// name: beside the program (in its build folder), else where the program is
// installed. Null when it cannot be opened, with the reason in error.
void* openProgramLibrary(const char* fileName, QByteArray* error);

// Names the application, which decides where its settings and data lie,
// and sets the build's revision; the same with a window and without.
void nameApplication();

// A run without the main window: the process of the converter, the JSON
// exports, the comparison and the source update, with an application of
// Qt's GUI module alone. Its exit status.
int runWithoutWindow(int& argc, char** argv);

}  // namespace Cv

#endif
