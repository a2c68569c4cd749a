// Writes the shipped score templates: maketemplates <instruments.xml> <orders.xml> <folder>
// builds every template with the engine from that list and saves it as
// <folder>/NN-Category/NN-Name.cvcx.

#include <cstdio>
#include <memory>

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "core/canzo.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "core/property.h"
#include "model/scoreorder.h"
#include "scoretemplate.h"

using namespace Cv;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: maketemplates <instruments.xml> <orders.xml> <output folder>\n");
        return 2;
    }
    // no program version, platform or date: the output is the same each run
    Canzo::testMode = true;
    Canzo::saveTemplateMode = true;
    Canzo::init();
    registerPropertyTypes();
    if (!loadInstrumentTemplates(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot read the instrument list %s\n", argv[1]);
        return 1;
    }
    if (!loadScoreOrders(QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "cannot read the score orders %s\n", argv[2]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[3]));
    for (const ScoreTemplate& t : ScoreTemplate::all()) {
        std::unique_ptr<MasterScore> score(t.build());
        if (!score) {
            std::fprintf(stderr, "%s: an instrument or the order is unknown, or the parts break the order\n", qPrintable(t.path()));
            return 1;
        }
        QFile f(out.filePath(t.path()));
        if (!out.mkpath(t.folder) || !f.open(QIODevice::WriteOnly) || !score->saveFile(&f, false)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
