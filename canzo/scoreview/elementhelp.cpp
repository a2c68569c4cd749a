// Images, style pages and help asked for by the element menus.

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

#include "cantovia.h"
#include "marks/image.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "scoreview.h"

namespace Cv {

namespace {
const char contextHelpSite[] = "https://cantovia.org";
}  // namespace

// Puts the image the user picks under e as a child, through the score's undo. A cancelled dialog,
// a suffix outside the four handled here or a failed load all leave the score untouched.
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
    // The type comes from the name alone, not from the content: "Cover.JPEG" gives "jpeg" and so
    // RASTER. The test is repeated here because a dialog's filter does not bind what name it
    // returns.
    const QString suffix = QFileInfo(fn).suffix().toLower();
    ImageType type = ImageType::NONE;
    if (suffix == "svg") {
        type = ImageType::SVG;
    } else if (suffix == "jpg" || suffix == "jpeg" || suffix == "png") {
        type = ImageType::RASTER;
    } else {
        return;
    }
    auto image = new Image(score);
    image->setImageType(type);
    // Until undoAddElement gets the image this function owns it, so a failed load has to delete
    // it.
    if (!image->load(fn)) {
        delete image;
        return;
    }
    image->setParent(e);
    score->undoAddElement(image);
}

void Cantovia::showHelp(const QString& topic)
{
    // Listeners get the topic as given, even an empty one; only the browser page below needs a
    // tag.
    emit helpRequested(topic);
    const QString tag = topic.toLower();
    if (tag.isEmpty()) {
        return;
    }
    // Both values are filled in by one arg call, so a "%2" inside the tag would not be replaced in
    // turn.
    QString address = QString(contextHelpSite) + QString("/redirect/help?tag=%1&locale=%2").arg(tag, getLocaleISOCode());
    address += QString("&utm_source=desktop&utm_medium=contextual&utm_content=%1&utm_term=%2&utm_campaign=Cantovia%3")
                   .arg(_revision.trimmed(), tag, fullVersion());
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

// Takes the topic from the status tip of the widget under the stored global position, then leaves
// the rest to showHelp. With no tip found the tag stays empty, so only the signal goes out.
void Cantovia::showContextHelp()
{
    QString tag;
    const QPoint global(_globalX, _globalY);
    QWidget* w = QApplication::widgetAt(global);
    // Inner widgets often have no tip of their own, so the nearest ancestor with one decides.
    while (w && w->statusTip().isEmpty()) {
        w = w->parentWidget();
    }
    if (w) {
        tag = w->statusTip();
        if (tag == "scoreview") {
            if (auto view = qobject_cast<ScoreView*>(w)) {
                // The point goes from screen to widget to canvas coordinates, as the element
                // search works in the last. If nothing is near, the tag remains "scoreview".
                const QPointF p = view->toLogical(QPointF(view->mapFromGlobal(global)));
                if (Element* e = view->elementNear(p)) {
                    tag = QString("element:%1").arg(e->name());
                }
            }
        }
    }
    showHelp(tag);
}

}  // namespace Cv
