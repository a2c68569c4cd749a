#ifndef CV_MXMLLOGGER_H
#define CV_MXMLLOGGER_H

#include <functional>

#include <QString>

namespace Cv {

class MxmlReader;

// The MusicXML reader's log. A message passes when its level is at least
// the log's level; passing lines go to the sink, nowhere without one.
class MxmlLogger
{
public:
    enum Level { MXML_TRACE = 0, MXML_INFO = 1, MXML_ERROR = 2 };

    int level() const { return _level; }
    void setLoggingLevel(int level) { _level = level; }
    void setSink(std::function<void(const QString&)> sink) { _sink = std::move(sink); }

    void logDebugTrace(const QString& text, const MxmlReader* reader = nullptr);
    void logDebugInfo(const QString& text, const MxmlReader* reader = nullptr);
    void logError(const QString& text, const MxmlReader* reader = nullptr);
    // An error the reader mends (a value clamped or ignored): logged, and
    // said on standard error with its position and what became of the
    // value, so that the user learns of it.
    void warn(const QString& text, const MxmlReader* reader = nullptr, const QString& outcome = QString());
    // The same for a fixed text, made a string only when it passes.
    void logDebugTrace(const char* text, const MxmlReader* reader = nullptr) { log(MXML_TRACE, text, reader); }
    void logDebugInfo(const char* text, const MxmlReader* reader = nullptr) { log(MXML_INFO, text, reader); }
    void logError(const char* text, const MxmlReader* reader = nullptr) { log(MXML_ERROR, text, reader); }

    // "Error at line 12 col 8: text"; the position only with a reader.
    static QString formatLogLine(int level, const QString& text, const MxmlReader* reader);

private:
    void log(int level, const QString& text, const MxmlReader* reader);
    void log(int level, const char* text, const MxmlReader* reader)
    {
        if (_level <= level && _sink) {
            log(level, QString::fromUtf8(text), reader);
        }
    }

    int _level = MXML_TRACE;
    std::function<void(const QString&)> _sink;
};

}  // namespace Cv

#endif
