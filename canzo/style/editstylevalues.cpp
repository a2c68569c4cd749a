// The style dialog's values: a widget's state read as the value of its
// style id's type, the style loaded into the widgets, every change pushed as
// an undoable style change, and the resets.

#include "style/editstyle.h"

#include <cstring>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include "core/canzo.h"
#include "controls/alignselect.h"
#include "inspector/offsetselect.h"
#include "inspector/voicingselect.h"
#include "model/score.h"
#include "core/spatium.h"
#include "style/style.h"
#include "undo/changestyleval.h"

namespace Cv {

namespace {

// Compares the characters, since two equal type names need not share one address.
bool isType(const char* type, const char* name)
{
    return !std::strcmp(type, name);
}

// The chord symbol's literal-or-jazz list: a bool shown as its index.
bool isInterpretBox(QObject* w)
{
    // The object name alone could match some other combo box, so the parent must be a
    // VoicingSelect as well. A widget that is no combo box gives a null cast, which ends the test
    // there.
    auto cb = qobject_cast<QComboBox*>(w);
    return cb && cb->objectName() == "interpretBox" && qobject_cast<VoicingSelect*>(cb->parentWidget());
}

}  // namespace

// The branch follows the value type the style declares for idx, then the class of the row's
// widget. A pair that does not fit ends the program in qFatal, which does not return.
// setWidgetValue is the counterpart: both must agree on how a type maps to a widget, or a value
// changes between showing and storing.
QVariant EditStyle::getValue(Sid idx)
{
    const StyleWidget& sw = styleWidget(idx);
    const char* type = CvStyle::valueType(idx);
    QObject* w = sw.widget;
    if (isType(type, "Cv::Spatium")) {
        auto sb = qobject_cast<QDoubleSpinBox*>(w);
        if (!sb) {
            qFatal("%s <%s>: widget: %s\n", type, CvStyle::valueName(idx), w->metaObject()->className());
        }
        return QVariant::fromValue(Spatium(sb->value()));
    }
    if (isType(type, "double")) {
        // Read by property name, so integer and double spin boxes both serve; a widget without the
        // property gives an invalid variant.
        const QVariant v = w->property("value");
        if (!v.isValid()) {
            qFatal("%s <%s>: widget: %s\n", type, CvStyle::valueName(idx), w->metaObject()->className());
        }
        // divided, not multiplied by 0.01: 70 gives the 0.7 of the defaults
        return sw.showPercent ? QVariant(v.toDouble() / 100.0) : QVariant(v.toDouble());
    }
    if (isType(type, "bool")) {
        if (isInterpretBox(w)) {
            return QVariant(static_cast<QComboBox*>(w)->currentIndex());
        }
        // Check boxes, radio buttons and group boxes have this property in common, though a group
        // box is no QAbstractButton.
        const QVariant v = w->property("checked");
        if (!v.isValid()) {
            qFatal("%s <%s>: widget: %s\n", type, CvStyle::valueName(idx), w->metaObject()->className());
        }
        return v;
    }
    if (isType(type, "int")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            // The value is the entry's data, not its row; with no entry selected it is 0.
            return cb->currentData().toInt();
        }
        if (auto sb = qobject_cast<QSpinBox*>(w)) {
            return sb->value();
        }
        if (auto bg = qobject_cast<QButtonGroup*>(w)) {
            // The buttons' ids are the stored values; -1 means that no button is checked.
            return bg->checkedId();
        }
        qFatal("unhandled int");
    }
    if (isType(type, "QString")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            return cb->currentData().toString();
        }
        if (auto te = qobject_cast<QTextEdit*>(w)) {
            return te->toPlainText();
        }
        qFatal("getValue: unhandled widget type %s valueType %s", w->metaObject()->className(),
               CvStyle::valueName(idx));
    }
    if (isType(type, "QPointF")) {
        if (auto os = qobject_cast<OffsetSelect*>(w)) {
            return os->offset();
        }
        qFatal("unhandled QPointF");
    }
    if (isType(type, "Cv::Direction")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            // Here the row itself is the value, so the entries must stand in the numeric order of
            // Direction.
            return cb->currentIndex();
        }
        qFatal("unhandled Direction");
    }
    if (isType(type, "Cv::Align")) {
        return QVariant::fromValue(static_cast<AlignSelect*>(w)->align());
    }
    qFatal("EditStyle::getValue: unhandled type <%s>", type);
}

