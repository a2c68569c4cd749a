// The style dialog's last page: the list of text styles beside one group of
// rows that edits the selected style, the frame rows in a group of their
// own. The dialog fills the list and the frame types and binds the rows.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpacerItem>
#include <QToolButton>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "controls/namedwidget.h"
#include "inspector/offsetselect.h"

namespace Cv {

// Lays out the style list on the left and the edit group on the right, whose rows follow one
// pattern of label, field and reset button. The row lambda makes the label and, through the reset
// lambda, the button, places all three and stores the button in its member; the field itself must
// be created first. Three grids use it: the edit group, the frame group inside it, and a plain
// widget inside that for the frame's details. Texts for the buttons and suffixes aren't set on the
// widgets here but queued in formTexts with the widget they belong to.
void EditStyleBaseForm::setupTextStylesPage()
{
    auto page = new QGridLayout(PageTextStyles);
    textStyles = namedWidget<QListWidget>(PageTextStyles, "textStyles");
    // Spans both rows, so the list runs the full height of the page while the edit group takes
    // only row 0.
    page->addWidget(textStyles, 0, 0, 2, 1);
    QGroupBox* box = showMeasureNumber_8
        = titled<QGroupBox>(PageTextStyles, "showMeasureNumber_8", QT_TRANSLATE_NOOP("EditStyleBase", "Edit Text Style"));
    page->addWidget(box, 0, 1);
    // The expanding spacer below the group takes the spare height, so the edit rows aren't pulled
    // apart on a tall page. The layout takes ownership of the item.
    page->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 1);

    // the reset buttons name their rows in words of their own
    auto reset = [this](QWidget* parent, const char* name, const char* accessibleName) {
        // Creates the button without placing it, because the "Follow staff size" row needs one
        // outside the row lambda. The accessible name differs for each button, while the tooltip
        // is the same for all.
        auto b = namedWidget<QToolButton>(parent, name);
        formTexts.push_back({ b, FormText::AccessibleName, accessibleName });
        formTexts.push_back({ b, FormText::ToolTip, QT_TRANSLATE_NOOP("EditStyleBase", "Reset to default") });
        return b;
    };
    auto row = [&](QGridLayout* grid, int r, const char* text, QWidget* w, QToolButton** resetButton,
                   const char* resetName, const char* accessibleName) {
        // The label and the button become children of the widget that the grid is installed on.
        // The grid must therefore be constructed with its widget before the first row is added,
        // and rows of the inner grids belong to the inner widgets.
        QLabel* l = label(grid->parentWidget(), text, w);
        grid->addWidget(l, r, 0);
        grid->addWidget(w, r, 1);
        *resetButton = reset(grid->parentWidget(), resetName, accessibleName);
        grid->addWidget(*resetButton, r, 2);
        // Most callers ignore the label; it is returned for the rows whose label is kept in a
        // member.
        return l;
    };

