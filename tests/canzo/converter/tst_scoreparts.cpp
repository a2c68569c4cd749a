// Part scores written by the real program: one file per part from a job's
// [prefix, suffix] element, and the part exports as JSON on standard output.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include "canzo/apprun.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"

namespace tst_scoreparts {

using CvTest::AppHome;
using CvTest::AppResult;

// One staff of a written score: its staff type's group and how many notes it holds.
struct StaffContent {
    QString group;
    int notes = 0;
    bool operator==(const StaffContent& o) const { return group == o.group && notes == o.notes; }
};

void PrintTo(const StaffContent& c, std::ostream* os)
{
    *os << qPrintable(c.group) << " staff of " << c.notes << " notes";
}

// The staves of each part of the score file (not of its part scores), in order.
QList<QList<StaffContent>> partStaves(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&f);
    QList<QList<StaffContent>> parts;
    QList<StaffContent*> staves;   // the parts' staves by index
    int depth = 0;
    QString section;   // the child of the score being read: "Part", "Staff" or another
    StaffContent* staff = nullptr;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) {
            continue;
        }
        ++depth;
        const QString name = xml.name().toString();
        // cantoVia > Score > Part | Staff
        if (depth == 3) {
            section = name;
            if (name == "Part") {
                parts.append(QList<StaffContent>());
            } else if (name == "Staff") {
                if (staves.isEmpty()) {
                    for (QList<StaffContent>& p : parts) {
                        for (StaffContent& c : p) {
                            staves.append(&c);
                        }
                    }
                }
                staff = staves.value(xml.attributes().value("id").toInt() - 1);
            }
        } else if (section == "Part" && depth == 4 && name == "Staff") {
            parts.last().append({ QStringLiteral("standard"), 0 });
        } else if (section == "Part" && depth == 5 && name == "StaffType") {
            parts.last().last().group = xml.attributes().value("group").toString();
        } else if (section == "Staff" && staff && name == "Note") {
            ++staff->notes;
        }
    }
    return parts;
}

class PartScores : public ::testing::Test
{
protected:
    void SetUp() override
    {
        withParts = home.path("parts.cvcx");
        withoutParts = home.path("plain.cvcx");
        ASSERT_TRUE(CvTest::writeText(withParts, CvTest::scoreXml(titles, true)));
        ASSERT_TRUE(CvTest::writeText(withoutParts, CvTest::scoreXml(titles, false)));
    }
    AppResult runJob(const QString& in, const QString& out)
    {
        CvTest::writeText(home.path("job.json"), QString("[{\"in\": \"%1\", \"out\": %2}]").arg(in, out));
        return home.run({ "-j", home.path("job.json") });
    }

    AppHome home;
    const QStringList titles { "Flute 1", "Oboe/2", "Horn" };
    QString withParts;
    QString withoutParts;
};

TEST_F(PartScores, OneFilePerPartNamedByItsTitle)
{
    const QString prefix = home.path("p-");
    const AppResult r = runJob(withParts, QString("[\"%1\", [\"%2\", \".cvcx\"]]").arg(home.path("all.cvcx"), prefix));
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QStringList names { "Flute_1", "Oboe_2", "Horn" };
    for (int i = 0; i < names.size(); ++i) {
        const QString fn = prefix + names[i] + ".cvcx";
        EXPECT_TRUE(r.err.contains(QString("\tpart <%1>\n").arg(fn))) << qPrintable(r.err);
        const QByteArray part = CvTest::readBytes(fn);
        EXPECT_TRUE(part.contains(QString("<trackName>%1</trackName>").arg(titles[i]).toUtf8())) << qPrintable(fn);
        EXPECT_FALSE(part.contains("<Score>\n    <Score>")) << "a part file holds no part scores";
        // the part file reads back
        EXPECT_EQ(home.run({ "-o", home.path("back.cvcx"), fn }).exitCode, 0) << qPrintable(fn);
    }
    // the main score keeps its part scores
    const QByteArray all = CvTest::readBytes(home.path("all.cvcx"));
    for (const QString& t : titles) {
        EXPECT_TRUE(all.contains(QString("<name>%1</name>").arg(t).toUtf8())) << qPrintable(t);
    }

}

