#include <QCoreApplication>
#include <QCommandLineParser>
#include <QTextStream>

#include "canzo.h"
#include "resources.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("Cantovia");
    QCoreApplication::setApplicationVersion(QStringLiteral(CANTOVIA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription("Music Score Editor");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    Cv::initResources();
    QTextStream(stdout) << "Cantovia " << CANTOVIA_VERSION
                        << ": the notation engine is being built; no score can be opened yet.\n";
    return 0;
}
