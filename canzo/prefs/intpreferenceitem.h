#ifndef CV_INTPREFERENCEITEM_H
#define CV_INTPREFERENCEITEM_H

#include "preferenceitem.h"

class QComboBox;
class QSpinBox;

namespace Cv {

// An int preference on a spin box (made by the item when none is given)
// or on a combo box whose entries carry the values as user data.
class IntPreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    explicit IntPreferenceItem(const QString& name, Callback applyFunc = {}, Callback updateFunc = {});
    IntPreferenceItem(const QString& name, QSpinBox* editor, Callback applyFunc = {}, Callback updateFunc = {});
    IntPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc = {}, Callback updateFunc = {});

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override;
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(int value, Callback applyFunc, Callback updateFunc);

    int _initialValue = 0;
    int _initialEditorIndex = -1;
    QSpinBox* _editorSpinBox = nullptr;
    QComboBox* _editorComboBox = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
