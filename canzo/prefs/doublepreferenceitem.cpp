/*
 * Ties one double preference to a double spin box, a combo box or an int spin box; the constructor
 * sets one pointer and init() and the later methods branch on it. For the spin boxes the
 * unmodified state is a number in _initialValue, for the combo box it is the row in
 * _initialEditorIndex. update() loads the widget from the preferences and apply() passes the
 * widget's value on for storing, unless a callback takes over that step.
 */
#include "doublepreferenceitem.h"

#include <cmath>
#include <limits>

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "prefs/preferences.h"

namespace Cv {

DoublePreferenceItem::DoublePreferenceItem(const QString& name, Callback applyFunc, Callback updateFunc)
    : PreferenceItem(name)
{
    const double value = preferences.getDouble(name);
    _editorDoubleSpinBox = new QDoubleSpinBox;
    // A new QDoubleSpinBox stops at 99.99 and setValue() clamps, so 250.0 would show as 99.99. The
    // limit is therefore raised before init() sets the value.
    _editorDoubleSpinBox->setMaximum(std::numeric_limits<double>::max());
    _editorDoubleSpinBox->setMinimum(std::numeric_limits<double>::min());
    init(value, std::move(applyFunc), std::move(updateFunc));
}

DoublePreferenceItem::DoublePreferenceItem(const QString& name, QDoubleSpinBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const double value = preferences.getDouble(name);
    _editorDoubleSpinBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

DoublePreferenceItem::DoublePreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const double value = preferences.getDouble(name);
    _editorComboBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

DoublePreferenceItem::DoublePreferenceItem(const QString& name, QSpinBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const double value = preferences.getDouble(name);
    _editorSpinBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

// Needs the double spin box. A value of 1.5 or -1.9 gives steps of 0.1, while 2.0 leaves the step
// as it was. Only init() calls this, so the step does not follow later changes of the value.
void DoublePreferenceItem::adjustStep(double value)
{
    if (std::abs(value) < 2.0) {
        _editorDoubleSpinBox->setSingleStep(0.1);
    }
}

void DoublePreferenceItem::init(double value, Callback applyFunc, Callback updateFunc)
{
    if (_editorDoubleSpinBox) {
        _editorDoubleSpinBox->setValue(value);
        adjustStep(value);
        _initialValue = value;
        connect(_editorDoubleSpinBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
                &PreferenceItem::editorValueModified);
    } else if (_editorComboBox) {
        // The combo box must already hold its entries when the item is constructed, since the
        // selection is made by their user data here.
        selectByData(_editorComboBox, QVariant(value));
        _initialValue = 0.0;
        // Changes are tracked by row, so _initialValue plays no part in comparing a combo box.
        // Adding or reordering entries later can shift the row and calls for
        // setInitialValueToEditor().
        _initialEditorIndex = _editorComboBox->currentIndex();
        connect(_editorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &PreferenceItem::editorValueModified);
    } else {
        // int() cuts towards zero: 2.7 is shown as 2 and -2.7 as -2.
        _editorSpinBox->setValue(int(value));
        _initialValue = value;
        connect(_editorSpinBox, qOverload<int>(&QSpinBox::valueChanged), this,
                &PreferenceItem::editorValueModified);
    }
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
}

void DoublePreferenceItem::apply()
{
    if (_applyFunction) {
        _applyFunction();
        _initialValue = preferences.getDouble(_name);
    } else if (_editorDoubleSpinBox) {
        const double v = _editorDoubleSpinBox->value();
        _initialValue = v;
        PreferenceItem::apply(v);
    } else if (_editorComboBox) {
        PreferenceItem::apply(_editorComboBox->currentData().toDouble());
        _initialEditorIndex = _editorComboBox->currentIndex();
    } else {
        const double v = _editorSpinBox->value();
        _initialValue = v;
        PreferenceItem::apply(v);
    }
}

void DoublePreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    } else {
        // The signals are connected by now, so unlike in init() a load that changes the widget
        // raises editorValueModified.
        const double value = preferences.getDouble(_name);
        if (_editorDoubleSpinBox) {
            _editorDoubleSpinBox->setValue(value);
        } else if (_editorComboBox) {
            const int index = _editorComboBox->findData(value);
            if (index == -1) {
                // A stored value that matches no entry selects the default instead. That path also
                // runs the apply callback, if there is one, so a mere reload can call it.
                setDefaultValue();
            } else {
                _editorComboBox->setCurrentIndex(index);
            }
        } else {
            _editorSpinBox->setValue(int(value));
        }
    }
    if (setup) {
        setInitialValueToEditor();
    }
}

// Changes the widget but not the baseline, so isModified() reports the difference until the
// baseline is set again. A default that cannot be converted gives 0.0.
void DoublePreferenceItem::setDefaultValue()
{
    const double value = preferences.defaultValue(_name).toDouble();
    if (_editorDoubleSpinBox) {
        _editorDoubleSpinBox->setValue(value);
    } else if (_editorComboBox) {
        selectByData(_editorComboBox, QVariant(value));
    } else {
        _editorSpinBox->setValue(int(value));
    }
    if (_applyFunction) {
        _applyFunction();
    }
}

QWidget* DoublePreferenceItem::editor() const
{
    if (_editorDoubleSpinBox) {
        return _editorDoubleSpinBox;
    }
    if (_editorComboBox) {
        return _editorComboBox;
    }
    return _editorSpinBox;
}

bool DoublePreferenceItem::isModified() const
{
    if (_editorDoubleSpinBox) {
        return _editorDoubleSpinBox->value() != _initialValue;
    }
    if (_editorComboBox) {
        return _editorComboBox->currentIndex() != _initialEditorIndex;
    }
    return double(_editorSpinBox->value()) != _initialValue;
}

void DoublePreferenceItem::setInitialValueToEditor()
{
    if (_editorDoubleSpinBox) {
        _initialValue = _editorDoubleSpinBox->value();
    } else if (_editorComboBox) {
        // The row is enough here, because isModified() compares nothing else for a combo box.
        _initialEditorIndex = _editorComboBox->currentIndex();
    } else {
        _initialValue = _editorSpinBox->value();
    }
}

}  // namespace Cv
