#include "aboutmusicxmlboxdialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace Cv {

AboutMusicXMLBoxDialog::AboutMusicXMLBoxDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("AboutMusicXMLBoxDialog");
    setWindowTitle(tr("About MusicXML"));
    auto* layout = new QVBoxLayout(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace Cv
