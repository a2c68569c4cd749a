#ifndef CV_INSTRUMENTLISTS_H
#define CV_INSTRUMENTLISTS_H

class QComboBox;
class QTreeWidget;

namespace Cv {

// "All instruments" and the genres of the instrument list; selects the
// genre "common" when there is one, signalling the change.
void populateGenreCombo(QComboBox* combo);
// One unselectable row per instrument group with its templates under it.
void populateInstrumentList(QTreeWidget* tree);

}  // namespace Cv

#endif
