// Revision records: the list keeps one trunk, writes it with its branches
// and reads each record back.

#include <QBuffer>
#include <gtest/gtest.h>

#include "model/masterscore.h"
#include "model/revision.h"
#include "model/revisions.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_revisions {

using namespace Cv;

// The record comes without parent or branches. It is a bare heap object that the tests hand on, to
// add or to another record's branches, and do not delete themselves.
Revision* makeRevision(const QString& id, const QString& diff, const QDateTime& date)
{
    Revision* r = new Revision;
    r->setId(id);
    r->setDiff(diff);
    r->setDateTime(date);
    return r;
}

QString written(const Revisions& revisions)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(nullptr, &buffer);
        revisions.write(xml);
    }
    return QString::fromUtf8(buffer.data());
}

// A date without milliseconds, as the text form keeps it.
const QDateTime when(QDate(2024, 3, 9), QTime(17, 5, 42));

TEST(Revisions, NewRecordIsDatedNow)
{
    // The clock is read on both sides of the constructor; equality is allowed, since the readings
    // can fall in the same millisecond.
    const QDateTime before = QDateTime::currentDateTime();
    Revision r;
    EXPECT_GE(r.dateTime(), before);
    EXPECT_LE(r.dateTime(), QDateTime::currentDateTime());
    EXPECT_EQ(r.parent(), nullptr);
    EXPECT_TRUE(r.branches().empty());
}

TEST(Revisions, OnlyTheFirstAddedStays)
{
    Revisions list;
    EXPECT_EQ(list.trunk(), nullptr);
    EXPECT_TRUE(written(list).isEmpty());
    Revision* first = makeRevision("a1", "d1", when);
    first->setParent(first);  // a stale parent is cleared
    list.add(first);
    list.add(makeRevision("b2", "d2", when));  // taken and dropped
    list.add(nullptr);
    EXPECT_EQ(list.trunk(), first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(list.getRevision("a1"), nullptr);
    // One element shows that the second record was not hung on the trunk as a branch.
    EXPECT_EQ(written(list).count("<Revision>"), 1);
}

TEST(Revisions, WriteAndReadBack)
{
    Revisions list;
    Revision* trunk = makeRevision("7f3c", "line 1\n<changed> & more", when);
    list.add(trunk);
    Revision* branch = makeRevision("81aa", "branch", when.addDays(1));
    branch->setParent(trunk);
    // Both links are set by hand, parent and branch. The trunk can still grow after add because
    // the list holds this same object.
    trunk->branches().push_back(branch);
    Revision* leaf = makeRevision("9", "leaf", when.addDays(2));
    leaf->setParent(branch);
    branch->branches().push_back(leaf);
    Revision* second = makeRevision("82bb", "second branch", when.addDays(3));
    second->setParent(trunk);
    trunk->branches().push_back(second);

    const QString doc = written(list);
    EXPECT_TRUE(doc.startsWith("<Revision>\n  <id>7f3c</id>\n  <date>" + when.toString() + "</date>\n  <diff>"))
        << qPrintable(doc);
    // depth first: trunk, its first branch with that branch's own, then the second
    const QStringList ids = { "7f3c", "81aa", "9", "82bb" };
    // Starting at -1 makes a missing id fail too: indexOf then gives -1, which is not greater.
    int at = -1;
    for (const QString& id : ids) {
        const int p = doc.indexOf("<id>" + id + "</id>");
        EXPECT_GT(p, at) << qPrintable(id);
        at = p;
    }

    // each record reads back with its text and date
    XmlReader e("<r>" + doc + "</r>");
    // The records are written side by side, branches included, so the text needs the added root r;
    // this call enters it.
    ASSERT_TRUE(e.readNextStartElement());
    std::vector<Revision> read;
    while (e.readNextStartElement()) {
        ASSERT_EQ(e.name(), QString("Revision"));
        read.emplace_back();
        // Each read must stop at the end of its own Revision, or the loop would miss the records
        // after it.
        read.back().read(e);
    }
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(read[0].id(), "7f3c");
    EXPECT_EQ(read[0].diff(), "line 1\n<changed> & more");
    EXPECT_EQ(read[0].dateTime(), when);
    EXPECT_EQ(read[3].id(), "82bb");
    EXPECT_EQ(read[3].dateTime(), when.addDays(3));
}

TEST(Revisions, ReadSkipsUnknownAndKeepsBadDatesInvalid)
{
    // The unknown element has a child and stands first, so it must be skipped whole for the id to
    // be found.
    XmlReader e(QString("<Revision><other><x>1</x></other><id>r</id><date>no date</date><diff>d</diff></Revision>"));
    ASSERT_TRUE(e.readNextStartElement());
    Revision r;
    r.read(e);
    EXPECT_EQ(r.id(), "r");
    EXPECT_EQ(r.diff(), "d");
    // A new record is dated now, so an invalid date shows that the unreadable text replaced that
    // default.
    EXPECT_FALSE(r.dateTime().isValid());
}

// Adds nothing to its base; the separate name is needed because gtest refuses to mix TEST and
// TEST_F in one suite.
class RevisionsInDocument : public CvTest::ElementTestBase
{
};

// The records are the last children of the root, after every movement.
TEST_F(RevisionsInDocument, WrittenAfterTheScores)
{
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    score->saveFile(&plain, false, false);
    EXPECT_FALSE(QString::fromUtf8(plain.data()).contains("Revision"));

    score->revisions()->add(makeRevision("c0de", "diff", when));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    score->saveFile(&buffer, false, false);
    const QString doc = QString::fromUtf8(buffer.data());
    // Matching the end of the text pins the place: after the last Score and directly before the
    // root closes.
    EXPECT_TRUE(doc.endsWith("    </Score>\n  <Revision>\n    <id>c0de</id>\n    <date>" + when.toString()
                             + "</date>\n    <diff>diff</diff>\n    </Revision>\n  </cantoVia>\n"))
        << qPrintable(doc.right(300));
}

}  // namespace tst_revisions
