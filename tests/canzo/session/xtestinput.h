#ifndef CV_TEST_XTESTINPUT_H
#define CV_TEST_XTESTINPUT_H

// The pointer and the keyboard of the X server the program runs on, moved
// and pressed through the server's test extension: the program receives
// what a user's hand gives it, with the window activations and focus
// changes the server and the program's platform code make of it, in the
// order they make them. Each call waits until the program has handled
// what the server delivered.

#include <QPoint>
#include <QSize>
#include <QString>

#include <Qt>

namespace CvTest {

class XTestInput
{
public:
    XTestInput();
    ~XTestInput();
    XTestInput(const XTestInput&) = delete;
    XTestInput& operator=(const XTestInput&) = delete;

    // Whether the server answered and has the extension.
    bool available() const { return _display != nullptr; }

    // Moves the pointer to a point of the screen, in a few steps from where it is.
    void moveTo(const QPoint& global);
    // Presses and releases the left button at the point: count times in a
    // row for a double click, held as long as a hand holds it.
    void click(const QPoint& global, int count = 1);
    // Presses the left button at one point, drags the pointer to the other
    // in a hand's steps and releases it there.
    void drag(const QPoint& from, const QPoint& to);
    // Presses the key, with the modifiers held, and releases it.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Turns the wheel at the point by notches, away from the user (up) for
    // a positive count, with the modifiers held.
    void wheel(const QPoint& global, int notches, Qt::KeyboardModifiers m = Qt::NoModifier);
    // Types the text's characters one by one at a typist's pace (letters,
    // digits, space, '-', '.', and what Shift gives on a US keyboard).
    void type(const QString& text);
    // Between these two, what is clicked and typed reaches the server
    // while the program is busy: the program sees it all at once, after the
    // second, the keys sent to the window that had the keyboard before.
    void beginAhead();
    void endAhead();

    // Whether the first window lies above the second in the server's
    // stacking order: the frames the window manager put around them
    // compared, or the windows themselves where it put none.
    bool stackedAbove(unsigned long upper, unsigned long lower) const;
    // The window's size as the server has it: what the window manager
    // applied, which the program may not have heard of yet; empty when
    // the server does not answer.
    QSize serverSize(unsigned long window) const;
    // Moves the window to a point of the screen from another client of the
    // server, as the window system moves a window without the user's hand.
    void moveWindow(unsigned long window, const QPoint& global);

private:
    void button(bool press);
    void modifiers(Qt::KeyboardModifiers m, bool press);
    void keyCode(unsigned code, bool press);
    // The key code of a printable character and whether it needs Shift.
    unsigned charCode(QChar c, bool* shift) const;
    void settle(int ms);

    void* _display = nullptr;
    QPoint _at;
    bool _ahead = false;
};

}  // namespace CvTest

#endif
