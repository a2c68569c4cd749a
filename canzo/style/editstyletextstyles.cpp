// The style dialog's page of text styles. It is not bound through the
// table of style rows: a text style is a list of pairs of a style id and the
// text property it sets, and the page shows, edits and resets each row by
// its property through the pair of the selected style. A row whose property
// the selected style has no pair for is disabled. The twelve user styles
// also carry a name, edited in the name field.

#include "style/editstyle.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "core/canzo.h"
#include "core/cantoviacore.h"
#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "icons.h"
#include "inspector/offsetselect.h"
#include "model/score.h"
#include "style/style.h"
#include "text/textstyle.h"
#include "undo/undo.h"

namespace Cv {

namespace {

constexpr int frameTypes = 3;

bool isUserTextStyle(Tid tid)
{
    return int(tid) >= int(Tid::USER1) && int(tid) <= int(Tid::USER12);
}

// The name of a user style: the style ids of the twelve names are 16 apart.
Sid userStyleNameId(Tid tid)
{
    return Sid(int(Sid::user1Name) + (int(tid) - int(Tid::USER1)) * 16);
}

// The frame types by their values.
QString frameTypeText(int i)
{
    switch (i) {
    case 0:
        return EditStyle::tr("None", "no frame for text");
    case 1:
        return EditStyle::tr("Rectangle");
    default:
        return EditStyle::tr("Circle");
    }
}

// The label in front of a widget, found by its buddy.
QLabel* buddyLabel(QWidget* w)
{
    for (QLabel* l : w->parentWidget()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (l->buddy() == w) {
            return l;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<EditStyle::TextStyleRow> EditStyle::textStyleRows() const
{
    std::vector<TextStyleRow> rows = {
        { Pid::FONT_FACE, textStyleFontFace, resetTextStyleFontFace, nullptr },
        { Pid::FONT_SIZE, textStyleFontSize, resetTextStyleFontSize, nullptr },
        { Pid::TEXT_LINE_SPACING, textStyleLineSpacing, resetTextStyleLineSpacing, nullptr },
        { Pid::SIZE_SPATIUM_DEPENDENT, textStyleSpatiumDependent, resetTextStyleSpatiumDependent, nullptr },
        { Pid::FONT_STYLE, textStyleFontStyle, resetTextStyleFontStyle, nullptr },
        { Pid::ALIGN, textStyleAlign, resetTextStyleAlign, nullptr },
        { Pid::COLOR, textStyleColor, resetTextStyleColor, nullptr },
        { Pid::OFFSET, textStyleOffset, resetTextStyleOffset, nullptr },
        { Pid::FRAME_TYPE, textStyleFrameType, resetTextStyleFrameType, nullptr },
        { Pid::FRAME_FG_COLOR, textStyleFrameForeground, resetTextStyleFrameForeground, nullptr },
        { Pid::FRAME_BG_COLOR, textStyleFrameBackground, resetTextStyleFrameBackground, nullptr },
        { Pid::FRAME_WIDTH, textStyleFrameBorder, resetTextStyleFrameBorder, nullptr },
        { Pid::FRAME_PADDING, textStyleFramePadding, resetTextStyleFramePadding, nullptr },
        { Pid::FRAME_ROUND, textStyleFrameBorderRadius, resetTextStyleFrameBorderRadius, nullptr },
    };
    for (TextStyleRow& r : rows) {
        r.label = buddyLabel(r.widget);
    }
    return rows;
}

void EditStyle::prepareTextStylesPage()
{
    textStyles->clear();
    for (Tid tid : allTextStyles()) {
        auto item = new QListWidgetItem(_score->getTextStyleUserName(tid));
        item->setData(Qt::UserRole, int(tid));
        textStyles->addItem(item);
    }

    textStyleFrameType->clear();
    for (int i = 0; i < frameTypes; ++i) {
        textStyleFrameType->addItem(frameTypeText(i), i);
    }

    const QIcon resetIcon = tableIcon(Icons::editReset);
    resetTextStyleName->setIcon(resetIcon);
    connect(resetTextStyleName, &QToolButton::clicked, this, &EditStyle::resetUserStyleName);
    for (const TextStyleRow& r : textStyleRows()) {
        r.reset->setIcon(resetIcon);
        const Pid pid = r.pid;
        connect(r.reset, &QToolButton::clicked, this, [this, pid]() { resetTextStyle(pid); });
    }

    connect(styleName, &QLineEdit::textEdited, this, &EditStyle::editUserStyleName);
    connect(styleName, &QLineEdit::editingFinished, this, &EditStyle::endEditUserStyleName);
    // Return finishes the name without taking the dialog's default button
    styleName->installEventFilter(this);
    // and the family typed into the font field, whose key reaches the
    // dialog after the field took it
    installEventFilter(this);

    // a family the user chose: the list also moves by itself when the fonts
    // of the system change, for a family that is not installed
    connect(textStyleFontFace, QOverload<int>::of(&QComboBox::activated), this,
            [this]() { textStyleValueChanged(Pid::FONT_FACE, textStyleFontFace->currentFont().family()); });
    connect(textStyleFontSize, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { textStyleValueChanged(Pid::FONT_SIZE, v); });
    connect(textStyleLineSpacing, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { textStyleValueChanged(Pid::TEXT_LINE_SPACING, v); });
    connect(textStyleSpatiumDependent, &QCheckBox::toggled, this,
            [this](bool v) { textStyleValueChanged(Pid::SIZE_SPATIUM_DEPENDENT, v); });
    connect(textStyleFontStyle, &FontStyleSelect::fontStyleChanged, this,
            [this](FontStyle f) { textStyleValueChanged(Pid::FONT_STYLE, int(f)); });
    connect(textStyleAlign, &AlignSelect::alignChanged, this,
            [this](Align a) { textStyleValueChanged(Pid::ALIGN, QVariant::fromValue(a)); });
    connect(textStyleColor, &Rir::ColorLabel::colorChanged, this,
            [this](const QColor& c) { textStyleValueChanged(Pid::COLOR, c); });
    connect(textStyleOffset, &OffsetSelect::offsetChanged, this,
            [this](const QPointF& p) { textStyleValueChanged(Pid::OFFSET, p); });
    connect(textStyleFrameType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { textStyleValueChanged(Pid::FRAME_TYPE, i); });
    connect(textStyleFrameForeground, &Rir::ColorLabel::colorChanged, this,
            [this](const QColor& c) { textStyleValueChanged(Pid::FRAME_FG_COLOR, c); });
    connect(textStyleFrameBackground, &Rir::ColorLabel::colorChanged, this,
            [this](const QColor& c) { textStyleValueChanged(Pid::FRAME_BG_COLOR, c); });
    connect(textStyleFrameBorder, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { textStyleValueChanged(Pid::FRAME_WIDTH, v); });
    connect(textStyleFramePadding, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { textStyleValueChanged(Pid::FRAME_PADDING, v); });
    connect(textStyleFrameBorderRadius, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
            [this](double v) { textStyleValueChanged(Pid::FRAME_ROUND, v); });

    connect(textStyles, &QListWidget::currentRowChanged, this, &EditStyle::textStyleChanged);
    textStyles->setCurrentRow(0);
}

// The list shows the names of the score of this visit.
void EditStyle::loadTextStylesPage()
{
    const std::vector<Tid>& tids = allTextStyles();
    for (int i = 0; i < int(tids.size()) && i < textStyles->count(); ++i) {
        textStyles->item(i)->setText(_score->getTextStyleUserName(tids[size_t(i)]));
    }
    textStyleChanged(textStyles->currentRow());
}

void EditStyle::retranslateTextStylesPage()
{
    const std::vector<Tid>& tids = allTextStyles();
    for (int i = 0; i < int(tids.size()) && i < textStyles->count(); ++i) {
        textStyles->item(i)->setText(_score->getTextStyleUserName(tids[size_t(i)]));
    }
    for (int i = 0; i < frameTypes && i < textStyleFrameType->count(); ++i) {
        textStyleFrameType->setItemText(i, frameTypeText(i));
    }
}

// Shows the values of the text style of a list row. The widgets are filled
// quietly: showing a value writes nothing, also where a widget cannot show
// it exactly (a family not installed, a size of more decimals).
void EditStyle::textStyleChanged(int row)
{
    const QListWidgetItem* item = textStyles->item(row);
    if (!item) {
        return;
    }
    const Tid tid = Tid(item->data(Qt::UserRole).toInt());
    const CvStyle& style = _score->style();
    const std::vector<TextStyleRow> rows = textStyleRows();
    std::vector<Pid> paired;
    for (const StyledProperty& a : *textStyle(tid)) {
        const QVariant v = style.value(a.sid);
        const QVariant d = Canzo::_defaultStyle.value(a.sid);
        const TextStyleRow* r = nullptr;
        for (const TextStyleRow& candidate : rows) {
            if (candidate.pid == a.pid) {
                r = &candidate;
                break;
            }
        }
        if (!r) {
            continue;
        }
        const QSignalBlocker block(r->widget);
        switch (a.pid) {
        case Pid::FONT_FACE:
            textStyleFontFace->setCurrentFont(QFont(v.toString()));
            break;
        case Pid::FONT_SIZE:
        case Pid::TEXT_LINE_SPACING:
        case Pid::FRAME_WIDTH:
        case Pid::FRAME_PADDING:
        case Pid::FRAME_ROUND:
            static_cast<QDoubleSpinBox*>(r->widget)->setValue(v.toDouble());
            break;
        case Pid::FONT_STYLE:
            textStyleFontStyle->setFontStyle(FontStyle(v.toInt()));
            break;
        case Pid::ALIGN:
            textStyleAlign->setAlign(v.value<Align>());
            break;
        case Pid::OFFSET:
            textStyleOffset->setOffset(v.toPointF());
            break;
        case Pid::COLOR:
        case Pid::FRAME_FG_COLOR:
        case Pid::FRAME_BG_COLOR:
            static_cast<Rir::ColorLabel*>(r->widget)->setColor(v.value<QColor>());
            break;
        case Pid::SIZE_SPATIUM_DEPENDENT:
            textStyleSpatiumDependent->setChecked(v.toBool());
            textStyleOffset->setSuffix(v.toBool() ? tr("sp") : tr("mm"));
            break;
        case Pid::FRAME_TYPE:
            textStyleFrameType->setCurrentIndex(v.toInt());
            frameWidget->setEnabled(v.toInt() != 0);
            break;
        default:
            continue;
        }
        paired.push_back(a.pid);
        r->reset->setEnabled(v != d);
    }
    // a row the style has no pair for would show another style's value and
    // drop its edits
    for (const TextStyleRow& r : rows) {
        const bool has = std::find(paired.begin(), paired.end(), r.pid) != paired.end();
        r.widget->setEnabled(has);
        if (r.label) {
            r.label->setEnabled(has);
        }
        if (!has) {
            r.reset->setEnabled(false);
        }
    }

    styleName->setText(_score->getTextStyleUserName(tid));
    styleName->setEnabled(isUserTextStyle(tid));
    resetTextStyleName->setEnabled(textStyleUserName(tid) != styleName->text());
}

// A widget that reports one change twice (the alignment buttons report the
// button unchecked and the one checked) stores it once.
void EditStyle::textStyleValueChanged(Pid pid, const QVariant& value)
{
    const Tid tid = Tid(textStyles->currentItem()->data(Qt::UserRole).toInt());
    for (const StyledProperty& a : *textStyle(tid)) {
        if (a.pid == pid) {
            if (_score->style().value(a.sid) != value) {
                _score->undoChangeStyleVal(a.sid, value);
            }
            break;
        }
    }
    textStyleChanged(textStyles->currentRow());
    _score->update(true);
}

void EditStyle::resetTextStyle(Pid pid)
{
    const Tid tid = Tid(textStyles->currentItem()->data(Qt::UserRole).toInt());
    for (const StyledProperty& a : *textStyle(tid)) {
        if (a.pid == pid) {
            _score->undoChangeStyleVal(a.sid, Canzo::_defaultStyle.value(a.sid));
            break;
        }
    }
    textStyleChanged(textStyles->currentRow());
    _score->update(true);
}

// The list follows the typing; the name is stored when editing ends.
void EditStyle::editUserStyleName()
{
    QListWidgetItem* item = textStyles->currentItem();
    const Tid tid = Tid(item->data(Qt::UserRole).toInt());
    item->setText(styleName->text());
    resetTextStyleName->setEnabled(styleName->text() != textStyleUserName(tid));
}

// Stores a name typed since the field was filled, while the dialog's
// command is open: a field that loses the focus as the dialog closes stores
// nothing after the command ended.
void EditStyle::endEditUserStyleName()
{
    if (!styleName->isModified() || !_score->undoStack()->active()) {
        return;
    }
    storeUserStyleName();
}

void EditStyle::resetUserStyleName()
{
    styleName->clear();
    storeUserStyleName();
}

// The text of the field as typed, the empty string included; an empty name
// shows the built-in one.
void EditStyle::storeUserStyleName()
{
    QListWidgetItem* item = textStyles->currentItem();
    const Tid tid = Tid(item->data(Qt::UserRole).toInt());
    if (!isUserTextStyle(tid)) {
        return;
    }
    QString name = styleName->text();
    _score->undoChangeStyleVal(userStyleNameId(tid), name);
    styleName->setModified(false);
    if (name.isEmpty()) {
        name = textStyleUserName(tid);
        styleName->setText(name);
        item->setText(name);
        resetTextStyleName->setEnabled(false);
    }
    cvCore->updateInspector();
}

bool EditStyle::eventFilter(QObject* o, QEvent* e)
{
    if (o == styleName && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            endEditUserStyleName();
            return true;
        }
    }
    if (o == this && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const QWidget* f = focusWidget();
        const bool fontField = f && (f == textStyleFontFace || f == textStyleFontFace->lineEdit());
        if (fontField && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            e->accept();
            return true;
        }
    }
    return AbstractDialog::eventFilter(o, e);
}

}  // namespace Cv
