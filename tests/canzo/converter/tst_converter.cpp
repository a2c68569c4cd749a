// The converter of the real program: outputs chosen by suffix, messages on
// standard error, exit statuses.

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "canzo/apprun.h"
#include "canzo/converter/converterfixture.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "converter/batch.h"
#include "libcanzo/ziparchive.h"

namespace tst_converter {

// The first conversion may change the form of the input, so the comparison starts from its result:
// a becomes b directly, b goes through the container c to d, and both b and d must equal a. The
// steps build on one another, so each of the three later runs is an ASSERT that ends the test when
// its file was not made.
TEST_F(Converter, ScoreFileWrittenReadsBackByteForByte)
{
    const AppResult r = home.run({ "-t", "-o", out("a.cvcx"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The whole of standard error is compared, so one extra warning during the conversion fails
    // the test even when the file written is right.
    EXPECT_EQ(r.err, QString("convert <%1>...\n\tto <%2>\n... success!\n").arg(input, out("a.cvcx")));
    EXPECT_TRUE(r.out.isEmpty());

    // the written file converts again to the same bytes, also through the container
    ASSERT_EQ(home.run({ "-t", "-o", out("b.cvcx"), out("a.cvcx") }).exitCode, 0);
    ASSERT_EQ(home.run({ "-t", "-o", out("c.cvcz"), out("b.cvcx") }).exitCode, 0);
    ASSERT_EQ(home.run({ "-t", "-o", out("d.cvcx"), out("c.cvcz") }).exitCode, 0);
    const QByteArray a = CvTest::readBytes(out("a.cvcx"));
    EXPECT_TRUE(a.contains("<trackName>Flute</trackName>"));
    EXPECT_EQ(CvTest::readBytes(out("b.cvcx")), a);
    EXPECT_EQ(CvTest::readBytes(out("d.cvcx")), a);
    // A ZIP archive begins with the letters PK. This shows that the suffix cvcz gave a real
    // container and not the plain document under another name.
    EXPECT_TRUE(CvTest::readBytes(out("c.cvcz")).startsWith("PK"));
}

TEST_F(Converter, SanityReport)
{
    const AppResult r = home.run({ "-o", out("a.mlog"), input });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // The report is compared whole, so a newline or a second field after the result would fail
    // here.
    EXPECT_EQ(CvTest::readBytes(out("a.mlog")), "{\"result\":0}");
}

TEST_F(Converter, UnknownSuffixesFail)
{
    // Suffixes of output files are matched by case, so PDF in capitals is unknown, and cvc shows
    // that the beginning of a known suffix is not enough.
    const struct {
        const char* name;
        const char* message;   // standard error holds this after "\tto <...>"
    } cases[] = {
        { "out.PDF", "Unknown file type!\n" },
        { "out.cvc", "Unknown file type!\n" },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run({ "-o", out(c.name), input });
        EXPECT_EQ(r.exitCode, 1) << c.name;
        const QString head = QString("convert <%1>...\n\tto <%2>\n").arg(input, out(c.name));
        // Standard error is checked in three pieces: the head at its start, the message somewhere
        // after the head, and the failure line at the end. Other text may stand between them
        // without failing the test.
        EXPECT_TRUE(r.err.startsWith(head)) << c.name << ": " << qPrintable(r.err);
        EXPECT_TRUE(r.err.mid(head.size()).contains(c.message)) << c.name << ": " << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... failed!\n")) << c.name;
        EXPECT_FALSE(QFile::exists(out(c.name))) << c.name;
    }
}

// A lead sheet converted to MIDI: the chord symbols sound on a channel of
// their own beside the melody, unless the style switches them off; the
// file is read back by the peer (mido).
TEST_F(Converter, LeadSheetMidiHoldsTheChordSymbols)
{
    // Two half notes with a chord symbol before each take the place of the measure rest. At 480
    // ticks to the quarter the second half begins at tick 960, which is where the expected lists
    // have their second group.
    const QString doc = CvTest::scoreXml({ "Flute" }, false)
                            .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                                     "<Harmony><root>14</root><name>7</name></Harmony><Chord><durationType>half"
                                     "</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>"
                                     "<Harmony><root>16</root><name>m</name></Harmony><Chord><durationType>half"
                                     "</durationType><Note><pitch>74</pitch><tpc>16</tpc></Note></Chord>");
    // "tick channel pitch" of every note-on
    const auto noteOns = [](const QString& file) {
        // Times in a MIDI track count from the message before, so the script adds the time of
        // every message, also of those it does not print, and starts again from 0 in each track. A
        // note-on of velocity 0 means a note-off and is left out.
        return CvTest::toolOutput("/usr/bin/python3",
                                  { "-c", "import mido,sys\nfor t in mido.MidiFile(sys.argv[1]).tracks:\n"
                                          "  tick=0\n  for m in t:\n    tick+=m.time\n"
                                          "    if m.type=='note_on' and m.velocity>0: print(tick,m.channel,m.note)",
                                    file })
            .split('\n', Qt::SkipEmptyParts);
    };
    // Each entry reads as tick, channel, pitch: "0 1 36" is the bass C of the first chord on
    // channel 1, while the melody's "0 0 72" is on channel 0. Without the chord symbols just the
    // two melody notes remain.
    const struct {
        const char* name;
        QString style;
        QStringList notes;
    } cases[] = {
        // C7 and Dm in the default voicing: the root in the bass, the chord from middle C on
        { "chord symbols on", QString(),
          { "0 0 72", "0 1 36", "0 1 60", "0 1 64", "0 1 67", "0 1 70", "960 0 74", "960 1 38", "960 1 62",
            "960 1 65", "960 1 69" } },
        { "chord symbols off", "<Style><harmonyPlay>0</harmonyPlay></Style>", { "0 0 72", "960 0 74" } },
    };
    for (const auto& c : cases) {
        const QString in = home.path("lead.cvcx");
        // The replacement works in place, so it is done on a copy and the second case starts from
        // the unchanged document. An empty style puts back the same Division element, which leaves
        // the first case with the program's default.
        ASSERT_TRUE(CvTest::writeText(in, QString(doc).replace("<Division>480</Division>",
                                                               "<Division>480</Division>" + c.style)));
        const AppResult r = home.run({ "-o", out("lead.mid"), in });
        EXPECT_EQ(r.exitCode, 0) << c.name << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("ASSERT FAILED!")) << c.name << qPrintable(r.err);
        QStringList notes = noteOns(out("lead.mid"));
        // Notes that sound together may come in any order and from several tracks, so the lists
        // are compared sorted. The order is that of text, not of numbers: a pitch of 100 would
        // come before 36, and expected entries must be listed that way.
        notes.sort();
        EXPECT_EQ(notes, c.notes) << c.name;
    }
}

// A copy of the program away from its data folder writes nothing rather
// than pages without their chord symbols; beside a data folder it converts.
TEST_F(Converter, ProgramWithoutItsDataWritesNothing)
{
    const QString in = home.path("lead.cvcx");
    ASSERT_TRUE(CvTest::writeText(in, CvTest::scoreXml({ "Flute" }, false)
                                          .replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                                                   "<Harmony><root>14</root><name>7</name></Harmony><Chord><durationType>"
                                                   "whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>")));
    // The copy lies in a bin folder of its own because the program's data is found beside it, in
    // ../share. Until that share folder is made below, the copy has nothing to find.
    const QString copy = home.path("elsewhere/bin/cantovia");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copy).path()));
    ASSERT_TRUE(QFile::copy(CANTOVIA_BINARY, copy));
    AppHome moved;
    moved.useProgram(copy);
    const AppResult lost = moved.run({ "-o", out("lost.svg"), in });
    EXPECT_EQ(lost.exitCode, 1) << qPrintable(lost.err);
    EXPECT_TRUE(lost.err.contains("cannot find the program's data in <")) << qPrintable(lost.err);
    // Pages are written under numbered names such as lost-1.svg, so the pattern looks for these as
    // well as for lost.svg itself.
    EXPECT_TRUE(QDir(home.path()).entryList({ "lost*" }).isEmpty());

    const QString data = QFileInfo(QString(CANTOVIA_BINARY)).absolutePath() + "/../share/canzo-portable-3.6";
    ASSERT_TRUE(QDir().mkpath(home.path("elsewhere/share")));
    // The link is the one thing that changes between the two runs, so the success of the second is
    // due to the data folder alone. The program stays the same copy and the input the same file.
    ASSERT_TRUE(QFile::link(QDir(data).canonicalPath(), home.path("elsewhere/share/canzo-portable-3.6")));
    const AppResult found = moved.run({ "-o", out("found.svg"), in });
    EXPECT_EQ(found.exitCode, 0) << qPrintable(found.err);
    const QStringList pages = QDir(home.path()).entryList({ "found*.svg" });
    ASSERT_EQ(pages.size(), 1);
    QFile page(home.path(pages.first()));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("class=\"Harmony\"")) << "the chord symbol is printed";
}

