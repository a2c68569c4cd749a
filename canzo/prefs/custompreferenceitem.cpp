/*
 * Ties a radio button or a combo box to a preference whose loading and storing are left to two
 * callbacks. The item itself only tracks changes: it remembers the checked state or the current
 * index and compares the widget with it. Construction runs the update callback once, so whatever
 * that callback uses must exist by then.
 */
#include "custompreferenceitem.h"

#include <QComboBox>
#include <QRadioButton>

namespace Cv {

CustomPreferenceItem::CustomPreferenceItem(const QString& name, QRadioButton* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    _editorRadioButton = editor;
    init(std::move(applyFunc), std::move(updateFunc));
    // Connected after init(), whose update(true) lets the callback set the widget; that first load
    // therefore raises no editorValueModified.
    connect(_editorRadioButton, &QRadioButton::toggled, this, &PreferenceItem::editorValueModified);
}

CustomPreferenceItem::CustomPreferenceItem(const QString& name, QComboBox* editor, Callback applyFunc,
                                           Callback updateFunc)
    : PreferenceItem(name)
{
    _editorComboBox = editor;
    init(std::move(applyFunc), std::move(updateFunc));
    connect(_editorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &PreferenceItem::editorValueModified);
}

void CustomPreferenceItem::init(Callback applyFunc, Callback updateFunc)
{
    // Q_ASSERT_X is compiled out of release builds, where the tests in apply() and update() turn
    // an empty callback into a no-op.
    Q_ASSERT_X(applyFunc && updateFunc, "CustomPreferenceItem", "both callbacks are required");
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
    // Called from a constructor, this runs the update() of this class, not an override in a
    // derived one. The callbacks must be stored first.
    update(true);
}

void CustomPreferenceItem::apply()
{
    if (_applyFunction) {
        _applyFunction();
    }
}

void CustomPreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    }
    if (setup) {
        setInitialValueToEditor();
    }
}

QWidget* CustomPreferenceItem::editor() const
{
    if (_editorRadioButton) {
        return _editorRadioButton;
    }
    return _editorComboBox;
}

bool CustomPreferenceItem::isModified() const
{
    if (_editorRadioButton) {
        return _editorRadioButton->isChecked() != _initialIsChecked;
    }
    return _editorComboBox->currentIndex() != _initialEditorIndex;
}

void CustomPreferenceItem::setInitialValueToEditor()
{
    if (_editorRadioButton) {
        _initialIsChecked = _editorRadioButton->isChecked();
    } else {
        _initialEditorIndex = _editorComboBox->currentIndex();
    }
}

}  // namespace Cv
