/*
 * Builds the widgets of the score properties dialog in three bands: file and version details, a
 * scrolling grid for tag rows, and the buttons. The grid is left empty and no signals are
 * connected; the class that inherits the form does both. setupUi ends in retranslateUi, which also
 * writes placeholder texts into the detail labels, so real values have to be set after it.
 */
#include "metaeditdialogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cv {

namespace {

// A framed label for a value, with its text selectable by mouse so that it can be copied.
QLabel* infoLabel(QDialog* dialog, const char* name)
{
    auto* l = new QLabel(dialog);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QLabel* plainLabel(QDialog* dialog, const char* name)
{
    auto* l = new QLabel(dialog);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

void MetaEditDialogForm::setupUi(QDialog* dialog)
{
    // A name the dialog has already set for itself is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("MetaEditDialog"));
    }
    dialog->resize(682, 406);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    // Made without a parent; addLayout below hands it to the outer layout.
    gridLayout_2 = new QGridLayout();
    gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    labelFilePath = plainLabel(dialog, "labelFilePath");
    filePath = infoLabel(dialog, "filePath");
    revealButton = new QToolButton(dialog);
    revealButton->setObjectName(QStringLiteral("revealButton"));
    labelVersion = plainLabel(dialog, "labelVersion");
    version = infoLabel(dialog, "version");
    labelRevision = plainLabel(dialog, "labelRevision");
    revision = infoLabel(dialog, "revision");
    labelLevel = plainLabel(dialog, "labelLevel");
    level = infoLabel(dialog, "level");
    level->setMinimumWidth(51);
    gridLayout_2->addWidget(labelFilePath, 0, 0);
    // The path spans columns 1 to 5, the width of the three label and value pairs in the row below
    // less the first label, which leaves column 6 for the reveal button.
    gridLayout_2->addWidget(filePath, 0, 1, 1, 5);
    gridLayout_2->addWidget(revealButton, 0, 6);
    gridLayout_2->addWidget(labelVersion, 1, 0);
    gridLayout_2->addWidget(version, 1, 1);
    gridLayout_2->addWidget(labelRevision, 1, 2);
    gridLayout_2->addWidget(revision, 1, 3);
    gridLayout_2->addWidget(labelLevel, 1, 4);
    gridLayout_2->addWidget(level, 1, 5);
    verticalLayout->addLayout(gridLayout_2);

    scrollArea = new QScrollArea(dialog);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // Lets the contents follow the width of the scroll area, so the line edits widen with the
    // dialog.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = new QWidget();
    scrollAreaWidgetContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scrollAreaLayout = new QGridLayout(scrollAreaWidgetContents);
    scrollAreaLayout->setObjectName(QStringLiteral("scrollAreaLayout"));
    scrollAreaLayout->setSpacing(3);
    // Keeps a few rows packed at the top instead of spread over the whole height.
    scrollAreaLayout->setAlignment(Qt::AlignTop);
    // The layout has to be on the contents widget before this call, as QScrollArea requires. The
    // call also takes ownership of the widget, which was made without a parent.
    scrollArea->setWidget(scrollAreaWidgetContents);
    verticalLayout->addWidget(scrollArea);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    newButton = new QPushButton(dialog);
    newButton->setObjectName(QStringLiteral("newButton"));
    newButton->setCursor(Qt::PointingHandCursor);
    // Holding the button down repeats its clicked signal after half a second, each time adding
    // another row.
    newButton->setAutoRepeat(true);
    newButton->setAutoRepeatDelay(500);
    horizontalLayout->addWidget(newButton);
    // The expanding spacer pushes "New" to the left edge and the button box to the right.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    horizontalLayout->addWidget(buttonBox);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
}

// Running this again on a filled dialog would replace the shown path, version, revision and level
// with the placeholders, so they would have to be filled in again.
void MetaEditDialogForm::retranslateUi(QDialog* dialog)
{
    auto tr = [](const char* s) { return QCoreApplication::translate("MetaEditDialog", s); };
    dialog->setWindowTitle(tr("Score Properties"));
    labelFilePath->setText(tr("File Path:"));
    // Stays visible when the dialog finds no path to show.
    filePath->setText(tr("The score has not been saved yet."));
    filePath->setToolTip(tr("Where this score is saved on your computer."));
    filePath->setAccessibleDescription(tr("Where this score is saved on your computer."));
    labelVersion->setText(tr("Cantovia Version:"));
    version->setText(tr("No version"));
    version->setToolTip(tr("The Cantovia version with which this score was last saved."));
    version->setAccessibleDescription(tr("The Cantovia version with which this score was last saved."));
    labelRevision->setText(tr("Revision:"));
    revision->setText(tr("No revision"));
    labelLevel->setText(tr("API-Level:"));
    level->setText(tr("No level"));
    level->setToolTip(tr("API-Level"));
    newButton->setText(tr("New"));
    newButton->setToolTip(tr("Add a tag to this score."));
}

}  // namespace Cv
