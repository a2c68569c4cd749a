#ifndef CV_CHORDSTYLEEDITORFORM_H
#define CV_CHORDSTYLEEDITORFORM_H

class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace Cv {

class HarmonyCanvas;

// The controls of the chord symbols style editor: the descriptions beside
// the canvas over the font tabs, the file buttons and OK/Cancel below.
class ChordStyleEditorForm
{
public:
    void setupUi(QDialog* dialog);
    void retranslateUi(QDialog* dialog);

    QVBoxLayout* verticalLayout = nullptr;
    QSplitter* splitter1 = nullptr;
    QTreeWidget* harmonyList = nullptr;
    QSplitter* splitter2 = nullptr;
    HarmonyCanvas* canvas = nullptr;
    QTabWidget* paletteTab = nullptr;
    QWidget* tab1 = nullptr;
    QWidget* tab_2 = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QPushButton* saveButton = nullptr;
    QToolButton* fileButton = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