// A score that brings no part scores gets the ones -P prints, one file each,
// beside the score written first; a score with no part to show fails and
// says so.
TEST_F(PartScores, ScoreWithoutPartScoresWritesThePartsThePrintedPagesHold)
{
    const QString partorder = QString(MUSICXML_TESTSUITE_DIR) + "/41a-MultiParts-Partorder.xml";
    QString hidden = CvTest::scoreXml({ "Flute", "Oboe" }, false);
    hidden.replace("<Part>", "<Part><show>0</show>");
    ASSERT_TRUE(hidden.contains("<show>0</show>"));
    ASSERT_TRUE(CvTest::writeText(home.path("hidden.cvcx"), hidden));
    // a title frame holding a frame of text beside the title, which the part copies
    QString titled = CvTest::titledScoreXml(8, "here");
    titled.replace("</VBox>", "<HBox><width>5</width><Text><style>Subtitle</style><text>for flute</text></Text></HBox></VBox>");
    ASSERT_TRUE(titled.contains("<HBox>"));
    ASSERT_TRUE(CvTest::writeText(home.path("titled.cvcx"), titled));
    const struct {
        QString in;
        QStringList parts;   // none: the job fails
    } cases[] = {
        { withoutParts, { "Flute_1", "Oboe_2", "Horn" } },
        { home.path("titled.cvcx"), { "Flute" } },
        { partorder, { "Part_1", "Part_2", "Part_3", "Part_4" } },
        { home.path("hidden.cvcx"), {} },
    };
    for (const auto& c : cases) {
        const QString folder = home.path("px");
        QDir(folder).removeRecursively();
        QFile::remove(home.path("s1.pdf"));
        const AppResult r = runJob(c.in, QString("[\"%1\", [\"%2/\", \".pdf\"]]").arg(home.path("s1.pdf"), folder));
        EXPECT_GE(CvTest::pdfInfo(home.path("s1.pdf"), "Pages").toInt(), 1) << qPrintable(c.in);
        if (c.parts.isEmpty()) {
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(QString("\tno part scores to write as <%1/.pdf>: the score has none\n").arg(folder)))
                << qPrintable(r.err);
            EXPECT_TRUE(r.err.endsWith("... failed!\n")) << qPrintable(r.err);
            EXPECT_FALSE(QFileInfo::exists(folder));
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.in) << qPrintable(r.err);
        QStringList files;
        for (const QString& n : c.parts) {
            files.append(n + ".pdf");
            EXPECT_GE(CvTest::pdfInfo(folder + "/" + n + ".pdf", "Pages").toInt(), 1) << qPrintable(n);
        }
        files.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name), files) << qPrintable(c.in) << qPrintable(r.err);
    }
    // as many parts as --score-parts lists
    const AppResult listed = home.run({ "--score-parts", partorder });
    ASSERT_EQ(listed.exitCode, 0) << qPrintable(listed.err);
    EXPECT_EQ(QJsonDocument::fromJson(listed.out.toUtf8()).object().value("parts").toArray().size(), 4);
}

