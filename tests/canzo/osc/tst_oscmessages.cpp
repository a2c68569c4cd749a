// The OSC library on its own: the bytes of encoded messages, and datagrams
// sent over a real socket to a server, well-formed and malformed.

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include <QByteArray>
#include <QStringList>
#include <QVariant>

#include "osc/pathobject.h"
#include "osc/qoscbase.h"
#include "osc/qoscclient.h"
#include "osc/qoscserver.h"
#include "oscsender.h"

namespace tst_oscmessages {

using namespace CvTest;

// Checks the OSC encoder byte by byte, then drives a live server through a real socket. The
// encoding tests need no server and compare against bytes written out in hex. The other tests
// share a fixture: listen() adds path objects that log what reaches them, the sender puts
// datagrams on the wire, and take() waits for the closing message before handing over the log and
// emptying it. An empty log after take() therefore means that a datagram was read and dropped, not
// that it is still on its way.
QByteArray hex(const char* h)
{
    return QByteArray::fromHex(h);
}

TEST(OscEncoding, MessagesHaveTheWireBytes)
{
    struct Case {
        const char* what;
        QString path;
        QVariant value;
        QByteArray bytes;
    };
    // Strings end in at least one NUL and are filled to a multiple of four, so "/abc" takes eight
    // bytes, not four. The tag string follows the same rule: ",isf" is full at four characters and
    // gets four NULs more. Nested lists are flattened, so { { -2 }, 3 } gives the tags ",ii".
    const std::vector<Case> cases = {
        { "one int", "/a", 1, hex("2f610000" "2c690000" "00000001") },
        { "path of four characters", "/abc", QVariant(), hex("2f616263" "00000000" "2c000000") },
        { "no value", "/ab", QVariant(), hex("2f616200" "2c000000") },
        { "int, string and real", "/a", QVariantList { 1, QString("x"), 2.5 },
          hex("2f610000" "2c697366" "00000000" "00000001" "78000000" "40200000") },
        { "a bool is no argument", "/a", true, hex("2f610000" "2c000000") },
        { "nested list", "/a", QVariantList { QVariantList { -2 }, 3 },
          hex("2f610000" "2c696900" "fffffffe" "00000003") },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QOscBase::oscMessage(c.path, c.value).toHex(), c.bytes.toHex()) << c.what;
    }
}

TEST(OscEncoding, ConversionsRoundTripBigEndian)
{
    EXPECT_EQ(QOscBase::fromInt32(0x01020304), hex("01020304"));
    EXPECT_EQ(QOscBase::toInt32(hex("fffffff6")), -10);
    EXPECT_EQ(QOscBase::fromFloat(-0.5f), hex("bf000000"));
    EXPECT_EQ(QOscBase::toFloat(hex("3fc00000")), 1.5f);
    // The text ends at the first NUL; the "j" behind it is left out.
    EXPECT_EQ(QOscBase::toString(hex("6869006a")), "hi");
    EXPECT_EQ(QOscBase::reverseQByteArray("abc"), "cba");
    QByteArray b("abcd");
    // Filling up adds nothing to a length that is already a multiple of four, so it does not
    // supply the closing NUL of a four-character string.
    QOscBase::fillQByteArrayUp(b);
    EXPECT_EQ(b, "abcd");
    b = "abcde";
    QOscBase::fillQByteArrayUp(b);
    // The length is passed because the literal holds NULs, at which a plain construction would
    // stop.
    EXPECT_EQ(b, QByteArray("abcde\0\0\0", 8));
}

// A server on 127.0.0.1 and a free port, with recording path objects.
class OscServer : public ::testing::Test
{
protected:
    // Port 0 lets the system choose, and the sender asks the bound socket for the real number. The
    // members must stay declared as server, end, sender, since each initialiser uses the ones
    // before it.
    OscServer()
        : server(QHostAddress(QHostAddress::LocalHost), 0),
          end(new PathObject("/end", QVariant::Int, &server)),
          sender(server.socket()->localPort(), end)
    {
    }
    // A path object that records what reaches it, as "path=value".
    PathObject* listen(const QString& path, QVariant::Type type)
    {
        auto p = new PathObject(path, type, &server);
        // The QVariant overload of data serves every type, so one recorder does for ints, reals,
        // strings, lists and messages without a value.
        QObject::connect(p, QOverload<const QVariant&>::of(&PathObject::data), [this, p](const QVariant& v) {
            QString text;
            if (v.type() == QVariant::List) {
                QStringList parts;
                for (const QVariant& e : v.toList()) {
                    parts.append(e.toString());
                }
                // Lists are joined by hand, as QVariant::toString gives no text for them: { 4, 5 }
                // is logged as "[4 5]". A message without a value logs an empty text, as in "/x=".
                text = "[" + parts.join(' ') + "]";
            } else {
                text = v.toString();
            }
            got.append(p->path() + "=" + text);
        });
        return p;
    }
    // Flushing has to come before the copy, as the log is filled only while the event loop runs.
    // Clearing it lets the next step compare with its own messages alone.
    QStringList take()
    {
        EXPECT_TRUE(sender.flush());
        QStringList g = got;
        got.clear();
        return g;
    }

