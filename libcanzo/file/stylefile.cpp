/*
 * Writes a score's style to a file and reads one back as an undoable change. Both methods return
 * false on failure and leave the reason in Canzo::lastError.
 */
#include "model/score.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "core/canzo.h"
#include "file/safefilewriter.h"
#include "style/style.h"
#include "undo/undocommands.h"
#include "xmlwriter.h"

namespace Cv {

bool Score::saveStyle(const QString& name)
{
    QFileInfo info(name);
    if (info.suffix().isEmpty()) {
        info.setFile(info.filePath() + ".cvs");
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own so that it is finished with the buffer before the
        // buffer's data is read.
        XmlWriter xml(this, &buffer);
        xml.header();
        xml.stag("cantoVia version=\"3.02\"");
        style().save(xml, false);
        xml.etag();
    }
    SafeFileWriter w(info.filePath());
    if (!w.write(buffer.data())) {
        Canzo::lastError = w.message(QObject::tr("Open Style File\n%1\nfailed: %2"), info.filePath(),
                                     QObject::tr("Write Style failed: %1"));
        return false;
    }
    return true;
}

bool Score::loadStyle(const QString& name, bool ignoreVersion, bool overlap)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = f.errorString();
        return false;
    }
    // Loading goes into a local copy, so a file that fails halfway leaves the score's style as it
    // was.
    CvStyle st = style();
    if (st.load(&f, ignoreVersion)) {
        undo(new ChangeStyle(this, st, overlap));
        return true;
    }
    Canzo::lastError = QObject::tr("The style file is not compatible with this version of Cantovia.");
    return false;
}

}  // namespace Cv
