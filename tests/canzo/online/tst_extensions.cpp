/*
 * Builds small .caxt packages, installs them through a real main window or through the program's
 * -E option, and checks what lands on disk and in memory. Packages start as lists of entries that
 * writePackage turns into a zip; declareSize can then falsify the sizes it states. The fixture's
 * install helpers drive the modal boxes and reduce an outcome to one string, empty for success and
 * the refusal's text otherwise. The tests share process-wide state such as the preferences, the
 * synthesizer, the instrument templates and the score orders, so a test that changes one of these
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStorageInfo>

#include "canzo/apprun.h"
#include "extension.h"
#include "file/cvzipwriter.h"
#include "instruments/instrumenttemplate.h"
#include "mastersynthesizer.h"
#include "canzo/scorefiles.h"
#include "model/scoreorder.h"
#include "startup.h"
#include "playback/synthesizer.h"
#include "canzo/windowtest.h"

namespace tst_extensions {

using CvTest::BoxSeen;
using CvTest::ModalScript;
using CvTest::pressButton;

// One entry of a package: a file, a folder ("name/") or a link.
struct PackageEntry {
    // The defaults let a test write { "sfzs/" } for a folder and { name, {}, target } for a link.
    // The kind isn't stored; writePackage works it out from these fields.
    PackageEntry(const QString& n, const QByteArray& d = QByteArray(), const QString& l = QString())
        : name(n), data(d), linkTo(l)
    {
    }
    QString name;
    QByteArray data;
    QString linkTo;
};

QByteArray metadataJson(const QString& id, const QString& version)
{
    return QString("{ \"id\": \"%1\", \"version\": \"%2\" }").arg(id, version).toUtf8();
}

// Writes a package with the project's zip writer, entries in the given order.
void writePackage(const QString& path, const std::vector<PackageEntry>& entries,
                  Cv::CvZipWriter::CompressionPolicy policy = Cv::CvZipWriter::AutoCompress)
{
    // Returns void because ASSERT_EQ needs that. A failed assert leaves this function but not the
    // calling test, which goes on with whatever package was written.
    Cv::CvZipWriter zip(path);
    zip.setCompressionPolicy(policy);
    for (const PackageEntry& e : entries) {
        // The link test comes first, so an entry with a target is a link even if it also has data
        // or a name ending in a slash.
        if (!e.linkTo.isEmpty()) {
            zip.addSymLink(e.name, e.linkTo);
        } else if (e.name.endsWith('/')) {
            zip.addDirectory(e.name);
        } else {
            zip.addFile(e.name, e.data);
        }
    }
    // The status is read after close, so that an error while finishing the archive is caught too.
    zip.close();
    ASSERT_EQ(zip.status(), Cv::CvZipWriter::NoError);
}

// Sets the uncompressed size in the central directory of every entry whose
// name ends with suffix.
void declareSize(const QString& path, const QByteArray& suffix, quint32 size)
{
    // The bytes are patched in place and the file keeps its length. The data and the local header
    // in front of it stay as written, so the directory then disagrees with what the entry really
    // holds.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray zip = f.readAll();
    int found = 0;
    // Central directory records start with the signature PK 1 2. Stepping on by 4 skips the
    // signature just handled, otherwise the loop would find the same one forever.
    for (int i = zip.indexOf("PK\x01\x02"); i >= 0; i = zip.indexOf("PK\x01\x02", i + 4)) {
        // The name length sits at offset 28, low byte first, and the name follows the 46 fixed
        // bytes. Without the uchar casts, a byte of 0x80 or more could turn negative and spoil the
        // sum.
        const int nameLength = uchar(zip[i + 28]) | uchar(zip[i + 29]) << 8;
        if (zip.mid(i + 46, nameLength).endsWith(suffix)) {
            for (int b = 0; b < 4; ++b) {
                // Offset 24 holds the uncompressed size, low byte first: a size of 100 is written
                // as 64 00 00 00 in hex.
                zip[i + 24 + b] = char((size >> (8 * b)) & 0xff);
            }
            ++found;
        }
    }
    // With no matching entry the package would stay honest, and the test using it would prove
    // nothing about wrong sizes.
    ASSERT_GT(found, 0);
    // readAll leaves the position at the end of the file, so without the seek the patched copy
    // would be appended instead of replacing the old bytes.
    f.seek(0);
    f.write(zip);
}

// A mono 16-bit WAV of a few frames.
QByteArray tinyWav()
{
    // At 2 bytes a frame, 200 bytes make 100 frames.
    QByteArray pcm(200, '\x10');
    QByteArray w;
    // WAV numbers are little-endian; both helpers write the low byte first, whatever the machine's
    // own byte order.
    auto u32 = [&w](quint32 v) { for (int b = 0; b < 4; ++b) w.append(char((v >> (8 * b)) & 0xff)); };
    auto u16 = [&w](quint16 v) { w.append(char(v & 0xff)); w.append(char(v >> 8)); };
    w.append("RIFF");
    // The RIFF size counts what follows this field: 36 bytes of headers plus the samples, here
    // 236.
    u32(quint32(36 + pcm.size()));
    w.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(44100);
    // Bytes per second must agree with the other fields: 44100 frames of 2 bytes each give 88200.
    // The 2 after it is the frame size, the 16 the bits per sample.
    u32(88200);
    u16(2);
    u16(16);
    w.append("data");
    u32(quint32(pcm.size()));
    w.append(pcm);
    return w;
}

// Gives each test an empty extensions folder named ext inside the test's own folder, with the
// preference pointing at it. Paths such as path("ext/strings/1.0") therefore show directly what an
// install made.
class Extensions : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        QDir(dir.path()).mkpath("ext");
        Cv::preferences.setPreference("application/paths/myExtensions", path("ext"));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        // The preferences outlive the fixture, so the path is taken out again; a later test would
        // otherwise look for extensions in this test's folder.
        Cv::preferences.setPreference("application/paths/myExtensions", QVariant());
    }

    // Installs the package; the message of a refusal, or "" when installed.
    QString install(const std::vector<PackageEntry>& entries, const QString& name = "x.caxt")
    {
        writePackage(path(name), entries);
        return installFile(path(name));
    }
    QString installFile(const QString& file)
    {
        // The script's button press fills in seen through a pointer, so seen is declared first and
        // outlives the script.
        BoxSeen seen;
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        // the boxes asking to wait have no buttons and close themselves
        script.setIgnored([](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            return box && box->buttons().isEmpty();
        });
        // A refusal shows its box inside this call, so the script must already be in place; with
        // nobody to press Ok, the call would wait.
        const bool ok = window->importExtension(file);
        EXPECT_EQ(script.unexpected(), 0);
        // A successful install may not ask anything. If a box did show, its text is printed with
        // the failure.
        if (ok) {
            EXPECT_EQ(script.answered(), 0) << qPrintable(seen.text);
            return QString();
        }
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(seen.title, "Import Extension File");
        // An empty box text must not come back as "", because callers read that as installed.
        return seen.text.isEmpty() ? QString("refused silently") : seen.text;
    }
    // Every file and folder below the test's folder but the version folders
    // and the packages.
    QStringList outsideVersionFolders() const
    {
        // Entries three or more levels deep under ext are left out. So "ext/strings" is listed but
        // "ext/strings/1.0" is not, and a leftover id folder shows up when lists from before and
        // after are compared.
        QStringList found;
        // Hidden and System bring in dot files and broken links, which a plain listing would miss.
        // Links are listed but not entered, since FollowSymlinks isn't set.
        QDirIterator it(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString rel = QDir(dir.path()).relativeFilePath(it.next());
            const QStringList parts = rel.split('/');
            if ((parts.first() != "ext" || parts.size() < 3) && !rel.endsWith(".caxt")) {
                found.append(rel);
            }
        }
        // QDirIterator promises no order, and the callers compare whole lists.
        found.sort();
        return found;
    }
};

TEST_F(Extensions, MetadataAndAnEmptyFolderInstall)
{
    Cv::synti = Cv::synthesizerFactory();
    EXPECT_EQ(install({ { "metadata.json", metadataJson("strings", "1.0") }, { "sfzs/" } }), "");
    EXPECT_TRUE(QFileInfo(path("ext/strings/1.0/sfzs")).isDir());
    EXPECT_TRUE(QFileInfo::exists(path("ext/strings/1.0/metadata.json")));
    EXPECT_TRUE(window->isInstalledExtension("strings"));
    bool installed = false;
    // Calls the method by its name through the meta-object, which works only while it stays a slot
    // or is marked invokable. If the call fails, installed keeps its false and the next check
    // fails as well.
    EXPECT_TRUE(QMetaObject::invokeMethod(window.get(), "isInstalledExtension", Q_RETURN_ARG(bool, installed),
                                          Q_ARG(QString, "strings")));
    EXPECT_TRUE(installed);
    // nothing loaded, nothing stored
    EXPECT_TRUE(Cv::synti->synthesizer("Ziraduvu")->soundFontsInfo().empty());
    EXPECT_FALSE(QFileInfo::exists(Cv::dataPath + "/synthesizer.xml"));
    // The test made the global synthesizer, so it deletes it and clears the pointer, which would
    // otherwise dangle for whatever runs next.
    delete Cv::synti;
    Cv::synti = nullptr;
}

TEST_F(Extensions, SoundFilesLoadWithTheInstallAndGoWithTheUninstall)
{
    Cv::synti = Cv::synthesizerFactory();
    // This pointer belongs to the synthesizer object, so it is valid only until the delete at the
    // end of the test.
    Cv::Synthesizer* sampler = Cv::synti->synthesizer("Ziraduvu");
    EXPECT_EQ(install({ { "metadata.json", metadataJson("piano", "2.0") },
                        { "sfzs/keys/piano.sfz", "<region> sample=piano.wav" },
                        { "sfzs/keys/piano.wav", tinyWav() } }),
              "");
    const QString sfz = QFileInfo(path("ext/piano/2.0/sfzs/keys/piano.sfz")).absoluteFilePath();
    // An assert, because the next line reads element 0.
    ASSERT_EQ(sampler->soundFontsInfo().size(), 1u);
    EXPECT_EQ(sampler->soundFontsInfo()[0].fileName, sfz);
    // The loaded file is also stored in the synthesizer's settings; the uninstall below has to
    // take it out of both places.
    EXPECT_TRUE(CvTest::readBytes(Cv::dataPath + "/synthesizer.xml").contains("piano.sfz"));

    EXPECT_TRUE(window->uninstallExtension("piano"));
    EXPECT_TRUE(sampler->soundFontsInfo().empty());
    EXPECT_FALSE(QFileInfo::exists(path("ext/piano")));
    EXPECT_FALSE(CvTest::readBytes(Cv::dataPath + "/synthesizer.xml").contains("piano.sfz"));
    delete Cv::synti;
    Cv::synti = nullptr;
}

TEST_F(Extensions, ExperimentalRunsUnpackSoundsWithoutLoadingThem)
{
    Cv::synti = Cv::synthesizerFactory();
    // The flag is global, so it is set around the install alone. The check in between is an
    // EXPECT, which lets the reset run even when it fails.
    Cv::enableExperimental = true;
    EXPECT_EQ(install({ { "metadata.json", metadataJson("piano", "2.0") },
                        { "sfzs/piano.sfz", "<region> sample=piano.wav" }, { "sfzs/piano.wav", tinyWav() } }),
              "");
    Cv::enableExperimental = false;
    EXPECT_TRUE(QFileInfo::exists(path("ext/piano/2.0/sfzs/piano.sfz")));
    EXPECT_TRUE(Cv::synti->synthesizer("Ziraduvu")->soundFontsInfo().empty());
    EXPECT_FALSE(QFileInfo::exists(Cv::dataPath + "/synthesizer.xml"));
    delete Cv::synti;
    Cv::synti = nullptr;
}

// The id of every group of the instrument lists read, in order.
QStringList groupIds()
{
    QStringList ids;
    for (const Cv::InstrumentGroup* g : Cv::instrumentGroups()) {
        ids.append(g->id);
    }
    return ids;
}

TEST_F(Extensions, InstrumentListsComeAndGoWithTheExtension)
{
    CvTest::writeText(path("own.xml"), "<cantoVia><InstrumentGroup id=\"own.plucked\"><name>Plucked</name>"
                                       "<Instrument id=\"own.harp\"><trackName>Harp</trackName></Instrument>"
                                       "</InstrumentGroup></cantoVia>");
    Cv::preferences.setTemporaryPreference("application/paths/instrumentList1", path("own.xml"));
    EXPECT_EQ(install({ { "metadata.json", metadataJson("exotic", "1.0") },
                        { "instruments/exotic.xml", "<cantoVia><InstrumentGroup id=\"ext.exotic\"><name>Exotic</name>"
                                                    "<Instrument id=\"ext.theremin\"><trackName>Theremin</trackName>"
                                                    "</Instrument></InstrumentGroup></cantoVia>" } }),
              "");
    // The user's own list comes first and the extension's groups follow. The install alone brings
    // both in; the test asks for no reload itself.
    EXPECT_EQ(groupIds(), QStringList({ "own.plucked", "ext.exotic" }));
    // value(1) gives a null pointer when there is no second group, so a missing group fails the
    // assert instead of reading past the list.
    const Cv::InstrumentGroup* exotic = Cv::instrumentGroups().value(1);
    ASSERT_NE(exotic, nullptr);
    EXPECT_EQ(exotic->name, "Exotic");
    ASSERT_EQ(exotic->instrumentTemplates.size(), 1);
    // Comparing pointers shows that the group and the search by id share one template object, not
    // two equal ones.
    EXPECT_EQ(exotic->instrumentTemplates[0], Cv::searchTemplate("ext.theremin"));
    EXPECT_NE(Cv::searchTemplate("own.harp"), nullptr);

    EXPECT_TRUE(window->uninstallExtension("exotic"));
    EXPECT_EQ(groupIds(), QStringList({ "own.plucked" }));
    EXPECT_EQ(Cv::searchTemplate("ext.theremin"), nullptr);
    EXPECT_NE(Cv::searchTemplate("own.harp"), nullptr);
    Cv::preferences.setTemporaryPreference("application/paths/instrumentList1", QVariant());
    Cv::clearInstrumentTemplates();
}

TEST_F(Extensions, ListsChosenInThePreferencesAreReadByTheWindowAndOnEveryChange)
{
    CvTest::writeText(path("first.xml"), "<cantoVia><InstrumentGroup id=\"first\"><Instrument id=\"first.lute\"/>"
                                         "</InstrumentGroup></cantoVia>");
    CvTest::writeText(path("second.xml"), "<cantoVia><InstrumentGroup id=\"second\"><Instrument id=\"second.oud\"/>"
                                          "</InstrumentGroup></cantoVia>");
    CvTest::writeText(path("orders.xml"), "<cantoVia><Order id=\"prefs.order\"><name>Prefs</name></Order></cantoVia>");
    Cv::clearInstrumentTemplates();
    Cv::preferences.setTemporaryPreference("application/paths/instrumentList1", path("first.xml"));
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList2", path("orders.xml"));
    // a new window reads the lists
    Cv::canzo = nullptr;
    // The old window is destroyed before the new one is built, since assigning make_unique
    // directly would have both alive for a while. The global pointer is cleared first so that it
    // never refers to a destroyed window.
    window.reset();
    window = std::make_unique<Cv::Cantovia>();
    Cv::canzo = window.get();
    EXPECT_EQ(groupIds(), QStringList({ "first" }));
    EXPECT_NE(Cv::scoreOrders.findById("prefs.order"), nullptr);

    // a changed preference is used without a restart
    Cv::preferences.setTemporaryPreference("application/paths/instrumentList1", path("second.xml"));
    window->preferencesChanged(false, false);
    EXPECT_EQ(groupIds(), QStringList({ "second" }));
    // The new list replaces the old one; templates of the former file must not linger.
    EXPECT_EQ(Cv::searchTemplate("first.lute"), nullptr);
    EXPECT_NE(Cv::searchTemplate("second.oud"), nullptr);
    Cv::preferences.setTemporaryPreference("application/paths/instrumentList1", QVariant());
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList2", QVariant());
    Cv::clearInstrumentTemplates();
}

TEST_F(Extensions, ReloadingTheListsKeepsEachScoreOrderOnce)
{
    CvTest::writeText(path("orders1.xml"), "<cantovia><Order id=\"reload.a\"><name>Reload A</name></Order>"
                                           "<Order id=\"reload.b\"><name>Reload B</name></Order></cantovia>");
    CvTest::writeText(path("orders2.xml"), "<cantovia><Order id=\"reload.c\"><name>Reload C</name></Order>"
                                           "</cantovia>");
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList1", path("orders1.xml"));
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList2", path("orders2.xml"));
    window->reloadInstrumentTemplates();
    Cv::ScoreOrder* a = Cv::scoreOrders.findById("reload.a");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(Cv::scoreOrders.findById("reload.c"), nullptr);
    // The copy plays the part of an order the user has customized. It keeps the id "reload.a", so
    // the list now holds that id twice and a reload has to tell the two apart.
    Cv::ScoreOrder* copy = a->clone();
    Cv::scoreOrders.addScoreOrder(copy);
    // Taken after the copy is added, so the expected size includes it.
    const int size = Cv::scoreOrders.size();
    for (int i = 0; i < 10; ++i) {
        window->reloadInstrumentTemplates();
    }
    EXPECT_EQ(Cv::scoreOrders.size(), size);
    int plain = 0;
    int customized = 0;
    for (int i = 0; i < Cv::scoreOrders.size(); ++i) {
        if (Cv::scoreOrders[i]->getId() == "reload.a") {
            // Increments whichever counter the condition picks. Ten reloads must leave one plain
            // and one customized order with this id.
            ++(Cv::scoreOrders[i]->isCustomized() ? customized : plain);
        }
    }
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(customized, 1);
    // Checks the addresses, not just equal content: a reload must keep the existing objects,
    // because pointers to them may still be held.
    EXPECT_EQ(Cv::scoreOrders.findById("reload.a"), a);
    EXPECT_EQ(Cv::scoreOrders.findByName("Reload A", true), copy);
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList1", QVariant());
    Cv::preferences.setTemporaryPreference("application/paths/scoreOrderList2", QVariant());
    Cv::clearInstrumentTemplates();
}

TEST_F(Extensions, MalformedPackagesAreRefused)
{
    const QStringList before = outsideVersionFolders();
    const QByteArray good = metadataJson("strings", "1.0");
    const struct {
        std::vector<PackageEntry> entries;
        const char* message;
    } cases[] = {
        { { { "metadata.json", good }, { "readme.txt", "read me" } },
          "Corrupted extension: unsupported directories in root directory" },
        { { { "metadata.json", good }, { "a", "a" } }, "Corrupted extension: unsupported files in root directory" },
        { { { "docs/x.txt", "x" }, { "metadata.json", good } }, "Corrupted extension: no metadata.json" },
        { { { "sfzs/a.sfz", "x" } }, "Corrupted extension: no metadata.json" },
        { { { "metadata.json", "{ \"id\": \"strings\" }" } }, "Corrupted extension: corrupted metadata.json" },
        { { { "metadata.json", "{ \"id\": " } }, "Corrupted extension: corrupted metadata.json" },
        { { { "metadata.json", "{ \"id\": 5, \"version\": \"1.0\" }" } },
          "Corrupted extension: corrupted metadata.json" },
        // id and version become folder names: single plain names only
        { { { "metadata.json", metadataJson("..", "1.0") } }, "Corrupted extension: corrupted metadata.json" },
        { { { "metadata.json", metadataJson("a/../..", "1.0") } }, "Corrupted extension: corrupted metadata.json" },
        { { { "metadata.json", metadataJson("strings", "../../x") } }, "Corrupted extension: corrupted metadata.json" },
        { { { "metadata.json", metadataJson("strings", ".") } }, "Corrupted extension: corrupted metadata.json" },
    };
    // All cases write to the same x.caxt and expect the exact text, so a package refused for
    // another reason than the intended one also fails.
    for (const auto& c : cases) {
        EXPECT_EQ(install(c.entries), c.message);
    }
    // A file that isn't a zip yields no entries, so it gets the same message as a package without
    // metadata.
    CvTest::writeText(path("notazip.caxt"), "package");
    EXPECT_EQ(installFile(path("notazip.caxt")), "Corrupted extension: no metadata.json");
    EXPECT_TRUE(QDir(path("ext")).isEmpty());
    EXPECT_EQ(outsideVersionFolders(), before);
}

// Entry names, ids and versions become file and folder names: one holding a
// control character is refused with the reason, and nothing is installed.
TEST_F(Extensions, NamesWithControlCharactersAreRefused)
{
    const QStringList before = outsideVersionFolders();
    const QByteArray good = metadataJson("strings", "1.0");
    // Entry names hold the control character itself. Ids and versions hold it as a JSON escape,
    // since a raw one isn't valid inside a JSON string. The messages show a question mark in its
    // place.
    const struct {
        std::vector<PackageEntry> entries;
        const char* message;
    } cases[] = {
        { { { "metadata.json", good }, { "soundfonts/a\001b.sf2", "x" } },
          "Corrupted extension: the entry name \"soundfonts/a?b.sf2\" holds a control character" },
        { { { "metadata.json", good }, { "sfzs/a\nb.sfz", "x" } },
          "Corrupted extension: the entry name \"sfzs/a?b.sfz\" holds a control character" },
        { { { "metadata.json", good }, { "templates/\033[31m/a.cvcx", "x" } },
          "Corrupted extension: the entry name \"templates/?[31m/a.cvcx\" holds a control character" },
        { { { "metadata.json", metadataJson("ho\\u0001stile", "1.0") } },
          "Corrupted extension: the id or version \"ho?stile\" of metadata.json holds a control character" },
        { { { "metadata.json", metadataJson("strings", "1.0\\n") } },
          "Corrupted extension: the id or version \"1.0?\" of metadata.json holds a control character" },
        { { { "metadata.json", metadataJson("strings", "\\u001b1.0") } },
          "Corrupted extension: the id or version \"?1.0\" of metadata.json holds a control character" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(install(c.entries), c.message);
    }
    EXPECT_TRUE(QDir(path("ext")).isEmpty());
    EXPECT_EQ(outsideVersionFolders(), before);
}

TEST_F(Extensions, VersionsAreComparedAsNumbers)
{
    EXPECT_EQ(install({ { "metadata.json", metadataJson("strings", "1.2") } }), "");
    EXPECT_EQ(install({ { "metadata.json", metadataJson("strings", "1.0") } }), "A newer version is already installed");
    EXPECT_TRUE(QFileInfo(path("ext/strings/1.2")).isDir());

    // the same version is unpacked again
    CvTest::writeText(path("ext/strings/1.2/stale"), "old");
    EXPECT_EQ(install({ { "metadata.json", metadataJson("strings", "1.2") } }), "");
    // The stray file is gone, so a reinstall replaces the version folder and doesn't unpack over
    // it.
    EXPECT_FALSE(QFileInfo::exists(path("ext/strings/1.2/stale")));

    EXPECT_EQ(install({ { "metadata.json", metadataJson("viola", "1.9") } }), "");
    // As numbers 10 is above 9, so this is an upgrade; compared as text, "1.10" would come before
    // "1.9" and be refused.
    EXPECT_EQ(install({ { "metadata.json", metadataJson("viola", "1.10") } }), "");
    // The older folder must go, because getLatestVersion sorts folder names as text and would
    // answer 1.9 if both were there.
    EXPECT_EQ(QDir(path("ext/viola")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList({ "1.10" }));
    EXPECT_EQ(Cv::Extension::getLatestVersion("viola"), "1.10");
}

TEST_F(Extensions, EntriesBeyondTheFreeSpaceAreRefused)
{
    const QStorageInfo storage(path("ext"));
    // Close to the largest value that fits the 32-bit size field, so few entries are needed.
    const qint64 perEntry = 0xfffffff0LL;
    // The division rounds down, so one more entry already passes the free space and the second
    // adds a margin. With 10 GiB free, 10737418240 / 4294967280 gives 2, so 4 entries declare
    // about 16 GiB.
    const int count = int(storage.bytesAvailable() / perEntry) + 2;
    std::vector<PackageEntry> entries { { "metadata.json", metadataJson("big", "1.0") } };
    for (int i = 0; i < count; ++i) {
        entries.push_back({ QString("soundfonts/%1.huge").arg(i), "x" });
    }
    writePackage(path("big.caxt"), entries);
    // The entries really hold one byte each; the refusal must come from adding up the declared
    // sizes.
    declareSize(path("big.caxt"), ".huge", quint32(perEntry));
    EXPECT_EQ(installFile(path("big.caxt")), QString("Cannot import extension: storage %1 is full")
                                                 .arg(storage.displayName()));
    EXPECT_TRUE(QDir(path("ext")).isEmpty());
}

TEST_F(Extensions, HostilePackagesWriteNothingOutsideTheVersionFolder)
{
    QDir(dir.path()).mkpath("victim");
    CvTest::writeText(path("victim/keep"), "keep");
    // Taken once victim exists, so the final comparison covers it too.
    QStringList before = outsideVersionFolders();
    const QByteArray meta = metadataJson("evil", "1.0");
    // The first two are refused for their entry names, the two with links during unpacking. From
    // ext/evil/1.0/sfzs, the four ".." of the last link lead up to the test's folder and so to
    // victim/keep.
    const struct {
        std::vector<PackageEntry> entries;
        const char* message;
    } cases[] = {
        { { { "metadata.json", meta }, { "sfzs/../../../victim/keep", "overwritten" } },
          "Corrupted extension: unsupported directories in root directory" },
        { { { "metadata.json", meta }, { path("victim/keep"), "overwritten" } },
          "Corrupted extension: unsupported directories in root directory" },
        { { { "metadata.json", meta }, { "sfzs/out", {}, path("victim") }, { "sfzs/out/keep", "overwritten" } },
          "Unable to extract files from the extension" },
        { { { "metadata.json", meta }, { "sfzs/up", {}, "../../../../victim/keep" } },
          "Unable to extract files from the extension" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(install(c.entries), c.message);
        EXPECT_EQ(CvTest::readBytes(path("victim/keep")), "keep");
    }
    // an entry inflating past its declared size
    writePackage(path("bomb.caxt"), { { "metadata.json", meta }, { "sfzs/big.sfz", QByteArray(100000, 'a') } },
                 Cv::CvZipWriter::AlwaysCompress);
    // The data inflates to 100000 bytes while the directory now says 100.
    declareSize(path("bomb.caxt"), "big.sfz", 100);
    EXPECT_EQ(installFile(path("bomb.caxt")), "Unable to extract files from the extension");
    // a failed unpacking leaves no install behind, not even its id folder
    EXPECT_FALSE(QFileInfo::exists(path("ext/evil")));
    EXPECT_EQ(outsideVersionFolders(), before);
}

TEST_F(Extensions, UninstallTouchesOnlyAnInstalledFolder)
{
    // The folder is laid out like an extension with a version, so the link made to it below looks
    // like an installed one.
    QDir(dir.path()).mkpath("victim/1.0");
    CvTest::writeText(path("victim/1.0/keep"), "keep");
    CvTest::writeText(path("keep"), "keep");
    // Ids that name no installed extension count as done and return true. Seen from ext, ".." is
    // the test's folder, while "." and "" are ext itself; the checks at the end show that these
    // are still there.
    for (const char* id : { "unknown", "..", "a/../..", ".", "" }) {
        EXPECT_TRUE(window->uninstallExtension(id)) << id;
    }
    // a link in the extensions folder is removed, not followed
    ASSERT_TRUE(QFile::link(path("victim"), path("ext/linked")));
    EXPECT_TRUE(window->uninstallExtension("linked"));
    // Asks for the link itself, because exists() follows links and would also be false for a link
    // whose target had been deleted.
    EXPECT_FALSE(QFileInfo(path("ext/linked")).isSymLink());
    EXPECT_EQ(CvTest::readBytes(path("victim/1.0/keep")), "keep");
    EXPECT_EQ(CvTest::readBytes(path("keep")), "keep");
    EXPECT_TRUE(QFileInfo(path("ext")).isDir());
}

// The folder the setting names does not exist yet: the start-up makes it.
TEST(ExtensionOption, InstallsACaxtFileAndRefusesOtherSuffixes)
{
    CvTest::AppHome home;
    home.writeSetting("application/paths/myExtensions", home.path("ext"));
    // The suffix is in capitals on purpose: it has to be accepted whatever its case.
    writePackage(home.path("x.CAXT"), { { "metadata.json", metadataJson("strings", "1.0") }, { "sfzs/" } });
    QFile::copy(home.path("x.CAXT"), home.path("x.zip"));

    CvTest::writeText(home.path("garbage.bin"), "package");
    const struct {
        QString file;
        QString reason;
    } refused[] = {
        { home.path("x.zip"), "an extension package's name ends in .caxt" },
        { home.path("garbage.bin"), "an extension package's name ends in .caxt" },
        { home.path("missing.zip"), "no such file" },
        { home.path(""), "not a regular file" },
    };
    // These runs come before the good one, so that a strings folder found here can only come from
    // a refused file. The reasons also fix an order: missing.zip is reported as missing, not for
    // its suffix.
    for (const auto& r : refused) {
        const CvTest::AppResult run = home.run({ "-E", r.file });
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains("cannot install extension: <" + r.file + ">: " + r.reason)) << qPrintable(run.err);
        EXPECT_FALSE(QFileInfo::exists(home.path("ext/strings")));
    }

    const CvTest::AppResult caxt = home.run({ "-E", home.path("x.CAXT") });
    EXPECT_EQ(caxt.exitCode, 0) << qPrintable(caxt.err);
    EXPECT_TRUE(QFileInfo(home.path("ext/strings/1.0/sfzs")).isDir());
}

// A fresh install: no settings, an empty home. The user folders in the
// documents folder are made at start-up, so the extension installs.
TEST(ExtensionOption, InstallsIntoAFreshHome)
{
    CvTest::AppHome home;
    writePackage(home.path("a.caxt"), { { "metadata.json", metadataJson("strings", "1.0") }, { "sfzs/" } });
    const CvTest::AppResult r = home.run({ "-E", home.path("a.caxt") });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // No setting names an extensions folder here, so the program falls back to its default below
    // the documents folder.
    const QString user = home.path("home/Documents/Cantovia3/");
    EXPECT_TRUE(QFileInfo(user + "Extensions/strings/1.0/sfzs").isDir());
    for (const char* folder : { "Scores", "SoundFonts", "Styles", "Images", "Templates", "Extensions", "Plugins" }) {
        EXPECT_TRUE(QFileInfo(user + folder).isDir()) << folder;
    }
}

}  // namespace tst_extensions
