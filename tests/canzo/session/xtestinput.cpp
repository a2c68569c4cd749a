// Kept out of the unity batches: the X headers define names (None, Bool,
// KeyPress, FocusIn ...) that Qt's headers use otherwise.

#include "xtestinput.h"

#include <cstdlib>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace CvTest {

namespace {

// Plays a user's hand on the X server: moves, button presses, keys and wheel notches go out as
// XTest events on a connection separate from Qt's own. The public calls are put together from
// button(), keyCode() and modifiers(), and settle() then waits for the server and lets Qt handle
// what arrived. _at remembers where the last move left the pointer, so that a call at the same
// point sends no motion. While _ahead is set, settle() stops after the server's part and the
// program's events pile up until endAhead(). Where no connection could be had, _display stays null
// and the moves, clicks and keys return at once.
Display* display(void* d)
{
    return static_cast<Display*>(d);
}

// A hand's timing, in ms.
constexpr int buttonHeld = 60;
// With the 60 ms hold before it, the presses of a double click start about 150 ms apart.
constexpr int betweenClicks = 90;
// For a key's release this is the delay the server counts, not a wait in this process; wheel()
// does wait it out once the modifiers are down.
constexpr int keyHeld = 30;
// Also the closing pause after clicks, drags, wheel turns and window moves.
constexpr int betweenKeys = 120;

// Letters, digits and F-keys run consecutively in both Qt's and X's tables, so an offset carries
// over: Key_C is Key_A + 2 and gives XK_a + 2, which is XK_c. Letters map to the lower case
// symbol; a capital comes from the Shift that modifiers() holds.
KeySym keySym(Qt::Key k)
{
    if (k >= Qt::Key_A && k <= Qt::Key_Z) {
        return XK_a + (k - Qt::Key_A);
    }
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        return XK_0 + (k - Qt::Key_0);
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) {
        return XK_F1 + (k - Qt::Key_F1);
    }
    switch (k) {
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Space: return XK_space;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Minus: return XK_minus;
    case Qt::Key_Period: return XK_period;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    default: return NoSymbol;
    }
}

}  // namespace

// A server without the test extension is treated like no server: the connection is closed again
// and available() is false.
XTestInput::XTestInput()
{
    Display* d = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (d && !XTestQueryExtension(d, &event, &error, &major, &minor)) {
        XCloseDisplay(d);
        d = nullptr;
    }
    _display = d;
    if (d) {
        Window root = 0;
        Window child = 0;
        int x = 0;
        int y = 0;
        int wx = 0;
        int wy = 0;
        unsigned mask = 0;
        // The first moveTo() has to start from where the pointer really is, so the server is asked
        // for its place relative to the root window.
        XQueryPointer(d, DefaultRootWindow(d), &root, &child, &x, &y, &wx, &wy, &mask);
        _at = QPoint(x, y);
    }
}

XTestInput::~XTestInput()
{
    if (_display) {
        XCloseDisplay(display(_display));
    }
}

// settle(0) still syncs and handles pending events; it just adds no pause.
void XTestInput::settle(int ms)
{
    // Sends what is buffered and returns once the server has carried it out; False keeps events
    // already received on this connection.
    XSync(display(_display), False);
    if (_ahead) {
        return;
    }
    // what the server sent is in the program's queue once its own round trip is answered
    QGuiApplication::sync();
    QCoreApplication::processEvents();
    QTest::qWait(ms);
}

void XTestInput::moveTo(const QPoint& global)
{
    if (!_display) {
        return;
    }
    const QPoint from = _at;
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing rounds once per step and lands on the target: from 0 to 100
        // the steps are 17, 33, 50, 67, 83, 100. Dividing first would give 17 * 6 = 102.
        const QPoint p = from + (global - from) * i / steps;
        XTestFakeMotionEvent(display(_display), -1, p.x(), p.y(), CurrentTime);
        settle(15);
    }
    _at = global;
}

// A press is held here for its 60 ms; the pause after a release is left to the caller.
void XTestInput::button(bool press)
{
    XTestFakeButtonEvent(display(_display), 1, press ? True : False, CurrentTime);
    settle(press ? buttonHeld : 0);
}

void XTestInput::click(const QPoint& global, int count)
{
    if (!_display) {
        return;
    }
    if (global != _at) {
        moveTo(global);
    }
    for (int i = 0; i < count; ++i) {
        button(true);
        button(false);
        settle(i + 1 < count ? betweenClicks : 0);
    }
    settle(betweenKeys);
}

// The moves between press and release go out with the button down, so the program sees a drag and
// not a jump; the pause before the release leaves the pointer resting on the target.
void XTestInput::drag(const QPoint& from, const QPoint& to)
{
    if (!_display) {
        return;
    }
    if (from != _at) {
        moveTo(from);
    }
    button(true);
    moveTo(to);
    settle(buttonHeld);
    button(false);
    settle(betweenKeys);
}

void XTestInput::keyCode(unsigned code, bool press)
{
    // the release follows the press in the server's time, whatever the
    // program does in between: a key held while it is busy would repeat
    XTestFakeKeyEvent(display(_display), code, press ? True : False, press ? CurrentTime : keyHeld);
    // Sent without waiting for the program, so that press and release leave together; callers
    // settle after the whole stroke.
    XFlush(display(_display));
}

