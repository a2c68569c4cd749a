#ifndef CV_INSPECTORTEXTLINEBASEFORM_H
#define CV_INSPECTORTEXTLINEBASEFORM_H

#include <QString>

#include "inspector/inspectorsectionform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLabel;
class QLineEdit;

namespace Cv {

class AlignSelect;
class FontStyleSelect;
class OffsetSelect;

// The text line section: the hooks at both ends with their heights and the
// begin, continue and end text, each in a group its check box shows.
class InspectorTextLineBaseForm : public InspectorSectionForm
{
public:
    // The rows of one text group; the object names start with the group's
    // name ("beginText", "continueFontFace", "endTextOffset" ...).
    struct TextGroup {
        QCheckBox* hasText = nullptr;
        QWidget* widget = nullptr;
        QLabel* textLabel = nullptr;
        QLineEdit* text = nullptr;
        ResetButton* resetText = nullptr;
        QFontComboBox* fontFace = nullptr;
        ResetButton* resetFontFace = nullptr;
        QDoubleSpinBox* fontSize = nullptr;
        ResetButton* resetFontSize = nullptr;
        FontStyleSelect* fontStyle = nullptr;
        ResetButton* resetFontStyle = nullptr;
        AlignSelect* textAlign = nullptr;
        ResetButton* resetTextAlign = nullptr;
        QLabel* placementLabel = nullptr;
        QComboBox* textPlacement = nullptr;
        ResetButton* resetTextPlacement = nullptr;
        QLabel* offsetLabel = nullptr;
        OffsetSelect* textOffset = nullptr;
        ResetButton* resetTextOffset = nullptr;
    };

    void setupUi(QWidget* form);
    void retranslateUi(QWidget* form);

    QLabel* beginHookTypeLabel = nullptr;
    QComboBox* beginHookType = nullptr;
    ResetButton* resetBeginHookType = nullptr;
    QWidget* beginHookHeightWidget = nullptr;
    QLabel* beginHookHeightLabel = nullptr;
    QDoubleSpinBox* beginHookHeight = nullptr;
    ResetButton* resetBeginHookHeight = nullptr;
    QLabel* endHookTypeLabel = nullptr;
    QComboBox* endHookType = nullptr;
    ResetButton* resetEndHookType = nullptr;
    QWidget* endHookHeightWidget = nullptr;
    QLabel* endHookHeightLabel = nullptr;
    QDoubleSpinBox* endHookHeight = nullptr;
    ResetButton* resetEndHookHeight = nullptr;

    TextGroup begin;
    TextGroup cont;
    TextGroup end;

private:
    void setupGroup(TextGroup& g, const QString& name, int row);
    void retranslateGroup(TextGroup& g);
};

}  // namespace Cv

#endif
