#ifndef CV_TEST_OVELOADFIXTURE_H
#define CV_TEST_OVELOADFIXTURE_H

// Loads Overture bytes into a song through the stream loader, keeping the
// loader's messages and progress reports.

#include <memory>

#include <QStringList>

#include "oveserialize.h"
#include "ovesong.h"

namespace CvTest {

struct OveLoad : public OVE::IOveNotify {
    std::unique_ptr<OVE::OveSong> song { new OVE::OveSong };
    QStringList messages;
    int errors = 0;
    QList<QList<int>> positions;
    QByteArray bytes;

    void loadInfo(const QString& info) override { messages << info; }
    void loadError() override { ++errors; }
    void loadPosition(int bar, int barCount, int track, int trackCount) override
    {
        positions << QList<int>({ bar, barCount, track, trackCount });
    }

    bool load(const QByteArray& file)
    {
        bytes = file;
        OVE::IOVEStreamLoader* loader = OVE::createOveStreamLoader();
        loader->setNotify(this);
        loader->setOve(song.get());
        loader->setFileStream(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        const bool ok = loader->load();
        loader->release();
        return ok;
    }
    // the messages after the header's report of the version
    QStringList reasons() const
    {
        QStringList r;
        for (const QString& m : messages) {
            if (!m.startsWith("This file is created by Overture")) {
                r << m;
            }
        }
        return r;
    }
};

}  // namespace CvTest

#endif