void XTestInput::key(Qt::Key k, Qt::KeyboardModifiers m)
{
    if (!_display) {
        return;
    }
    Display* d = display(_display);
    const KeyCode code = XKeysymToKeycode(d, keySym(k));
    // Looked up before the modifiers go down, so a key the layout lacks leaves none of them held.
    if (!code) {
        return;
    }
    modifiers(m, true);
    keyCode(code, true);
    keyCode(code, false);
    modifiers(m, false);
    settle(betweenKeys);
}

// Shift, Control and Alt are handled; other flags in m are passed over.
void XTestInput::modifiers(Qt::KeyboardModifiers m, bool press)
{
    Display* d = display(_display);
    const std::pair<Qt::KeyboardModifier, KeySym> keys[] = {
        { Qt::ShiftModifier, XK_Shift_L },
        { Qt::ControlModifier, XK_Control_L },
        { Qt::AltModifier, XK_Alt_L },
    };
    for (const auto& mod : keys) {
        if (m & mod.first) {
            keyCode(XKeysymToKeycode(d, mod.second), press);
        }
    }
}

void XTestInput::wheel(const QPoint& global, int notches, Qt::KeyboardModifiers m)
{
    if (!_display) {
        return;
    }
    if (global != _at) {
        moveTo(global);
    }
    modifiers(m, true);
    // Lets the program see the modifiers before the first notch arrives.
    settle(keyHeld);
    // buttons 4 and 5 are the wheel's notches up and down
    const unsigned button = notches > 0 ? 4 : 5;
    for (int i = 0; i < std::abs(notches); ++i) {
        XTestFakeButtonEvent(display(_display), button, True, CurrentTime);
        XTestFakeButtonEvent(display(_display), button, False, CurrentTime);
        settle(betweenClicks);
    }
    modifiers(m, false);
    settle(betweenKeys);
}

// Shift is needed when the key's plain symbol is another one: 'A' is found on the key whose
// unshifted symbol is 'a', so *shift becomes true, while '-' on a US keyboard is its own key's
// plain symbol. Characters outside 0x20 to 0x7e give 0, and type() skips them.
unsigned XTestInput::charCode(QChar c, bool* shift) const
{
    Display* d = display(_display);
    // printable ASCII characters are their own key symbols
    const KeySym sym = c.unicode() >= 0x20 && c.unicode() < 0x7f ? KeySym(c.unicode()) : NoSymbol;
    const KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(d, sym);
    *shift = code && XkbKeycodeToKeysym(d, code, 0, 0) != sym;
    return code;
}

void XTestInput::type(const QString& text)
{
    if (!_display) {
        return;
    }
    const KeyCode shiftCode = XKeysymToKeycode(display(_display), XK_Shift_L);
    for (const QChar c : text) {
        bool shift = false;
        const unsigned code = charCode(c, &shift);
        if (!code) {
            continue;
        }
        if (shift) {
            keyCode(shiftCode, true);
        }
        keyCode(code, true);
        keyCode(code, false);
        if (shift) {
            keyCode(shiftCode, false);
        }
        settle(betweenKeys);
    }
}

void XTestInput::beginAhead()
{
    _ahead = true;
}

void XTestInput::endAhead()
{
    // Cleared first, or settle() would return before the program handles what piled up.
    _ahead = false;
    settle(betweenKeys);
}

namespace {

// The child of the root window that holds the window: its frame.
Window topOf(Display* d, Window w)
{
    // Climbs parent by parent until the next one up is the root. A window without a frame is
    // returned itself; 0 means that a query failed, which stackedAbove() answers with false.
    for (;;) {
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) {
            return 0;
        }
        if (children) {
            XFree(children);
        }
        if (parent == root || parent == 0) {
            return w;
        }
        w = parent;
    }
}

}  // namespace

void XTestInput::moveWindow(unsigned long window, const QPoint& global)
{
    if (!_display) {
        return;
    }
    XMoveWindow(display(_display), window, global.x(), global.y());
    settle(betweenKeys);
}

QSize XTestInput::serverSize(unsigned long window) const
{
    if (!_display) {
        return QSize();
    }
    Display* d = display(_display);
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, window, &a)) {
        return QSize();
    }
    return QSize(a.width, a.height);
}

// The server orders siblings, so both windows are first traced up to children of the root. Two
// windows in the same frame, or one no longer in the list, give false.
bool XTestInput::stackedAbove(unsigned long upper, unsigned long lower) const
{
    if (!_display) {
        return false;
    }
    Display* d = display(_display);
    XSync(d, False);
    const Window a = topOf(d, upper);
    const Window b = topOf(d, lower);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!a || !b || a == b || !XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        return false;
    }
    // from the bottom up
    int at = -1;
    int below = -1;
    for (unsigned i = 0; i < count; ++i) {
        if (children[i] == a) {
            at = int(i);
        } else if (children[i] == b) {
            below = int(i);
        }
    }
    XFree(children);
    return at >= 0 && below >= 0 && at > below;
}

}  // namespace CvTest
