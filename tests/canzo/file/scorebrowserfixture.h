#ifndef CV_TEST_SCOREBROWSERFIXTURE_H
#define CV_TEST_SCOREBROWSERFIXTURE_H

// Score files for the browser: compressed files that carry a one-colour
// thumbnail, so that the picture an item shows tells which file was read.

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QListWidgetItem>
#include <QString>
#include <QStringList>

#include "file/cvzipwriter.h"
#include "file/scorebrowser.h"
#include "file/scorelistwidget.h"

namespace CvTest {

// A compressed file at path whose stored thumbnail is 60 × 80 of colour.
inline bool writeThumbnailFile(const QString& path, const QColor& colour)
{
    QDir().mkpath(QFileInfo(path).path());
    QImage image(60, 80, QImage::Format_ARGB32);
    image.fill(colour);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    if (!image.save(&png, "PNG")) {
        return false;
    }
    QFile::remove(path);
    Cv::CvZipWriter zip(path);
    zip.addFile("Thumbnails/thumbnail.png", png.data());
    zip.close();
    return zip.status() == Cv::CvZipWriter::NoError;
}

// The column of a browser as text: "H:heading" and "L:item,item" in order,
// the no-match label left out.
inline QString columnText(Cv::ScoreBrowser& browser)
{
    QStringList parts;
    QLayout* column = browser.scoreList->layout();
    for (int i = 0; i < column->count(); ++i) {
        QWidget* w = column->itemAt(i)->widget();
        if (!w || w == browser.noMatchedScoresLabel()) {
            continue;
        }
        if (auto list = qobject_cast<Cv::ScoreListWidget*>(w)) {
            QStringList items;
            for (int r = 0; r < list->count(); ++r) {
                items << list->item(r)->text();
            }
            parts << "L:" + items.join(',');
        } else if (auto label = qobject_cast<QLabel*>(w)) {
            parts << "H:" + label->text();
        }
    }
    return parts.join('|');
}

// The colour in the middle of an item's picture.
inline QColor itemColour(QListWidgetItem* item)
{
    const QImage image = item->icon().pixmap(QSize(140, 198)).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace CvTest

#endif
