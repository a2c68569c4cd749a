#ifndef CV_WEBSANDBOX_H
#define CV_WEBSANDBOX_H

#include <QString>
#include <QStringList>

namespace Cv {

// Whether the program shows web pages: where the web engine's sandbox is
// on, and for root. Root cannot have the sandbox, and the web engine ends
// the whole process when it starts as root without its switch: the program
// sets that switch itself and says once that pages are shown without the
// sandbox. Without unprivileged user namespaces the web engine cannot build
// the sandbox and aborts; there, or where the sandbox is switched off in
// the environment, no web view is made: the start center shows no start
// page and the web login says why it is not available.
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
    static bool available() { return state() == State::On || state() == State::Root; }
    // Why the sandbox does not guard the pages, for the user; empty when it does.
    static QString reason();
    static QString reason(State state);
    // Says once per run on standard error that web pages are shown without
    // the sandbox, or not at all.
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
