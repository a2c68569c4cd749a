/*
 * Filters log messages by level, puts them into one line with the reader's position and hands that
 * line to the sink. The public methods pass their level to log, which formats only what passes.
 * Warnings also go to Qt's message output, whatever the level and even without a sink.
 */
#include "mxmllogger.h"

#include <QtGlobal>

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
    // Trace messages and unknown levels both end here.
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

void MxmlLogger::warn(const QString& text, const MxmlReader* reader, const QString& outcome)
{
    // The log gets the bare text; the outcome is added only to the message for the user below.
    logError(text, reader);
    const QString said = outcome.isEmpty() ? text : text + ", " + outcome;
    if (reader) {
        qWarning("MusicXML import: line %lld, column %lld: %s", reader->lineNumber(), reader->columnNumber(),
                 qPrintable(said));
    } else {
        qWarning("MusicXML import: %s", qPrintable(said));
    }
}

}  // namespace Cv