    QOscServer server;
    PathObject* end;
    OscSender sender;
    QStringList got;
};

TEST_F(OscServer, PatternsReachTheMatchingPaths)
{
    // Twelve paths give names with one and with two digits, which tells a match of the whole path
    // from a match of its beginning.
    for (int i = 1; i <= 12; ++i) {
        listen(QString("/vol%1").arg(i), QVariant::Int);
    }
    auto reached = [this](const QString& pattern) {
        sender.send(pattern, 7);
        QStringList paths;
        for (const QString& g : take()) {
            // Keeps the part before "=", so "/vol1=7" becomes "/vol1".
            paths.append(g.section('=', 0, 0));
        }
        return paths;
    };
    EXPECT_EQ(reached("/vol{1,2}"), QStringList({ "/vol1", "/vol2" }));
    EXPECT_EQ(reached("/vol*").size(), 12);
    // The question mark stands for exactly one character, which leaves out "/vol10" to "/vol12".
    EXPECT_EQ(reached("/vol?"), QStringList({ "/vol1", "/vol2", "/vol3", "/vol4", "/vol5", "/vol6", "/vol7",
                                              "/vol8", "/vol9" }));
    EXPECT_EQ(reached("/vol1"), QStringList({ "/vol1" }));
    EXPECT_EQ(reached("/vol13"), QStringList());
}

// Five path objects share one address and differ in type alone; each message must be logged once,
// by the one that fits. QVariant::Invalid is the type for messages without arguments.
TEST_F(OscServer, ValuesReachOnlyPathsOfTheirType)
{
    listen("/x", QVariant::Int);
    listen("/x", QVariant::Double);
    listen("/x", QVariant::String);
    listen("/x", QVariant::List);
    listen("/x", QVariant::Invalid);
    struct Case {
        const char* what;
        QVariant value;
        QStringList got;
    };
    const std::vector<Case> cases = {
        { "int", 3, { "/x=3" } },
        { "float", 2.5, { "/x=2.5" } },
        { "string", QString("hi"), { "/x=hi" } },
        { "two ints", QVariantList { 4, 5 }, { "/x=[4 5]" } },
        { "nothing", QVariant(), { "/x=" } },
    };
    for (const Case& c : cases) {
        sender.send("/x", c.value);
        EXPECT_EQ(take(), c.got) << c.what;
    }
}

TEST_F(OscServer, TypedSignalsCarryTheValue)
{
    auto i = new PathObject("/i", QVariant::Int, &server);
    auto d = new PathObject("/d", QVariant::Double, &server);
    auto l = new PathObject("/l", QVariant::List, &server);
    int gotInt = 0;
    double gotReal = 0;
    QVariantList gotList;
    QObject::connect(i, QOverload<int>::of(&PathObject::data), [&](int v) { gotInt = v; });
    QObject::connect(d, QOverload<double>::of(&PathObject::data), [&](double v) { gotReal = v; });
    QObject::connect(l, QOverload<const QList<QVariant>&>::of(&PathObject::data),
                     [&](const QList<QVariant>& v) { gotList = v; });
    // The values survive the wire exactly: -70000 needs more than 16 bits, and -0.25 has an exact
    // 32-bit float form, so plain equality will do.
    sender.send("/i", -70000);
    sender.send("/d", -0.25);
    sender.send("/l", QVariantList { 480, 60, QString("#00ff00") });
    ASSERT_TRUE(sender.flush());
    EXPECT_EQ(gotInt, -70000);
    EXPECT_EQ(gotReal, -0.25);
    EXPECT_EQ(gotList, (QVariantList { 480, 60, QString("#00ff00") }));
}

