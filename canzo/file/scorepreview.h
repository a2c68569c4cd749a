#ifndef CV_SCOREPREVIEW_H
#define CV_SCOREPREVIEW_H

#include <QWidget>

#include "scoreinfo.h"

class QLabel;

namespace Cv {

// The picture of a score file with its name, date and size below it.
class ScorePreview : public QWidget
{
    Q_OBJECT

public:
    explicit ScorePreview(QWidget* parent = nullptr);

    // Shows or hides the name, date and size.
    void displayInfo(bool show);
    // The path shown; empty when none is.
    QString path() const { return _info.filePath(); }
    // The picture shown; null when none is.
    QPixmap picture() const;

public slots:
    void setScore(const QString& path);
    void setScore(ScoreInfo info);
    void unsetScore();

signals:
    void doubleClicked(const QString& path);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QLabel* _icon;
    QWidget* _infoPart;
    QLabel* _name;
    QLabel* _creationDate;
    QLabel* _fileSize;
    ScoreInfo _info;
};

}  // namespace Cv

#endif
