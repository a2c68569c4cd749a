#ifndef CV_CANTOVIAAPPLICATION_H
#define CV_CANTOVIAAPPLICATION_H

#include <memory>

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include "startup/commandline.h"

namespace Cv {

class UnseenWindowErrors;
class InstancePeer;


// The application object: one per process, and one running instance per
// desktop session; later starts hand their files to the running one.
class CantoviaApplication : public QApplication
{
    Q_OBJECT

public:
    CantoviaApplication(const QString& appId, int& argc, char** argv);
    ~CantoviaApplication() override;

    static CantoviaApplication* initApplication(int& argc, char** argv);
    // Settings file and user data folder go to path; false when it is not a folder.
    static bool setCustomConfigFolder(const QString& path);
    static CommandLineParseResult parseCommandLineArguments(CantoviaApplication* app);
    // The same on a given argument list; without an application object the
    // hand-over is skipped.
    static CommandLineParseResult parseCommandLine(const QStringList& arguments, CantoviaApplication* app);
    // Whether the arguments (without the program name) ask for a run without
    // a window: a conversion, a job, a --score-* export, a plugin run, an
    // extension's installation, an upload, a comparison, test scripts, the
    // help or the version.
    static bool isConverterRun(const QStringList& arguments);
    // Whether the arguments (without the program name) ask for a run with
    // the main window: one that shows it, or a run without a window that
    // needs it (a plugin run, a job file naming a plugin, an extension's
    // installation, an upload, test scripts).
    static bool needsWindow(const QStringList& arguments);

    bool event(QEvent* event) override;

    // Single instance.
    bool isRunning() const;
    bool sendMessage(const QString& message, int timeout = 5000) const;
    // Starts receiving messages of later starts and raises the window when
    // asked to.
    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    void activateWindow();

    QStringList paths;

signals:
    void messageReceived(const QString& message);

private:
    InstancePeer* _peer;
    std::unique_ptr<UnseenWindowErrors> _unseenWindowErrors;
    QPointer<QWidget> _activationWindow;
    bool _activateOnMessage = true;
};

// The exit status of the process.
int runApplication(int& argc, char** argv);

}  // namespace Cv

#endif
