/*
 * Creates the album manager's widgets, lays them out and gives them their texts. setupUi() has to
 * come first, because retranslateUi() writes to the widgets it creates. retranslateUi() sets
 * nothing but texts, so it can be repeated when the language changes.
 */
#include "albummanagerform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace Cv {

void AlbumManagerForm::setupUi(QDialog* dialog)
{
    // A name that the dialog has given itself beforehand is kept.
    if (dialog->objectName().isEmpty()) {
        dialog->setObjectName(QStringLiteral("AlbumManager"));
    }
    dialog->resize(400, 300);
    auto outer = new QVBoxLayout(dialog);
    auto grid = new QGridLayout;
    scoreList = new QListWidget(dialog);
    scoreList->setObjectName(QStringLiteral("scoreList"));
    // The list spans rows 0 to 6 of column 0, beside the two spacers and five buttons of column 1.
    grid->addWidget(scoreList, 0, 0, 7, 1);
    // This spacer and the one in row 3 share the spare height, which sets the arrows apart from
    // the add and remove buttons at the bottom.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
    up = new QToolButton(dialog);
    up->setObjectName(QStringLiteral("up"));
    // An empty list has no current row, so the buttons that act on one start disabled.
    up->setEnabled(false);
    grid->addWidget(up, 1, 1);
    down = new QToolButton(dialog);
    down->setObjectName(QStringLiteral("down"));
    down->setEnabled(false);
    grid->addWidget(down, 2, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 1);
    add = new QPushButton(dialog);
    add->setObjectName(QStringLiteral("add"));
    add->setEnabled(false);
    grid->addWidget(add, 4, 1);
    addNew = new QPushButton(dialog);
    addNew->setObjectName(QStringLiteral("addNew"));
    grid->addWidget(addNew, 5, 1);
    remove = new QPushButton(dialog);
    remove->setObjectName(QStringLiteral("remove"));
    remove->setEnabled(false);
    grid->addWidget(remove, 6, 1);
    outer->addLayout(grid);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(QDialogButtonBox::Close);
    outer->addWidget(buttonBox);
    retranslateUi(dialog);
}

void AlbumManagerForm::retranslateUi(QDialog* dialog)
{
    // The form is no QObject and has no tr() of its own, so the translation context is named by
    // hand. Translations are looked up under exactly this string.
    auto tr = [](const char* s) { return QCoreApplication::translate("AlbumManager", s); };
    dialog->setWindowTitle(tr("Album Manager"));
    up->setToolTip(tr("Move current score up in list"));
    down->setToolTip(tr("Move current score down in list"));
    add->setText(tr("Add Score…"));
    addNew->setText(tr("Add new Score…"));
    remove->setToolTip(tr("Remove current score"));
    remove->setText(tr("Remove Score"));
}

}  // namespace Cv
