// Guitar Pro 7 files: the score document taken from the zip archive, and
// the tracks in the places version 7 keeps them.

#include "guitarpro7.h"

#include <utility>

#include <QDomElement>
#include <QFile>
#include <QObject>

#include "file/cvzipreader.h"
#include "instruments/instrument.h"
#include "core/interval.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/staff.h"
#include "instruments/stringdata.h"

namespace Cv {

// The song is unpacked whole into memory and handed to readGpif, which does the rest as for
// version 6. The result is never false: a problem found here goes to fail with its own reason.
bool GuitarPro7::read(QFile* fp)
{
    file = fp;
    previousTempo = -1;
    // Declared outside the block so that the archive reader is gone before the document's tree is
    // built.
    QByteArray data;
    {
        CvZipReader zip(fp);
        zip.setScoreLimits();
        zip.setMaxEntrySize(maxUnpackedSize);
        if (zip.status() != CvZipReader::NoError || zip.count() == 0) {
            fail(QObject::tr("not a Guitar Pro 7 file"));
        }
        int found = 0;
        for (const CvZipReader::FileInfo& info : zip.fileInfoList()) {
            found += info.filePath == "Content/score.gpif" ? 1 : 0;
        }
        if (!found) {
            fail(QObject::tr("no Content/score.gpif in the file"));
        }
        // which of them holds the song cannot be told
        if (found > 1) {
            fail(QObject::tr("%1 entries Content/score.gpif in the file").arg(found));
        }
        zip.setEntryKind("Content/score.gpif", CvZipReader::EntryKind::Document);
        data = zip.fileData("Content/score.gpif");
        // The ratio refusal is tested first because the next test holds for it too and would
        // report the size limit instead. That message shifts maxUnpackedSize, 64 << 20 bytes, back
        // down to 64.
        if (zip.refusal() == CvZipReader::Refusal::Ratio) {
            fail(zip.refusalMessage(QObject::tr("Guitar Pro file")));
        }
        if (zip.refusal() != CvZipReader::Refusal::None) {
            fail(QObject::tr("Content/score.gpif unpacks to more than %1 MiB").arg(maxUnpackedSize >> 20));
        }
        if (data.isEmpty()) {
            fail(QObject::tr("Content/score.gpif cannot be read"));
        }
        zip.close();
    }
    readGpif(std::move(data));
    return true;
}

// A missing child element reads as empty text and so as 0, which leaves the octave unshifted or
// picks program 0.
bool GuitarPro7::readTrackNode(const QDomNode& c, Part* part, Staff* staff, bool& hasTuning)
{
    const QString name = c.nodeName();
    if (name == "Transpose") {
        const int octave = c.firstChildElement("Octave").text().toInt();
        if (octave < -4 || octave > 4) {
            fail(QObject::tr("track \"%1\": transposition of %2 octaves").arg(part->partName()).arg(octave));
        }
        // Interval counts semitones here, so an octave of -1 becomes -12.
        part->instrument()->setTranspose(Interval(12 * octave));
    } else if (name == "Sounds") {
        // Only the first Sound of the list gives the part its program.
        const int program =
            c.firstChildElement("Sound").firstChildElement("MIDI").firstChildElement("Program").text().toInt();
        setPartProgram(part, program);
    } else if (name == "MidiConnection") {
        // a drum kit keeps the drum channel
        if (!drumArticulations.count(part)) {
            setPartChannel(part, c.firstChildElement("PrimaryChannel").text().toInt());
        }
    } else if (name == "InstrumentSet") {
        readInstrumentSet(c, part);
    } else if (name == "Staves") {
        // The first staff's properties stand for the whole part. They are read before the loop
        // below, which compares the other staves' tunings with the part's strings.
        readTrackProperties(c.firstChild().firstChildElement("Properties"), part, staff->idx() * VOICES, hasTuning);
        // every staff of the track has its bars: the track's part gets them all
        int count = 0;
        for (QDomNode st = c.firstChildElement("Staff"); !st.isNull(); st = st.nextSiblingElement("Staff")) {
            ++count;
        }
        // The staves must exist before their indexes are taken below. Of 10 staves in the file 8
        // are kept, and the loop stops at nstaves, so the rest are passed over.
        addStaves(part, qMin(count, maxTrackStaves));
        // the part's strings are the first staff's; the notes of another
        // staff sound from its own
        int i = 1;
        for (QDomElement st = c.firstChildElement("Staff").nextSiblingElement("Staff");
             !st.isNull() && i < part->nstaves(); st = st.nextSiblingElement("Staff"), ++i) {
            const QDomElement properties = st.firstChildElement("Properties");
            for (QDomElement p = properties.firstChildElement("Property"); !p.isNull();
                 p = p.nextSiblingElement("Property")) {
                if (p.attribute("name") != "Tuning") {
                    continue;
                }
                std::vector<int> pitches = readTuning(p, part);
                std::vector<int> partPitches;
                for (const instrString& s : part->instrument()->stringData()->stringList()) {
                    partPitches.push_back(s.pitch);
                }
                // Only a differing tuning is stored, under the staff's index in the score; a staff
                // without an entry shares the part's strings.
                if (pitches != partPitches) {
                    staffTunings[part->staves()[i]->idx()] = std::move(pitches);
                }
            }
        }
    } else {
        return false;
    }
    return true;
}

void GuitarPro7::readInstrumentSet(const QDomNode& set, Part* part)
{
    // Other instruments get no entry in drumArticulations, so their channel comes from
    // MidiConnection.
    if (set.firstChildElement("Type").text() != "drumKit") {
        return;
    }
    // the sounds of the kit, numbered over all its elements in order
    std::vector<int> sounds;
    const QDomElement elements = set.firstChildElement("Elements");
    for (QDomElement e = elements.firstChildElement("Element"); !e.isNull(); e = e.nextSiblingElement("Element")) {
        const QDomElement articulations = e.firstChildElement("Articulations");
        for (QDomElement a = articulations.firstChildElement("Articulation"); !a.isNull();
             a = a.nextSiblingElement("Articulation")) {
            // A missing or out-of-range number is clamped, not skipped, since a skipped entry
            // would shift the later ones. If the first element has two articulations, the second
            // element's first one is number 2.
            sounds.push_back(qBound(0, a.firstChildElement("OutputMidiNumber").text().toInt(), 127));
        }
    }
    // Stored even when empty, because the entry itself marks the part as a drum kit.
    drumArticulations[part] = sounds;
    setPartChannel(part, GP_DEFAULT_PERCUSSION_CHANNEL);
}

}  // namespace Cv
