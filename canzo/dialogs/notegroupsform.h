#ifndef CV_NOTEGROUPSFORM_H
#define CV_NOTEGROUPSFORM_H

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace Cv {

class ExampleView;
class Palette;

// The controls of the beam groups editor: the three example views beside
// their note values, the beam icon palette, the reset button and the check
// box that carries a change to the shorter notes.
class NoteGroupsForm
{
public:
    void setupUi(QGroupBox* box);
    void retranslateUi(QGroupBox* box);

    QLabel* label8 = nullptr;
    QLabel* label16 = nullptr;
    QLabel* label32 = nullptr;
    ExampleView* view8 = nullptr;
    ExampleView* view16 = nullptr;
    ExampleView* view32 = nullptr;
    QGroupBox* paletteBox = nullptr;
    Palette* iconPalette = nullptr;
    QCheckBox* changeShorterCheckBox = nullptr;
    QPushButton* resetGroups = nullptr;
};

}  // namespace Cv

#endif