// Parts whose names only number their players (41c-StaffGroups.xml's horns,
// trumpets and trombones "1" and "2", its flutes, clarinets and bassoons
// "1, 2", its violins "I" and "II") and parts that share a name get files
// named by their instruments, numbered where those are the same too.
TEST_F(PartScores, PartFilesOfPartsOfOneNameAreNamedByTheirInstruments)
{
    QString shared = CvTest::scoreXml({ "Guitar", "Guitar", "Voice", "Voice" }, false);
    for (const char* instrument : { "Electric Guitar", "Acoustic Guitar" }) {
        const QString given = "<trackName>Guitar</trackName><Channel>";
        ASSERT_TRUE(shared.contains(given));
        shared.replace(shared.indexOf(given), given.size(), QString("<trackName>%1</trackName><Channel>").arg(instrument));
    }
    ASSERT_TRUE(CvTest::writeText(home.path("shared.cvcx"), shared));
    const struct {
        QString in;
        QStringList parts;
        QString part;   // a part and what its file holds
        QString holds;
    } cases[] = {
        { QString(MUSICXML_TESTSUITE_DIR) + "/41c-StaffGroups.xml",
          { "Piccolo", "Flute_1,_2", "Oboe", "English_Horn", "Clarinet_in_Eb", "Clarinet_in_Bb_1,_2", "Bass_Clarinet",
            "Bassoon_1,_2", "Contrabassoon", "Horn_in_F_1", "Horn_in_F_2", "Trumpet_in_C_1", "Trumpet_in_C_2",
            "Trombone_1", "Trombone_2", "Tuba", "Timpani", "Percussion", "Harp", "Organ", "Violin_I", "Violin_II",
            "Viola", "Cello", "Contrabass" },
          "Horn_in_F_2", "<trackName>Horn in F 2</trackName>" },
        { home.path("shared.cvcx"), { "Electric_Guitar", "Acoustic_Guitar", "Voice_1", "Voice_2" }, "Acoustic_Guitar",
          "<trackName>Acoustic Guitar</trackName>" },
    };
    for (const auto& c : cases) {
        const QString folder = home.path("named");
        QDir(folder).removeRecursively();
        const AppResult r = runJob(c.in, QString("[[\"%1/\", \".cvcx\"]]").arg(folder));
        ASSERT_EQ(r.exitCode, 0) << qPrintable(c.in) << qPrintable(r.err);
        // in the parts' order, each a file of its own
        QStringList written;
        for (const QString& line : r.err.split('\n')) {
            if (line.startsWith("\tpart <")) {
                written.append(QFileInfo(line.mid(7).chopped(1)).completeBaseName());
            }
        }
        EXPECT_EQ(written.join(' ').toStdString(), c.parts.join(' ').toStdString()) << qPrintable(c.in);
        QStringList files;
        for (const QString& n : c.parts) {
            files.append(n + ".cvcx");
        }
        files.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name).join(' ').toStdString(), files.join(' ').toStdString())
            << qPrintable(c.in);
        EXPECT_TRUE(CvTest::readBytes(folder + "/" + c.part + ".cvcx").contains(c.holds.toUtf8())) << qPrintable(c.part);
    }
}

TEST_F(PartScores, PartFileThatCannotBeWrittenFailsTheConversion)
{
    // a folder where the first part's file would go
    ASSERT_TRUE(QDir().mkpath(home.path("p-Flute_1.cvcx")));
    const AppResult r = runJob(withParts, QString("[[\"%1\", \".cvcx\"]]").arg(home.path("p-")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("... failed!\n")) << qPrintable(r.err);
    EXPECT_EQ(r.err.count("\tpart <"), 1) << "later parts are skipped";
    EXPECT_FALSE(QFile::exists(home.path("p-Oboe_2.cvcx")));
}

// A pair's prefix may name folders that are not there yet, as "parts/" does.
TEST_F(PartScores, PartsGoIntoTheFolderThePairNames)
{
    const QStringList names { "Flute_1", "Oboe_2", "Horn" };
    const struct {
        QString prefix;   // as the job names it
        QString folder;   // where the parts are
        QString start;    // what each part's name starts with there
    } cases[] = {
        // relative to the folder the program runs in
        { "parts/", home.path("home/parts"), "" },
        { home.path("new/deeper/score-"), home.path("new/deeper"), "score-" },
        { home.path("new/./other/"), home.path("new/other"), "" },
    };
    for (const auto& c : cases) {
        ASSERT_FALSE(QFileInfo::exists(c.folder)) << qPrintable(c.folder);
        const AppResult r = runJob(withParts, QString("[\"%1\", [\"%2\", \".pdf\"]]").arg(home.path("all.pdf"), c.prefix));
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.prefix) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        EXPECT_TRUE(QFileInfo(c.folder).isDir()) << qPrintable(c.folder);
        for (const QString& n : names) {
            const QString fn = c.folder + "/" + c.start + n + ".pdf";
            EXPECT_GE(CvTest::pdfInfo(fn, "Pages").toInt(), 1) << qPrintable(fn);
        }
        EXPECT_EQ(QDir(c.folder).entryList(QDir::Files).size(), names.size()) << qPrintable(c.folder);
    }

    // a file in the folder's place is left alone and nothing is written
    ASSERT_TRUE(CvTest::writeText(home.path("blocked"), "mine"));
    const AppResult r = runJob(withParts, QString("[[\"%1\", \".pdf\"]]").arg(home.path("blocked/")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QString("\tcannot make the folder <%1>: a file of that name exists\n")
                                   .arg(home.path("blocked"))))
        << qPrintable(r.err);
    EXPECT_FALSE(r.err.contains("\tpart <")) << qPrintable(r.err);
    EXPECT_EQ(CvTest::readBytes(home.path("blocked")), QByteArray("mine"));
}

