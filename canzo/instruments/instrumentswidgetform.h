#ifndef CV_INSTRUMENTSWIDGETFORM_H
#define CV_INSTRUMENTSWIDGETFORM_H

#include <QTreeWidget>

#include "filterabletreeviewtemplate.h"

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace Cv {

class SearchBox;

// The controls of the instruments panel: the template tree with its search
// box and genre filter on the left, the part list and its buttons on the
// right.
class InstrumentsWidgetForm
{
public:
    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);

    SearchBox* instrumentSearch = nullptr;
    QComboBox* instrumentGenreFilter = nullptr;
    FilterableTreeViewTemplate<QTreeWidget>* instrumentList = nullptr;
    QPushButton* addButton = nullptr;
    QPushButton* removeButton = nullptr;
    QLabel* label = nullptr;
    QComboBox* scoreOrderComboBox = nullptr;
    QPushButton* makeSoloistButton = nullptr;
    QPushButton* addStaffButton = nullptr;
    QPushButton* addLinkedStaffButton = nullptr;
    QTreeWidget* partiturList = nullptr;
    QToolButton* upButton = nullptr;
    QToolButton* downButton = nullptr;
};

}  // namespace Cv

#endif
