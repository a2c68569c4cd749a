// The forms of the debugger's views of spanners, lines and their segments.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "debugforms.h"
#include "hairpinbaseform.h"
#include "linesegmentbaseform.h"
#include "slinebaseform.h"
#include "slursegmentform.h"
#include "slurtiebaseform.h"
#include "spannerbaseform.h"
#include "textlinebaseform.h"
#include "tiebaseform.h"
#include "tiesegmentform.h"

namespace Cv {

using namespace DebugForm;

namespace {

// the range of the read-only boxes of points and offsets
constexpr double pointLimit = 999999.0;

// The upper limit is fixed and the lower one can be widened by the caller; left alone, the range
// is symmetric, from -999999 to 999999.
QDoubleSpinBox* pointBox(QWidget* parent, const char* name, double min = -pointLimit)
{
    return doubleSpinBox(parent, name, min, pointLimit, true, false);
}

// The grid of the grips of a slur or tie segment, and its jump button.
void setUpGrips(QWidget* form, const char* formName, const char* title, const char* button,
                QDoubleSpinBox* (&grips)[4][4], QPushButton*& slurTie)
{
    // The array and the button pointer come in by reference, so the widgets made here land in the
    // fields of the caller's form. The array type also fixes the size at four by four, which the
    // loops below rely on.
    form->setObjectName(QString::fromLatin1(formName));
    QGroupBox* box = groupBox(form, title);
    auto layout = new QVBoxLayout(box);
    auto grid = new QGridLayout;
    layout->addLayout(grid);
    const char* const headings[] = { "pos-x", "pos-y", "offset-x", "offset-y" };
    // Headings start in column 1 and grips in row 1, because row 0 holds the headings and column 0
    // the row labels. fillGrips writes its values in this same column order.
    for (int c = 0; c < 4; ++c) {
        grid->addWidget(label(box, headings[c]), 0, c + 1);
    }
    const char* const columns[] = { "px", "py", "ox", "oy" };
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(label(box, qPrintable(QString("UP%1:").arg(r + 1))), r + 1, 0);
        for (int c = 0; c < 4; ++c) {
            // The name is kept in a local so that the characters behind constData() stay alive
            // during the call. For r = 1 and c = 2 it is "up2ox".
            const QByteArray name = QString("up%1%2").arg(r + 1).arg(columns[c]).toLatin1();
            // the first offset box reaches one further down
            grips[r][c] = pointBox(box, name.constData(), r == 0 && c == 2 ? -1000000.0 : -pointLimit);
            grid->addWidget(grips[r][c], r + 1, c + 1);
        }
    }
    // Assigning through the reference sets the form's own pointer, which the view needs for its
    // connection. The button goes into the outer layout and so sits under the whole grid.
    slurTie = pushButton(box, "slurTie", button);
    layout->addWidget(slurTie);
}

}  // namespace

// Stacks three bands: the tree of segments, a row with the tick values, and a row with the anchor
// and the jump buttons. The fields are null until this has run, so a view must call it before it
// connects or fills anything.
void SpannerBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("SpannerBase");
    QGroupBox* box = groupBox(form, "Spanner");
    auto layout = new QVBoxLayout(box);
    segments = treeList(box, "segments", "Element", "Type");
    segments->setHeaderHidden(true);
    layout->addWidget(segments);

    auto ticksRow = new QHBoxLayout;
    // The row is created without a parent and is adopted here, after which the widgets added to it
    // become children of the group box.
    layout->addLayout(ticksRow);
    // The two boxes hold the start tick as a fraction, numerator first, whereas the length further
    // on is a single number of ticks.
    tickZ = spinBox(box, "tickZ", -1000, 999999, false, true);
    tickN = spinBox(box, "tickN", -1000, 999999, false, true);
    // A length below 0 is shown as 0 and one above 999999 as 999999, however large the number
    // fillSpannerForm passes in.
    ticks = spinBox(box, "ticks", 0, 999999, false, true);
    track2 = spinBox(box, "track2", -1000, 1000, false, true);
    ticksRow->addWidget(label(box, "tick"));
    ticksRow->addWidget(tickZ);
    ticksRow->addWidget(tickN);
    ticksRow->addWidget(label(box, "ticks"));
    ticksRow->addWidget(ticks);
    ticksRow->addWidget(label(box, "track2"));
    ticksRow->addWidget(track2);

    auto anchorRow = new QHBoxLayout;
    layout->addLayout(anchorRow);
    // The entries must stay in the numeric order of the spanner's anchor type, because
    // fillSpannerForm uses that number as the index: an anchor of 2 selects "Chord". Sorting or
    // inserting entries would show wrong names.
    anchor = comboBox(box, "anchor", { "Segment", "Measure", "Chord", "Note" });
    startElement = pushButton(box, "startElement", "startElement");
    endElement = pushButton(box, "endElement", "endElement");
    anchorRow->addWidget(label(box, "Anchor"));
    anchorRow->addWidget(anchor);
    anchorRow->addWidget(startElement);
    anchorRow->addWidget(endElement);
}

