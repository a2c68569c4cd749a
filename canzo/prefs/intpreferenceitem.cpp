/*
 * Ties one int preference to a spin box or a combo box, whichever pointer the constructor has set
 * before calling init(). A spin box is compared by number with _initialValue, a combo box by row
 * with _initialEditorIndex. update() loads the widget, apply() passes its value on for storing,
 * and a callback, where given, replaces either step.
 */
#include "intpreferenceitem.h"

#include <climits>

#include <QComboBox>
#include <QSpinBox>

#include "prefs/preferences.h"

namespace Cv {

IntPreferenceItem::IntPreferenceItem(const QString& name, Callback applyFunc, Callback updateFunc)
    : PreferenceItem(name)
{
    const int value = preferences.getInt(name);
    _editorSpinBox = new QSpinBox;
    // A new QSpinBox covers 0 to 99 and setValue() clamps, so a stored 500 would show as 99. The
    // range must be widened before init() sets the value.
    _editorSpinBox->setRange(INT_MIN, INT_MAX);
    init(value, std::move(applyFunc), std::move(updateFunc));
}

IntPreferenceItem::IntPreferenceItem(const QString& name, QSpinBox* editor, Callback applyFunc,
                                     Callback updateFunc)
    : PreferenceItem(name)
{
    const int value = preferences.getInt(name);
    _editorSpinBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

IntPreferenceItem::IntPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc,
                                     Callback updateFunc)
    : PreferenceItem(name)
{
    const int value = preferences.getInt(name);
    _editorComboBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

void IntPreferenceItem::init(int value, Callback applyFunc, Callback updateFunc)
{
    if (_editorSpinBox) {
        // Both branches set the widget first and connect afterwards, so the initial load does not
        // count as an edit.
        _editorSpinBox->setValue(value);
        _initialValue = value;
        _initialEditorIndex = -1;
        connect(_editorSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
                &PreferenceItem::editorValueModified);
    } else {
        // Selects by user data, so the entries must be in the combo box before the item is
        // constructed.
        selectByData(_editorComboBox, QVariant(value));
        _initialValue = 0;
        _initialEditorIndex = _editorComboBox->currentIndex();
        connect(_editorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &PreferenceItem::editorValueModified);
    }
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
}

void IntPreferenceItem::apply()
{
    if (_applyFunction) {
        _applyFunction();
        _initialValue = preferences.getInt(_name);
    } else if (_editorSpinBox) {
        const int v = _editorSpinBox->value();
        _initialValue = v;
        PreferenceItem::apply(v);
    } else {
        // The entry's user data is passed on, not its row or text; with no current entry toInt()
        // yields 0.
        PreferenceItem::apply(_editorComboBox->currentData().toInt());
        _initialEditorIndex = _editorComboBox->currentIndex();
    }
}

void IntPreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    } else {
        const int value = preferences.getInt(_name);
        if (_editorSpinBox) {
            _editorSpinBox->setValue(value);
        } else {
            const int index = _editorComboBox->findData(value);
            if (index == -1) {
                // No entry carries the stored value, so the default is selected, and
                // setDefaultValue() also runs the apply callback if one is set.
                setDefaultValue();
            } else {
                _editorComboBox->setCurrentIndex(index);
            }
        }
    }
    // Without setup the old baseline stays. With baseline 3 and a stored 5, the spin box shows 5
    // and isModified() returns true; with setup the baseline becomes 5 as well.
    if (setup) {
        setInitialValueToEditor();
    }
}

void IntPreferenceItem::setDefaultValue()
{
    const int value = preferences.defaultValue(_name).toInt();
    if (_editorSpinBox) {
        _editorSpinBox->setValue(value);
    } else {
        selectByData(_editorComboBox, QVariant(value));
    }
    // Runs after the widget holds the default, so a callback that reads the widget sees the new
    // value.
    if (_applyFunction) {
        _applyFunction();
    }
}

QWidget* IntPreferenceItem::editor() const
{
    if (_editorSpinBox) {
        return _editorSpinBox;
    }
    return _editorComboBox;
}

bool IntPreferenceItem::isModified() const
{
    if (_editorSpinBox) {
        return _editorSpinBox->value() != _initialValue;
    }
    return _editorComboBox->currentIndex() != _initialEditorIndex;
}

void IntPreferenceItem::setInitialValueToEditor()
{
    if (_editorSpinBox) {
        _initialValue = _editorSpinBox->value();
    } else {
        _initialEditorIndex = _editorComboBox->currentIndex();
    }
}

}  // namespace Cv
