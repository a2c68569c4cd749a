#ifndef CV_ABOUTMUSICXMLBOXDIALOG_H
#define CV_ABOUTMUSICXMLBOXDIALOG_H

#include <QDialog>

namespace Cv {

// The "About MusicXML" dialog of the Help menu.
class AboutMusicXMLBoxDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutMusicXMLBoxDialog(QWidget* parent = nullptr);
};

}  // namespace Cv

#endif
