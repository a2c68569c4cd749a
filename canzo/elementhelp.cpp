// Images, style pages and help asked for by the element menus.

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "cantovia.h"
#include "image.h"
#include "preferences.h"
#include "score.h"

namespace Cv {

void Cantovia::addImage(Score* score, Element* e)
{
    QFileDialog::Options options;
    if (!preferences.getBool("ui/application/useNativeDialogs")) {
        options |= QFileDialog::DontUseNativeDialog;
    }
    const QString fn = QFileDialog::getOpenFileName(
        nullptr, tr("Insert Image"), QString(),
        tr("All Supported Files") + " (*.svg *.jpg *.jpeg *.png);;" + tr("Scalable Vector Graphics") + " (*.svg);;"
            + tr("JPEG") + " (*.jpg *.jpeg);;" + tr("PNG Bitmap Graphic") + " (*.png)",
        nullptr, options);
    if (fn.isEmpty()) {
        return;
    }
    // The suffix alone decides the image type, whatever the file holds. It is lowered first, so
    // "Photo.JPG" counts as raster; an unlisted suffix ends the method with the score unchanged.
    const QString suffix = QFileInfo(fn).suffix().toLower();
    ImageType type = ImageType::NONE;
    if (suffix == "svg") {
        type = ImageType::SVG;
    } else if (suffix == "jpg" || suffix == "jpeg" || suffix == "png") {
        type = ImageType::RASTER;
    } else {
        return;
    }
    QFile f(fn);
    if (!f.open(QIODevice::ReadOnly)) {
        return;
    }
    // Made only after the file has opened, so the early returns above have nothing to delete. The
    // type, data and parent are set before undoAddElement(), which thus gets a finished image and
    // makes the insertion undoable.
    auto image = new Image(score);
    image->setImageType(type);
    image->loadFromData(fn, f.readAll());
    image->setParent(e);
    score->undoAddElement(image);
}

void Cantovia::showStyleDialog(Element* /*e*/)
{
}

void Cantovia::showHelp(const QString& topic)
{
    emit helpRequested(topic);
}

}  // namespace Cv
