/*
 * Builds the jump section, with three line edits in grid rows 0 to 2 and a checkbox in row 3, and
 * then writes its translated texts. Creation and texts are kept apart, so retranslateUi can be
 * repeated on widgets that already exist.
 */
#include "inspectorjumpform.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/sectionformrow.h"

namespace Cv {

void InspectorJumpForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorJump");
    // Creates a line edit owned by the panel. The object name is what QObject::findChild and style
    // sheets can find it by.
    auto edit = [this](const char* name) {
        auto le = new QLineEdit(panel);
        le->setObjectName(name);
        return le;
    };
    jumpTo = edit("jumpTo");
    addSectionRow(*this, 0, jumpToLabel, jumpTo);
    playUntil = edit("playUntil");
    addSectionRow(*this, 1, playUntilLabel, playUntil);
    continueAt = edit("continueAt");
    addSectionRow(*this, 2, continueAtLabel, continueAt);
    playRepeats = new QCheckBox(panel);
    playRepeats->setObjectName("playRepeats");
    resetPlayRepeats = reset("resetPlayRepeats");
    // The checkbox carries its own text and needs no separate label, so it covers columns 0 and 1
    // and leaves column 2 to its reset button.
    gridLayout->addWidget(playRepeats, 3, 0, 1, 2);
    gridLayout->addWidget(resetPlayRepeats, 3, 2);
    // Each call places its second widget right after its first, so the chain has to be set from
    // front to back.
    QWidget::setTabOrder(title, jumpTo);
    QWidget::setTabOrder(jumpTo, playUntil);
    QWidget::setTabOrder(playUntil, continueAt);
    QWidget::setTabOrder(continueAt, playRepeats);
    retranslateUi(form);
}

void InspectorJumpForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorJump", text); };
    form->setAccessibleName(tr("Jump Inspector"));
    title->setText(tr("Jump"));
    jumpToLabel->setText(tr("Jump to:"));
    jumpTo->setAccessibleName(tr("Jump to"));
    playUntilLabel->setText(tr("Play until:"));
    playUntil->setAccessibleName(tr("Play until"));
    continueAtLabel->setText(tr("Continue at:"));
    continueAt->setAccessibleName(tr("Continue at"));
    playRepeats->setText(tr("Play repeats"));
    resetPlayRepeats->setAccessibleName(tr("Reset 'Play repeats' value"));
}

}  // namespace Cv