// Files on a file system mounted read-only, in a mount namespace of the
// run's own: the folder is named as what cannot be written, an existing
// file is not called locked.
TEST_F(Converter, ReadOnlyMountIsNotALockedFile)
{
    const QString mount = home.path("ro");
    ASSERT_TRUE(QDir().mkpath(mount));
    // The old files must be made before the remount, after which nothing can be created there.
    // Exit status 77 marks a mount that was refused. The shift drops the mount point from the
    // arguments, and exec puts the program in the shell's place, so the status seen by the test is
    // the program's own.
    const char* script = "mount -t tmpfs tmpfs \"$1\" || exit 77\n"
                         "for f in old.cvcx old.pdf; do printf was > \"$1/$f\"; done\n"
                         "mount -o remount,ro \"$1\" || exit 77\n"
                         "shift; exec \"$@\"\n";
    // The two old files exist when the program wants to write them and new.pdf does not, so both
    // the replacing of a file and the making of one are tried. Each run mounts a fresh file
    // system, which goes away with its namespace.
    for (const char* name : { "old.cvcx", "old.pdf", "new.pdf" }) {
        SCOPED_TRACE(name);
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path());
        // The second "sh" becomes $0 of the script, which makes the mount point $1 and the program
        // with its options the rest.
        p.start("unshare", { "-m", "sh", "-c", script, "sh", mount, CANTOVIA_BINARY, "-o", mount + "/" + name, input });
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        // Where mount namespaces are not permitted, either unshare fails and names itself on
        // standard error, or the script ends with 77. Any other failure goes on to the checks
        // below, so a fault of the program does not pass for a missing permission.
        if (p.exitCode() == 77 || (p.exitCode() != 0 && err.contains("unshare"))) {
            GTEST_SKIP() << "no mount namespace here: " << qPrintable(err);
        }
        EXPECT_EQ(p.exitCode(), 1) << qPrintable(err);
        EXPECT_TRUE(err.contains("the folder " + mount + " cannot be written")) << qPrintable(err);
        EXPECT_FALSE(err.contains("locked")) << qPrintable(err);
        EXPECT_FALSE(err.contains("success")) << qPrintable(err);
    }
}

