// The forms of the debugger's views of chords, rests and notes.

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "debugforms.h"
#include "chordbaseform.h"
#include "chordrestbaseform.h"
#include "notebaseform.h"
#include "restform.h"

namespace Cv {

using namespace DebugForm;

// Builds the widgets of four debugger forms: chord-rest, chord, rest and note. Each setupUi names
// the form, adds a titled group box, creates the widgets through the DebugForm helpers and keeps
// their pointers in the form's fields, by which the views later connect and fill them. The fields
// are usable only once setupUi has run, so a view calls it before anything else touches them. No
// signal is connected here and no score is read. The ranges given here matter to the views,
// because a spin box clamps each value it is handed.
void ChordRestBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("ChordRestBase");
    QGroupBox* box = groupBox(form, "ChordRest");
    auto main = new QVBoxLayout(box);

    beamButton = pushButton(box, "beamButton", "Beam");
    tupletButton = pushButton(box, "tupletButton", "Tuplet");
    main->addWidget(beamButton);
    main->addWidget(tupletButton);

    auto lists = new QGridLayout;
    attributes = listWidget(box, "attributes");
    lyrics = listWidget(box, "lyrics");
    lists->addWidget(label(box, "Attributes:"), 0, 0);
    lists->addWidget(label(box, "Lyrics:"), 0, 1);
    lists->addWidget(attributes, 1, 0);
    lists->addWidget(lyrics, 1, 1);
    main->addLayout(lists);

    auto values = new QGridLayout;
    tick = lineEdit(box, "tick", true);
    ticks = lineEdit(box, "ticks", true);
    durationType = lineEdit(box, "durationType", true);
    // The limit of 4 matches the four dot buttons on the rest and note forms; a larger count would
    // be shown as 4.
    dots = spinBox(box, "dots", 0, 4, true, false);
    // Left empty here: the chord and rest views add the modes themselves, in the order of the mode
    // values.
    beamMode = comboBox(box, "beamMode", {});
    duration = lineEdit(box, "duration", true);
    move = spinBox(box, "move", -99, 99, false, false);
    upFlag = checkBox(box, "upFlag", "Up");
    // A null caption goes with a widget that carries its own text, such as the Up check box.
    addFields(values, 0, { { "tick:", tick }, { "actualTicks:", ticks }, { "durationType:", durationType } });
    addFields(values, 1, { { "dots:", dots }, { "Beam Mode:", beamMode }, { "duration:", duration } });
    addFields(values, 2, { { "StaffMove:", move }, { nullptr, upFlag } });
    main->addLayout(values);

    auto captions = new QHBoxLayout;
    captions->addWidget(label(box, "Lyrics:"));
    captions->addWidget(label(box, "Attributes:"));
    main->addLayout(captions);
}

void ChordBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("ChordBase");
    QGroupBox* box = groupBox(form, "Chord");
    auto grid = new QGridLayout(box);
    hookButton = pushButton(box, "hookButton", "Flag");
    stemButton = pushButton(box, "stemButton", "Stem");
    stemSlashButton = pushButton(box, "stemSlashButton", "StemSlash");
    arpeggioButton = pushButton(box, "arpeggioButton", "Arpeggio");
    tremoloButton = pushButton(box, "tremoloButton", "Tremolo");
    int column = 0;
    for (QPushButton* b : { hookButton, stemButton, stemSlashButton, arpeggioButton, tremoloButton }) {
        grid->addWidget(b, 0, column++);
    }
    graceNote = checkBox(box, "graceNote", "Grace Note");
    userPlayEvents = checkBox(box, "userPlayEvents", "userPlayEvents");
    endsGlissando = checkBox(box, "endsGlissando", "Glissando end");
    // The chord view adds the entries, and their order must follow the direction values, as it
    // selects by index.
    stemDirection = comboBox(box, "stemDirection", {});
    grid->addWidget(graceNote, 1, 0);
    grid->addWidget(userPlayEvents, 1, 1);
    grid->addWidget(endsGlissando, 1, 2);
    grid->addWidget(label(box, "Stem Direction"), 1, 3);
    grid->addWidget(stemDirection, 1, 4);

    // the lists stand below the group box
    auto lists = new QGridLayout;
    // The parent is form and not box, in line with the form's own layout, which these lists join
    // at the end.
    notes = listWidget(form, "notes");
    helplineList = listWidget(form, "helplineList");
    graceChords1 = listWidget(form, "graceChords1");
    graceChords2 = listWidget(form, "graceChords2");
    elements = listWidget(form, "elements");
    // The table copies the pointers, so it must stand after the lists are created; before that the
    // fields are null.
    const std::pair<const char*, QListWidget*> columns[] = {
        { "Notes:", notes },         { "Ledger Lines:", helplineList }, { "GraceChords", graceChords1 },
        { "GraceChords", graceChords2 }, { "Elements", elements },
    };
    // The button loop left column at 5; without the reset the lists would stand in columns 5 to 9
    // of their grid.
    column = 0;
    for (const auto& c : columns) {
        lists->addWidget(label(form, c.first), 0, column);
        lists->addWidget(c.second, 1, column++);
    }
    // The form must already have a box layout at this point: layout() is null without one, and the
    // cast does not check the kind.
    static_cast<QBoxLayout*>(form->layout())->addLayout(lists);
}

