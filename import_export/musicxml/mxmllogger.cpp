#include "mxmllogger.h"

#include "mxmlreader.h"

namespace Cv {

QString MxmlLogger::formatLogLine(int level, const QString& text, const MxmlReader* reader)
{
    QString line;
    switch (level) {
    case MXML_INFO:
        line = "Info";
        break;
    case MXML_ERROR:
        line = "Error";
        break;
    default:
        line = "Trace";
        break;
    }
    if (reader) {
        line += QString(" at line %1 col %2").arg(reader->lineNumber()).arg(reader->columnNumber());
    }
    return line + ": " + text;
}

void MxmlLogger::log(int level, const QString& text, const MxmlReader* reader)
{
    if (_level <= level && _sink) {
        _sink(formatLogLine(level, text, reader));
    }
}

void MxmlLogger::logDebugTrace(const QString& text, const MxmlReader* reader)
{
    log(MXML_TRACE, text, reader);
}

void MxmlLogger::logDebugInfo(const QString& text, const MxmlReader* reader)
{
    log(MXML_INFO, text, reader);
}

void MxmlLogger::logError(const QString& text, const MxmlReader* reader)
{
    log(MXML_ERROR, text, reader);
}

}  // namespace Cv
