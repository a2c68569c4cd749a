/*
 * Ties one string preference to one of four kinds of editor. Each constructor sets just one editor
 * pointer and calls init, and the other methods branch on which pointer is set. The editor's state
 * is compared with a remembered starting state: text or font family in _initialValue, a combo
 * box's index, or a radio button's checked flag. The optional callbacks take the place of the
 * standard storing and reloading.
 */
#include "stringpreferenceitem.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include "prefs/preferences.h"

namespace Cv {

// The line edit is created without a parent; editor() hands it out.
StringPreferenceItem::StringPreferenceItem(const QString& name, Callback applyFunc, Callback updateFunc)
    : PreferenceItem(name)
{
    const QString value = preferences.getString(name);
    _editorLineEdit = new QLineEdit;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

StringPreferenceItem::StringPreferenceItem(const QString& name, QLineEdit* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const QString value = preferences.getString(name);
    _editorLineEdit = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

StringPreferenceItem::StringPreferenceItem(const QString& name, QFontComboBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const QString value = preferences.getString(name);
    _editorFontBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

StringPreferenceItem::StringPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    const QString value = preferences.getString(name);
    _editorComboBox = editor;
    init(value, std::move(applyFunc), std::move(updateFunc));
}

// No string is read or shown for a radio button: its state comes from the update callback, which
// init runs through update(true).
StringPreferenceItem::StringPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    _editorRadioButton = editor;
    init(QString(), std::move(applyFunc), std::move(updateFunc));
}

// A radio button matches none of the branches, so nothing happens for it.
void StringPreferenceItem::show(const QString& value)
{
    if (_editorLineEdit) {
        _editorLineEdit->setText(value);
    } else if (_editorFontBox) {
        _editorFontBox->setCurrentFont(QFont(value));
    } else if (_editorComboBox) {
        selectByData(_editorComboBox, QVariant(value));
    }
}

// The value is shown before the change signal is connected, so filling in the editor does not
// report a modification.
void StringPreferenceItem::init(const QString& value, Callback applyFunc, Callback updateFunc)
{
    show(value);
    if (_editorLineEdit) {
        _initialValue = value;
        connect(_editorLineEdit, &QLineEdit::textChanged, this, &PreferenceItem::editorValueModified);
    } else if (_editorFontBox) {
        _initialValue = value;
        connect(_editorFontBox, &QFontComboBox::currentFontChanged, this, &PreferenceItem::editorValueModified);
    } else if (_editorComboBox) {
        // Read after show() has made its selection; it is -1 when no entry is selected.
        _initialEditorIndex = _editorComboBox->currentIndex();
        connect(_editorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &PreferenceItem::editorValueModified);
    } else {
        connect(_editorRadioButton, &QRadioButton::toggled, this, &PreferenceItem::editorValueModified);
    }
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
    // Has to come after the callbacks are stored, because update() calls _updateFunction and then
    // records the checked state as the starting one.
    if (_editorRadioButton) {
        update(true);
    }
}

void StringPreferenceItem::apply()
{
    // With a callback, PreferenceItem::apply is not called, so storing is left to the callback.
    // The starting text is then read back from the preferences, not from the editor. A radio
    // button without a callback stores nothing.
    if (_applyFunction) {
        _applyFunction();
        _initialValue = preferences.getString(_name);
    } else if (_editorLineEdit) {
        _initialValue = _editorLineEdit->text();
        PreferenceItem::apply(_initialValue);
    } else if (_editorFontBox) {
        _initialValue = _editorFontBox->currentFont().family();
        PreferenceItem::apply(_initialValue);
    } else if (_editorComboBox) {
        PreferenceItem::apply(_editorComboBox->currentText());
        _initialEditorIndex = _editorComboBox->currentIndex();
    }
}

// Brings the editor back to the stored preference. With setup true the result also becomes the new
// starting state, so isModified() is false afterwards; with false the old starting state stays and
// a difference counts as a modification.
void StringPreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    } else if (_editorComboBox) {
        const int index = _editorComboBox->findData(preferences.getString(_name));
        // No entry carries the stored value as its data, so the default is selected instead; this
        // also runs the apply callback if there is one.
        if (index == -1) {
            setDefaultValue();
        } else {
            _editorComboBox->setCurrentIndex(index);
        }
    } else if (!_editorRadioButton) {
        show(preferences.getString(_name));
    }
    if (setup) {
        setInitialValueToEditor();
    }
}

// Without an apply callback only the editor changes, and the preference keeps its value until
// apply(). For a radio button the callback is all that runs.
void StringPreferenceItem::setDefaultValue()
{
    if (!_editorRadioButton) {
        show(preferences.defaultValue(_name).toString());
    }
    if (_applyFunction) {
        _applyFunction();
    }
}

QWidget* StringPreferenceItem::editor() const
{
    if (_editorLineEdit) {
        return _editorLineEdit;
    }
    if (_editorFontBox) {
        return _editorFontBox;
    }
    if (_editorComboBox) {
        return _editorComboBox;
    }
    // Reached when the other three pointers are null, which leaves the radio button.
    return _editorRadioButton;
}

// Compares states and does not track edits: typing a letter and deleting it again leaves the item
// unmodified.
bool StringPreferenceItem::isModified() const
{
    if (_editorLineEdit) {
        return _editorLineEdit->text() != _initialValue;
    }
    if (_editorFontBox) {
        // Only the family counts; a different size or style of the same family is no change.
        return _editorFontBox->currentFont().family() != _initialValue;
    }
    if (_editorComboBox) {
        return _editorComboBox->currentIndex() != _initialEditorIndex;
    }
    return _editorRadioButton->isChecked() != _initialIsChecked;
}

// Takes the editor's present state as the starting one without writing to the preferences.
void StringPreferenceItem::setInitialValueToEditor()
{
    if (_editorLineEdit) {
        _initialValue = _editorLineEdit->text();
    } else if (_editorFontBox) {
        _initialValue = _editorFontBox->currentFont().family();
    } else if (_editorComboBox) {
        _initialEditorIndex = _editorComboBox->currentIndex();
    } else {
        _initialIsChecked = _editorRadioButton->isChecked();
    }
}

}  // namespace Cv
