#include <QTextCodec>

#include "cantoviaapplication.h"
#include "modulessetup.h"
#include "file/resources.h"

int main(int argc, char* argv[])
{
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));
    Cv::initResources();
    Cv::ModulesSetup::instance().setup();
    return Cv::runApplication(argc, argv);
}
