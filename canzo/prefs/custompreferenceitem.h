#ifndef CV_CUSTOMPREFERENCEITEM_H
#define CV_CUSTOMPREFERENCEITEM_H

#include "preferenceitem.h"

class QComboBox;
class QRadioButton;

namespace Cv {

// A preference that is not stored one to one from its widget: both
// callbacks load and store it.
class CustomPreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    // Both callbacks are required.
    CustomPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc, Callback updateFunc);
    CustomPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc, Callback updateFunc);

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override {}
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(Callback applyFunc, Callback updateFunc);

    int _initialEditorIndex = -1;
    bool _initialIsChecked = false;
    QRadioButton* _editorRadioButton = nullptr;
    QComboBox* _editorComboBox = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
