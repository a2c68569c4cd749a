#ifndef CV_TEST_CAPIMPORTFIXTURE_H
#define CV_TEST_CAPIMPORTFIXTURE_H

// Writes Capella files of both forms into a temporary folder, imports them
// through the importers' entries as opening a file does, and saves and
// reopens the scores.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "import_export/importroundtrip.h"
#include "capwriter.h"
#include "notes/chord.h"
#include "file/cvzipwriter.h"
#include "importcapella.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "spanners/spanner.h"

namespace CvTest {

class CapImportFixture : public ImportFileSuite
{
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        return writeFile(name, bytes);
    }

    // A .capx container holding score.xml (and more entries when given).
    QString writeCapx(const QString& name, const QByteArray& scoreXml, const QString& entry = "score.xml")
    {
        const QString path = dir.filePath(name);
        Cv::CvZipWriter zip(path);
        zip.addFile(entry, scoreXml);
        zip.close();
        keepForCorpus(path);
        return path;
    }

    // Imports by the suffix into a new score, kept in score.
    Cv::ScoreFileError import(const QString& path)
    {
        score.reset(new Cv::MasterScore);
        Cv::Canzo::lastError.clear();
        const Cv::ScoreFileError rv = path.endsWith(".capx") ? Cv::importCapXml(score.get(), path)
                                                             : Cv::importCapella(score.get(), path);
        if (rv == Cv::ScoreFileError::NoError) {
            // as opening a file goes on
            score->connectTies(false);
            for (Cv::Part* p : score->parts()) {
                p->updateHarmonyChannels(false, false);
            }
        }
        return rv;
    }

    // Binary file bytes imported; the import must succeed.
    Cv::MasterScore* importCap(const QByteArray& bytes)
    {
        EXPECT_EQ(import(write("in.cap", bytes)), Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return score.get();
    }

    // The content of a score element imported from a .capx file.
    Cv::MasterScore* importXml(const QString& scoreContent)
    {
        const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score xmlns=\"http://www.capella.de/CapXML/2.0\">"
                               + scoreContent.toUtf8() + "</score>\n";
        EXPECT_EQ(import(writeCapx("in.capx", xml)), Cv::ScoreFileError::NoError) << qPrintable(Cv::Canzo::lastError);
        return score.get();
    }

    static QByteArray save(Cv::MasterScore* s) { return savedScore(s); }

    // The laid-out score saved, reopened and saved again to the same bytes; the reopened score.
    std::unique_ptr<Cv::MasterScore> roundTrip(Cv::MasterScore* s)
    {
        s->doLayout();
        const QByteArray first = savedScore(s);
        std::unique_ptr<Cv::MasterScore> back = reopenSaved(first);
        back->doLayout();
        expectSameLines(first, savedScore(back.get()));
        return back;
    }

    static int measureCount(Cv::Score* s)
    {
        int n = 0;
        for (Cv::Measure* m = s->firstMeasure(); m; m = m->nextMeasure()) {
            ++n;
        }
        return n;
    }

    // A one-staff binary file of one voice.
    static QByteArray oneVoice(const QList<QByteArray>& objects, int numerator = 4, int denominatorByte = 3)
    {
        CapFileContent f;
        f.systems = { capSystem({ capStaff(0, { capVoice(objects) }, numerator, denominatorByte) }) };
        return capFile(f);
    }

    static CapDur dur(int base, int dots = 0)
    {
        CapDur d;
        d.base = base;
        d.dots = dots;
        return d;
    }

};

}  // namespace CvTest

#endif
