// The forms of the debugger's views of texts, chord symbols, lyrics,
// articulations, beams and tuplets.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "debugforms.h"
#include "articulationbaseform.h"
#include "beambaseform.h"
#include "harmonybaseform.h"
#include "lyricsbaseform.h"
#include "textbaseform.h"
#include "tupletbaseform.h"

namespace Cv {

using namespace DebugForm;

// Builds the text form in five grid columns: the editor spans columns 1 to 4, and the alignment
// row splits the same four into two pairs of label and field. The members point to usable widgets
// only after this has run.
void TextBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("TextBase");
    QGroupBox* box = groupBox(form, "Text");
    auto grid = new QGridLayout(box);
    text = new QTextEdit(box);
    text->setObjectName("text");
    // Pasted or dropped rich text enters as plain text. Text set from code with setHtml would
    // still be formatted.
    text->setAcceptRichText(false);
    grid->addWidget(label(box, "Text:"), 0, 0);
    grid->addWidget(text, 0, 1, 1, 4);
    halign = lineEdit(box, "halign", true);
    valign = lineEdit(box, "valign", true);
    grid->addWidget(label(box, "Align:"), 1, 0);
    grid->addWidget(label(box, "H:"), 1, 1);
    grid->addWidget(halign, 1, 2);
    grid->addWidget(label(box, "V:"), 1, 3);
    grid->addWidget(valign, 1, 4);
    subStyle = lineEdit(box, "subStyle", true);
    layoutToParentWidth = checkBox(box, "layoutToParentWidth", "layoutToParentWidth");
    addFields(grid, 2, { { "SubStyle:", subStyle }, { nullptr, layoutToParentWidth } });
}

// Lays the numbers and names out from a table. The column where that row ends sets the width of
// the user name and degree rows, so they grow with it.
void HarmonyBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("HarmonyBase");
    QGroupBox* box = groupBox(form, "Harmony");
    auto grid = new QGridLayout(box);
    leftParen = checkBox(box, "leftParen", "Left Paren Before");
    rightParen = checkBox(box, "rightParen", "Right Paren After");
    grid->addWidget(leftParen, 0, 0, 1, 2);
    grid->addWidget(rightParen, 0, 2, 1, 2);

    auto name = [box](const char* n) {
        QLineEdit* e = lineEdit(box, n, true);
        // longer names show their first three characters
        e->setMaxLength(3);
        return e;
    };
    // A spin box clamps what it is given to its range, so both TPC boxes can show values from -2
    // to 33 and would show 40 as 33.
    rootTpc = spinBox(box, "rootTpc", -2, 33, true, false);
    rootName = name("rootName");
    bassTpc = spinBox(box, "bassTpc", -2, 33, true, false);
    bassName = name("bassName");
    chordId = spinBox(box, "chordId", -1, 255, true, false);
    chordName = lineEdit(box, "chordName", true);
    const std::pair<const char*, QWidget*> row[] = {
        { "Root TPC", rootTpc }, { nullptr, rootName }, { "Bass TPC", bassTpc },
        { nullptr, bassName },   { "ID", chordId },     { nullptr, chordName },
    };
    // Counts grid columns, not fields: a captioned field uses two and a field with a null caption
    // one. The six fields take 2+1+2+1+2+1 = 9 columns, 0 to 8, so column ends at 9.
    int column = 0;
    for (const auto& f : row) {
        if (f.first) {
            grid->addWidget(label(box, f.first), 1, column++);
        }
        grid->addWidget(f.second, 1, column++);
    }
    userName = lineEdit(box, "userName", true);
    grid->addWidget(label(box, "UserName"), 2, 0);
    // With column at 9 the span is 8, which runs from column 1 to 8 and ends level with chordName
    // above.
    grid->addWidget(userName, 2, 1, 1, column - 1);

    // Starts with no rows; a row must be added before cells can be set in it. Emptying the table
    // with clear() would drop the header labels too, while setRowCount(0) keeps them.
    degreeTab = new QTableWidget(0, 3, box);
    degreeTab->setObjectName("degreeTab");
    degreeTab->setHorizontalHeaderLabels({ "Type", "Value", "Alter" });
    degreeTab->verticalHeader()->hide();
    degreeTab->horizontalHeader()->setStretchLastSection(true);
    grid->addWidget(label(box, "Degree List"), 3, 0);
    grid->addWidget(degreeTab, 3, 1, 1, column - 1);
}

void LyricsBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("LyricsBase");
    QGroupBox* box = groupBox(form, "Lyrics");
    auto grid = new QGridLayout(box);
    syllabic = comboBox(box, "syllabic", { "Single", "Begin", "End", "Middle" });
    row = spinBox(box, "row", 0, 99, true, true);
    endTick = spinBox(box, "endTick", 0, 16000000, false, true);
    addFields(grid, 0, { { "Syllabic:", syllabic }, { "Row:", row } });
    addFields(grid, 1, { { "End Tick:", endTick } });
}

void ArticulationBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("ArticulationBase");
    QGroupBox* box = groupBox(form, "Articulation");
    auto grid = new QGridLayout(box);
    // ArticulationView turns enum values straight into indexes of the two combo boxes, so their
    // entries must stay in the order of those enums: an anchor value of 2 shows "Chord".
    direction = comboBox(box, "direction", { "Auto", "Up", "Down" });
    up = checkBox(box, "up", "up");
    anchor = comboBox(box, "anchor", { "Top Staff", "Bottom Staff", "Chord", "Top Chord", "Bottom Chord" });
    addFields(grid, 0, { { "Direction:", direction }, { nullptr, up }, { "Anchor:", anchor } });
    channelName = lineEdit(box, "channelName", true);
    symName = lineEdit(box, "symName", true);
    addFields(grid, 1, { { "Channel Name:", channelName } });
    addFields(grid, 2, { { "SymId:", symName } });
}

void BeamBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("BeamBase");
    QGroupBox* box = groupBox(form, "Beam");
    auto grid = new QGridLayout(box);
    // BeamView writes 1 here when the beam's up() is true and 0 when it is not.
    up = spinBox(box, "up", 0, 99, false, false);
    grow1 = doubleSpinBox(box, "grow1", 0, 99.99, false, false);
    grow2 = doubleSpinBox(box, "grow2", 0, 99.99, false, false);
    isGrace = checkBox(box, "isGrace", "isGrace");
    cross = checkBox(box, "cross", "cross");
    addRow(grid, "up:", up);
    addRow(grid, "grow1", grow1);
    addRow(grid, "grow2", grow2);
    // The rows 3 and 4 and the row span of 5 below count on the three rows added above, so another
    // addRow call would mean shifting them.
    grid->addWidget(isGrace, 3, 0, 1, 2);
    grid->addWidget(cross, 4, 0, 1, 2);
    elements = treeList(box, "elements", { "Chord/Rest", "Type", "Tick" });
    grid->addWidget(elements, 0, 2, 5, 2);
}

// Stacks the rows of the tuplet form from top to bottom. The inner row layouts are made without a
// parent and get one from addLayout; their widgets already have box as parent.
void TupletBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("TupletBase");
    QGroupBox* box = groupBox(form, "Tuplet");
    auto main = new QVBoxLayout(box);

    auto lengths = new QHBoxLayout;
    duration = lineEdit(box, "duration", true);
    baseLen = label(box, "", "baseLen");
    baseLen->setFrameShape(QFrame::Panel);
    baseLen->setFrameShadow(QFrame::Sunken);
    ratioZ = spinBox(box, "ratioZ", 0, 99999, false, true);
    ratioN = spinBox(box, "ratioN", 0, 99999, false, true);
    lengths->addWidget(label(box, "duration:"));
    lengths->addWidget(duration);
    lengths->addWidget(label(box, "baseLen:"));
    lengths->addWidget(baseLen);
    lengths->addWidget(label(box, "ratio:"));
    lengths->addWidget(ratioZ);
    lengths->addWidget(ratioN);
    main->addLayout(lengths);

    main->addWidget(label(box, "Chord/Rest/Tuplet List:"));
    elements = treeList(box, "elements", { "Element", "Tick", "Length" });
    // The list is flat: TupletView adds top-level items only, and a nested tuplet is one entry, so
    // neither branch marks nor expanding are needed.
    elements->setRootIsDecorated(false);
    elements->setItemsExpandable(false);
    main->addWidget(elements);

    auto jumps = new QHBoxLayout;
    number = pushButton(box, "number", "Text Element");
    tuplet = pushButton(box, "tuplet", "Tuplet");
    jumps->addWidget(number);
    jumps->addWidget(tuplet);
    main->addLayout(jumps);

    auto dir = new QHBoxLayout;
    // Left empty here; TupletView's constructor adds the three entries.
    direction = comboBox(box, "direction", {});
    isUp = checkBox(box, "isUp", "isUp");
    dir->addWidget(label(box, "Direction"));
    dir->addWidget(direction);
    dir->addWidget(isUp);
    main->addLayout(dir);
}

}  // namespace Cv
