// The .cvcx container: every entry read under the program's score limits,
// then the same bytes opened as a compressed score and laid out.

#include <cstddef>
#include <cstdint>

#include <QBuffer>

#include "file/cvzipreader.h"
#include "fuzzinit.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CvFuzz::init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    {
        QByteArray copy(bytes);
        QBuffer in(&copy);
        in.open(QIODevice::ReadOnly);
        Cv::CvZipReader zip(&in);
        zip.setScoreLimits();
        for (const Cv::CvZipReader::FileInfo& fi : zip.fileInfoList()) {
            if (fi.isFile) {
                zip.fileData(fi.filePath);
            }
        }
    }
    CvFuzz::loadAndLayOut(bytes, "fuzz.cvcz");
    return 0;
}
