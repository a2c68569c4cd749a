#ifndef CV_COMBOBOXDIRECTION_H
#define CV_COMBOBOXDIRECTION_H

class QComboBox;

namespace Cv {

// Replaces the items of a combo box by Auto, Up and Down, each with its
// Direction value as item data.
void fillComboBoxDirection(QComboBox* cb);

}  // namespace Cv

#endif
