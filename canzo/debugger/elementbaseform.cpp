/*
 * Builds the element form as one group box, stacked from a row of jump buttons and addresses, a
 * grid of flags and a grid of positions. The widgets come mostly from the DebugForm helpers and
 * are published through the struct's pointers, which are null until setupUi has run. Nothing is
 * connected and no element is read here, so the fields hold only starting values until a view
 * fills them.
 */
#include "elementbaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "debugforms.h"
#include "colorlabel.h"

namespace Cv {

// Meant to run once per form: a second call would point every field at new widgets and lose the
// first ones.
void ElementBaseForm::setupUi(QWidget* form)
{
    using namespace DebugForm;
    form->setObjectName("ElementBase");
    QGroupBox* box = groupBox(form, "Element");
    auto main = new QVBoxLayout(box);

    auto top = new QHBoxLayout;
    parentButton = pushButton(box, "parentButton", "Parent");
    link1 = pushButton(box, "link1", "Link1");
    link2 = pushButton(box, "link2", "Link2");
    link3 = pushButton(box, "link3", "Link3");
    for (QPushButton* b : { parentButton, link1, link2, link3 }) {
        top->addWidget(b);
    }
    // Pushes the score and address to the right edge, away from the buttons.
    top->addStretch(1);
    score = label(box, "0", "score");
    address = label(box, "0", "address");
    top->addWidget(label(box, "Score:"));
    top->addWidget(score);
    top->addWidget(label(box, "Addr.:"));
    top->addWidget(address);
    main->addLayout(top);

    auto flags = new QGridLayout;
    selected = checkBox(box, "selected", "selected");
    generated = checkBox(box, "generated", "generated");
    visible = checkBox(box, "visible", "visible");
    placement = new QComboBox(box);
    placement->setObjectName("placement");
    // The order sets the indexes, 0 for Above and 1 for Below, which code choosing by index must
    // match.
    placement->addItems({ "Above", "Below" });
    flags->addWidget(selected, 0, 0);
    flags->addWidget(generated, 0, 1);
    flags->addWidget(visible, 0, 2);
    flags->addWidget(label(box, "placement"), 0, 3);
    flags->addWidget(placement, 0, 4);

    selectable = checkBox(box, "selectable", "selectable");
    droptarget = checkBox(box, "droptarget", "droptarget");
    systemFlag = checkBox(box, "systemFlag", "system");
    mag = doubleSpinBox(box, "mag", 0.0, 99.99, false, false);
    // A Qt spin box starts at 0, which would read as no size at all. Values outside the range are
    // clamped, so 120 shows as 99.99.
    mag->setValue(1.0);
    flags->addWidget(selectable, 1, 0);
    flags->addWidget(droptarget, 1, 1);
    flags->addWidget(systemFlag, 1, 2);
    flags->addWidget(label(box, "Mag"), 1, 3);
    flags->addWidget(mag, 1, 4);

    autoplace = checkBox(box, "autoplace", "autoplace");
    enabled = checkBox(box, "enabled", "enabled");
    spatiumSize = checkBox(box, "spatiumSize", "spatiumSize");
    header = checkBox(box, "header", "header");
    trailer = checkBox(box, "trailer", "trailer");
    flags->addWidget(autoplace, 2, 0);
    flags->addWidget(enabled, 2, 1);
    flags->addWidget(spatiumSize, 2, 2);
    flags->addWidget(header, 2, 3);
    flags->addWidget(trailer, 2, 4);

    track = spinBox(box, "track", -1000, 1000, true, false);
    // Qt clamps without notice: a z of 20000 would be shown as 10000.
    z = spinBox(box, "z", -10000, 10000, true, false);
    color = new Rir::ColorLabel(box);
    color->setObjectName("color");
    auto numbers = new QHBoxLayout;
    numbers->addWidget(label(box, "Track"));
    numbers->addWidget(track);
    numbers->addWidget(label(box, "Z"));
    numbers->addWidget(z);
    // Spans the first three columns, so that the colour lines up with the placement and
    // magnification above it.
    flags->addLayout(numbers, 3, 0, 1, 3);
    flags->addWidget(label(box, "Color"), 3, 3);
    flags->addWidget(color, 3, 4);
    main->addLayout(flags);

    auto geometry = new QGridLayout;
    // Makes one coordinate box and returns it for the caller to store in its field. A null tip
    // sets no tooltip.
    auto coordinate = [box](const char* name, double min, double max, bool readOnly, const char* tip) {
        QDoubleSpinBox* b = doubleSpinBox(box, name, min, max, readOnly, false);
        if (tip) {
            b->setToolTip(QString::fromLatin1(tip));
        }
        return b;
    };
    posx = coordinate("posx", -1000000, 100000, true, "Relative x position");
    posy = coordinate("posy", -1000000, 100000, true, "Relative y position");
    cposx = coordinate("cposx", -1000000, 1000000, false, "Canvas x position");
    cposy = coordinate("cposy", -1000000, 1000000, false, "Canvas y position");
    geometry->addWidget(label(box, "pos"), 0, 0);
    geometry->addWidget(posx, 0, 1);
    geometry->addWidget(posy, 0, 2);
    geometry->addWidget(label(box, "canvasPos"), 0, 3);
    geometry->addWidget(cposx, 0, 4);
    geometry->addWidget(cposy, 0, 5);

    offsetx = coordinate("offsetx", -100000, 100000, false, "User x offset");
    offsety = coordinate("offsety", -100000, 100000, false, nullptr);
    // With keyboard tracking on, typing 12.5 would signal 1, then 12, then 12.5; with it off, the
    // value is signalled on Return or when the focus leaves. The step of 0.1 replaces Qt's default
    // of 1 and applies to the arrow keys and the wheel.
    for (QDoubleSpinBox* b : { offsetx, offsety }) {
        b->setSingleStep(0.1);
        // a typed value is one change, not one per key
        b->setKeyboardTracking(false);
    }
    geometry->addWidget(label(box, "offset"), 1, 0);
    geometry->addWidget(offsetx, 1, 1);
    geometry->addWidget(offsety, 1, 2);

    // Row 2 stays empty and serves as a gap, which is why the bounding box starts at row 3.
    geometry->setRowMinimumHeight(2, 6);
    // The four bounding box fields are read-only. Their range reaches below zero because a box may
    // begin left of or above its element's origin.
    bboxx = coordinate("bboxx", -100000, 100000, true, nullptr);
    bboxy = coordinate("bboxy", -100000, 100000, true, nullptr);
    bboxw = coordinate("bboxw", -100000, 100000, true, nullptr);
    bboxh = coordinate("bboxh", -100000, 100000, true, nullptr);
    geometry->addWidget(label(box, "BBox"), 3, 0);
    geometry->addWidget(bboxx, 3, 1);
    geometry->addWidget(bboxy, 3, 2);
    geometry->addWidget(label(box, "w/h"), 3, 3);
    geometry->addWidget(bboxw, 3, 4);
    geometry->addWidget(bboxh, 3, 5);
    main->addLayout(geometry);
}

}  // namespace Cv