// A part holds every staff of its instrument with all its notes; a single
// staff of a string instrument gets a tablature of its own below it.
TEST_F(PartScores, PartOfAnImportedTrackHoldsEveryStaffOfIt)
{
    const struct {
        const char* file;
        const char* part;
        QList<StaffContent> staves;   // of the score's part and of the part score
    } cases[] = {
        { "visual/grand-staff.gp", "E-Piano", { { "standard", 35 }, { "standard", 18 } } },
        { "guitarpro8/header-footer.gp", "Acoustic_Piano", { { "standard", 0 }, { "standard", 0 } } },
        { "guitarpro7/bends.gp", nullptr, {} },
    };
    for (const auto& c : cases) {
        const QString in = QString(GUITARPRO_CORPUS_DIR) + "/" + c.file;
        const QString dir = home.path(QFileInfo(in).completeBaseName());
        const AppResult r = runJob(in, QString("[\"%1.cvcx\", [\"%1/\", \".cvcx\"]]").arg(dir));
        ASSERT_EQ(r.exitCode, 0) << c.file << qPrintable(r.err);
        const QList<QList<StaffContent>> score = partStaves(dir + ".cvcx");
        if (c.part) {
            ASSERT_EQ(score.size(), 1) << c.file;
            EXPECT_EQ(score.front(), c.staves) << c.file;
            const QList<QList<StaffContent>> part = partStaves(dir + "/" + c.part + ".cvcx");
            ASSERT_EQ(part.size(), 1) << c.file;
            EXPECT_EQ(part.front(), c.staves) << c.file << " " << c.part;
            continue;
        }
        // one guitar staff: the part has it and a tablature of the same notes
        ASSERT_EQ(score.size(), 1) << c.file;
        ASSERT_EQ(score.front().size(), 1) << c.file;
        const QStringList files = QDir(dir).entryList(QDir::Files);
        ASSERT_EQ(files.size(), 1) << c.file;
        const QList<QList<StaffContent>> part = partStaves(dir + "/" + files.front());
        ASSERT_EQ(part.size(), 1) << c.file;
        const int notes = score.front().front().notes;
        EXPECT_GT(notes, 0) << c.file;
        EXPECT_EQ(part.front(), QList<StaffContent>({ { "standard", notes }, { "tablature", notes } })) << c.file;
    }
}

