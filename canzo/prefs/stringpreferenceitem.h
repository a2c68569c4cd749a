#ifndef CV_STRINGPREFERENCEITEM_H
#define CV_STRINGPREFERENCEITEM_H

#include "preferenceitem.h"

class QComboBox;
class QFontComboBox;
class QLineEdit;
class QRadioButton;

namespace Cv {

// A string preference on a line edit (made by the item when none is
// given), a font box, a combo box or a radio button; a radio button only
// works through the callbacks.
class StringPreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    explicit StringPreferenceItem(const QString& name, Callback applyFunc = {}, Callback updateFunc = {});
    StringPreferenceItem(const QString& name, QLineEdit* editor, Callback applyFunc = {}, Callback updateFunc = {});
    StringPreferenceItem(const QString& name, QFontComboBox* editor, Callback applyFunc = {},
                         Callback updateFunc = {});
    StringPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc = {}, Callback updateFunc = {});
    StringPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc = {},
                         Callback updateFunc = {});

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override;
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(const QString& value, Callback applyFunc, Callback updateFunc);
    void show(const QString& value);

    QString _initialValue;
    int _initialEditorIndex = -1;
    bool _initialIsChecked = false;
    QLineEdit* _editorLineEdit = nullptr;
    QFontComboBox* _editorFontBox = nullptr;
    QComboBox* _editorComboBox = nullptr;
    QRadioButton* _editorRadioButton = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
