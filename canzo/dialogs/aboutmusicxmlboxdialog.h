#ifndef CV_ABOUTMUSICXMLBOXDIALOG_H
#define CV_ABOUTMUSICXMLBOXDIALOG_H

#include <QDialog>

class QDialogButtonBox;
class QLabel;

namespace Cv {

// The "About MusicXML" dialog of the Help menu: the exchange format's notice
// with its licence links.
class AboutMusicXMLBoxDialog : public QDialog
{
    Q_OBJECT

public:
    AboutMusicXMLBoxDialog();

private:
    QLabel* label = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};

}  // namespace Cv

#endif
