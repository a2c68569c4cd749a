/*
 * Shows one score file's picture above its name, date and size. The constructor builds the labels,
 * then setScore and unsetScore switch between a file and the empty state. Both also replace _info,
 * from which a double click takes the path it reports.
 */
#include "scorepreview.h"

#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace Cv {

ScorePreview::ScorePreview(QWidget* parent) : QWidget(parent)
{
    setObjectName("ScorePreview");
    auto* layout = new QVBoxLayout(this);
    _icon = new QLabel(this);
    _icon->setObjectName("icon");
    _icon->setAlignment(Qt::AlignCenter);
    _icon->setMinimumSize(181, 256);
    layout->addWidget(_icon, 1);
    _infoPart = new QWidget(this);
    auto* form = new QFormLayout(_infoPart);
    _name = new QLabel(_infoPart);
    _name->setObjectName("name");
    _creationDate = new QLabel(_infoPart);
    _creationDate->setObjectName("creationDate");
    _fileSize = new QLabel(_infoPart);
    _fileSize->setObjectName("fileSize");
    form->addRow(tr("Name:"), _name);
    form->addRow(tr("Created:"), _creationDate);
    form->addRow(tr("Size:"), _fileSize);
    layout->addWidget(_infoPart);
    // Comes last because it writes to the labels created above.
    unsetScore();
}

void ScorePreview::displayInfo(bool show)
{
    _infoPart->setVisible(show);
}

QPixmap ScorePreview::picture() const
{
    return _icon->pixmap(Qt::ReturnByValue);
}

void ScorePreview::setScore(const QString& path)
{
    setScore(ScoreInfo(QFileInfo(path)));
}

void ScorePreview::setScore(ScoreInfo info)
{
    _info = info;
    _icon->setText(QString());
    _icon->setPixmap(info.pixmap());
    _name->setText(info.completeBaseName());
    // Some file systems record no creation time; the last change stands in for it.
    _creationDate->setText(info.birthTime().isValid() ? info.birthTime().toString() : info.lastModified().toString());
    // Whole KiB, rounded down: 1536 bytes show as 1, anything under 1024 as 0.
    _fileSize->setText(tr("%1 KiB").arg(info.size() / 1024));
}

void ScorePreview::unsetScore()
{
    _info = ScoreInfo();
    _icon->setPixmap(QPixmap());
    // A label holds either a picture or a text, and the later call wins, so the text is set last.
    _icon->setText(tr("Nothing selected"));
    _name->clear();
    _creationDate->clear();
    _fileSize->clear();
}

void ScorePreview::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The path is empty while no score is set.
    emit doubleClicked(_info.filePath());
    QWidget::mouseDoubleClickEvent(event);
}

}  // namespace Cv
