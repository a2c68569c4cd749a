#ifndef CV_DIALOGWIDGETS_H
#define CV_DIALOGWIDGETS_H

// Widgets the score dialogs share.

class QCheckBox;
class QDialog;
class QDialogButtonBox;
class QString;

namespace Cv {

// OK and Cancel, accepting or rejecting the dialog.
QDialogButtonBox* okCancelButtons(QDialog* dialog);
// A check box that callers find by its object name.
QCheckBox* namedCheckBox(const char* name, const QString& text, bool checked = false);

}  // namespace Cv

#endif