// Builds the 8-byte name, an 8-byte time tag and then each element behind its big-endian size. An
// int message to "/a" has 12 bytes, so a bundle of one has 16 + 4 + 12 = 32. Without elements only
// the 16-byte header remains, to which tests append broken sizes.
QByteArray bundle(const std::vector<QByteArray>& elements)
{
    QByteArray b("#bundle\0", 8);
    b.append(8, '\1');
    for (const QByteArray& e : elements) {
        b.append(QOscBase::fromInt32(e.size()));
        b.append(e);
    }
    return b;
}

TEST_F(OscServer, BundlesAndLongDatagrams)
{
    listen("/a", QVariant::Int);
    listen("/b", QVariant::String);
    sender.send(bundle({ QOscBase::oscMessage("/a", 1), QOscBase::oscMessage("/b", QString("two")) }));
    EXPECT_EQ(take(), QStringList({ "/a=1", "/b=two" }));

    // the first 255 bytes of a long datagram are read: the string is cut
    const QString longText(300, 'z');
    QByteArray cut = QOscBase::oscMessage("/b", longText);
    ASSERT_GT(cut.size(), 300);
    sender.send(cut);
    EXPECT_EQ(take(), QStringList());
    // an int before the cut arrives, whatever follows
    QByteArray head = QOscBase::oscMessage("/a", 9);
    // The message has 12 bytes and the filling brings the datagram to 300.
    head.append(QByteArray(300 - head.size(), 'q'));
    sender.send(head);
    EXPECT_EQ(take(), QStringList({ "/a=9" }));
    // a bundle's element after the first 255 bytes is not read
    sender.send(bundle({ QOscBase::oscMessage("/a", 1), QOscBase::oscMessage("/b", QString(200, 'y')),
                         QOscBase::oscMessage("/a", 2) }));
    // Header and first element take 32 bytes, the size and 212 bytes of the second reach 248. The
    // third would begin at 252 and end at 264, past the 255 that are read.
    EXPECT_EQ(take(), QStringList({ "/a=1", "/b=" + QString(200, 'y') }));
}

TEST_F(OscServer, MalformedDatagramsReachNoOneAndLeaveTheServerAnswering)
{
    // Listeners of four types share the address, so a broken message is noticed whether it comes
    // out as an int, a string, a list or no value.
    listen("/a", QVariant::Int);
    listen("/a", QVariant::Invalid);
    listen("/a", QVariant::String);
    listen("/a", QVariant::List);
    const QByteArray good = QOscBase::oscMessage("/a", 5);
    QByteArray truncatedString = QOscBase::oscMessage("/a", QString("abcdefgh"));
    // The eight letters are followed by four NULs; cutting these leaves the text whole but
    // unterminated.
    truncatedString.chop(4);
    // Lengths are given explicitly because of the NULs inside. Several bundle cases put a good
    // message behind the bad size: nothing may arrive, so the walk must not pick up again after
    // it. A zero size ends it as well, and a bundle inside a bundle is not opened.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        { "no comma after the address", QByteArray("/a\0\0i\0\0\0\0\0\0\5", 12) },
        { "no address", QByteArray("a\0\0\0,i\0\0\0\0\0\5", 12) },
        { "int past the end", QByteArray("/a\0\0,i\0\0\0\0", 10) },
        { "second int missing", QByteArray("/a\0\0,ii\0\0\0\0\5", 12) },
        { "float past the end", QByteArray("/a\0\0,f\0\0", 8) },
        { "string without its NUL", truncatedString },
        { "tags without a NUL", QByteArray("/a\0\0,iiii", 9) },
        { "address without a NUL", QByteArray("/aaaaaaa", 8) },
        { "bundle: negative size", bundle({}) + QOscBase::fromInt32(-8) + good },
        { "bundle: size past the end", bundle({}) + QOscBase::fromInt32(200) + good },
        { "bundle: huge size", bundle({}) + QOscBase::fromInt32(0x7fffffff) + good },
        { "bundle: size cut short", bundle({}) + QByteArray("\0\0", 2) },
        { "bundle: header only", QByteArray("#bundle\0\1\1\1\1", 12) },
        { "bundle: zero size", bundle({}) + QOscBase::fromInt32(0) + QOscBase::fromInt32(good.size()) + good },
        { "bundle: element in a bundle", bundle({ bundle({ good }) }) },
        { "empty datagram", QByteArray() },
        { "one slash", QByteArray("/") },
        { "unbalanced pattern", QOscBase::oscMessage("/a{", 5) },
        { "many stars", QOscBase::oscMessage("/" + QString(120, '*') + "b", 5) },
    };
    for (const auto& c : cases) {
        sender.send(c.second);
        EXPECT_EQ(take(), QStringList()) << c.first;
    }
    // a bundle walk stops at a bad size; the elements before it count
    sender.send(bundle({ good }) + QOscBase::fromInt32(-1) + good);
    EXPECT_EQ(take(), QStringList({ "/a=5" }));
    sender.send(good);
    EXPECT_EQ(take(), QStringList({ "/a=5" }));
}

