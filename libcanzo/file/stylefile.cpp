#include "score.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "canzo.h"
#include "style.h"
#include "undo/undocommands.h"
#include "xmlwriter.h"

namespace Cv {

bool Score::saveStyle(const QString& name)
{
    QString ext(".cvs");
    QFileInfo info(name);
    if (info.suffix().isEmpty()) {
        info.setFile(info.filePath() + ext);
    }
    QFile f(info.filePath());
    if (!f.open(QIODevice::WriteOnly)) {
        Canzo::lastError = QObject::tr("Open Style File\n%1\nfailed: %2").arg(info.filePath(), f.errorString());
        return false;
    }
    XmlWriter xml(this, &f);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    style().save(xml, false);
    xml.etag();
    xml.flush();
    if (f.error() != QFile::NoError) {
        Canzo::lastError = QObject::tr("Write Style failed: %1").arg(f.errorString());
        return false;
    }
    return true;
}

bool Score::loadStyle(const QString& name, bool ignoreVersion, bool overlap)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        return false;
    }
    CvStyle st = style();
    if (st.load(&f, ignoreVersion)) {
        undo(new ChangeStyle(this, st, overlap));
        return true;
    }
    Canzo::lastError = QObject::tr("The style file is not compatible with this version of Cantovia.");
    return false;
}

}  // namespace Cv
