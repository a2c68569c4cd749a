/*
 * Declares the form that ExportDialog inherits beside its dialog base class, so that the dialog's
 * methods reach the controls as members of their own. setupUi has to run before any pointer is
 * used, and retranslateUi can follow whenever the texts must change. The widgets belong to their
 * Qt parents and not to the form, which deletes nothing.
 */
#ifndef CV_EXPORTDIALOGFORM_H
#define CV_EXPORTDIALOGFORM_H

// The form holds only pointers, so declarations are enough here. Code that calls a control's
// methods has to include that control's own Qt header.
class QCheckBox;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;
class QWidget;

namespace Cv {

// Declared inside Cv, unlike the Qt classes above, which are global; moved out, it would name a
// different class.
class ClickableLabel;

// The controls of the export dialog: the file type on top, the scores on
// the left, one page of options per kind of file on the right.
class ExportDialogForm
{
public:
    void setupUi(QDialog* dialog);
    // Refills fileTypeComboBox and musicxmlFileTypeComboBox, which loses their current choice.
    void retranslateUi(QDialog* dialog);

    QLabel* fileTypeLabel = nullptr;
    QComboBox* fileTypeComboBox = nullptr;
    QGroupBox* exportWhatGroupBox = nullptr;
    QListWidget* listWidget = nullptr;
    QPushButton* selectAllButton = nullptr;
    QPushButton* clearSelectionButton = nullptr;
    QGroupBox* exportOptionsGroupBox = nullptr;
    // Holds seven pages for ten file types, so a type's index cannot be used as the page index
    // throughout.
    QStackedWidget* pageStack = nullptr;

    QWidget* pdfPage = nullptr;
    QLabel* pdfDpiLabel = nullptr;
    QSpinBox* pdfDpiSpinbox = nullptr;
    QRadioButton* pdfSeparateFilesRadioButton = nullptr;
    QRadioButton* pdfOneFileRadioButton = nullptr;

    QWidget* pngPage = nullptr;
    QLabel* pngDpiLabel = nullptr;
    QSpinBox* pngDpiSpinbox = nullptr;
    QCheckBox* pngTransparentBackgroundCheckBox = nullptr;
    QLabel* pngHintLabel = nullptr;

    QWidget* svgPage = nullptr;
    QLabel* svgHintLabel = nullptr;

    QWidget* audioPage = nullptr;
    QCheckBox* audioNormaliseCheckBox = nullptr;
    QLabel* audioSampleRateLabel = nullptr;
    QComboBox* audioSampleRate = nullptr;
    QLabel* audioHzLabel = nullptr;
    QLabel* mp3BitRateLabel = nullptr;
    QComboBox* mp3BitRate = nullptr;
    QLabel* mp3kBitSLabel = nullptr;
    QLabel* audioHintLabel = nullptr;

    QWidget* midiPage = nullptr;
    QCheckBox* midiExpandRepeats = nullptr;
    QCheckBox* midiExportRPNs = nullptr;
    QLabel* midiHintLabel = nullptr;

    QWidget* musicxmlPage = nullptr;
    QLabel* musicxmlFileTypeLabel = nullptr;
    QComboBox* musicxmlFileTypeComboBox = nullptr;
    QLabel* label_2 = nullptr;
    QRadioButton* musicxmlExportAllLayout = nullptr;
    ClickableLabel* musicxmlExportAllLayoutLabel = nullptr;
    QRadioButton* musicxmlExportAllBreaks = nullptr;
    ClickableLabel* musicxmlExportAllBreaksLabel = nullptr;
    QRadioButton* musicxmlExportManualBreaks = nullptr;
    ClickableLabel* musicxmlExportManualBreaksLabel = nullptr;
    QRadioButton* musicxmlExportNoBreaks = nullptr;
    ClickableLabel* musicxmlExportNoBreaksLabel = nullptr;

    QWidget* uncompressedPage = nullptr;
    QLabel* uncompressedHintLabel = nullptr;

    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
