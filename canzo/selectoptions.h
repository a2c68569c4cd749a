#ifndef CV_SELECTOPTIONS_H
#define CV_SELECTOPTIONS_H

#include <QWidget>

class QCheckBox;
class QRadioButton;

namespace Cv {

// What the select dialogs do with the elements they find: where to look
// and how the matches change the selection.
class SelectOptions : public QWidget
{
    Q_OBJECT

public:
    explicit SelectOptions(QWidget* parent = nullptr);

    // Only the range selection is searched.
    bool isInSelection() const;
    bool doReplace() const;
    bool doAdd() const;
    bool doSubtract() const;
    bool doFromSelection() const;

private:
    QCheckBox* _inSelection;
    QRadioButton* _replace;
    QRadioButton* _add;
    QRadioButton* _subtract;
    QRadioButton* _fromSelection;
};

}  // namespace Cv

#endif