    auto g = new QGridLayout(box);
    styleName = namedWidget<QLineEdit>(box, "styleName");
    labelStyleName = row(g, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Name:"), styleName, &resetTextStyleName,
                         "resetTextStyleName", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Name' value"));
    // label() is given no object name, so the labels kept in members get theirs here.
    labelStyleName->setObjectName("labelStyleName");

    textStyleFontFace = namedWidget<QFontComboBox>(box, "textStyleFontFace");
    row(g, 1, QT_TRANSLATE_NOOP("EditStyleBase", "Font:"), textStyleFontFace, &resetTextStyleFontFace,
        "resetTextStyleFontFace", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Font face' value"));

    textStyleFontSize = namedWidget<QDoubleSpinBox>(box, "textStyleFontSize");
    // Only the lower limit is raised here, from Qt's default of 0. The upper limit isn't touched,
    // and Qt's default for it is 99.99.
    textStyleFontSize->setMinimum(1.0);
    formTexts.push_back({ textStyleFontSize, FormText::Suffix, QT_TRANSLATE_NOOP("EditStyleBase", "pt") });
    row(g, 2, QT_TRANSLATE_NOOP("EditStyleBase", "Size:"), textStyleFontSize, &resetTextStyleFontSize,
        "resetTextStyleFontSize", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Font size' value"));

    textStyleLineSpacing = namedWidget<QDoubleSpinBox>(box, "textStyleLineSpacing");
    // Qt's default step is 1.0, which would jump from single to double spacing in one click.
    textStyleLineSpacing->setSingleStep(0.1);
    formTexts.push_back({ textStyleLineSpacing, FormText::Suffix, QT_TRANSLATE_NOOP("EditStyleBase", "li") });
    row(g, 3, QT_TRANSLATE_NOOP("EditStyleBase", "Line Spacing: "), textStyleLineSpacing,
        &resetTextStyleLineSpacing, "resetTextStyleLineSpacing",
        QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Line Spacing' value"));

    textStyleSpatiumDependent = titled<QCheckBox>(box, "textStyleSpatiumDependent",
                                                  QT_TRANSLATE_NOOP("EditStyleBase", "Follow staff size"));
    // The check box carries its own text, so it needs no label and covers columns 0 and 1. That is
    // why this row is placed by hand, with its reset button in column 2 like the others. The
    // unused rows 4 and 5 above it are empty and take up no height.
    g->addWidget(textStyleSpatiumDependent, 6, 0, 1, 2);
    resetTextStyleSpatiumDependent = reset(box, "resetTextStyleSpatiumDependent",
                                           QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Follow staff size' value"));
    g->addWidget(resetTextStyleSpatiumDependent, 6, 2);

    textStyleFontStyle = namedWidget<FontStyleSelect>(box, "textStyleFontStyle");
    row(g, 7, QT_TRANSLATE_NOOP("EditStyleBase", "Style:"), textStyleFontStyle, &resetTextStyleFontStyle,
        "resetTextStyleFontStyle", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Font style' values"));

    textStyleAlign = namedWidget<AlignSelect>(box, "textStyleAlign");
    row(g, 8, QT_TRANSLATE_NOOP("EditStyleBase", "Align:"), textStyleAlign, &resetTextStyleAlign,
        "resetTextStyleAlign", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Align' values"));

    textStyleColor = namedWidget<Rir::ColorLabel>(box, "textStyleColor");
    textStyleColorLabel = row(g, 9, QT_TRANSLATE_NOOP("EditStyleBase", "Color:"), textStyleColor,
                              &resetTextStyleColor, "resetTextStyleColor",
                              QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Color' value"));
    textStyleColorLabel->setObjectName("textStyleColorLabel");

    textStyleOffset = offsetBox(box, "textStyleOffset");
    row(g, 10, QT_TRANSLATE_NOOP("EditStyleBase", "Offset:"), textStyleOffset, &resetTextStyleOffset,
        "resetTextStyleOffset", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Offset' values"));

    // the frame: its type, then the five rows that only a frame has
    groupBox_40 = namedWidget<QGroupBox>(box, "groupBox_40");
    // Spans all three columns of the edit group, and the rows inside have a grid of their own.
    // Their column widths are thus worked out apart from those of the rows above.
    g->addWidget(groupBox_40, 12, 0, 1, 3);
    auto fg = new QGridLayout(groupBox_40);
    textStyleFrameType = namedWidget<QComboBox>(groupBox_40, "textStyleFrameType");
    row(fg, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Frame:"), textStyleFrameType, &resetTextStyleFrameType,
        "resetTextStyleFrameType", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Frame' value"));
    // A container of its own for the frame's details: hiding or disabling this one widget affects
    // all five rows with their labels and reset buttons, while the frame type above stays usable.
    frameWidget = namedWidget<QWidget>(groupBox_40, "frameWidget");
    fg->addWidget(frameWidget, 1, 0, 1, 3);
    auto frame = new QGridLayout(frameWidget);
    // Without this the nested layout would add its default margins, and the rows would sit
    // indented against the frame type row.
    frame->setContentsMargins(0, 0, 0, 0);

    textStyleFrameForeground = namedWidget<Rir::ColorLabel>(frameWidget, "textStyleFrameForeground");
    row(frame, 0, QT_TRANSLATE_NOOP("EditStyleBase", "Border:"), textStyleFrameForeground,
        &resetTextStyleFrameForeground, "resetTextStyleFrameForeground",
        QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Border' value"));
    textStyleFrameBackground = namedWidget<Rir::ColorLabel>(frameWidget, "textStyleFrameBackground");
    row(frame, 1, QT_TRANSLATE_NOOP("EditStyleBase", "Highlight:"), textStyleFrameBackground,
        &resetTextStyleFrameBackground, "resetTextStyleFrameBackground",
        QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Background' value"));
    textStyleFrameBorder = namedWidget<QDoubleSpinBox>(frameWidget, "textStyleFrameBorder");
    row(frame, 2, QT_TRANSLATE_NOOP("EditStyleBase", "Thickness:"), textStyleFrameBorder, &resetTextStyleFrameBorder,
        "resetTextStyleFrameBorder", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Border' value"));
    textStyleFramePadding = namedWidget<QDoubleSpinBox>(frameWidget, "textStyleFramePadding");
    row(frame, 3, QT_TRANSLATE_NOOP("EditStyleBase", "Margin:"), textStyleFramePadding, &resetTextStyleFramePadding,
        "resetTextStyleFramePadding", QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Margin' value"));
    textStyleFrameBorderRadius = namedWidget<QDoubleSpinBox>(frameWidget, "textStyleFrameBorderRadius");
    // Whole numbers only. The spin box rounds to its decimals, so a radius of 2.4 set from code is
    // held as 2.
    textStyleFrameBorderRadius->setDecimals(0);
    row(frame, 4, QT_TRANSLATE_NOOP("EditStyleBase", "Corner radius:"), textStyleFrameBorderRadius,
        &resetTextStyleFrameBorderRadius, "resetTextStyleFrameBorderRadius",
        QT_TRANSLATE_NOOP("EditStyleBase", "Reset 'Corner radius' value"));
}

}  // namespace Cv
