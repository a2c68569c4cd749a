#include "ui_editdrumsetbase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

void Ui_EditDrumsetBase::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("EditDrumset"));
    }
    dialog->resize(720, 480);
    auto* grid = new QGridLayout(dialog);

    pitchList = namedWidget<QTreeWidget>(dialog, "pitchList");
    pitchList->setMinimumSize(250, 250);
    pitchList->setAlternatingRowColors(true);
    pitchList->setIndentation(0);
    pitchList->setRootIsDecorated(false);
    pitchList->setSortingEnabled(true);
    pitchList->setAllColumnsShowFocus(true);
    pitchList->setColumnCount(4);
    pitchList->header()->setDefaultSectionSize(56);
    pitchList->header()->setMinimumSectionSize(20);
    grid->addWidget(pitchList, 0, 0);

    auto* right = new QVBoxLayout;
    auto* top = new QFormLayout;
    nameLabel = namedWidget<QLabel>(dialog, "nameLabel");
    name = namedWidget<QLineEdit>(dialog, "name");
    name->setMinimumWidth(250);
    nameLabel->setBuddy(name);
    top->addRow(nameLabel, name);
    noteHeadLabel = namedWidget<QLabel>(dialog, "noteHeadLabel");
    noteHead = namedWidget<QComboBox>(dialog, "noteHead");
    noteHead->setMinimumWidth(200);
    noteHeadLabel->setBuddy(noteHead);
    top->addRow(noteHeadLabel, noteHead);
    right->addLayout(top);

    auto* values = new QFormLayout;
    voiceLabel = namedWidget<QLabel>(dialog, "voiceLabel");
    voice = namedWidget<QComboBox>(dialog, "voice");
    voice->setMinimumWidth(50);
    voice->addItems({ "1", "2", "3", "4" });
    voiceLabel->setBuddy(voice);
    values->addRow(voiceLabel, voice);
    staffLineLabel = namedWidget<QLabel>(dialog, "staffLineLabel");
    staffLine = namedWidget<QSpinBox>(dialog, "staffLine");
    staffLine->setRange(-12, 99);
    staffLine->setMinimumWidth(50);
    staffLineLabel->setBuddy(staffLine);
    values->addRow(staffLineLabel, staffLine);
    shortcutLabel = namedWidget<QLabel>(dialog, "shortcutLabel");
    shortcut = namedWidget<QComboBox>(dialog, "shortcut");
    shortcut->setMinimumWidth(50);
    shortcut->addItems({ "A", "B", "C", "D", "E", "F", "G", "--" });
    shortcutLabel->setBuddy(shortcut);
    values->addRow(shortcutLabel, shortcut);
    stemDirectionLabel = namedWidget<QLabel>(dialog, "stemDirectionLabel");
    stemDirection = namedWidget<QComboBox>(dialog, "stemDirection");
    stemDirection->setMinimumWidth(50);
    stemDirection->addItems({ QString(), QString(), QString() });
    stemDirectionLabel->setBuddy(stemDirection);
    values->addRow(stemDirectionLabel, stemDirection);
    right->addLayout(values);
    right->addStretch(1);
    grid->addLayout(right, 0, 1);

    buttonBox = namedWidget<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
    grid->addWidget(buttonBox, 1, 0, 1, 2);

    QWidget::setTabOrder(pitchList, name);
    QWidget::setTabOrder(name, noteHead);
    retranslateUi(dialog);
    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
}

void Ui_EditDrumsetBase::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("EditDrumsetBase", text); };
    dialog->setWindowTitle(tr("Edit Drumset"));
    pitchList->setHeaderLabels({ tr("No."), tr("Note"), tr("Shortcut"), tr("Name") });
    nameLabel->setText(tr("Name:"));
    name->setPlaceholderText(tr("Enter a name to enable pitch editing"));
    noteHeadLabel->setText(tr("Notehead group:"));
    voiceLabel->setText(tr("Default voice:"));
    staffLineLabel->setText(tr("Staff line:"));
    shortcutLabel->setText(tr("Shortcut:"));
    stemDirectionLabel->setText(tr("Stem direction:"));
    stemDirection->setItemText(0, tr("Auto"));
    stemDirection->setItemText(1, tr("Up"));
    stemDirection->setItemText(2, tr("Down"));
}

}  // namespace Cv
