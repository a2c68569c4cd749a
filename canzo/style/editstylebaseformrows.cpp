// The rows of the style pages built in code: a label, the editing widget
// and its reset button in a grid, with their texts kept for translation.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"
#include "inspector/offsetselect.h"

namespace Cv {

namespace {

// "reset" and the widget's name with its first letter in upper case
QByteArray resetNameOf(const QWidget* w)
{
    // The button's name depends on the widget's object name, so that must be set before this is
    // called. "minTieLength" gives "resetMinTieLength".
    QByteArray name = w->objectName().toLatin1();
    // Without a name there is no first letter to change, and the result is plain "reset".
    if (!name.isEmpty()) {
        // Going through uchar keeps a byte above 127 from turning negative and then into a huge
        // code point.
        name[0] = char(QChar::toUpper(uint(uchar(name[0]))));
    }
    return "reset" + name;
}

}  // namespace

// Puts w into the grid at row and moves row on by one. With a null reset, column 2 stays empty;
// otherwise the new button is stored through it. The button names resetLabel, or the row's text
// when that is null.
void EditStyleBaseForm::addRow(QGridLayout* grid, int& row, const char* text, QWidget* w, QToolButton** reset,
                              const char* resetLabel, bool resetTooltip)
{
    // Null for a grid that is not yet installed on a widget, so install it before adding rows.
    QWidget* parent = grid->parentWidget();
    grid->addWidget(label(parent, text, w), row, 0);
    grid->addWidget(w, row, 1);
    if (reset) {
        *reset = resetButton(parent, resetNameOf(w).constData(), resetLabel ? resetLabel : text, resetTooltip);
        grid->addWidget(*reset, row, 2);
    }
    ++row;
}

// Like addRow(), but creates its widget and returns it, since the caption takes the place of the
// label and covers columns 0 and 1.
QCheckBox* EditStyleBaseForm::addCheckRow(QGridLayout* grid, int& row, const char* name, const char* text,
                                         QToolButton** reset)
{
    QWidget* parent = grid->parentWidget();
    auto box = titled<QCheckBox>(parent, name, text);
    grid->addWidget(box, row, 0, 1, 2);
    if (reset) {
        *reset = resetButton(parent, resetNameOf(box).constData(), text);
        grid->addWidget(*reset, row, 2);
    }
    ++row;
    return box;
}

QFrame* EditStyleBaseForm::separatorLine(QWidget* parent)
{
    auto line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A line uses up a whole row; columns should match the width of the grid.
void EditStyleBaseForm::addSeparator(QGridLayout* grid, int& row, int columns)
{
    grid->addWidget(separatorLine(grid->parentWidget()), row++, 0, 1, columns);
}

// Names are built from prefix: "xy" gives "xyPlacement", "xyPosAbove" and "xyPosBelow". Placement
// and below may be null, which skips their row and ignores their reset argument, but above is
// written unconditionally. The name strings are temporaries that end with each call.
void EditStyleBaseForm::addPlacementRows(QGridLayout* grid, int& row, const char* prefix, QComboBox** placement,
                                        QToolButton** resetPlacement, OffsetSelect** above, QToolButton** resetAbove,
                                        OffsetSelect** below, QToolButton** resetBelow)
{
    QWidget* parent = grid->parentWidget();
    const QByteArray p(prefix);
    if (placement) {
        *placement = listBox(parent, (p + "Placement").constData());
        addRow(grid, row, QT_TRANSLATE_NOOP("EditStyleBase", "Placement:"), *placement, resetPlacement);
    }
    *above = offsetBox(parent, (p + "PosAbove").constData());
    addRow(grid, row, QT_TRANSLATE_NOOP("EditStyleBase", "Position above:"), *above, resetAbove);
    if (below) {
        *below = offsetBox(parent, (p + "PosBelow").constData());
        addRow(grid, row, QT_TRANSLATE_NOOP("EditStyleBase", "Position below:"), *below, resetBelow);
    }
}

QComboBox* EditStyleBaseForm::listBox(QWidget* parent, const char* name)
{
    return namedWidget<QComboBox>(parent, name);
}

OffsetSelect* EditStyleBaseForm::offsetBox(QWidget* parent, const char* name)
{
    auto o = namedWidget<OffsetSelect>(parent, name);
    o->showRaster(false);
    return o;
}

// Takes over the page's layout, so it serves pages with a single group. With fill the group gets
// the full height; otherwise a stretch keeps it at the top.
QGroupBox* EditStyleBaseForm::pageGroup(QWidget* page, const char* name, const char* title, bool fill)
{
    auto layout = new QVBoxLayout(page);
    QGroupBox* box = titled<QGroupBox>(page, name, title);
    layout->addWidget(box);
    if (!fill) {
        layout->addStretch();
    }
    return box;
}

}  // namespace Cv
