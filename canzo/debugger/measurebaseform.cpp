/*
 * Builds the measure page of the debugger from top to bottom: arrows to the neighbours, a grid of
 * numbers, a grid of flags, the element list and the two spanner lists. setupUi stores the widgets
 * that a view needs in members of the form, and MeasureView later connects the buttons and the
 * element list and writes a measure's values into the fields. It must run once before either. The
 * widgets have the group box as parent, so Qt deletes them with it and the form frees nothing.
 */
#include "measurebaseform.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "debugforms.h"

namespace Cv {

void MeasureBaseForm::setupUi(QWidget* form)
{
    using namespace DebugForm;
    form->setObjectName("MeasureBase");
    QGroupBox* box = groupBox(form, "Measure");
    auto main = new QVBoxLayout(box);

    auto steps = new QHBoxLayout;
    prevButton = new QToolButton(box);
    prevButton->setObjectName("prevButton");
    // Default icon; MeasureView replaces it if the icon table has an entry for this arrow.
    prevButton->setIcon(QIcon(":/data/icons/go-previous.svg"));
    nextButton = new QToolButton(box);
    nextButton->setObjectName("nextButton");
    nextButton->setIcon(QIcon(":/data/icons/go-next.svg"));
    steps->addWidget(prevButton);
    steps->addWidget(nextButton);
    // Takes up the spare width, so the arrows stay at the left.
    steps->addStretch(1);
    main->addLayout(steps);

    auto numbers = new QGridLayout;
    // Counts columns in pairs of caption and field: put(1, 2, ...) places the caption in grid
    // column 4 and the field in column 5.
    auto put = [numbers, box](int row, int column, const char* caption, QWidget* field) {
        numbers->addWidget(label(box, caption), row, column * 2);
        numbers->addWidget(field, row, column * 2 + 1);
    };
    segments = spinBox(box, "segments");
    staves = spinBox(box, "staves");
    beams = spinBox(box, "beams");
    tuplets = spinBox(box, "tuplets");
    pageElements = spinBox(box, "pageElements");
    measureNo = spinBox(box, "measureNo");
    noOffset = spinBox(box, "noOffset");
    stretch = doubleSpinBox(box, "stretch");
    repeatCount = spinBox(box, "repeatCount");
    // The lower bound lets negative counts down to -2 show as they are; with a bound of 0 the box
    // would clamp them to 0.
    mmRestCount = spinBox(box, "mmRestCount", -2, 99999, false, true);
    tick = spinBox(box, "tick", 0, 16000000, true, false);
    timesig = label(box, "", "timesig");
    len = label(box, "", "len");
    put(0, 0, "Segments:", segments);
    put(0, 1, "Staves:", staves);
    put(0, 2, "Beams:", beams);
    put(1, 0, "Tuplets:", tuplets);
    put(1, 1, "PageElem:", pageElements);
    put(1, 2, "No.:", measureNo);
    put(2, 0, "NoOffset:", noOffset);
    put(2, 1, "Stretch:", stretch);
    put(2, 2, "EndRep:", repeatCount);
    put(3, 0, "mmRestCount", mmRestCount);
    put(3, 1, "tick:", tick);
    put(4, 0, "timesig:", timesig);
    put(4, 1, "len:", len);
    main->addLayout(numbers);

    auto flags = new QGridLayout;
    lineBreak = checkBox(box, "lineBreak", "System Break");
    sectionBreak = checkBox(box, "sectionBreak", "Section Break");
    irregular = checkBox(box, "irregular", "Irregular");
    breakMultiMeasureRest = checkBox(box, "breakMultiMeasureRest", "breakMultiMeasureRest");
    pageBreak = checkBox(box, "pageBreak", "Page Break");
    startRepeat = checkBox(box, "startRepeat", "StartRepeat");
    endRepeat = checkBox(box, "endRepeat", "EndRepeat");
    mmRest = pushButton(box, "mmRest", "mmRest");
    hasSystemHeader = checkBox(box, "hasSystemHeader", "SystemHeader");
    hasSystemTrailer = checkBox(box, "hasSystemTrailer", "SystemTrailer");
    hasCourtesyKeySig = checkBox(box, "hasCourtesyKeySig", "CourtesyKeySig");
    hasVoices = checkBox(box, "hasVoices", "hasVoices");
    // The layout follows this table, so a flag moves by moving its entry. mmRest is the one push
    // button among the check boxes. The loop bounds 3 and 4 repeat the table's dimensions and have
    // to change with them.
    QWidget* const grid[3][4] = {
        { lineBreak, sectionBreak, irregular, breakMultiMeasureRest },
        { pageBreak, startRepeat, endRepeat, mmRest },
        { hasSystemHeader, hasSystemTrailer, hasCourtesyKeySig, hasVoices },
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c) {
            flags->addWidget(grid[r][c], r, c);
        }
    }
    main->addLayout(flags);

    sel = treeList(box, "sel", "Element", "Subtype");
    main->addWidget(label(box, "Elements:"));
    main->addWidget(sel);

    spannerFor = treeList(box, "spannerFor", "Element", "Subtype");
    spannerBack = treeList(box, "spannerBack", "Element", "Subtype");
    auto spanners = new QGridLayout;
    spanners->addWidget(label(box, "spannerFor"), 0, 0);
    spanners->addWidget(label(box, "spannerBack"), 0, 1);
    spanners->addWidget(spannerFor, 1, 0);
    spanners->addWidget(spannerBack, 1, 1);
    main->addLayout(spanners);
}

}  // namespace Cv
