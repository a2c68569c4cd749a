// Moving a property value between an element and a row's widget: the
// element holds engine units (360 per inch), directions and zero-based
// numbers, the widget shows staff spaces or millimetres, beats per minute,
// text and numbers from 1.

#include "inspectorbase.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "core/canzo.h"
#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "core/direction.h"
#include "model/element.h"
#include "inspector.h"
#include "offsetselect.h"
#include "prefs/preferences.h"
#include "scaleselect.h"
#include "model/score.h"
#include "sizeselect.h"

namespace Cv {

namespace {

// Equal up to one part in 10^12 of the smaller number.
bool nearlyEqual(double a, double b)
{
    // When either number is 0 the right side is 0, so 0 matches only an exact 0. For 2.0 and 2.0 +
    // 1e-13 the left side is about 0.1, below 2.0, and they count as equal.
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

}  // namespace

// Falls back to 1.0 with no element, so getValue and setValue can multiply and divide by it
// without changing the number.
double InspectorBase::spatium() const
{
    const Element* e = inspector->element();
    return e ? e->score()->spatium() : 1.0;
}

// Resolves the row against the inspector's first element. The result can be null, which isDefault
// and checkDifferentValues test for; the latter calls rowElement itself for the rest of a multiple
// selection.
Element* InspectorBase::effectiveElement(const InspectorItem& ii) const
{
    return rowElement(inspector->element(), ii);
}

// Compares engine values on the element, so rounding in the widget plays no part. A row without an
// element counts as not default.
bool InspectorBase::isDefault(const InspectorItem& ii) const
{
    const Element* e = effectiveElement(ii);
    return e && e->getProperty(ii.property) == e->propertyDefault(ii.property);
}

// A SIZE is compared with a tolerance on width and height separately, because scaled sizes can
// differ in the last bits. Other property types need exact QVariant equality.
bool InspectorBase::compareValues(const InspectorItem& ii, const QVariant& a, const QVariant& b) const
{
    if (propertyType(ii.property) == PropertyValueType::SIZE) {
        const QSizeF s1 = a.toSizeF();
        const QSizeF s2 = b.toSizeF();
        return nearlyEqual(s1.width(), s2.width()) && nearlyEqual(s1.height(), s2.height());
    }
    return a == b;
}

// Works in two steps: the widget's class decides how the raw value is read, then the property's
// type decides how it is converted to engine units. setValue runs the same conversions backwards,
// so a change to one needs its mirror in the other.
QVariant InspectorBase::getValue(const InspectorItem& ii) const
{
    QWidget* w = ii.widget;
    QVariant v;
    if (qobject_cast<QDoubleSpinBox*>(w) || qobject_cast<QSpinBox*>(w)) {
        v = w->property("value");
    } else if (auto fcb = qobject_cast<QFontComboBox*>(w)) {
        // QFontComboBox derives from QComboBox, so it has to be tested first; otherwise a font row
        // would return a list index instead of a family name.
        v = fcb->currentFont().family();
    } else if (auto cb = qobject_cast<QComboBox*>(w)) {
        const QVariant data = cb->currentData();
        // Item data wins over the position. An item at index 0 with data -1 yields -1, while a
        // list without data yields the index.
        v = data.isValid() ? QVariant(data.toInt()) : QVariant(cb->currentIndex());
    } else if (auto cl = qobject_cast<Rir::ColorLabel*>(w)) {
        v = cl->color();
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)
               || qobject_cast<QRadioButton*>(w)) {
        v = w->property("checked");
    } else if (qobject_cast<QLineEdit*>(w)) {
        v = w->property("text");
    } else if (auto as = qobject_cast<AlignSelect*>(w)) {
        v = int(as->align());
    } else if (auto fs = qobject_cast<FontStyleSelect*>(w)) {
        v = int(fs->fontStyle());
    } else if (auto os = qobject_cast<OffsetSelect*>(w)) {
        v = os->offset();
    } else if (auto ss = qobject_cast<ScaleSelect*>(w)) {
        v = ss->scale();
    } else if (auto ss = qobject_cast<SizeSelect*>(w)) {
        v = ss->value();
    } else {
        // qFatal ends the program, so a row with a new widget class needs a branch both here and
        // in setValue.
        qFatal("not supported widget %s", w->metaObject()->className());
    }

