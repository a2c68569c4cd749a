// Small pictures of score files for the previews and score lists.

#include <memory>

#include <QFileInfo>
#include <QPixmap>

#include "cantovia.h"
#include "core/canzo.h"
#include "fileerror.h"
#include "file/cvzipreader.h"
#include "model/masterscore.h"

namespace Cv {

// Reads the whole score without the version and sanity checks, lays it out and draws it, so it
// costs far more than taking a stored picture. Another suffix, a failed read or a score without
// measures gives a null pixmap.
QPixmap renderScoreThumbnail(const QString& fileName)
{
    if (!fileName.endsWith(".cvcx") && !fileName.endsWith(".cvcz")) {
        return QPixmap();
    }
    auto score = std::make_unique<MasterScore>(Canzo::_defaultStyle);
    if (readScore(score.get(), fileName, true) != ScoreFileError::NoError || !score->firstMeasure()) {
        return QPixmap();
    }
    score->doLayout();
    return QPixmap::fromImage(score->createThumbnail());
}

QPixmap Cantovia::extractThumbnail(const QString& fileName)
{
    if (!fileName.endsWith(".cvcz")) {
        return renderScoreThumbnail(fileName);
    }
    if (!QFileInfo::exists(fileName)) {
        return QPixmap();
    }
    CvZipReader uz(fileName);
    uz.setScoreLimits();
    uz.setEntryKind("Thumbnails/thumbnail.png", CvZipReader::EntryKind::Picture);
    const QByteArray data = uz.fileData("Thumbnails/thumbnail.png");
    // An archive that yields no stored picture is rendered instead. Data that is present but does
    // not decode as PNG gives a null pixmap, with no second try.
    if (data.isEmpty()) {
        return renderScoreThumbnail(fileName);
    }
    QPixmap pixmap;
    pixmap.loadFromData(data, "PNG");
    return pixmap;
}

}  // namespace Cv
