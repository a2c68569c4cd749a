#include "validatormessagehandler.h"

#include <QDomDocument>
#include <QSourceLocation>
#include <QXmlStreamReader>

namespace Cv {

void ValidatorMessageHandler::handleMessage(QtMsgType type, const QString& description, const QUrl&,
                                            const QSourceLocation& sourceLocation)
{
    QXmlStreamReader reader(description);
    QDomDocument desc;
    if (!desc.setContent(&reader, false)) {
        return;
    }
    const QDomElement root = desc.documentElement();
    if (root.tagName() != "html") {
        return;
    }
    QString typeWord;
    switch (type) {
    case QtDebugMsg:
        typeWord = "Debug";
        break;
    case QtWarningMsg:
        typeWord = "Warning";
        break;
    case QtCriticalMsg:
        typeWord = "Critical";
        break;
    case QtFatalMsg:
        typeWord = "Fatal";
        break;
    default:
        typeWord = "Unknown";
        break;
    }
    const QString line = QString("%1 error: line %2 column %3 %4")
                         .arg(typeWord)
                         .arg(sourceLocation.line())
                         .arg(sourceLocation.column())
                         .arg(root.text());
    if (!errors.isEmpty()) {
        errors += "\n";
    }
    errors += line;
}

}  // namespace Cv