// A score file that cannot be written says why between its "to" line and
// "... failed!", and nothing is left at its place.
TEST_F(Converter, ScoreFilesThatCannotBeWrittenSayWhy)
{
    // A folder with the name of the output file: it can be neither opened nor replaced as a file.
    ASSERT_TRUE(QDir().mkpath(out("folder.cvcx")));
    const struct {
        const char* name;
        const char* kib;   // the largest file the process may write, or nullptr
        const char* reason;
    } cases[] = {
        { "missing/a.cvcx", nullptr, "No such file or directory" },
        { "missing/a.cvcz", nullptr, "No such file or directory" },
        { "folder.cvcx", nullptr, "Not a regular file" },
        // a disk that fills up while the file is written
        { "full.cvcx", "1", "Save File failed: " },
        { "full.cvcz", "1", "Save File failed: " },
    };
    for (const auto& c : cases) {
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        // The limit of bash counts in units of 1024 bytes, so "1" lets a file grow to 1 KB. It
        // applies to files and not to the pipe of standard error, so the reason still arrives
        // whole.
        const QString limit = c.kib ? QString("ulimit -f %1; ").arg(c.kib) : QString();
        // A process that exceeds its file size limit is killed by the signal XFSZ by default. With
        // the signal ignored, which exec passes on to the program, the write fails with an error
        // instead, as on a full disk. The binary is $0 here and its arguments are "$@".
        p.start("/bin/bash", { "-c", "trap '' XFSZ; " + limit + "exec \"$0\" \"$@\"", CANTOVIA_BINARY, "-o",
                               out(c.name), input });
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitCode(), 1) << c.name << qPrintable(err);
        const QString head = QString("\tto <%1>\n").arg(out(c.name));
        const int at = err.indexOf(head);
        ASSERT_GE(at, 0) << c.name << qPrintable(err);
        const QString said = err.mid(at + head.size());
        EXPECT_TRUE(said.startsWith("\t")) << c.name << qPrintable(err);
        EXPECT_TRUE(said.contains(c.reason)) << c.name << qPrintable(err);
        EXPECT_TRUE(said.endsWith("\n... failed!\n")) << c.name << qPrintable(err);
        // One newline ends the reason and one ends the failure line. A reason spread over two
        // lines would give three.
        EXPECT_EQ(said.count('\n'), 2) << c.name << ": the reason on one line: " << qPrintable(err);
        // The folder was made by the test itself and is still there afterwards, so it is left out
        // of this check.
        if (QString(c.name) != "folder.cvcx") {
            EXPECT_FALSE(QFile::exists(out(c.name))) << c.name;
        }
    }
}

