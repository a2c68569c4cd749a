/*
 * Sets up the Qt application and the engine for the fuzz programs, and runs score bytes through
 * loading and layout. init() must come first, as the rest relies on what it creates.
 */
#include "fuzzinit.h"

#include <vector>

#include <QBuffer>
#include <QGuiApplication>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "core/property.h"

namespace CvFuzz {

void init(int* argc, char*** argv)
{
    // Set before the application is constructed, because Qt picks its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // the reports of the readers would drown the fuzzer's
    qputenv("QT_LOGGING_RULES", "*=false");
    static QGuiApplication app(*argc, *argv);
    Cv::Canzo::init();
    Cv::registerPropertyTypes();
}

Cv::ScoreFileError loadAndLayOut(const QByteArray& data, const char* name)
{
    QByteArray bytes(data);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    Cv::Canzo::lastError.clear();
    Cv::MasterScore score;
    const Cv::ScoreFileError result = score.loadCvc(QString::fromLatin1(name), &in, false);
    if (result == Cv::ScoreFileError::NoError) {
        score.doLayout();
    }
    deleteLaterMovements(&score);
    return result;
}

void deleteLaterMovements(Cv::MasterScore* score)
{
    // Collected before anything is deleted, since next() must not be called on a deleted score.
    std::vector<Cv::MasterScore*> later;
    for (Cv::MasterScore* s = score->next(); s; s = s->next()) {
        later.push_back(s);
    }
    for (Cv::MasterScore* s : later) {
        delete s;
    }
}

}  // namespace CvFuzz
