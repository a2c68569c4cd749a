/*
 * Builds the shortcut capture window as a two-column grid and fills in its texts in a separate
 * step. setupUi creates the widgets as children of the dialog, keeps pointers to them in the
 * form's public fields, and then calls retranslateUi. That method can be run again to change the
 * language without rebuilding anything, but only after setupUi, because it uses those pointers
 * unchecked. Of the buttons, only Cancel is connected here.
 */
#include "shortcutcapturedialogbaseform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>

namespace Cv {

namespace {

// The context string is part of the lookup key: translations are found only under this exact name.
// Without a match the English source text is returned.
QString captureTr(const char* text)
{
    return QCoreApplication::translate("ShortcutCaptureDialogBase", text);
}

// The parent deletes the widget, so the form's fields are plain pointers that must not be used
// once the dialog is gone.
template<typename W>
W* makeCaptureWidget(QWidget* parent, const char* name)
{
    auto w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Read-only keeps typed characters out of the field, so its text changes only through code. The
// arrow cursor replaces the text cursor that would suggest editing.
QLineEdit* keyField(QWidget* parent, const char* name)
{
    auto field = makeCaptureWidget<QLineEdit>(parent, name);
    field->setReadOnly(true);
    field->setCursor(Qt::ArrowCursor);
    return field;
}

}  // namespace

// Call it once for a dialog that has no layout yet, since a widget accepts only one.
void ShortcutCaptureDialogBaseForm::setupUi(QDialog* dialog)
{
    // A name the caller has already given is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("ShortcutCaptureDialogBase"));
    }
    dialog->resize(461, 214);
    dialog->setModal(true);

    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setContentsMargins(9, 9, 9, 9);

    descrLabel = makeCaptureWidget<QLabel>(dialog, "descrLabel");
    descrLabel->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(descrLabel, 0, 0, 1, 2);

    messageLabel = makeCaptureWidget<QLabel>(dialog, "messageLabel");
    gridLayout->addWidget(messageLabel, 1, 0, 1, 2);

    oshrtTextLabel = makeCaptureWidget<QLabel>(dialog, "oshrtTextLabel");
    gridLayout->addWidget(oshrtTextLabel, 2, 0);
    oshrtLabel = keyField(dialog, "oshrtLabel");
    gridLayout->addWidget(oshrtLabel, 2, 1);

    nshrtTextLabel = makeCaptureWidget<QLabel>(dialog, "nshrtTextLabel");
    gridLayout->addWidget(nshrtTextLabel, 3, 0);
    nshrtLabel = keyField(dialog, "nshrtLabel");
    gridLayout->addWidget(nshrtLabel, 3, 1);

    // Made without a parent because addLayout below hands it to the grid.
    hboxLayout = new QHBoxLayout();
    hboxLayout->setObjectName(QStringLiteral("hboxLayout"));
    hboxLayout->setSpacing(6);
    hboxLayout->setContentsMargins(0, 0, 0, 0);
    clearButton = makeCaptureWidget<QPushButton>(dialog, "clearButton");
    hboxLayout->addWidget(clearButton);
    // The expanding spacer takes up the spare width, leaving Clear at the left edge and the other
    // three buttons at the right.
    hboxLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    addButton = makeCaptureWidget<QPushButton>(dialog, "addButton");
    hboxLayout->addWidget(addButton);
    replaceButton = makeCaptureWidget<QPushButton>(dialog, "replaceButton");
    // Starts disabled, and nothing in this form enables it.
    replaceButton->setEnabled(false);
    hboxLayout->addWidget(replaceButton);
    cancelButton = makeCaptureWidget<QPushButton>(dialog, "cancelButton");
    hboxLayout->addWidget(cancelButton);
    gridLayout->addLayout(hboxLayout, 4, 0, 1, 2);

    // Has to follow the creation of every widget it labels.
    retranslateUi(dialog);
    // reject() ends exec() with 0, the value of ShortcutCaptureDialog::Cancelled.
    QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
}

// Leaves messageLabel and the contents of the two key fields alone, so a language change does not
// wipe what they show.
void ShortcutCaptureDialogBaseForm::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(captureTr("Enter Shortcut Sequence"));
    descrLabel->setText(captureTr("Press up to four key combinations to enter shortcut sequence.\n"
                                  "Note: \"Ctrl+Shift+1\" is one key combination."));
    descrLabel->setToolTip(captureTr(
        "To enter a shortcut, choose a key sequence, for example, Ctrl+A, and press it on your keyboard. \n"
        "A key sequence can be implemented into another: Ctrl+B, and then Ctrl+C is a valid shortcut.\n"
        "Up to four combinations can be used: Ctrl+A then Ctrl+B then Ctrl+C then Ctrl+D is also a valid "
        "shortcut.\n"
        "Note: this last shortcut would be noted \"Ctrl+A,Ctrl+B,Ctrl+C,Ctrl+D\""));
    oshrtTextLabel->setText(captureTr("Old shortcuts:"));
    oshrtLabel->setAccessibleName(captureTr("Old shortcuts"));
    nshrtTextLabel->setText(captureTr("New shortcut:"));
    nshrtLabel->setAccessibleName(captureTr("New shortcut"));
    nshrtLabel->setAccessibleDescription(captureTr("Type to set shortcut"));
    nshrtLabel->setPlaceholderText(captureTr("Type to set shortcut"));
    clearButton->setText(captureTr("Clear"));
    clearButton->setAccessibleDescription(captureTr("Clear new shortcut."));
    addButton->setText(captureTr("Add"));
    addButton->setAccessibleDescription(captureTr("Add the new shortcut to the list of existing shortcuts."));
    replaceButton->setText(captureTr("Replace"));
    replaceButton->setAccessibleDescription(captureTr("Replace the old shortcut(s) with new one."));
    // setText turns an "&" in a label into a shortcut, so a translation such as "&Replace" would
    // claim Alt+R. Clearing it must come after setText.
    replaceButton->setShortcut(QKeySequence());
    cancelButton->setText(captureTr("Cancel"));
    cancelButton->setShortcut(QKeySequence());
}

}  // namespace Cv
