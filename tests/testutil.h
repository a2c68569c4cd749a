#ifndef CV_TESTUTIL_H
#define CV_TESTUTIL_H

#include <algorithm>
#include <ostream>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QVector>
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

// The share of a long list of cases (the files of a corpus) that this run
// checks: every case, or with CANTOVIA_TEST_SHARE=k/n, which the test
// entries set that run one test as n parts side by side, the k-th of n
// shares of about the same size, in the cases' order. Files weigh their
// bytes and a little more, other cases alike.
inline QStringList testShare(const QStringList& cases)
{
    const QStringList share = qEnvironmentVariable("CANTOVIA_TEST_SHARE").split('/');
    bool okPart = false;
    bool okParts = false;
    const int part = share.size() == 2 ? share[0].toInt(&okPart) : 0;
    const int parts = share.size() == 2 ? share[1].toInt(&okParts) : 0;
    if (!okPart || !okParts || parts < 1 || part < 1 || part > parts) {
        return cases;
    }
    // the heaviest first, each to the lightest share so far
    QVector<int> order(cases.size());
    QVector<qint64> weight(cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        order[i] = i;
        weight[i] = QFileInfo(cases[i]).size() + 65536;
    }
    std::stable_sort(order.begin(), order.end(), [&weight](int a, int b) { return weight[a] > weight[b]; });
    QVector<qint64> load(parts, 0);
    QVector<int> shareOf(cases.size());
    for (int i : order) {
        const int lightest = int(std::min_element(load.begin(), load.end()) - load.begin());
        shareOf[i] = lightest;
        load[lightest] += weight[i];
    }
    QStringList mine;
    for (int i = 0; i < cases.size(); ++i) {
        if (shareOf[i] == part - 1) {
            mine.append(cases[i]);
        }
    }
    return mine;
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
