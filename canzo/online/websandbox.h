#ifndef CV_WEBSANDBOX_H
#define CV_WEBSANDBOX_H

#include <QString>
#include <QStringList>

namespace Cv {

// Whether the program shows web pages: only where the web engine's sandbox
// is on. As root the web engine refuses to start without the sandbox and
// ends the whole process; without unprivileged user namespaces it cannot
// build the sandbox and aborts. Where either holds, or where the sandbox is
// switched off in the environment, no web view is made: the start center
// shows no start page and the web login says why it is not available.
class WebSandbox
{
public:
    enum class State {
        On,
        Root,
        NoUserNamespaces,
        SwitchedOff,
    };

    // This process's state, found once.
    static State state();
    static bool available() { return state() == State::On; }
    // Why web pages are not shown, for the user; empty when they are.
    static QString reason();
    static QString reason(State state);
    // Says once per run on standard error that no web page is shown.
    static void tellOnce();

    // The state for a process of that effective user id whose web engine
    // gets those arguments (the program's and the web engine's flags), with
    // the sandbox switched off by the environment or not, and with user
    // namespaces usable or not.
    static State stateFor(bool root, const QStringList& arguments, bool switchedOff, bool userNamespaces);
    // Whether a process of this user can create the namespaces the
    // sandbox lives in; tried in a child process.
    static bool userNamespacesUsable();
};

}  // namespace Cv

#endif