TEST_F(OscServer, RandomAndFloodingDatagramsEndEveryWalk)
{
    listen("/target", QVariant::Int);
    // A fixed seed gives the same datagrams in every run.
    std::mt19937 rng(118);
    const QByteArray good = QOscBase::oscMessage("/target", 5);
    for (int i = 0; i < 10000; ++i) {
        QByteArray d;
        switch (i % 4) {
        case 0: {
            // random bytes
            const int n = int(rng() % 300);
            for (int k = 0; k < n; ++k) {
                d.append(char(rng()));
            }
            break;
        }
        case 1: {
            // a good message with a few bytes changed or cut
            d = QOscBase::oscMessage("/b", QVariantList { 1, QString("xyz"), 2.0 });
            for (int k = 0; k < 3; ++k) {
                d[int(rng() % unsigned(d.size()))] = char(rng());
            }
            // The new length runs from 0 to the full size, so some messages are changed but not
            // cut.
            d.truncate(int(rng() % unsigned(d.size() + 1)));
            break;
        }
        case 2: {
            // a bundle with random sizes
            d = bundle({});
            const int n = int(rng() % 6);
            for (int k = 0; k < n; ++k) {
                // Sizes run from -16 to 47, while the element behind them has 12 bytes.
                d.append(QOscBase::fromInt32(int(rng() % 64) - 16));
                d.append(QOscBase::oscMessage("/b", int(rng())));
            }
            break;
        }
        // This label must stay last: it declares n without braces, and a jump to a later label
        // would cross that initialisation.
        default:
            // tags of every kind
            d = QByteArray("/b\0\0,", 5);
            for (int k = 0; k < 12; ++k) {
                d.append("ifsxT"[rng() % 5]);
            }
            d.append('\0');
            // At most 19 bytes follow twelve tags, far fewer than twelve ints would need.
            const int n = int(rng() % 20);
            for (int k = 0; k < n; ++k) {
                d.append(char(rng()));
            }
            break;
        }
        // No flush here, so the datagrams pile up at the socket until take() runs the event loop.
        sender.send(d);
    }
    // whatever of them the socket kept, none reached "/target"
    EXPECT_EQ(take(), QStringList());
    sender.send(good);
    EXPECT_EQ(take(), QStringList({ "/target=5" }));
}

TEST_F(OscServer, DeletedPathObjectsLeaveTheServer)
{
    PathObject* a = listen("/a", QVariant::Int);
    listen("/a", QVariant::Int);
    delete a;
    sender.send("/a", 1);
    // One entry, not two: the remaining listener still gets the message.
    EXPECT_EQ(take(), QStringList({ "/a=1" }));

    // a receiver that deletes another path object during dispatch
    auto first = new PathObject("/c", QVariant::Int, &server);
    PathObject* second = listen("/c", QVariant::Int);
    // The pointer is captured by reference so that the receiver can null it, which later proves
    // that it ran. The empty log shows that the deleted object was not called after it.
    QObject::connect(first, QOverload<int>::of(&PathObject::data), [&second]() {
        delete second;
        second = nullptr;
    });
    sender.send("/c", 1);
    EXPECT_EQ(take(), QStringList());
    EXPECT_EQ(second, nullptr);
}

// Path objects made on a client send instead of receive. A value of another type than their own is
// dropped before it reaches the server, while sendData takes a path without any path object. A
// list of one int is encoded like the int itself, so { 8 } reaches the int listener.
TEST_F(OscServer, ClientAndPathObjectsSendOnlyTheirType)
{
    listen("/i", QVariant::Int);
    listen("/s", QVariant::String);
    listen("/n", QVariant::Invalid);
    QOscClient client(QHostAddress(QHostAddress::LocalHost), server.socket()->localPort());
    auto i = new PathObject("/i", QVariant::Int, &client);
    auto s = new PathObject("/s", QVariant::String, &client);
    auto n = new PathObject("/n", QVariant::Invalid, &client);
    i->send(4);
    i->send(QString("no"));
    s->send(QString("yes"));
    s->send(4);
    n->send();
    client.sendData("/i", QVariantList { 8 });
    EXPECT_EQ(take(), QStringList({ "/i=4", "/s=yes", "/n=", "/i=8" }));
}

}  // namespace tst_oscmessages