// A part without a name (an empty part-name of 03b-Rhythm-Backup.xml, five
// of 41d-StaffGroups-Nested.xml) is named by its instrument, else "Part N"
// by its place, in its file name and in its header; a part score given
// without a title or with one of dots in front writes no hidden file.
TEST_F(PartScores, PartsWithoutANameAreNamedByTheirInstrumentsOrPlaces)
{
    QString unnamed = CvTest::scoreXml({ "", "", "Oboe" }, false);
    const QString bare = "<Instrument><longName></longName><trackName></trackName>";
    ASSERT_TRUE(unnamed.contains(bare));
    unnamed.replace(unnamed.indexOf(bare), bare.size(), "<Instrument><longName></longName><trackName>Viola</trackName>");
    ASSERT_TRUE(CvTest::writeText(home.path("unnamed.cvcx"), unnamed));
    ASSERT_TRUE(CvTest::writeText(home.path("untitled.cvcx"), CvTest::scoreXml({ "", ".hidden" }, true)));
    const struct {
        QString in;
        QStringList parts;
        QStringList headers;   // the part names the part files' title frames show, where the parts were made
    } cases[] = {
        { QString(MUSICXML_TESTSUITE_DIR) + "/03b-Rhythm-Backup.xml", { "Part_1" }, { "Part 1" } },
        { QString(MUSICXML_TESTSUITE_DIR) + "/41d-StaffGroups-Nested.xml",
          { "Part_1", "Part_2", "Part_3", "Part_4", "Part_5" }, { "Part 1", "Part 2", "Part 3", "Part 4", "Part 5" } },
        { home.path("unnamed.cvcx"), { "Viola", "Part_2", "Oboe" }, { "Viola", "Part 2", "Oboe" } },
        { home.path("untitled.cvcx"), { "Part_1", "hidden" }, {} },
    };
    for (const auto& c : cases) {
        const QString folder = home.path("named");
        QDir(folder).removeRecursively();
        const AppResult r = runJob(c.in, QString("[[\"%1/\", \".cvcx\"], [\"%1/svg/\", \".svg\"]]").arg(folder));
        ASSERT_EQ(r.exitCode, 0) << qPrintable(c.in) << qPrintable(r.err);
        QStringList files;
        QStringList pages;
        for (const QString& n : c.parts) {
            files.append(n + ".cvcx");
            pages.append(n + "-1.svg");
        }
        files.sort();
        pages.sort();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
                  files.join(' ').toStdString()) << qPrintable(c.in);
        EXPECT_EQ(QDir(folder + "/svg").entryList(QDir::Files | QDir::Hidden, QDir::Name).join(' ').toStdString(),
                  pages.join(' ').toStdString()) << qPrintable(c.in);
        for (int i = 0; i < c.headers.size(); ++i) {
            const QByteArray part = CvTest::readBytes(folder + "/" + c.parts[i] + ".cvcx");
            EXPECT_TRUE(part.contains(QString("<text>%1</text>").arg(c.headers[i]).toUtf8())) << qPrintable(c.parts[i]);
            EXPECT_TRUE(part.contains(QString("<metaTag name=\"partName\">%1</metaTag>").arg(c.headers[i]).toUtf8()))
                << qPrintable(c.parts[i]);
        }
    }
}

// Parts of one name, imported or given by the score file, are written each
// to a file of its own, numbered after the name.
TEST_F(PartScores, PartsOfOneNameEachGetAFileOfTheirOwn)
{
    const QString repeated = home.path("repeated.cvcx");
    ASSERT_TRUE(CvTest::writeText(repeated, CvTest::scoreXml({ "Steel Guitar", "Steel Guitar", "Steel Guitar" }, true)));
    const QString imported = QString(GUITARPRO_CORPUS_DIR) + "/guitarpro7/layout-configuration-multi-track-1.gp";
    const QStringList names { "Steel_Guitar_1", "Steel_Guitar_2", "Steel_Guitar_3" };
    for (const QString& in : { repeated, imported }) {
        const QString folder = home.path("home/parts");
        QDir(folder).removeRecursively();
        const AppResult r = runJob(in, "[[\"parts/\", \".pdf\"]]");
        EXPECT_EQ(r.exitCode, 0) << qPrintable(in) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        EXPECT_EQ(r.err.count("\tpart <"), names.size()) << qPrintable(r.err);
        QStringList files;
        for (const QString& n : names) {
            files.append(n + ".pdf");
        }
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << qPrintable(in);
        for (const QString& n : names) {
            const QString fn = folder + "/" + n + ".pdf";
            EXPECT_TRUE(r.err.contains(QString("\tpart <parts/%1.pdf>\n").arg(n))) << qPrintable(r.err);
            EXPECT_GE(CvTest::pdfInfo(fn, "Pages").toInt(), 1) << qPrintable(fn);
        }
    }
}

