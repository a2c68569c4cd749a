/*
 * Ties one colour preference to a colour label. The constructors read the stored colour into
 * _initialValue and set the label pointer, and init() relies on both. After that update() loads
 * the label, apply() hands its colour on for storing, and isModified() compares the label with
 * _initialValue.
 */
#include "colorpreferenceitem.h"

#include "colorlabel.h"
#include "prefs/preferences.h"

namespace Cv {

ColorPreferenceItem::ColorPreferenceItem(const QString& name, Callback applyFunc, Callback updateFunc)
    : PreferenceItem(name)
{
    _initialValue = preferences.getColor(name);
    _editorColorLabel = new Rir::ColorLabel;
    init(std::move(applyFunc), std::move(updateFunc));
}

ColorPreferenceItem::ColorPreferenceItem(const QString& name, Rir::ColorLabel* editor, Callback applyFunc,
                                         Callback updateFunc)
    : PreferenceItem(name)
{
    _initialValue = preferences.getColor(name);
    _editorColorLabel = editor;
    init(std::move(applyFunc), std::move(updateFunc));
}

void ColorPreferenceItem::init(Callback applyFunc, Callback updateFunc)
{
    // Shown before colorChanged is connected, so the first load is not reported as an edit.
    _editorColorLabel->setColor(_initialValue);
    _editorColorLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(_editorColorLabel, &Rir::ColorLabel::colorChanged, this, &PreferenceItem::editorValueModified);
    _applyFunction = std::move(applyFunc);
    _updateFunction = std::move(updateFunc);
}

void ColorPreferenceItem::apply()
{
    if (_applyFunction) {
        _applyFunction();
        // The callback may store something other than the label's colour, so the baseline comes
        // from the preferences.
        _initialValue = preferences.getColor(_name);
        return;
    }
    const QColor c = _editorColorLabel->color();
    _initialValue = c;
    PreferenceItem::apply(c);
}

void ColorPreferenceItem::update(bool setup)
{
    if (_updateFunction) {
        _updateFunction();
    } else {
        _editorColorLabel->setColor(preferences.getColor(_name));
    }
    if (setup) {
        setInitialValueToEditor();
    }
}

void ColorPreferenceItem::setDefaultValue()
{
    const QVariant v = preferences.defaultValue(_name);
    QColor c;
    // A default of another type goes through QVariant's conversion, so the string "#ff0000" gives
    // red. If no conversion exists, c stays an invalid QColor and that is what the label receives.
    if (v.userType() == QMetaType::QColor) {
        c = v.value<QColor>();
    } else if (v.canConvert<QColor>()) {
        c = v.value<QColor>();
    }
    _editorColorLabel->setColor(c);
    if (_applyFunction) {
        _applyFunction();
    }
}

QWidget* ColorPreferenceItem::editor() const
{
    return _editorColorLabel;
}

bool ColorPreferenceItem::isModified() const
{
    return _editorColorLabel->color() != _initialValue;
}

void ColorPreferenceItem::setInitialValueToEditor()
{
    _initialValue = _editorColorLabel->color();
}

}  // namespace Cv
