/*
 * Installs a Qt message handler on construction and restores the previous one on destruction,
 * gathering matching texts in a list that all instances share.
 */
#ifndef CV_TEST_MESSAGELOG_H
#define CV_TEST_MESSAGELOG_H

// Collects the warnings and critical messages logged while it lives.

#include <QStringList>
#include <QtGlobal>

namespace CvTest {

class MessageLog
{
public:
    MessageLog()
    {
        // The handler is a plain function with no object to reach, so the list is static and must
        // be emptied for each new log.
        messages().clear();
        _prev = qInstallMessageHandler(handler);
    }
    ~MessageLog() { qInstallMessageHandler(_prev); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    const QStringList& list() const { return messages(); }
    int count(const QString& text) const { return messages().count(text); }

private:
    static QStringList& messages()
    {
        static QStringList l;
        return l;
    }
    static void handler(QtMsgType type, const QMessageLogContext&, const QString& msg)
    {
        if (type == QtWarningMsg || type == QtCriticalMsg) {
            messages().append(msg);
        }
    }

    QtMessageHandler _prev;
};

}  // namespace CvTest

#endif
