#ifndef CV_COMMANDLINE_H
#define CV_COMMANDLINE_H

#include <functional>

#include <QString>
#include <QStringList>

namespace Cv {

// What the command line decided: the score files, and whether the process
// ends at once with status 0.
struct CommandLineParseResult {
    QStringList argv;
    bool exit = false;
};

// Parses the arguments (the program name first) into the globals of the
// command line. An interactive start hands its files to a running instance
// through handOver, which says whether the message was delivered; without
// handOver nothing is handed over.
CommandLineParseResult parseCommandLine(const QStringList& arguments,
                                        const std::function<bool(const QString&)>& handOver);

// A run without a window needs no display: with none to connect to, and no
// platform chosen, it takes the offscreen one instead of aborting. Offscreen
// it makes no GL context either: the web engine's would load the system's GL
// driver, with a thread for every core when it draws in software, into a run
// that draws nothing with GL. True when it turned GL off.
bool chooseHeadlessPlatform(int argc, char** argv);

}  // namespace Cv

#endif