void RestForm::setupUi(QWidget* form)
{
    form->setObjectName("Rest");
    QGroupBox* box = groupBox(form, "Rest");
    auto grid = new QGridLayout(box);
    sym = spinBox(box, "sym", 0, 99999, true, false);
    dotline = spinBox(box, "dotline", -9999, 9999, true, false);
    gap = checkBox(box, "gap", "gap");
    dot1 = pushButton(box, "dot1", "Dot1");
    dot2 = pushButton(box, "dot2", "Dot2");
    mmWidth = doubleSpinBox(box, "mmWidth", 0, 9999.99, true, false);
    yoffset = doubleSpinBox(box, "yoffset", 0, 9999.99, true, false);
    dot3 = pushButton(box, "dot3", "Dot3");
    dot4 = pushButton(box, "dot4", "Dot4");
    addFields(grid, 0, { { "sym", sym }, { "dotline", dotline }, { nullptr, gap }, { nullptr, dot1 }, { nullptr, dot2 } });
    addFields(grid, 1, { { "mmWidth", mmWidth }, { "yoffset", yoffset }, { nullptr, dot3 }, { nullptr, dot4 } });
}

void NoteBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("NoteBase");
    QGroupBox* box = groupBox(form, "Note");
    auto grid = new QGridLayout(box);
    // Two makers of read-only boxes: readOnly takes a range, while plain keeps the helper's
    // default range and switches editing off itself.
    auto readOnly = [box](const char* name, int min, int max) { return spinBox(box, name, min, max, true, true); };
    auto plain = [box](const char* name) {
        QSpinBox* b = spinBox(box, name);
        b->setReadOnly(true);
        return b;
    };
    pitch = readOnly("pitch", 0, 127);
    head = plain("head");
    head->setToolTip("Head index");
    epitch = readOnly("epitch", 0, 127);
    tpc1 = plain("tpc1");
    velo = readOnly("velo", 0, 127);
    tpc2 = plain("tpc2");
    headGroup = readOnly("headGroup", 0, 5);
    headGroup->setToolTip("Notehead group");
    line = readOnly("line", -99999, 99);
    tieFor = pushButton(box, "tieFor", "Tie Forw.");
    tuning = doubleSpinBox(box, "tuning", -1000, 1000, true, true);
    tieBack = pushButton(box, "tieBack", "Tie Back");
    subchannel = plain("subchannel");
    accidental = pushButton(box, "accidental", "Accidental");
    // A spin box shows its special text only at its minimum, so the lower bound of string and fret
    // must stay -1 for "invalid" to appear.
    string = readOnly("string", -1, 99);
    fret = readOnly("fret", -1, 99);
    for (QSpinBox* b : { string, fret }) {
        // -1: no string or fret
        b->setSpecialValueText("invalid");
        // Otherwise the box would start at 0, an ordinary number within its range, before a note
        // is shown.
        b->setValue(-1);
    }
    dot1 = pushButton(box, "dot1", "Dot1");
    dot2 = pushButton(box, "dot2", "Dot2");
    dot3 = pushButton(box, "dot3", "Dot3");
    dot4 = pushButton(box, "dot4", "Dot4");
    mirror = checkBox(box, "mirror", "Mirror Head");
    hidden = checkBox(box, "hidden", "Hidden");
    userMirror = comboBox(box, "userMirror", { "Mirror Automatic", "Head Left", "Head Right" });

    addFields(grid, 0, { { "Pitch", pitch }, { "Head", head } });
    addFields(grid, 1, { { "ePitch", epitch }, { "TPC1", tpc1 } });
    addFields(grid, 2, { { "Velo", velo }, { "TPC2", tpc2 } });
    addFields(grid, 3, { { "HGrp.", headGroup } });
    addFields(grid, 4, { { "Line", line }, { nullptr, tieFor } });
    addFields(grid, 5, { { "Tuning", tuning }, { nullptr, tieBack } });
    addFields(grid, 6, { { "S-Channel", subchannel }, { nullptr, accidental } });
    addFields(grid, 7, { { "String", string }, { "Fret", fret } });
    auto dots = new QHBoxLayout;
    for (QPushButton* b : { dot1, dot2, dot3, dot4 }) {
        dots->addWidget(b);
    }
    // Row 8 follows the field rows 0 to 7. The span of four covers columns 0 to 3 and leaves
    // column 4 to the lists.
    grid->addLayout(dots, 8, 0, 1, 4);
    auto flags = new QHBoxLayout;
    flags->addWidget(mirror);
    flags->addWidget(hidden);
    flags->addWidget(userMirror);
    grid->addLayout(flags, 9, 0, 1, 4);

    // the lists at the right: the play events beside the first three rows,
    // the attached elements beside the next five
    noteEvents = listWidget(box, "noteEvents");
    // Called fingering but captioned "Elements": the note view fills it with everything in the
    // note's el().
    fingering = listWidget(box, "fingering");
    grid->addWidget(label(box, "NoteEvents"), 0, 4);
    grid->addWidget(noteEvents, 1, 4, 2, 1);
    grid->addWidget(label(box, "Elements"), 3, 4);
    // Takes rows 4 to 7 under the caption in row 3, and so ends level with the String and Fret
    // row.
    grid->addWidget(fingering, 4, 4, 4, 1);
}

}  // namespace Cv
