#ifndef CV_DOUBLEPREFERENCEITEM_H
#define CV_DOUBLEPREFERENCEITEM_H

#include "preferenceitem.h"

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;

namespace Cv {

// A double preference on a double spin box (made by the item when none is
// given), a combo box with the values as user data, or a spin box that
// shows the value truncated.
class DoublePreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    explicit DoublePreferenceItem(const QString& name, Callback applyFunc = {}, Callback updateFunc = {});
    DoublePreferenceItem(const QString& name, QDoubleSpinBox* editor, Callback applyFunc = {},
                         Callback updateFunc = {});
    DoublePreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc = {}, Callback updateFunc = {});
    DoublePreferenceItem(const QString& name, QSpinBox* editor, Callback applyFunc = {}, Callback updateFunc = {});

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override;
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(double value, Callback applyFunc, Callback updateFunc);
    // Values near zero step by tenths.
    void adjustStep(double value);

    double _initialValue = 0.0;
    int _initialEditorIndex = -1;
    QDoubleSpinBox* _editorDoubleSpinBox = nullptr;
    QComboBox* _editorComboBox = nullptr;
    QSpinBox* _editorSpinBox = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
