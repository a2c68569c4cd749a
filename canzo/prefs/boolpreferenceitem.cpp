/*
 * Ties one bool preference to a checkable widget, held in one of three pointers while the other
 * two stay null. Each constructor sets its pointer before it calls init(), because init() and the
 * later methods find the widget by testing those pointers. update() brings the stored value to the
 * widget, apply() takes the widget's state the other way, and isModified() compares the widget
 * with _initialValue. Callbacks, where given, replace the plain load and store.
 */
#include "boolpreferenceitem.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "prefs/preferences.h"

namespace Cv {

BoolPreferenceItem::BoolPreferenceItem(const QString& name, Callback applyFunc, Callback updateFunc)
    : PreferenceItem(name)
{
    const bool value = preferences.getBool(name);
    _editorCheckBox = new QCheckBox;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

BoolPreferenceItem::BoolPreferenceItem(const QString& name, QCheckBox* editor, Callback applyFunc,
                                       Callback updateFunc)
    : PreferenceItem(name)
{
    const bool value = preferences.getBool(name);
    _editorCheckBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

BoolPreferenceItem::BoolPreferenceItem(const QString& name, QGroupBox* editor, Callback applyFunc,
                                       Callback updateFunc)
    : PreferenceItem(name)
{
    const bool value = preferences.getBool(name);
    _editorGroupBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

BoolPreferenceItem::BoolPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc,
                                       Callback updateFunc)
    : PreferenceItem(name)
{
    const bool value = preferences.getBool(name);
    _editorRadioButton = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

void BoolPreferenceItem::init(bool value, Callback applyFunc, Callback updateFunc)
{
    // The value is set before the signal is connected, so loading it does not raise
    // editorValueModified.
    setChecked(value);
    _initialValue = value;
    if (_editorCheckBox) {
        connect(_editorCheckBox, &QCheckBox::toggled, this, &PreferenceItem::editorValueModified);
    } else if (_editorGroupBox) {
        connect(_editorGroupBox, &QGroupBox::toggled, this, &PreferenceItem::editorValueModified);
    } else {
        connect(_editorRadioButton, &QRadioButton::toggled, this, &PreferenceItem::editorValueModified);
    }
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
}

bool BoolPreferenceItem::checked() const
{
    if (_editorCheckBox) {
        return _editorCheckBox->isChecked();
    }
    if (_editorGroupBox) {
        return _editorGroupBox->isChecked();
    }
    return _editorRadioButton->isChecked();
}

void BoolPreferenceItem::setChecked(bool on)
{
    if (_editorCheckBox) {
        _editorCheckBox->setChecked(on);
    } else if (_editorGroupBox) {
        _editorGroupBox->setChecked(on);
    } else {
        _editorRadioButton->setChecked(on);
    }
}

void BoolPreferenceItem::apply()
{
    if (_applyFunction) {
        _applyFunction();
        // The callback takes the place of PreferenceItem::apply(), so the baseline is read back
        // from the preferences, not from the widget.
        _initialValue = preferences.getBool(_name);
        return;
    }
    const bool v = checked();
    _initialValue = v;
    PreferenceItem::apply(v);
}

// Only setup moves the baseline. With baseline false and a stored true, update(false) checks the
// box and isModified() returns true; update(true) also sets the baseline to true, so isModified()
// returns false.
void BoolPreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    } else {
        setChecked(preferences.getBool(_name));
    }
    if (setup) {
        setInitialValueToEditor();
    }
}

void BoolPreferenceItem::setDefaultValue()
{
    // The baseline is left alone, so a default that differs from it counts as modified. An apply
    // callback runs at once, without waiting for apply().
    setChecked(preferences.defaultValue(_name).toBool());
    if (_applyFunction) {
        _applyFunction();
    }
}

QWidget* BoolPreferenceItem::editor() const
{
    if (_editorCheckBox) {
        return _editorCheckBox;
    }
    if (_editorGroupBox) {
        return _editorGroupBox;
    }
    return _editorRadioButton;
}

bool BoolPreferenceItem::isModified() const
{
    return checked() != _initialValue;
}

void BoolPreferenceItem::setInitialValueToEditor()
{
    _initialValue = checked();
}

}  // namespace Cv
