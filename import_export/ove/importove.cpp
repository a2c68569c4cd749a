#include "importove.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "oveserialize.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "prefs/preferences.h"

namespace Cv {

namespace {

// Keeps the loader's last report of why it stopped.
class OveLoadReport : public OVE::IOveNotify
{
public:
    void loadInfo(const QString& info) override
    {
        if (!info.startsWith(QLatin1String("This file is created by Overture"))) {
            reason = info.trimmed();
        }
    }
    void loadError() override {}
    void loadPosition(int, int, int, int) override {}

    QString reason;
};

// Bar lengths the engine's integer ticks can hold.
bool fitsInTicks(const OVE::OveSong& song)
{
    long long ticks = 0;
    for (int i = 0; i < song.getMeasureCount(); ++i) {
        const OVE::TimeSignature* time = song.getMeasure(i)->getTime();
        ticks += static_cast<long long>(song.getQuarter()) * 4 * time->getNumerator() / time->getDenominator();
        if (ticks > (1LL << 30)) {
            return false;
        }
    }
    return true;
}

}  // namespace

ScoreFileError importOve(MasterScore* score, const QString& name)
{
    OVE::IOVEStreamLoader* loader = OVE::createOveStreamLoader();
    OVE::OveSong song;

    if (!QFileInfo::exists(name)) {
        loader->release();
        return ScoreFileError::NotFound;
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        loader->release();
        Canzo::lastError = file.errorString();
        return ScoreFileError::OpenError;
    }
    QByteArray buffer = file.readAll();
    file.close();

    song.setTextCodecName(preferences.getString("import/overture/charset"));
    OveLoadReport report;
    loader->setNotify(&report);
    loader->setOve(&song);
    loader->setFileStream(reinterpret_cast<unsigned char*>(buffer.data()), static_cast<unsigned int>(buffer.size()));
    const bool loaded = loader->load();
    loader->release();

    if (!loaded) {
        Canzo::lastError = report.reason.isEmpty()
                           ? QObject::tr("The Overture file is damaged: it ends before its last chunk is complete.")
                           : report.reason;
        return ScoreFileError::GenericError;
    }
    if (song.getPartCount() == 0 || song.getMeasureCount() == 0) {
        Canzo::lastError = QObject::tr("no music in the file");
        return ScoreFileError::GenericError;
    }
    if (!fitsInTicks(song)) {
        Canzo::lastError = QObject::tr("The Overture file's measures are too long.");
        return ScoreFileError::GenericError;
    }

    OveToCanzo convert;
    convert.convert(&song, score);
    return ScoreFileError::NoError;
}

}  // namespace Cv
