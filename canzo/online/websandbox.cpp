// The web engine's sandbox is built from user namespaces: a child process
// tries what the sandbox needs (a user namespace with its own ids, a pid
// and a network namespace in it, and a nested user namespace without any
// capability). The child runs only system calls, as a child of a process
// with threads must.

#include "websandbox.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>

namespace Cv {

namespace websandbox {

// Writes the whole text to the file; a missing file counts as written
// when it may be missing.
bool writeFile(const char* path, const char* text, bool mayBeMissing)
{
    const int fd = open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return mayBeMissing && errno == ENOENT;
    }
    const size_t length = std::strlen(text);
    const ssize_t written = write(fd, text, length);
    close(fd);
    return written == ssize_t(length);
}

// The switches of the web engine that leave its pages without the sandbox.
bool switchesSandboxOff(QString argument)
{
    if (!argument.startsWith('-')) {
        return false;
    }
    argument.remove(0, argument.startsWith("--") ? 2 : 1);
    const QString name = argument.section('=', 0, 0).toLower();
    return name == "no-sandbox" || name == "single-process"
           || (name.startsWith("disable-") && name.endsWith("sandbox"));
}

QtMessageHandler messagesBefore = nullptr;

// The web engine's own word on the switch, when it starts: the program has
// said it already, in its own words.
void withoutEngineSandboxNotice(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtInfoMsg && message == QLatin1String("Sandboxing disabled by user.")) {
        return;
    }
    messagesBefore(type, context, message);
}

}  // namespace websandbox

WebSandbox::State WebSandbox::stateFor(bool root, const QStringList& arguments, bool switchedOff, bool userNamespaces)
{
    if (root) {
        return State::Root;
    }
    if (switchedOff) {
        return State::SwitchedOff;
    }
    for (const QString& a : arguments) {
        if (websandbox::switchesSandboxOff(a)) {
            return State::SwitchedOff;
        }
    }
    return userNamespaces ? State::On : State::NoUserNamespaces;
}

bool WebSandbox::userNamespacesUsable()
{
    char uidMap[64];
    char gidMap[64];
    std::snprintf(uidMap, sizeof(uidMap), "%u %u 1\n", unsigned(geteuid()), unsigned(geteuid()));
    std::snprintf(gidMap, sizeof(gidMap), "%u %u 1\n", unsigned(getegid()), unsigned(getegid()));
    const pid_t pid = fork();
    if (pid < 0) {
        return false;
    }
    if (pid == 0) {
        if (unshare(CLONE_NEWUSER) != 0) {
            _exit(1);
        }
        if (!websandbox::writeFile("/proc/self/setgroups", "deny", true)
            || !websandbox::writeFile("/proc/self/uid_map", uidMap, false)
            || !websandbox::writeFile("/proc/self/gid_map", gidMap, false)) {
            _exit(2);
        }
        if (unshare(CLONE_NEWPID | CLONE_NEWNET) != 0) {
            _exit(3);
        }
        __user_cap_header_struct header = { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct none[2] = {};
        if (syscall(SYS_capset, &header, none) != 0) {
            _exit(4);
        }
        _exit(unshare(CLONE_NEWUSER) == 0 ? 0 : 5);
    }
    int status = 0;
    pid_t waited;
    do {
        waited = waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    return waited == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

WebSandbox::State WebSandbox::state()
{
    static const State found = []() {
        const bool root = geteuid() == 0 || getuid() == 0;
        if (root) {
            // the web engine cannot build its sandbox for root and ends the
            // process without this switch; set before any web view is made
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        }
        QStringList arguments = QProcess::splitCommand(qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS"));
        if (QCoreApplication::instance()) {
            arguments += QCoreApplication::arguments();
        }
        const bool switchedOff = qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX");
        // the probe only where nothing else decides
        const State first = stateFor(root, arguments, switchedOff, true);
        return first == State::On ? stateFor(false, {}, false, userNamespacesUsable()) : first;
    }();
    return found;
}

QString WebSandbox::reason(State state)
{
    switch (state) {
    case State::On:
        break;
    case State::Root:
        return QCoreApplication::translate("Cv::WebSandbox", "the web engine's sandbox cannot run for the root user");
    case State::NoUserNamespaces:
        return QCoreApplication::translate("Cv::WebSandbox", "the web engine's sandbox cannot run on this system, "
                                                             "which allows no unprivileged user namespaces");
    case State::SwitchedOff:
        return QCoreApplication::translate("Cv::WebSandbox",
                                           "the web engine's sandbox is switched off in the environment");
    }
    return QString();
}

QString WebSandbox::reason()
{
    return reason(state());
}

void WebSandbox::tellOnce()
{
    static bool told = false;
    if (told || state() == State::On) {
        return;
    }
    told = true;
    const QString text = state() == State::Root
                             ? QCoreApplication::translate("Cv::WebSandbox",
                                                           "Web pages are shown without the web engine's sandbox: "
                                                           "%1.")
                                   .arg(reason())
                             : QCoreApplication::translate("Cv::WebSandbox",
                                                           "Web pages are not shown: %1. The start center shows no "
                                                           "start page, and the web login is not available.")
                                   .arg(reason());
    qWarning("%s", qUtf8Printable(text));
    if (state() == State::Root) {
        websandbox::messagesBefore = qInstallMessageHandler(websandbox::withoutEngineSandboxNotice);
    }
}

}  // namespace Cv