// Shows one value in its row's widget; the widget's signals are blocked.
void EditStyle::setWidgetValue(const StyleWidget& sw, const QVariant& val)
{
    const char* type = CvStyle::valueType(sw.idx);
    QObject* w = sw.widget;
    auto fail = [&]() {
        qFatal("%s <%s>: widget: %s\n", type, CvStyle::valueName(sw.idx), w->metaObject()->className());
    };
    if (isType(type, "Cv::Spatium")) {
        // setProperty returns false for a property the class does not declare, which is how an
        // unsuitable widget is noticed.
        if (!w->setProperty("value", val.toDouble())) {
            fail();
        }
    } else if (isType(type, "double")) {
        const double d = val.toDouble();
        bool set;
        // An integer spin box takes whole percents: a stored 0.29 times 100 comes out just below
        // 29 and is rounded to 29, which getValue divides back to 0.29.
        if (sw.showPercent && qobject_cast<QSpinBox*>(w)) {
            set = w->setProperty("value", qRound(d * 100.0));
        } else {
            set = w->setProperty("value", sw.showPercent ? d * 100.0 : d);
        }
        if (!set) {
            fail();
        }
    } else if (isType(type, "bool")) {
        if (isInterpretBox(w)) {
            static_cast<QComboBox*>(w)->setCurrentIndex(val.toBool() ? 1 : 0);
        } else if (!w->setProperty("checked", val.toBool())) {
            fail();
        }
    } else if (isType(type, "int")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            // A number without an entry gives index -1, which leaves the box with nothing
            // selected.
            cb->setCurrentIndex(cb->findData(val.toInt()));
        } else if (auto sb = qobject_cast<QSpinBox*>(w)) {
            sb->setValue(val.toInt());
        } else if (auto bg = qobject_cast<QButtonGroup*>(w)) {
            // An id without a button leaves the checked button as it was.
            if (QAbstractButton* b = bg->button(val.toInt())) {
                b->setChecked(true);
            }
        } else {
            fail();
        }
    } else if (isType(type, "QString")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            const int i = cb->findData(val.toString());
            // Unlike the integer lists, an unknown string keeps the entry shown before.
            if (i >= 0) {
                cb->setCurrentIndex(i);
            }
        } else if (auto te = qobject_cast<QTextEdit*>(w)) {
            te->setPlainText(val.toString());
        } else {
            fail();
        }
    } else if (isType(type, "Cv::Direction")) {
        if (auto cb = qobject_cast<QComboBox*>(w)) {
            cb->setCurrentIndex(val.toInt());
        } else {
            fail();
        }
    } else if (isType(type, "Cv::Align")) {
        static_cast<AlignSelect*>(w)->setAlign(val.value<Align>());
    } else if (isType(type, "QPointF")) {
        if (auto os = qobject_cast<OffsetSelect*>(w)) {
            os->setOffset(val.toPointF());
        }
    } else {
        fail();
    }
}

// Fills the whole dialog from the score's style, so it also serves after changes that reach beyond
// one row.
void EditStyle::setValues()
{
    const CvStyle& style = _score->style();
    for (const StyleWidget& sw : _styleWidgets) {
        // Without the block, filling a widget would report a change and could push an undo step
        // for a value merely shown. The earlier state is put back afterwards, so a widget that was
        // already blocked stays so.
        const bool blocked = sw.widget->blockSignals(true);
        if (sw.reset) {
            sw.reset->setEnabled(!style.isDefault(sw.idx));
        }
        setWidgetValue(sw, style.value(sw.idx));
        sw.widget->blockSignals(blocked);
    }
    // These come after the rows because they refine them: loadScorePages, for one, finds the
    // symbol font regardless of case where the exact search above found no entry.
    loadScorePages();
    loadHeaderPages();
    loadChordPages();
    loadTextStylesPage();
}

void EditStyle::updateReset(const StyleWidget& sw)
{
    if (sw.reset) {
        sw.reset->setEnabled(!_score->style().isDefault(sw.idx));
    }
}

// The generic store of a changed widget.
void EditStyle::valueChanged(int i)
{
    const Sid idx = Sid(i);
    // Read before anything is pushed, because setValues below overwrites the widgets from the
    // style.
    const QVariant v = getValue(idx);
    const bool fontDefaults = idx == Sid::MusicalSymbolFont && optimizeStyleCheckbox->isChecked();
    if (fontDefaults) {
        // The name is passed along because the style still holds the previous font at this point.
        applyFontDefaults(v.toString());
    }
    _score->undo(new ChangeStyleVal(_score, idx, v));
    _score->update(true);
    if (fontDefaults) {
        // The font's defaults changed other rows too, so one reset button is not enough to
        // refresh.
        setValues();
    }
    updateReset(styleWidget(idx));
}

// The reset is itself an undoable change. All widgets are reloaded because some controls outside
// the rows mirror a value, as disableVerticalSpread does.
void EditStyle::resetStyleValue(int i)
{
    const Sid idx = Sid(i);
    _score->undo(new ChangeStyleVal(_score, idx, Canzo::_defaultStyle.value(idx)));
    setValues();
    _score->update(true);
}

// Enabling a row does not by itself enable its reset button: the value must also differ from the
// default. A button group is no QWidget, so for such a row only the reset button changes.
void EditStyle::enableStyleWidget(Sid idx, bool enable)
{
    const StyleWidget& sw = styleWidget(idx);
    if (auto w = qobject_cast<QWidget*>(sw.widget)) {
        w->setEnabled(enable);
    }
    if (sw.reset) {
        sw.reset->setEnabled(enable && !_score->style().isDefault(idx));
    }
}

void EditStyle::on_resetStylesButton_clicked()
{
    _resetAllDone = true;
    resetStyle(_score);
    _score->update(true);
    // Reloaded last, so that widgets and reset buttons show the style after the reset.
    setValues();
}

// Every style value but the page's, concert pitch and multimeasure rests
// goes back to the default style.
void EditStyle::resetStyle(Score* s)
{
    // A copy, so the two ids added here do not enter the set of page styles itself.
    std::set<Sid> kept = pageStyles();
    kept.insert(Sid::concertPitch);
    kept.insert(Sid::createMultiMeasureRests);
    CvStyle::resetAllStyles(s, kept);
}

}  // namespace Cv
