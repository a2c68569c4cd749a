/*
 * Declares the bool variant of PreferenceItem, whose overloads differ only in the widget type they
 * take; both callbacks are optional, and an empty one selects the built-in load or store.
 */
#ifndef CV_BOOLPREFERENCEITEM_H
#define CV_BOOLPREFERENCEITEM_H

#include "preferenceitem.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

namespace Cv {

// A bool preference on a check box (made by the item when none is given),
// a checkable group box or a radio button.
class BoolPreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    explicit BoolPreferenceItem(const QString& name, Callback applyFunc = {}, Callback updateFunc = {});
    BoolPreferenceItem(const QString& name, QCheckBox* editor, Callback applyFunc = {}, Callback updateFunc = {});
    BoolPreferenceItem(const QString& name, QGroupBox* editor, Callback applyFunc = {}, Callback updateFunc = {});
    BoolPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc = {},
                       Callback updateFunc = {});

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override;
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(bool value, Callback applyFunc, Callback updateFunc);
    bool checked() const;
    void setChecked(bool on);

    // The widget state that counts as unmodified; set by init(), apply() and
    // setInitialValueToEditor().
    bool _initialValue = false;
    // A constructor sets exactly one of these three pointers. The code tests the first two and
    // takes the radio button as the remaining case, so it must not be null then.
    QCheckBox* _editorCheckBox = nullptr;
    QGroupBox* _editorGroupBox = nullptr;
    QRadioButton* _editorRadioButton = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
