/*
 * Small helpers that make common dialog widgets. Both return widgets without a parent, so the
 * caller has to put them into a layout or give them an owner.
 */
#include "dialogwidgets.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>

namespace Cv {

QDialogButtonBox* okCancelButtons(QDialog* dialog)
{
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept and reject are virtual, so overrides in the given dialog are the ones that run.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QCheckBox* namedCheckBox(const char* name, const QString& text, bool checked)
{
    auto box = new QCheckBox(text);
    box->setObjectName(name);
    box->setChecked(checked);
    return box;
}

}  // namespace Cv
