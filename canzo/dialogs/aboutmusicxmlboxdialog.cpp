/*
 * Builds a small modal dialog whose constructor does all the work: it puts one rich-text label
 * above an OK button, then fills the label with a translated notice. The notice is composed as
 * plain lines first and turned into HTML last.
 */
#include "aboutmusicxmlboxdialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Cv {

AboutMusicXMLBoxDialog::AboutMusicXMLBoxDialog()
{
    setObjectName("AboutMusicXMLBox");
    setModal(true);
    setWindowTitle(tr("About MusicXML"));
    auto* layout = new QVBoxLayout(this);
    label = new QLabel(this);
    label->setObjectName("label");
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    // With this on, a click on either link is opened through QDesktopServices instead of being
    // reported by linkActivated().
    label->setOpenExternalLinks(true);
    layout->addWidget(label);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok, Qt::Horizontal, this);
    buttonBox->setObjectName("buttonBox");
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttonBox);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // HTML collapses ordinary spaces, so the indent of the two link lines is made of non-breaking
    // ones.
    const QString indent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");
    QString text = tr("MusicXML is an open file format for exchanging digital sheet music,\n"
                      "supported by many applications.\n"
                      "Copyright © 2004-2017 the contributors to MusicXML,\n"
                      "published by the W3C Music Notation Community Group\n"
                      "under the W3C community's final agreement (FSA):\n%1\n"
                      "A human-readable summary is available:\n%2")
                       .arg(indent + QStringLiteral("<a href=\"https://www.w3.org/community/about/agreements/final/\">"
                                                    "https://www.w3.org/community/about/agreements/final/</a>"),
                            indent + QStringLiteral("<a href=\"https://www.w3.org/community/about/agreements/fsa-deed/\">"
                                                    "https://www.w3.org/community/about/agreements/fsa-deed/</a>"));
    // Rich text would show a newline as a mere space. Converting here, after the links are in,
    // keeps markup out of the string that translators see.
    text.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    label->setText(QStringLiteral("<span style=\"font-size:10pt;\">%1<br/></span>").arg(text));
}

}  // namespace Cv
