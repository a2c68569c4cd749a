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
    addMessage(type, sourceLocation.line(), sourceLocation.column(), root.text());
}

void ValidatorMessageHandler::addMessage(QtMsgType type, qint64 lineNo, qint64 column, const QString& text)
{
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
                         .arg(lineNo)
                         .arg(column)
                         .arg(text);
    if (!errors.isEmpty()) {
        errors += "\n";
    }
    errors += line;
}

}  // namespace Cv
