#ifndef CV_KEYEDITFORM_H
#define CV_KEYEDITFORM_H

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace Cv {

class KeyCanvas;

// The controls of the key signature editor: the palette of key signatures
// on the left; the staff, the accidentals and the buttons on the right.
class KeyEditForm
{
public:
    void setupUi(QWidget* widget);
    void retranslateUi(QWidget* widget);

    QVBoxLayout* verticalLayout_1 = nullptr;
    QSplitter* splitter = nullptr;
    QFrame* frame = nullptr;
    QGroupBox* groupBox = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    KeyCanvas* canvas = nullptr;
    QFrame* frame_3 = nullptr;
    QHBoxLayout* hboxLayout = nullptr;
    QPushButton* clearButton = nullptr;
    QPushButton* addButton = nullptr;
};

}  // namespace Cv

#endif
