#include "masterscore.h"

#include <QFile>
#include <QObject>

#include "canzo.h"
#include "scoreload.h"
#include "style.h"
#include "xmlreader.h"

namespace Cv {

ScoreFileError MasterScore::loadCvc(const QString& name, bool ignoreVersion)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly)) {
        Canzo::lastError = f.errorString();
        return ScoreFileError::OpenError;
    }
    return loadCvc(name, &f, ignoreVersion);
}

ScoreFileError MasterScore::loadCvc(const QString& name, QIODevice* io, bool ignoreVersion)
{
    ScoreLoad sl;
    setFileInfo(QFileInfo(name));
    if (name.endsWith(".cvcz") || name.endsWith(".cvcz,")) {
        Canzo::lastError = QObject::tr("Compressed score files (.cvcz) cannot be read by this version.");
        return ScoreFileError::BadFormat;
    }
    XmlReader r(io);
    return read1(r, ignoreVersion);
}

ScoreFileError MasterScore::read1(XmlReader& e, bool ignoreVersion)
{
    while (e.readNextStartElement()) {
        if (e.name() != "cantoVia") {
            e.skipCurrentElement();
            continue;
        }
        // "a.b" is a * 100 + b; a missing minor number counts as 0
        const QStringList sl = e.attribute("version").split('.');
        const int major = sl.value(0).toInt();
        const int minor = sl.size() > 1 ? sl[1].toInt() : 0;
        setCvcVersion(major * 100 + minor);
        const int v = cvcVersion();
        if (!ignoreVersion) {
            if (v > 302) {
                Canzo::lastError = QObject::tr("This score was saved using a newer version of Cantovia.");
                return ScoreFileError::TooNew;
            }
            if (v < 114) {
                Canzo::lastError = QObject::tr("This score was saved using a version too old for this program; "
                                               "it has to be converted by an older version first.");
                return ScoreFileError::TooOld;
            }
            if (v == 300) {
                Canzo::lastError = QObject::tr("This score was saved using a developer version of 3.0.");
                return ScoreFileError::Version300;
            }
        }
        const int sv = readStyleDefaultsVersion();
        setStyle(CvStyle::resolveStyleDefaults(sv));
        style().setDefaultStyleVersion(sv);

        ScoreFileError rv;
        if (v <= 207) {
            Canzo::lastError = QObject::tr("Score files of format version %1 cannot be read by this version.")
                               .arg(e.attribute("version"));
            rv = ScoreFileError::BadFormat;
        } else {
            rv = read302(e);
        }
        setExcerptsChanged(false);
        return rv;
    }
    Canzo::lastError = QObject::tr("The file is corrupted: it holds no score.");
    return ScoreFileError::Corrupted;
}


QByteArray MasterScore::readToBuffer()
{
    const QString suffix = _fileInfo.suffix().toLower();
    if (suffix != "cvc" && suffix != "cvcx") {
        return QByteArray();
    }
    QFile f(_fileInfo.filePath());
    if (!f.open(QIODevice::ReadOnly)) {
        return QByteArray();
    }
    return f.readAll();
}

int MasterScore::readStyleDefaultsVersion()
{
    if (style().value(Sid::usePre_3_6_defaults).toBool()) {
        return style().defaultStyleVersion();
    }
    XmlReader e(readToBuffer());
    while (!e.atEnd()) {
        e.readNext();
        if (e.isStartElement() && e.name() == "defaultsVersion") {
            return e.readInt();
        }
    }
    return styleDefaultByCvcVersion(cvcVersion());
}

int MasterScore::styleDefaultByCvcVersion(int v)
{
    if (v >= 207 && v <= 301) {
        return 301;
    }
    if (v >= 115 && v <= 206) {
        return 206;
    }
    if (v < 115) {
        return 114;
    }
    return 302;
}

}  // namespace Cv
