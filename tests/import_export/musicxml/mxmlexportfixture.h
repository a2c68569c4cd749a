#ifndef CV_TEST_MXMLEXPORTFIXTURE_H
#define CV_TEST_MXMLEXPORTFIXTURE_H

// Loads a score document, lays it out and writes it as MusicXML; checks the
// text against the published MusicXML schema with xmllint.

#include <memory>

#include <gtest/gtest.h>

#include <QBuffer>

#include "core/canzo.h"
#include "exportmusicxml.h"
#include "model/masterscore.h"
#include "mxmlschema.h"
#include "testutil.h"

namespace CvTest {

class MxmlExportFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
    }

    void SetUp() override { score.reset(new Cv::MasterScore); }

    // Loads a score document (the program's own format) given as text.
    bool load(const QByteArray& doc, const QString& name = "test.cvcx")
    {
        QByteArray data(doc);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        score.reset(new Cv::MasterScore);
        if (score->loadCvc(name, &buffer, true) != Cv::ScoreFileError::NoError) {
            return false;
        }
        score->doLayout();
        return true;
    }

    // Loads a fixture file of tests/import_export/data.
    bool loadFile(const QString& name) { return load(readData(name), name); }

    // The score written as plain MusicXML.
    QString exportXml()
    {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Cv::saveXml(score.get(), &buffer));
        return QString::fromUtf8(out);
    }

    // xmllint's complaints about a MusicXML text; empty when it is valid.
    static QString schemaErrors(const QString& xml) { return mxmlSchemaErrors(xml.toUtf8()); }

    std::unique_ptr<Cv::MasterScore> score;
};

}  // namespace CvTest

#endif
