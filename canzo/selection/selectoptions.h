#ifndef CV_SELECTOPTIONS_H
#define CV_SELECTOPTIONS_H

#include <QGroupBox>

class QCheckBox;
class QRadioButton;

namespace Cv {

// The select dialogs' "Action" box: how the matches change the selection;
// it also makes the "In selection" choice, which the dialog places among
// its criteria.
class SelectOptions : public QGroupBox
{
    Q_OBJECT

public:
    explicit SelectOptions(QWidget* parent = nullptr);

    QCheckBox* inSelectionBox() const { return _inSelection; }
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
