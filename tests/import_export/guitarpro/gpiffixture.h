#ifndef CV_TEST_GPIFFIXTURE_H
#define CV_TEST_GPIFFIXTURE_H

// Imports score documents packed as Guitar Pro 6 and 7 files, with a small
// instrument list of the templates the tracks name.

#include "gpifwriter.h"
#include "gpimportfixture.h"
#include "instruments/instrumenttemplate.h"
#include "file/xmlreader.h"

namespace CvTest {

class GpifFixture : public GpImportFixture
{
protected:
    void SetUp() override
    {
        GpImportFixture::SetUp();
        auto instrument = [](const char* id, int program) {
            return QByteArray("<Instrument id=\"") + id + "\"><trackName>" + id
                   + "</trackName><Channel><program value=\"" + QByteArray::number(program)
                   + "\"/></Channel></Instrument>";
        };
        Cv::clearInstrumentTemplates();
        Cv::XmlReader e("<cantoVia version=\"3.02\"><InstrumentGroup id=\"all\" name=\"All\">"
                        + instrument("electric-guitar-treble-clef", 29) + instrument("piano", 0)
                        + instrument("maracas", 0) + "</InstrumentGroup></cantoVia>");
        ASSERT_TRUE(Cv::loadInstrumentTemplates(e));
    }
    void TearDown() override { Cv::clearInstrumentTemplates(); }

    // The document as a .gpx file; the import must succeed.
    Cv::MasterScore* gpx(const GpifDoc& doc) { return importBytes(doc.gpx(), "a.gpx"); }
    Cv::MasterScore* gp(const GpifDoc& doc) { return importBytes(doc.gp(), "a.gp"); }

    // One guitar track whose bars hold the given voices, one bar per master bar.
    static GpifDoc oneTrack(const QStringList& masterBarInners, const QStringList& barInners = {})
    {
        GpifDoc d;
        d.tracks << GpifDoc::guitar();
        for (int i = 0; i < masterBarInners.size(); ++i) {
            d.masterBars << GpifDoc::masterBar(QString::number(i), masterBarInners[i]);
            d.bars << GpifDoc::bar(i, "-1 -1 -1 -1", i < barInners.size() ? barInners[i] : QString("<Clef>G2</Clef>"));
        }
        return d;
    }
};

}  // namespace CvTest

#endif
