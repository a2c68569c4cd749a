#ifndef CV_SEARCHCOMBOBOX_H
#define CV_SEARCHCOMBOBOX_H

#include <QComboBox>

namespace Cv {

// The find bar's editable box: goes to a measure, a page or a rehearsal
// mark as the text is typed. So far the box only.
class SearchComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit SearchComboBox(QWidget* parent = nullptr) : QComboBox(parent)
    {
        setObjectName("search-combobox");
        setEditable(true);
        setInsertPolicy(QComboBox::InsertAtTop);
    }
};

}  // namespace Cv

#endif
