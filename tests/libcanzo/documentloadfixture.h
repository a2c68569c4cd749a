#ifndef CV_TEST_DOCUMENTLOADFIXTURE_H
#define CV_TEST_DOCUMENTLOADFIXTURE_H

// Loads score documents from memory into the fixture's score; the later
// movements a document makes are deleted after each test.

#include <vector>

#include <QBuffer>

#include "core/canzo.h"
#include "file/cvzipwriter.h"
#include "testelement.h"

namespace CvTest {

class DocumentLoadFixture : public ElementTestBase
{
protected:
    // Loads doc as the contents of a file called name.
    Cv::ScoreFileError load(const QByteArray& doc, bool ignoreVersion = false, const QString& name = "test.cvcx")
    {
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        Cv::Canzo::lastError.clear();
        return score->loadCvc(name, &buffer, ignoreVersion);
    }

    // The document inside a container, as a compressed file holds it.
    static QByteArray zipped(const QByteArray& document)
    {
        QByteArray data;
        QBuffer out(&data);
        Cv::CvZipWriter w(&out);
        w.addFile("META-INF/container.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>"
                  "<rootfile full-path=\"score.cvcx\"/></rootfiles></container>");
        w.addFile("score.cvcx", document);
        w.close();
        return data;
    }

    // Movements after the first are owned by the caller.
    void TearDown() override
    {
        std::vector<Cv::MasterScore*> later;
        for (Cv::MasterScore* s = score->next(); s; s = s->next()) {
            later.push_back(s);
        }
        for (Cv::MasterScore* s : later) {
            delete s;
        }
    }
};

}  // namespace CvTest

#endif