    switch (propertyType(ii.property)) {
    case PropertyValueType::REAL_SP:
        // With a spatium of 20 units, 1.5 in the widget becomes 30.
        return v.toDouble() * spatium();
    case PropertyValueType::POINT_SP:
        return v.toPointF() * spatium();
    case PropertyValueType::POINT_SP_MM: {
        const Element* e = inspector->element();
        // The unit depends on the element as well as the property: an offset that does not follow
        // the staff size is shown in millimetres, others in staff spaces. setValue makes the same
        // choice.
        return v.toPointF() * (e && !e->offsetIsSpatiumDependent() ? DPMM : spatium());
    }
    case PropertyValueType::POINT_MM:
        return v.toPointF() * DPMM;
    case PropertyValueType::SIZE_MM:
        return v.toSizeF() * DPMM;
    case PropertyValueType::DIRECTION:
        return QVariant::fromValue(Direction(v.toInt()));
    case PropertyValueType::TEMPO:
        // 120 beats per minute is held as 2.0 beats per second.
        return v.toDouble() / 60.0;
    case PropertyValueType::INT_LIST: {
        QList<int> l;
        // Empty parts are dropped, so "1,,2" gives the list 1, 2. A part that is not a number
        // becomes 0.
        for (const QString& s : v.toString().split(",", Qt::SkipEmptyParts)) {
            l.append(s.trimmed().toInt());
        }
        return QVariant::fromValue(l);
    }
    case PropertyValueType::ZERO_BASED_INT:
        return v.toInt() - 1;
    default:
        // a bar line type is held as its number
        return v;
    }
}

// Converts the value to what the widget shows, then hands it over by widget class. The parameter
// is a copy that the first switch overwrites, so the second part sees only display values.
void InspectorBase::setValue(const InspectorItem& ii, QVariant val)
{
    // a property the element does not have (the dot position of a rest's dot) shows no item
    if (!val.isValid()) {
        // Other widgets go on with the invalid value, which converts as 0; a ZERO_BASED_INT row
        // would then show 1.
        if (auto cb = qobject_cast<QComboBox*>(ii.widget)) {
            cb->setCurrentIndex(-1);
            return;
        }
    }
    switch (propertyType(ii.property)) {
    case PropertyValueType::REAL_SP:
        val = val.toDouble() / spatium();
        break;
    case PropertyValueType::POINT_SP:
        val = val.toPointF() / spatium();
        break;
    case PropertyValueType::POINT_SP_MM: {
        const Element* e = inspector->element();
        val = val.toPointF() / (e && !e->offsetIsSpatiumDependent() ? DPMM : spatium());
        break;
    }
    case PropertyValueType::POINT_MM:
        val = val.toPointF() / DPMM;
        break;
    case PropertyValueType::SIZE_MM:
        val = val.toSizeF() / DPMM;
        break;
    case PropertyValueType::DIRECTION:
        // The value can come as a Direction or as a plain number. Both are reduced to an int,
        // because the combo box branch below matches items by toInt().
        val = val.userType() == qMetaTypeId<Direction>() ? int(val.value<Direction>()) : val.toInt();
        break;
    case PropertyValueType::TEMPO:
        val = val.toDouble() * 60.0;
        break;
    case PropertyValueType::INT_LIST: {
        QStringList l;
        for (int i : val.value<QList<int>>()) {
            l.append(QString::number(i));
        }
        // The list 1, 2, 3 is shown as "1, 2, 3"; getValue trims the blanks after the commas when
        // it reads the text back.
        val = l.join(", ");
        break;
    }
    case PropertyValueType::ZERO_BASED_INT:
        val = val.toInt() + 1;
        break;
    default:
        break;
    }

    QWidget* w = ii.widget;
    if (auto sb = qobject_cast<QDoubleSpinBox*>(w)) {
        // The spin box rounds to its number of decimals, so reading it back need not give the
        // exact value of the element.
        sb->setValue(val.toDouble());
    } else if (auto sb = qobject_cast<QSpinBox*>(w)) {
        // As in getValue, the font combo box is tested before the general combo box it derives
        // from.
        sb->setValue(val.toInt());
    } else if (auto fcb = qobject_cast<QFontComboBox*>(w)) {
        fcb->setCurrentFont(QFont(val.toString()));
    } else if (auto cb = qobject_cast<QComboBox*>(w)) {
        // The first item tells whether the list carries data. If it does, the item with the same
        // data is chosen, and a value with no match leaves the selection as it was. Otherwise the
        // value is the index itself.
        if (cb->count() && cb->itemData(0).isValid()) {
            for (int i = 0; i < cb->count(); ++i) {
                if (cb->itemData(i).toInt() == val.toInt()) {
                    cb->setCurrentIndex(i);
                    break;
                }
            }
        } else {
            cb->setCurrentIndex(val.toInt());
        }
    } else if (auto cb = qobject_cast<QCheckBox*>(w)) {
        cb->setChecked(val.toBool());
    } else if (auto cl = qobject_cast<Rir::ColorLabel*>(w)) {
        cl->setColor(val.value<QColor>());
    } else if (qobject_cast<QRadioButton*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
        // The cast holds because all three classes derive from QAbstractButton.
        static_cast<QAbstractButton*>(w)->setChecked(val.toBool());
    } else if (auto le = qobject_cast<QLineEdit*>(w)) {
        le->setText(val.toString());
    } else if (auto as = qobject_cast<AlignSelect*>(w)) {
        // Takes both an Align and its number, since getValue returns the alignment as an int.
        as->setAlign(val.userType() == qMetaTypeId<Align>() ? val.value<Align>() : Align(char(val.toInt())));
    } else if (auto fs = qobject_cast<FontStyleSelect*>(w)) {
        fs->setFontStyle(FontStyle(char(val.toInt())));
    } else if (auto os = qobject_cast<OffsetSelect*>(w)) {
        os->setOffset(val.toPointF());
    } else if (auto ss = qobject_cast<ScaleSelect*>(w)) {
        ss->setScale(val.toSizeF());
    } else if (auto ss = qobject_cast<SizeSelect*>(w)) {
        ss->setValue(val);
    } else {
        qFatal("not supported widget %s", w->metaObject()->className());
    }
}

void InspectorBase::setRowStyleSheet(const InspectorItem& ii, bool highlight) const
{
    if (!highlight) {
        ii.widget->setStyleSheet(" ");
        return;
    }
    const QColor c = preferences.getColor(preferences.isThemeDark() ? "ui/inspector/styledtext/color/dark"
                                                                    : "ui/inspector/styledtext/color/light");
    // The "*" rule reaches the widget's tooltip too, so the second rule gives the tooltip its
    // normal text colour back.
    ii.widget->setStyleSheet(QString("* { color: %1; } QToolTip { color: palette(tooltiptext); }").arg(c.name()));
}

// Sets the row's text colour and its reset button. Differing values in a multiple selection decide
// the result at once; equal values or a single element go on to the property flags. Rows without a
// reset button have a null pointer there.
void InspectorBase::checkDifferentValues(const InspectorItem& ii)
{
    const QList<Element*> sel = inspector->el();
    if (sel.size() > 1) {
        // the first element's value, not the widget's: the widget may
        // round what it shows
        const Element* shown = effectiveElement(ii);
        const QVariant val = shown ? shown->getProperty(ii.property) : getValue(ii);
        for (Element* s : sel) {
            const Element* e = rowElement(s, ii);
            // A selected element that has nothing for this row is skipped and does not count as
            // different.
            if (e && !compareValues(ii, e->getProperty(ii.property), val)) {
                setRowStyleSheet(ii, true);
                if (ii.resetButton) {
                    ii.resetButton->setEnabled(true);
                }
                return;
            }
        }
        // Clears a highlight left from an earlier selection. This matters when the row has no
        // element, because the function then returns before the switch.
        setRowStyleSheet(ii, false);
    }
    const Element* e = effectiveElement(ii);
    if (!e) {
        return;
    }
    // A value taken from the style is highlighted and has nothing to reset, and one that departs
    // from the style can be reset. A property without a style can be reset only while it differs
    // from its default.
    switch (e->propertyFlags(ii.property)) {
    case PropertyFlags::UNSTYLED:
        setRowStyleSheet(ii, false);
        if (ii.resetButton) {
            ii.resetButton->setEnabled(true);
        }
        break;
    case PropertyFlags::STYLED:
        setRowStyleSheet(ii, true);
        if (ii.resetButton) {
            ii.resetButton->setEnabled(false);
        }
        break;
    case PropertyFlags::NOSTYLE:
        setRowStyleSheet(ii, false);
        if (ii.resetButton) {
            ii.resetButton->setEnabled(!isDefault(ii));
        }
        break;
    }
}

}  // namespace Cv