TEST_F(PartScores, PartsAsOneCompactJsonDocument)
{
    // nothing but the document: no file beside the score or where the program runs
    const auto files = [this]() {
        QStringList l = QDir(home.path()).entryList(QDir::Files);
        for (QDirIterator i(home.path("home"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); i.hasNext();) {
            l.append(i.next());
        }
        return l;
    };
    const QStringList before = files();
    const AppResult r = home.run({ "--score-parts", withParts });
    EXPECT_EQ(files(), before);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.startsWith("{") && r.out.endsWith("}")) << "one object, no line break after it";
    EXPECT_FALSE(r.out.contains('\n'));

    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(doc.keys(), QStringList({ "parts", "partsBin", "partsMeta" }));
    ASSERT_EQ(doc.value("parts").toArray().size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.value("parts").toArray().at(i).toString(), titles[i]);
        const QJsonObject meta = doc.value("partsMeta").toArray().at(i).toObject();
        EXPECT_EQ(meta.value("partName").toString(), titles[i]);
        // the base64 text is a compressed score file of the part that reads back
        const QByteArray bin = QByteArray::fromBase64(doc.value("partsBin").toArray().at(i).toString().toLatin1());
        EXPECT_TRUE(bin.startsWith("PK"));
        const QString fn = home.path(QString("part%1.cvcz").arg(i));
        QFile f(fn);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bin);
        f.close();
        EXPECT_EQ(home.run({ "-o", home.path("back.cvcx"), fn }).exitCode, 0);
        EXPECT_TRUE(CvTest::readBytes(home.path("back.cvcx"))
                    .contains(QString("<trackName>%1</trackName>").arg(titles[i]).toUtf8()));
    }
}

// A score without part scores is given one per part for the export.
TEST_F(PartScores, ScoreWithoutPartScoresIsExportedWithOnePerPart)
{
    const AppResult r = home.run({ "--score-parts", withoutParts });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    const QJsonArray parts = doc.value("parts").toArray();
    ASSERT_EQ(parts.size(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(parts.at(i).toString(), titles[i]);
        EXPECT_EQ(doc.value("partsMeta").toArray().at(i).toObject().value("partName").toString(), titles[i]);
        const QByteArray bin = QByteArray::fromBase64(doc.value("partsBin").toArray().at(i).toString().toLatin1());
        EXPECT_TRUE(bin.startsWith("PK"));
    }
}

TEST_F(PartScores, DocumentOrPartsNotWrittenFailTheExport)
{
    const struct {
        const char* option;
        const char* stdoutFile;  // null: captured
        const char* tmpDir;      // null: the usual one
    } cases[] = {
        // a full device takes nothing
        { "--score-parts", "/dev/full", nullptr },
        { "--score-parts-pdf", "/dev/full", nullptr },
        // no PDF can be made in a temporary folder that takes no files
        { "--score-parts-pdf", nullptr, "/proc" },
    };
    for (const auto& c : cases) {
        QProcess p;
        if (c.stdoutFile) {
            p.setStandardOutputFile(c.stdoutFile);
        }
        QProcessEnvironment env = home.environment();
        if (c.tmpDir) {
            env.insert("TMPDIR", c.tmpDir);
        }
        home.start(p, { c.option, withParts }, env);
        ASSERT_TRUE(p.waitForFinished(30000)) << c.option;
        EXPECT_EQ(p.exitCode(), 1) << c.option << " " << (c.tmpDir ? c.tmpDir : "");
        if (!c.stdoutFile) {
            EXPECT_TRUE(p.readAllStandardOutput().isEmpty()) << c.option;
        }
    }
}

TEST_F(PartScores, PartPdfsAsOneJsonDocument)
{
    const AppResult r = home.run({ "--score-parts-pdf", withParts });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QJsonObject doc = QJsonDocument::fromJson(r.out.toUtf8()).object();
    EXPECT_EQ(doc.value("parts").toArray().size(), 3);
    EXPECT_EQ(doc.value("partsBin").toArray().size(), 3);
    for (const char* key : { "scoreBin", "scoreFullBin" }) {
        EXPECT_TRUE(QByteArray::fromBase64(doc.value(key).toString().toLatin1()).startsWith("%PDF-")) << key;
    }
}

TEST_F(PartScores, ExportsWriteNothingOnFailure)
{
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--score-parts", home.path("missing.cvcx") }, "not found" },
        { { "--score-parts-pdf", home.path("missing.cvcx") }, "not found" },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(c.args.join(' '));
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(r.out);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
    }
}

}  // namespace tst_scoreparts
