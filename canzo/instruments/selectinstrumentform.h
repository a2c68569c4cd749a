#ifndef CV_SELECTINSTRUMENTFORM_H
#define CV_SELECTINSTRUMENTFORM_H

#include <QTreeWidget>

#include "filterabletreeviewtemplate.h"

class QComboBox;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace Cv {

class SearchBox;

// The instrument chooser's controls: the instrument to replace, the genre
// list, the template tree and its search box.
class SelectInstrumentForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QLabel* label_4 = nullptr;
    QLineEdit* currentInstrument = nullptr;
    QComboBox* instrumentGenreFilter = nullptr;
    FilterableTreeViewTemplate<QTreeWidget>* instrumentList = nullptr;
    SearchBox* instrumentSearch = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
