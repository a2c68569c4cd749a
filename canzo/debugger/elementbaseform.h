#ifndef CV_ELEMENTBASEFORM_H
#define CV_ELEMENTBASEFORM_H

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

namespace Rir {
class ColorLabel;
}

namespace Cv {

// The common element form of every debugger view: the jumps to parent and
// linked copies, addresses, flags, track, stacking order, colour,
// positions and bounding box. No box has step arrows.
struct ElementBaseForm {
    void setupUi(QWidget* form);

    QPushButton* parentButton = nullptr;
    QPushButton* link1 = nullptr;
    QPushButton* link2 = nullptr;
    QPushButton* link3 = nullptr;
    QLabel* score = nullptr;
    QLabel* address = nullptr;
    QCheckBox* selected = nullptr;
    QCheckBox* generated = nullptr;
    QCheckBox* visible = nullptr;
    QComboBox* placement = nullptr;
    QCheckBox* selectable = nullptr;
    QCheckBox* droptarget = nullptr;
    QCheckBox* systemFlag = nullptr;
    QDoubleSpinBox* mag = nullptr;
    QCheckBox* autoplace = nullptr;
    QCheckBox* enabled = nullptr;
    QCheckBox* spatiumSize = nullptr;
    QCheckBox* header = nullptr;
    QCheckBox* trailer = nullptr;
    QSpinBox* track = nullptr;
    QSpinBox* z = nullptr;
    Rir::ColorLabel* color = nullptr;
    QDoubleSpinBox* posx = nullptr;
    QDoubleSpinBox* posy = nullptr;
    QDoubleSpinBox* cposx = nullptr;
    QDoubleSpinBox* cposy = nullptr;
    QDoubleSpinBox* offsetx = nullptr;
    QDoubleSpinBox* offsety = nullptr;
    QDoubleSpinBox* bboxx = nullptr;
    QDoubleSpinBox* bboxy = nullptr;
    QDoubleSpinBox* bboxw = nullptr;
    QDoubleSpinBox* bboxh = nullptr;
};

}  // namespace Cv

#endif
