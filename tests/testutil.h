#ifndef CV_TESTUTIL_H
#define CV_TESTUTIL_H

#include <ostream>

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace CvTest {

// Path of a fixture file in the calling test folder's data/ folder.
inline QString dataPath(const QString& name)
{
#ifdef CANZO_TEST_DATA
    return QString(CANZO_TEST_DATA) + "/" + name;
#else
    return name;
#endif
}

inline QByteArray readData(const QString& name)
{
    QFile f(dataPath(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects the messages of one type (critical by default) while it lives;
// the others go to the previous handler.
class MessageCatcher
{
public:
    explicit MessageCatcher(QtMsgType type = QtCriticalMsg)
    {
        caughtType() = type;
        messages().clear();
        _prev = qInstallMessageHandler(handler);
        previous() = _prev;
    }
    ~MessageCatcher() { qInstallMessageHandler(_prev); }
    MessageCatcher(const MessageCatcher&) = delete;
    MessageCatcher& operator=(const MessageCatcher&) = delete;

    static QStringList& messages()
    {
        static QStringList l;
        return l;
    }

private:
    static QtMsgType& caughtType()
    {
        static QtMsgType t = QtCriticalMsg;
        return t;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler h = nullptr;
        return h;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
    {
        if (type == caughtType()) {
            messages().append(msg);
        } else if (previous()) {
            previous()(type, context, msg);
        }
    }
    QtMessageHandler _prev;
};

}  // namespace CvTest

// Readable texts in GoogleTest's failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << "{ ";
    for (int i = 0; i < l.size(); ++i) {
        *os << (i ? ", \"" : "\"") << l[i].toStdString() << '"';
    }
    *os << " }";
}

#endif
