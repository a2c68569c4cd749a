/*
 * Lays out three checkable buttons and translates between their checked states and a combined
 * FontStyle. A toggle of one button reaches _fontStyleChanged(), which reads all three again and
 * emits the result.
 */
#include "fontstyleselect.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include "icons.h"

namespace Cv {

FontStyleSelect::FontStyleSelect(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(2);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);
    // The expanding spacer takes the spare width, which keeps the buttons together at the end of
    // the row.
    row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    const auto button = [this, row](const char* name, const QString& accessible, Icons icon) {
        auto* b = new QPushButton(this);
        b->setObjectName(name);
        b->setFlat(true);
        b->setCheckable(true);
        b->setFixedSize(28, 28);
        b->setAccessibleName(accessible);
        // An icon table entry may be null; the button then simply has no icon.
        if (icons[int(icon)]) {
            b->setIcon(*icons[int(icon)]);
        }
        row->addWidget(b);
        connect(b, &QPushButton::toggled, this, &FontStyleSelect::_fontStyleChanged);
        return b;
    };
    bold = button("bold", tr("Bold"), Icons::formatTextBold);
    italic = button("italic", tr("Italic"), Icons::formatTextItalic);
    underline = button("underline", tr("Underline"), Icons::formatTextUnderline);
}

void FontStyleSelect::_fontStyleChanged()
{
    emit fontStyleChanged(fontStyle());
}

FontStyle FontStyleSelect::fontStyle() const
{
    FontStyle f = FontStyle::Normal;
    if (bold->isChecked()) {
        f = f | FontStyle::Bold;
    }
    if (italic->isChecked()) {
        f = f | FontStyle::Italic;
    }
    if (underline->isChecked()) {
        f = f | FontStyle::Underline;
    }
    return f;
}

// Each button that really changes emits fontStyleChanged() at once. Going from Normal to Bold and
// Italic emits twice, first with Bold alone; setting the current style again emits nothing.
void FontStyleSelect::setFontStyle(FontStyle f)
{
    bold->setChecked(!!(f & FontStyle::Bold));
    italic->setChecked(!!(f & FontStyle::Italic));
    underline->setChecked(!!(f & FontStyle::Underline));
}

}  // namespace Cv
