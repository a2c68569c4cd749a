#ifndef CV_MEDIADIALOG_H
#define CV_MEDIADIALOG_H

#include <QDialog>

#include "mediadialogform.h"

namespace Cv {

class MasterScore;
class Score;

// Attaches an audio recording to a score, optionally reshaping the score's
// tempo map after a synchronisation file beside it, and removes it again.
// Its scan group attaches nothing.
class MediaDialog : public QDialog, public MediaDialogForm
{
    Q_OBJECT

public:
    // The parent is not used: the dialog stands alone.
    explicit MediaDialog(QWidget* parent = nullptr);

    // Shows the attachments of s's master score.
    void setScore(Score* s);
    MasterScore* score() const { return _score; }

protected:
    void hideEvent(QHideEvent* event) override;

private slots:
    void scanFileButtonPressed();
    void audioFileButtonPressed();
    void addScanPressed() {}
    void removeScanPressed();
    void addAudioPressed();
    void removeAudioPressed();

private:
    MasterScore* _score = nullptr;
};

}  // namespace Cv

#endif
