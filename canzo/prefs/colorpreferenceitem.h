/*
 * Declares the colour variant of PreferenceItem; unlike items with several widget kinds it has a
 * single editor pointer, which is set in both constructors and used without a null test.
 */
#ifndef CV_COLORPREFERENCEITEM_H
#define CV_COLORPREFERENCEITEM_H

#include <QColor>

#include "preferenceitem.h"

namespace Rir {
class ColorLabel;
}

namespace Cv {

// A colour preference on a colour swatch button (made by the item when
// none is given).
class ColorPreferenceItem : public PreferenceItem
{
    Q_OBJECT

public:
    explicit ColorPreferenceItem(const QString& name, Callback applyFunc = {}, Callback updateFunc = {});
    ColorPreferenceItem(const QString& name, Rir::ColorLabel* editor, Callback applyFunc = {},
                        Callback updateFunc = {});

    void apply() override;
    void update(bool setup) override;
    void setDefaultValue() override;
    QWidget* editor() const override;
    bool isModified() const override;
    void setInitialValueToEditor() override;

private:
    void init(Callback applyFunc, Callback updateFunc);

    // The colour that counts as unmodified. It must be filled before init(), which copies it to
    // the label.
    QColor _initialValue;
    Rir::ColorLabel* _editorColorLabel = nullptr;
    Callback _applyFunction;
    Callback _updateFunction;
};

}  // namespace Cv

#endif
