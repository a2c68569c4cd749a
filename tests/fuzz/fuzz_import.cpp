// One importer through to a score, as the program opens a file of its
// suffix: the bytes are written to a file of that suffix, imported, their
// ties connected and the score laid out. The suffix is chosen per program
// by CV_FUZZ_SUFFIX; for MIDI the file goes through the whole import
// pipeline, not only the file reader.

#include <cstddef>
#include <cstdint>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "core/canzo.h"
#include "fuzzinit.h"
#include "model/masterscore.h"

#include "importbb.h"
#include "importbww.h"
#include "importcapella.h"
#include "importgtp.h"
#include "importmidi.h"
#include "importmusedata.h"
#include "importmusicxml.h"
#include "importove.h"
#include "midioperationsdata.h"

namespace {

using ImportFunction = Cv::ScoreFileError (*)(Cv::MasterScore*, const QString&);

struct Importer {
    const char* suffix;
    ImportFunction import;
};

const Importer importers[] = {
    { "xml", Cv::importMusicXml }, { "mxl", Cv::importCompressedMusicXml }, { "mid", Cv::importMidi },
    { "md", Cv::importMuseData },  { "mgu", Cv::importBB },                 { "cap", Cv::importCapella },
    { "capx", Cv::importCapXml },  { "ove", Cv::importOve },                { "bww", Cv::importBww },
    { "gp5", Cv::importGTP },      { "gpx", Cv::importGTP },                { "gp", Cv::importGTP },
    { "ptb", Cv::importGTP },
};

const Importer* importer = nullptr;
QString path;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    Cv::Canzo::noGui = true;
    for (const Importer& i : importers) {
        if (qstrcmp(i.suffix, CV_FUZZ_SUFFIX) == 0) {
            importer = &i;
        }
    }
    static QTemporaryDir dir;
    path = dir.filePath(QStringLiteral("fuzz.") + QLatin1String(CV_FUZZ_SUFFIX));
    return importer && dir.isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size)) {
            return 0;
        }
    }
    Cv::Canzo::lastError.clear();
    {
        Cv::MasterScore score;
        if (importer->import(&score, path) == Cv::ScoreFileError::NoError) {
            score.connectTies(false);
            score.doLayout();
        }
        CvFuzz::deleteLaterMovements(&score);
    }
    // the MIDI importer keeps each file it read by its path
    Cv::midiImportOperations.excludeMidiFile(path);
    return 0;
}
