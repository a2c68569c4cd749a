// Scores of other programs opened as the converter opens them, laid out
// once: every page drawn as SVG, laid out again and drawn anew. Nothing may
// move, or a score would change its look at the first edit after opening.

#include <gtest/gtest.h>

#include <algorithm>

#include <QBuffer>
#include <QDir>
#include <QDirIterator>

#include "model/masterscore.h"
#include "conversiontest.h"

namespace tst_openedscorelayout {

using namespace Cv;

class OpenedScoreLayout : public CvTest::ConversionTest
{
protected:
    // Each page's SVG, its lines sorted: elements drawn in another order
    // at the same places are the same page.
    QStringList pages(Score* score)
    {
        QStringList all;
        for (int i = 0; i < score->npages(); ++i) {
            QBuffer b;
            b.open(QIODevice::WriteOnly);
            EXPECT_TRUE(window->saveSvg(score, &b, i, false, {}));
            QStringList lines = QString::fromUtf8(b.data()).split('\n');
            std::sort(lines.begin(), lines.end());
            all.append(lines.join('\n'));
        }
        return all;
    }

    // The files of folder (with its subfolders) that the window reads.
    void expectStable(const QString& folder, const QStringList& patterns)
    {
        QStringList files;
        QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            files.append(it.next());
        }
        files.sort();
        ASSERT_FALSE(files.isEmpty()) << qPrintable(folder);
        for (const QString& f : files) {
            MasterScore* score = window->openScore(f, false, false);
            if (!score) {
                ADD_FAILURE() << "not opened: " << qPrintable(f);
                continue;
            }
            const QStringList once = pages(score);
            score->doLayout();
            const QStringList twice = pages(score);
            EXPECT_EQ(once.size(), twice.size()) << qPrintable(f);
            for (int i = 0; i < std::min(once.size(), twice.size()); ++i) {
                EXPECT_TRUE(once[i] == twice[i]) << qPrintable(f) << " page " << i + 1 << " moved";
            }
            delete score;
        }
    }
};

TEST_F(OpenedScoreLayout, MusicXmlTestSuiteStaysWhereItWasLaidOut)
{
    expectStable(MUSICXML_TESTSUITE_DIR, { "*.xml", "*.musicxml", "*.mxl" });
}

TEST_F(OpenedScoreLayout, GuitarProFilesStayWhereTheyWereLaidOut)
{
    expectStable(GUITARPRO_CORPUS_DIR, { "*.gp3", "*.gp4", "*.gp5", "*.gpx", "*.gp" });
}

}  // namespace tst_openedscorelayout
