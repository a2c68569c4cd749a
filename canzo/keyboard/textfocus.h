#ifndef CV_TEXTFOCUS_H
#define CV_TEXTFOCUS_H

class QObject;
class QWindow;

namespace Cv {

// Whether the object, given the keyboard, takes the text typed: a line
// edit, a number box, a text editor, an editable list's field, or a text
// field of a declarative view. The score view is none of them.
bool takesText(const QObject* o);
// Whether the window is a declarative view whose item with the keyboard
// takes text.
bool focusTakesText(const QWindow* window);

}  // namespace Cv

#endif