// Kept apart from the text line form so that HairpinView can use it without the line width and
// text buttons.
void SLineBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("SLineBase");
    QGroupBox* box = groupBox(form, "SLine");
    auto layout = new QHBoxLayout(box);
    diagonal = checkBox(box, "diagonal", "diagonal");
    layout->addWidget(diagonal);
}

void TextLineBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("TextLineBase");
    QGroupBox* box = groupBox(form, "TextLine");
    auto grid = new QGridLayout(box);
    lineWidth = doubleSpinBox(box, "lineWidth");
    grid->addWidget(label(box, "Line thickness:"), 0, 0);
    // The box spans columns 1 and 2, so the upper row is as wide as the three buttons below it.
    grid->addWidget(lineWidth, 0, 1, 1, 2);
    beginText = pushButton(box, "beginText", "BeginText");
    continueText = pushButton(box, "continueText", "ContinueText");
    endText = pushButton(box, "endText", "EndText");
    grid->addWidget(beginText, 1, 0);
    grid->addWidget(continueText, 1, 1);
    grid->addWidget(endText, 1, 2);
}

void HairpinBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("HairpinBase");
    QGroupBox* box = groupBox(form, "Hairpin");
    auto grid = new QGridLayout(box);
    // The range takes both signs, so a change of -20 is shown as it is, while 200 would be cut to
    // 127.
    veloChange = spinBox(box, "veloChange", -127, 127, false, true);
    addFields(grid, 0, { { "veloChange", veloChange } });
}

void SlurTieBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("SlurTieBase");
    QGroupBox* box = groupBox(form, "SlurTie");
    auto layout = new QHBoxLayout(box);
    // The check box and the list are independent: SlurTieView fills one from up() and the other
    // from slurDirection(), so "Auto" can stand beside either state.
    upFlag = checkBox(box, "upFlag", "Up");
    // The order has to match the numbers of the direction type, since the view sets the index from
    // the cast value.
    direction = comboBox(box, "direction", { "Auto", "Up", "Down" });
    layout->addWidget(upFlag);
    layout->addWidget(label(box, "Direction:"));
    layout->addWidget(direction);
}

// Two buttons and no values; the view reads the notes from the tie at the moment of the click.
void TieBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("TieBase");
    QGroupBox* box = groupBox(form, "Tie");
    auto layout = new QHBoxLayout(box);
    startNote = pushButton(box, "startNote", "StartNote");
    endNote = pushButton(box, "endNote", "EndNote");
    layout->addWidget(startNote);
    layout->addWidget(endNote);
}

void LineSegmentBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("LineSegmentBase");
    QGroupBox* box = groupBox(form, "LineSegment");
    auto grid = new QGridLayout(box);
    // The order must follow the numbers of the segment type, which fillLineSegmentForm casts to an
    // index: type 1 selects "Begin".
    segmentType = comboBox(box, "segmentType", { "Single", "Begin", "Middle", "End" });
    grid->addWidget(label(box, "Segment::Type:"), 0, 0);
    grid->addWidget(segmentType, 0, 1, 1, 2);
    // The four boxes keep the default symmetric range of pointBox. Position and offset share one
    // row, which therefore runs over columns 0 to 5.
    pos2x = pointBox(box, "pos2x");
    pos2y = pointBox(box, "pos2y");
    offset2x = pointBox(box, "offset2x");
    offset2y = pointBox(box, "offset2y");
    grid->addWidget(label(box, "Pos2"), 1, 0);
    grid->addWidget(pos2x, 1, 1);
    grid->addWidget(pos2y, 1, 2);
    grid->addWidget(label(box, "Offset2"), 1, 3);
    grid->addWidget(offset2x, 1, 4);
    grid->addWidget(offset2y, 1, 5);
    lineButton = pushButton(box, "lineButton", "Line");
    grid->addWidget(lineButton, 2, 0);
}

// Slur and tie segments use the same grid and differ in the object name, the title and the caption
// of the button. The button's own object name is "slurTie" in both.
void SlurSegmentForm::setupUi(QWidget* form)
{
    setUpGrips(form, "SlurSegment", "SlurSegment", "SlurTie", grips, slurTie);
}

void TieSegmentForm::setupUi(QWidget* form)
{
    setUpGrips(form, "TieSegment", "TieSegment", "Tie", grips, slurTie);
}

}  // namespace Cv
