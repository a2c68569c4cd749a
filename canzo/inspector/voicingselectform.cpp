/*
 * Builds a grid of three rows, each a label beside a combo box, and fills in the visible text in a
 * separate pass. setupUi creates the boxes with empty items, then calls retranslateUi, which names
 * the items by index. Item counts and text arrays therefore have to agree, and the order of the
 * items is the meaning of the index that the selector reports.
 */
#include "voicingselectform.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace Cv {

void VoicingSelectForm::setupUi(QWidget* form)
{
    form->setObjectName("VoicingSelect");
    form->resize(221, 72);
    gridLayout = new QGridLayout(form);
    gridLayout->setObjectName("gridLayout");
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto row = [form, this](int r, QLabel*& label, QComboBox*& box, const char* name, int items) {
        label = new QLabel(form);
        box = new QComboBox(form);
        box->setObjectName(name);
        // setItemText ignores an index with no item, so the empty items have to exist before the
        // texts are set.
        for (int i = 0; i < items; ++i) {
            box->addItem(QString());
        }
        label->setBuddy(box);
        gridLayout->addWidget(label, r, 0);
        gridLayout->addWidget(box, r, 1);
    };
    row(0, interpretLabel, interpretBox, "interpretBox", 2);
    row(1, voicingLabel, voicingBox, "voicingBox", 7);
    row(2, durationLabel, durationBox, "durationBox", 3);
    retranslateUi(form);
}

void VoicingSelectForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("VoicingSelect", text); };
    form->setWindowTitle(tr("Form"));
    interpretLabel->setText(tr("Interpretation:"));
    voicingLabel->setText(tr("Voicing:"));
    durationLabel->setText(tr("Duration:"));
    const char* interpretations[] = { "Jazz", "Literal" };
    const char* voicings[] = { "Auto", "Root Only", "Close", "Drop Two", "Six Note", "Four Note", "Three Note" };
    const char* durations[] = { "Until Next Chord Symbol", "Until Measure End", "Chord/Rest Duration" };
    // Setting texts in place keeps the current index of each box, so a language change doesn't
    // disturb the selection.
    for (int i = 0; i < 2; ++i) {
        interpretBox->setItemText(i, tr(interpretations[i]));
    }
    for (int i = 0; i < 7; ++i) {
        voicingBox->setItemText(i, tr(voicings[i]));
    }
    for (int i = 0; i < 3; ++i) {
        durationBox->setItemText(i, tr(durations[i]));
    }
}

}  // namespace Cv
