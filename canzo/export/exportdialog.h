#ifndef CV_EXPORTDIALOG_H
#define CV_EXPORTDIALOG_H

#include <functional>

#include <QList>

#include "controls/abstractdialog.h"
#include "exportdialogform.h"

class QButtonGroup;
class QEvent;
class QHideEvent;
class QShowEvent;

namespace Cv {

class Score;

// Exports the score and any of its part scores in one of ten file types,
// one file per score or, for PDF, all in one; the options of the type are
// kept as preferences.
class ExportDialog : public AbstractDialog, public ExportDialogForm
{
    Q_OBJECT

public:
    ExportDialog(Score* score, QWidget* parent = nullptr);
    void setScore(Score* score) { _score = score; }
    Score* score() const { return _score; }
    // Selects the type by its name ("pdf", "png", "svg", "mp3", "wav",
    // "flac", "ogg", "midi", "musicxml", "uncompressed"); PDF for others.
    void setType(const QString& name);
    // The scores whose items are checked, in list order.
    QList<Score*> checkedScores() const;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void retranslate() override;

public slots:
    void accept() override;
    void setOkButtonEnabled();
    void fileTypeChosen(int index);
    void selectAll();
    void selectCurrent();
    void selectScore();
    void selectParts();
    void clearSelection();

private:
    void loadValues();
    void loadScoreAndPartsList();
    // The suffix of the chosen type; stores its options that changed.
    QString storeOptions();
    void setChecked(const std::function<bool(Score*)>& which);

    Score* _score;
    QButtonGroup* _pdfButtons = nullptr;
};

}  // namespace Cv

#endif
