#ifndef CV_TEST_BOUNDEDIMPORTSFIXTURE_H
#define CV_TEST_BOUNDEDIMPORTSFIXTURE_H

// The converter of the real program run in an address space of 3 GB, or
// under another bound, and the small files that several kinds of crafted
// file are built from. The suite's files share the namespace
// tst_boundedimports.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/scorefiles.h"
#include "import_export/capella/capwriter.h"
#include "import_export/guitarpro/gpifwriter.h"
#include "import_export/midi/smfbytes.h"
#include "libcanzo/ziparchive.h"

namespace tst_boundedimports {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::GpifDoc;
using CvTest::HostileFile;
using CvTest::museData;
using CvTest::TrackBytes;

// A process whose address space, or another resource, is bounded before
// the program starts.
class BoundedProcess : public QProcess
{
public:
    BoundedProcess(int resource, rlim_t limit) : _resource(resource), _limit(limit) {}

protected:
    void setupChildProcess() override
    {
        const struct rlimit r { _limit, _limit };
        setrlimit(_resource, &r);
    }

private:
    int _resource;
    rlim_t _limit;
};

inline AppResult runBounded(const AppHome& home, const QStringList& args, int resource = RLIMIT_AS,
                            rlim_t limit = rlim_t(3) << 30)
{
    BoundedProcess p(resource, limit);
    home.start(p, args);
    AppResult r;
    // the limit only stops a runaway from stalling the suite
    r.finished = p.waitForFinished(300000);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// One part of one measure: the DOCTYPE, the movement title, the time
// signature, the divisions and the notes given.
inline QByteArray musicXml(const QByteArray& doctype, const QByteArray& title, const QString& time, int divisions,
                           const QString& notes)
{
    const QStringList beats = time.split('/');
    return "<?xml version=\"1.0\"?>\n" + doctype + "<score-partwise version=\"3.1\"><movement-title>" + title
           + "</movement-title><part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
           + QString("<part id=\"P1\"><measure number=\"1\"><attributes><divisions>%1</divisions>"
                     "<time><beats>%2</beats><beat-type>%3</beat-type></time>"
                     "<clef><sign>G</sign><line>2</line></clef></attributes>%4</measure></part></score-partwise>\n")
             .arg(divisions).arg(beats.value(0), beats.value(1), notes).toUtf8();
}

inline QString xmlNote(const char* step, qint64 duration, const char* type, const QString& more = QString())
{
    return QString("<note><pitch><step>%1</step><octave>4</octave></pitch><duration>%2</duration>"
                   "<type>%3</type>%4</note>")
           .arg(step).arg(duration).arg(type, more);
}

inline QByteArray fourQuarters(const QByteArray& doctype = QByteArray(), const QByteArray& title = QByteArray())
{
    QString notes;
    for (const char* step : { "C", "D", "E", "F" }) {
        notes += xmlNote(step, 1, "quarter");
    }
    return musicXml(doctype, title, "4/4", 1, notes);
}

inline QByteArray mxl(const QByteArray& doc)
{
    const QByteArray container = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"a.xml\"/>"
                                 "</rootfiles></container>";
    return CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} }, { "a.xml", doc, 0, {} } });
}

// A Capella file of one staff of four quarter notes, of the duration given,
// its staff lines the distance given apart (in 1/100 mm).
inline QByteArray capellaFile(const CvTest::CapDur& duration, int lineDistance = 176)
{
    using namespace CvTest;
    QList<QByteArray> chords;
    for (int step : { 0, 1, 2, 3 }) {
        chords << capChord(duration, { { step } });
    }
    CapFileContent f;
    f.normalLineDist = lineDistance;
    f.systems = { capSystem({ capStaff(0, { capVoice(chords) }) }) };
    return capFile(f);
}

// A score file of one measure rest with the text given in a title frame.
inline QByteArray scoreWithTitleFrame(const QByteArray& text)
{
    QString xml = CvTest::scoreXml({ "Flute" }, false);
    xml.insert(xml.indexOf("<Measure>"), "<VBox><height>10</height><Text><style>Title</style><text>%1</text></Text>"
                                         "</VBox>");
    return xml.toUtf8().replace("%1", text);
}

class BoundedImports : public CvTest::ConverterHome
{
};

}  // namespace tst_boundedimports

#endif
