// Guitar Pro 7 files: the score document taken from the zip archive, and
// the tracks in the places version 7 keeps them.

#include "guitarpro7.h"

#include <QDomElement>
#include <QFile>
#include <QObject>

#include "file/cvzipreader.h"
#include "instrument.h"
#include "interval.h"
#include "masterscore.h"
#include "part.h"
#include "staff.h"

namespace Cv {

bool GuitarPro7::read(QFile* fp)
{
    file = fp;
    previousTempo = -1;
    QByteArray data;
    {
        CvZipReader zip(fp);
        zip.setScoreLimits();
        if (zip.status() != CvZipReader::NoError || zip.count() == 0) {
            fail(QObject::tr("not a Guitar Pro 7 file"));
        }
        bool found = false;
        for (const CvZipReader::FileInfo& info : zip.fileInfoList()) {
            found = found || info.filePath == "Content/score.gpif";
        }
        if (!found) {
            fail(QObject::tr("no Content/score.gpif in the file"));
        }
        data = zip.fileData("Content/score.gpif");
        if (zip.refusal() != CvZipReader::Refusal::None) {
            fail(QObject::tr("Content/score.gpif unpacks to more than %1 MiB").arg(maxUnpackedSize >> 20));
        }
        if (data.isEmpty()) {
            fail(QObject::tr("Content/score.gpif cannot be read"));
        }
        zip.close();
    }
    readGpif(data);
    return true;
}

bool GuitarPro7::readTrackNode(const QDomNode& c, Part* part, Staff* staff, bool& hasTuning)
{
    const QString name = c.nodeName();
    if (name == "Transpose") {
        const int octave = c.firstChildElement("Octave").text().toInt();
        if (octave < -4 || octave > 4) {
            fail(QObject::tr("track \"%1\": transposition of %2 octaves").arg(part->partName()).arg(octave));
        }
        part->instrument()->setTranspose(Interval(12 * octave));
    } else if (name == "Sounds") {
        const int program =
            c.firstChildElement("Sound").firstChildElement("MIDI").firstChildElement("Program").text().toInt();
        setPartProgram(part, program);
    } else if (name == "MidiConnection") {
        setPartChannel(part, c.firstChildElement("PrimaryChannel").text().toInt());
    } else if (name == "Staves") {
        readTrackProperties(c.firstChild().firstChildElement("Properties"), part, staff->idx() * VOICES, hasTuning);
    } else {
        return false;
    }
    return true;
}

}  // namespace Cv