TEST_F(Converter, UnreadableInputsGiveTheReadersReport)
{
    // The inputs fail at different stages: no file at all, XML with a foreign root, text that is
    // not XML, an unknown suffix, and a MIDI file that ends after its four opening letters.
    // SONG.MID also shows that an input is recognised with its suffix in capitals, unlike the
    // output out.PDF above.
    ASSERT_TRUE(CvTest::writeText(out("junk.cvcx"), "<notes>no score here</notes>"));
    ASSERT_TRUE(CvTest::writeText(out("text.cvcx"), "no score here"));
    ASSERT_TRUE(CvTest::writeText(out("song.xyz"), "x"));
    ASSERT_TRUE(CvTest::writeText(out("SONG.MID"), "MThd"));
    ASSERT_TRUE(CvTest::writeText(out("new.cvcx"), "<cantoVia version=\"3.03\"><Score/></cantoVia>"));
    // a folder exists but cannot be opened as a file
    ASSERT_TRUE(QDir(home.path()).mkdir("folder.cvcx"));
    // 1 MB whose document inflates to 1 GB
    const QByteArray description = "<container><rootfiles><rootfile full-path=\"bomb.cvcx\"/></rootfiles></container>";
    // The document inflates to 1024 MB, twice the 512 MB that the reader allows, while the archive
    // itself stays small. The message has to name the entry, so the description points to it by
    // the same name.
    ASSERT_TRUE(CvTest::writeBytes(out("bomb.cvcz"), CvTest::zipArchive({ { "META-INF/container.xml", description, 0, {} },
                                                                            { "bomb.cvcx", {}, 1024, {} } })));
    const struct {
        QString in;
        QString message;
    } cases[] = {
        { out("missing.cvcx"), QString("File \"%1\" not found.\n").arg(out("missing.cvcx")) },
        { out("junk.cvcx"), QString("File \"%1\" corrupted.\n").arg(out("junk.cvcx")) },
        { out("text.cvcx"), QString("Cannot read file %1:\nbad format\nXML read error at line 1, column 1: Start tag "
                                    "expected.\n").arg(out("text.cvcx")) },
        { out("song.xyz"), QString("Cannot read file %1:\nunknown type\n").arg(out("song.xyz")) },
        { out("SONG.MID"),
          QString("Cannot read file %1:\nbad format\nbad midifile: unexpected EOF\n").arg(out("SONG.MID")) },
        { out("new.cvcx"), "This score was saved using a newer version of Cantovia." },
        { out("folder.cvcx"), QString("Cannot read file %1:\n").arg(out("folder.cvcx")) },
        { out("bomb.cvcz"), QString("Cannot read file %1:\nbad format\nThe entry \"bomb.cvcx\" of the compressed "
                                    "score file inflates to more than 512 MB.\n").arg(out("bomb.cvcz")) },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run({ "-o", out("x.cvcx"), c.in });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(c.in);
        EXPECT_TRUE(r.err.startsWith(QString("convert <%1>...\n").arg(c.in))) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
        // The cases share one output name. That works because none of them may write it, and the
        // run with -f, which does, comes after the loop.
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
    // with -f a too new file is read anyway
    const AppResult forced = home.run({ "-f", "-o", out("x.cvcx"), out("new.cvcx") });
    EXPECT_TRUE(forced.err.contains("This score was saved using a newer version of Cantovia.\nVisit the <a href="))
        << qPrintable(forced.err);
    EXPECT_TRUE(forced.err.contains("\n\nWarning ignored, forcing score to load\n")) << qPrintable(forced.err);
    EXPECT_EQ(forced.exitCode, 0) << qPrintable(forced.err);
    EXPECT_TRUE(QFile::exists(out("x.cvcx")));
}

// Ten levels of entities, each ten of the one below, as a DOCTYPE.
QByteArray entityLevels(const QByteArray& root)
{
    // The lowest entity has 3 characters and each of the nine above it repeats the one below ten
    // times, so e9 stands for 3 * 10^9 characters in a declaration of well under 1 KB. The root
    // must be the name of the document's own root element.
    QByteArray d = "<!DOCTYPE " + root + " [<!ENTITY e0 \"lol\">";
    for (int i = 1; i < 10; ++i) {
        d += "<!ENTITY e" + QByteArray::number(i) + " \"" + ("&e" + QByteArray::number(i - 1) + ";").repeated(10)
             + "\">";
    }
    return d + "]>\n";
}

// A refused file says what is wrong with it: the fault the container or
// the XML reader found, with its place, and no other.
TEST_F(Converter, RefusedFilesNameTheirFault)
{
    const QByteArray score = CvTest::scoreXml({ "Flute" }, false).toUtf8();
    // The score in the container is a good one in every case, so a refusal comes from the
    // description alone.
    const auto cvcz = [&score](const QByteArray& description) {
        return CvTest::zipArchive({ { "META-INF/container.xml", description, 0, {} }, { "a.cvcx", score, 0, {} } });
    };
    const QByteArray head = "<?xml version=\"1.0\"?>\n";
    const QByteArray description = "<container><rootfiles><rootfile full-path=\"a.cvcx\"/></rootfiles></container>\n";
    QByteArray bomb = score;
    bomb.replace("<cantoVia", entityLevels("cantoVia") + "<cantoVia").replace(">Piece<", ">&e9;<");
    // The words take the place of %1 at column 228 of the second line. The message for the nested
    // tags names column 230, the end of the first <b>: the file is refused at the first level, not
    // after 100,000 of them.
    const QByteArray musicXml = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part "
                                "id=\"P1\"><part-name>A</part-name></score-part></part-list><part id=\"P1\">"
                                "<measure number=\"1\"><attributes><divisions>1</divisions></attributes><direction>"
                                "<direction-type><words>%1</words></direction-type></direction><note><pitch><step>C"
                                "</step><octave>4</octave></pitch><duration>4</duration><type>whole</type></note>"
                                "</measure></part></score-partwise>\n";
    const QString container = "The entry \"META-INF/container.xml\" of the compressed score file ";
    // The places can be counted out: in entities.cvcz the reference ends at column 47 of the third
    // line, after 43 characters of tags. 2147483648 is one more than a signed 32-bit integer
    // holds. The literal with U+0001 is written in two parts, because the letters "ece" are
    // hexadecimal digits and would otherwise belong to the escape. The small DOCTYPE of dtd.cvcz
    // converts, so entities as such are not refused.
    const struct {
        const char* name;
        QByteArray bytes;
        QString message;   // the line of the reason; null: converted to a score holding "Piece" or "Allegro"
    } cases[] = {
        { "good.cvcz", cvcz(head + description), QString() },
        { "dtd.cvcz",
          cvcz(head + "<!DOCTYPE container [<!ENTITY a \"a.cvcx\">]>\n"
               + QByteArray(description).replace("\"a.cvcx\"", "\"&a;\"")),
          QString() },
        { "garbage.cvcz", cvcz("\x7f\x01garbage"),
          container + "is not readable XML: line 1, column 1: Start tag expected." },
        { "empty.cvcz", cvcz(QByteArray()), container + "is empty." },
        { "cut.cvcz", cvcz(head + description.left(30)),
          container + "is not readable XML: line 2, column 30: Premature end of document." },
        { "entities.cvcz",
          cvcz(head + entityLevels("container") + QByteArray(description).replace("a.cvcx", "&e9;")),
          container + "is not readable XML: line 3, column 47: Entity expands to more characters than the entity "
                      "expansion limit." },
        { "noroot.cvcz", cvcz(head + "<container><rootfiles/></container>\n"),
          container + "names no score document." },
        { "division.cvcx", QByteArray(score).replace("<Division>480<", "<Division>2147483648<"),
          "CVCX error at line 4: invalid division: 2147483648" },
        { "control.cvcx", QByteArray(score).replace(">Piece<", ">Pi\x01" "ece<"),
          "XML read error at line 5, column 29: the control character U+0001, which XML does not allow" },
        { "entities.cvcx", bomb,
          "XML read error at line 6, column 30: Entity expands to more characters than the entity expansion limit." },
        { "words.musicxml", QString(musicXml).arg("Allegro").toUtf8(), QString() },
        { "nestedwords.musicxml",
          QString(musicXml)
              .arg(QString("<b>").repeated(100000) + "Allegro" + QString("</b>").repeated(100000))
              .toUtf8(),
          "XML error at line 2 column 230: Expected character data." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases that convert leave this file behind. Without the removal a later refused case
        // would find it and fail, and a later good one could pass on old contents.
        QFile::remove(out("x.cvcx"));
        const QString in = out(c.name);
        ASSERT_TRUE(CvTest::writeBytes(in, c.bytes));
        const AppResult r = home.run({ "-o", out("x.cvcx"), in });
        ASSERT_TRUE(r.finished);
        // A null string, not just an empty one, marks the cases that must convert.
        if (c.message.isNull()) {
            EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
            const QByteArray written = CvTest::readBytes(out("x.cvcx"));
            EXPECT_TRUE(written.contains(">Piece<") || written.contains(">Allegro<")) << written.left(400).data();
            continue;
        }
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        // The newlines on both sides require the reason to fill a line by itself, with nothing
        // before or after it.
        EXPECT_TRUE(r.err.contains("\n" + c.message + "\n")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(r.err.contains("damaged")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err.left(2000));
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
    // an output without an input
    const AppResult r = home.run({ "-o", out("x.pdf") });
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("cannot convert: no input file given\n")) << qPrintable(r.err);
    EXPECT_FALSE(QFile::exists(out("x.pdf")));
}

// A file with values no score has ends with the reader's reason, naming the
// element and its line, and writes nothing.
TEST_F(Converter, HostileFilesEndWithTheReadersReason)
{
    const QByteArray part = "<Part><Staff id=\"1\"/><Instrument><longName>Flute</longName></Instrument></Part>";
    const QByteArray rest = "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
    const struct {
        const char* name;
        QByteArray body;
        QString message;
    } cases[] = {
        { "staff7.cvcx", "<Score>" + part + "<Staff id=\"7\"><Measure><voice>" + rest + "</voice></Measure></Staff>"
                         "</Score>",
          "bad format\nStaff id 7 at line 1" },
        { "sig.cvcx", "<Score>" + part + "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>1000000000</sigN>"
                      "<sigD>4</sigD></TimeSig>" + rest + "</voice></Measure></Staff></Score>",
          "bad format\nTimeSig sigN 1000000000 at line 1" },
    };
    for (const auto& c : cases) {
        const QString in = out(c.name);
        ASSERT_TRUE(CvTest::writeText(in, "<cantoVia version=\"3.02\">" + c.body + "</cantoVia>"));
        const AppResult r = home.run({ "-o", out("x.cvcx"), in });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("x.cvcx")));
    }
}

TEST_F(Converter, BackupCopiesConvertAndSoundFontsAreNotInstalled)
{
    ASSERT_TRUE(QFile::copy(input, out("in.cvcx,")));
    const AppResult backup = home.run({ "-o", out("b.cvcx"), out("in.cvcx,") });
    EXPECT_EQ(backup.exitCode, 0) << qPrintable(backup.err);
    EXPECT_TRUE(CvTest::readBytes(out("b.cvcx")).contains("<trackName>Flute</trackName>"));

    // nobody is asked, nothing is copied, the conversion fails and says why
    ASSERT_TRUE(QDir(home.path()).mkdir("sounds"));
    // The folder for SoundFonts is set to an empty one of the test's own, so a copy made by the
    // program would be seen in the check that it is still empty.
    home.writeSetting("application/paths/mySoundfonts", out("sounds"));
    ASSERT_TRUE(CvTest::writeText(out("x.sf2"), "RIFF"));
    const AppResult sf = home.run({ "-o", out("y.cvcx"), out("x.sf2") });
    EXPECT_TRUE(sf.finished);
    EXPECT_EQ(sf.exitCode, 1) << qPrintable(sf.err);
    EXPECT_TRUE(sf.err.contains("Cannot read file " + out("x.sf2") + ":\nit is a SoundFont, not a score"))
        << qPrintable(sf.err);
    EXPECT_TRUE(QDir(out("sounds")).isEmpty());
    EXPECT_FALSE(QFile::exists(out("y.cvcx")));
}

// A converter run writes the settings file only to withdraw a permission
// given without the question; a file that already says no, or none at
// all, stays as it was, byte for byte and the same file.
TEST_F(Converter, SettingsAreWrittenOnlyWhenSomethingChanges)
{
    // The inode changes when the file is replaced by a new one, and the time in nanoseconds when
    // it is written in place, so a rewrite with the same bytes is noticed too. A missing file
    // gives a null string, which differs from the text of a file that the run creates.
    const auto identity = [](const QString& path) {
        struct stat s {};
        if (::stat(QFile::encodeName(path).constData(), &s) != 0) {
            return QString();
        }
        return QString("%1 %2.%3").arg(s.st_ino).arg(s.st_mtim.tv_sec).arg(s.st_mtim.tv_nsec);
    };
    // The first two rows have the same values and differ by name alone: the loop compares the text
    // "no settings file" to decide whether to write any setting, so that text must stay the same
    // in both places.
    const struct {
        const char* what;
        QVariant allowed;   // invalid: not in the file
        bool identity;      // the client's identity is kept in the file
        bool rewritten;
    } cases[] = {
        { "no settings file", QVariant(), false, false },
        { "a file without the answer", QVariant(), false, false },
        { "reports refused", false, false, false },
        { "reports allowed without the question", true, true, true },
        { "an identity left after a refusal", false, true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AppHome h;
        const QString in = h.path("in.cvcx");
        ASSERT_TRUE(CvTest::writeText(in, CvTest::scoreXml({ "Flute" }, false)));
        if (QString(c.what) != "no settings file") {
            // This setting makes the file exist even in the case without an answer, and after a
            // rewrite it shows that settings which have nothing to do with the permission are
            // kept.
            h.writeSetting("application/paths/myScores", h.path("scores"));
            if (c.allowed.isValid()) {
                h.writeSetting("application/telemetry/allowed", c.allowed);
            }
            if (c.identity) {
                h.writeSetting("GAnalytics-cid", "client");
            }
        }
        // The state is taken after the test's own settings are written and just before the run, so
        // a difference found later is the program's doing.
        const QString before = identity(h.settingsFile());
        const QByteArray bytes = QFile::exists(h.settingsFile()) ? CvTest::readBytes(h.settingsFile()) : QByteArray();
        const AppResult r = h.run({ "-o", h.path("out.svg"), in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(QFile::exists(h.path("out-1.svg")));
        if (c.rewritten) {
            EXPECT_NE(identity(h.settingsFile()), before);
            EXPECT_FALSE(h.readSetting("application/telemetry/allowed").toBool());
            // The identity has to be gone from the file, not just emptied, and this holds also
            // where the answer was already no.
            EXPECT_FALSE(h.readSetting("GAnalytics-cid").isValid());
            EXPECT_EQ(h.readSetting("application/paths/myScores").toString(), h.path("scores"));
        } else {
            EXPECT_EQ(identity(h.settingsFile()), before);
            EXPECT_EQ(QFile::exists(h.settingsFile()) ? CvTest::readBytes(h.settingsFile()) : QByteArray(), bytes);
        }
    }
}

TEST_F(Converter, FirstScoreJobsWithoutAFileFail)
{
    // The argument of --score-transpose is its options and does not count as a score file.
    // --source-update needs two files and is given one, hence its different message.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        { { "--score-meta" }, "No score file given\n" },
        { { "--score-media" }, "No score file given\n" },
        { { "--score-mp3" }, "No score file given\n" },
        { { "--score-parts" }, "No score file given\n" },
        { { "--score-parts-pdf" }, "No score file given\n" },
        { { "--score-transpose", "{}" }, "No score file given\n" },
        { { "--source-update", "a.cvcx" }, "Two score files are needed\n" },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(c.args.join(' '));
        // Just the end of standard error is compared, cut to the length of the message, so other
        // output may come before it but nothing after.
        EXPECT_EQ(r.err.right(int(strlen(c.message))), c.message) << qPrintable(r.err);
        EXPECT_TRUE(r.out.isEmpty()) << qPrintable(c.args.join(' '));
    }
}

TEST(ConverterPartImages, NumberedWithTheDigitsOfThePartCount)
{
    // The index counts from 0, and the width comes from the number of parts, not from the highest
    // index: with 100 parts the last one is 099, though 99 would fit in two digits. Names of equal
    // width sort in the order of the parts.
    EXPECT_EQ(Cv::excerptPngName("out.png", 0, 3), "out__excerpt__0.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 2, 3), "out__excerpt__2.png");
    // The addition goes before the suffix of the file name, and the dot in the folder b.c is left
    // alone.
    EXPECT_EQ(Cv::excerptPngName("/a/b.c/out.png", 0, 12), "/a/b.c/out__excerpt__00.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 11, 12), "out__excerpt__11.png");
    EXPECT_EQ(Cv::excerptPngName("out.png", 99, 100), "out__excerpt__099.png");
}

}  // namespace tst_converter
