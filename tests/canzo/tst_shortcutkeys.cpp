// Key sequences in their stored and displayed text, the key bindings of the
// command entries, and the shortcut files: the built-in sets, saving,
// importing and resetting.

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "appglobals.h"
#include "icons.h"
#include "mastersynthesizer.h"
#include "modalscript.h"
#include "scorefiles.h"
#include "scorestate.h"
#include "shortcut.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_shortcutkeys {

using namespace Cv;
using CvTest::ModalScript;

// Lets a key list be written inside the gtest macros. The preprocessor would split a bare braced
// list at its commas, but the parentheses of this call keep it as one macro argument.
QList<QKeySequence> seqs(std::initializer_list<QKeySequence> l)
{
    return QList<QKeySequence>(l);
}

// The commands of a shortcut file in order, with their sequences as written and their standard keys.
struct FileEntry {
    QString key;
    QStringList seqs;
    // Text of the std element, a number naming a QKeySequence::StandardKey. It stays empty when
    // the entry has none, which the tests use to tell the two kinds of entry apart.
    QString std;
};

// Reads the file with Qt's own XML reader rather than Shortcut, so the tests see what is really
// written there, including commands or values that Shortcut would ignore. Failures are reported
// with EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one.
QList<FileEntry> readEntries(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(path);
    QXmlStreamReader r(&f);
    QList<FileEntry> list;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == "SC") {
            // Each SC element starts an empty entry, and the branches below fill in the last one.
            // They rely on key, seq and std standing inside an SC, because last() must not be
            // called on an empty list.
            list.append(FileEntry());
        } else if (r.isStartElement() && r.name() == "key") {
            list.last().key = r.readElementText();
        } else if (r.isStartElement() && r.name() == "seq") {
            list.last().seqs.append(r.readElementText());
        } else if (r.isStartElement() && r.name() == "std") {
            list.last().std = r.readElementText();
        }
    }
    // atEnd() also turns true after a parse error, so without this check a malformed file would
    // pass for a shorter list.
    EXPECT_FALSE(r.hasError()) << qPrintable(path);
    return list;
}

// A comma separates the chords of a stored sequence, so a comma that is itself a key needs a
// backslash before it, and a backslash key is doubled. The chords comma, Ctrl+backslash and A
// become "\,,Ctrl+\\,A": the first comma is the key, the second the separator.
TEST(ShortcutKeyText, StoredAndDisplayedForms)
{
    const struct {
        QKeySequence seq;
        const char* stored;
    } cases[] = {
        { QKeySequence(Qt::CTRL + Qt::Key_Comma), "Ctrl+\\," },
        { QKeySequence(Qt::CTRL + Qt::Key_Backslash), "Ctrl+\\\\" },
        { QKeySequence(Qt::CTRL + Qt::Key_Y, Qt::CTRL + Qt::Key_O, Qt::CTRL + Qt::Key_A), "Ctrl+Y,Ctrl+O,Ctrl+A" },
        { QKeySequence(Qt::KeypadModifier + Qt::Key_9), "NumPad+9" },
        { QKeySequence(Qt::Key_Comma, Qt::CTRL + Qt::Key_Backslash, Qt::Key_A), "\\,,Ctrl+\\\\,A" },
        { QKeySequence(Qt::CTRL + Qt::Key_Plus), "Ctrl++" },
        { QKeySequence(Qt::SHIFT + Qt::Key_R, Qt::SHIFT + Qt::Key_R), "Shift+R,Shift+R" },
    };
    for (const auto& c : cases) {
        // The last argument turns the escaping on. Without it, as in the display check after this
        // loop, Ctrl and comma give plain "Ctrl+,", which is for showing and not for reading back.
        const QString stored = Shortcut::keySeqToString(c.seq, QKeySequence::PortableText, true);
        EXPECT_EQ(stored, QString::fromUtf8(c.stored));
        EXPECT_EQ(Shortcut::keySeqFromString(stored, QKeySequence::PortableText), c.seq) << c.stored;
    }
    EXPECT_EQ(Shortcut::keySeqToString(QKeySequence(Qt::CTRL + Qt::Key_Comma), QKeySequence::NativeText), "Ctrl+,");

    // Texts that are only read, since some would not be written this way. A space after the
    // separator and a lower-case modifier name are accepted, and of "A,B,C,D,E" only the first
    // four chords remain, because a QKeySequence holds no more than four.
    const struct {
        const char* text;
        QKeySequence seq;
    } reads[] = {
        { "Shift+R, Shift+S", QKeySequence(Qt::SHIFT + Qt::Key_R, Qt::SHIFT + Qt::Key_S) },
        { "numpad+9", QKeySequence(Qt::KeypadModifier + Qt::Key_9) },
        { "A,B,C,D,E", QKeySequence(Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D) },
        { "Ctrl+Y,Ctrl+O,Ctrl+A", QKeySequence(Qt::CTRL + Qt::Key_Y, Qt::CTRL + Qt::Key_O, Qt::CTRL + Qt::Key_A) },
        { "Alt+\"", QKeySequence(Qt::ALT + Qt::Key_QuoteDbl) },
        { "", QKeySequence() },
    };
    for (const auto& r : reads) {
        EXPECT_EQ(Shortcut::keySeqFromString(r.text, QKeySequence::PortableText), r.seq) << r.text;
    }
}

TEST(ShortcutKeyText, ToolTipsAndKeyLists)
{
    Shortcut* help = Shortcut::getShortcut("help");
    ASSERT_NE(help, nullptr);
    // The command table is shared by the tests of the process, so the list is kept here and put
    // back at the end.
    const QList<QKeySequence> saved = help->keys();
    help->setKeys(seqs({ QKeySequence(Qt::Key_F1) }));
    QAction* a = help->action();
    // The tool tip is built from the keys at the moment of this call, so it is called again after
    // each change of keys. The tip joins the sequences with a comma, while keysToString() uses a
    // semicolon and a space.
    help->translateAction(a);
    EXPECT_EQ(a->toolTip(), help->help() + " (F1)");
    help->setKeys(seqs({ QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL + Qt::Key_H) }));
    help->translateAction(a);
    EXPECT_EQ(a->toolTip(), help->help() + " (F1,Ctrl+H)");
    EXPECT_EQ(help->keysToString(), "F1; Ctrl+H");
    help->clear();
    help->translateAction(a);
    // With no keys left, the tip is the help text alone, without empty parentheses.
    EXPECT_EQ(a->toolTip(), help->help());
    EXPECT_EQ(help->keysToString(), "");
    help->setKeys(saved);
}

TEST(ShortcutEntries, StandardKeyAndKeyList)
{
    // an entry with both a key list and a standard key takes the list
    Shortcut copy(CvWidget::SCORE_TAB, STATE_NORMAL, "test-copy", "Test Copy");
    XmlReader e(QByteArray("<SC><key>test-copy</key><std>9</std><seq>Ctrl+C</seq></SC>"));
    // read() expects the reader to stand on the SC element already, so the reader is moved there
    // first.
    ASSERT_TRUE(e.readNextStartElement());
    copy.read(e);
    // The number 9 in the element is the enum value of QKeySequence::Copy. It is kept next to the
    // list although the action follows the list, so an entry can hold both.
    ASSERT_EQ(copy.standardKey(), QKeySequence::Copy);
    QAction* a = copy.action();
    EXPECT_EQ(a->shortcuts(), seqs({ QKeySequence(Qt::CTRL + Qt::Key_C) }));
    copy.setStandardKey(QKeySequence::Copy);
    EXPECT_EQ(a->shortcuts(), QKeySequence::keyBindings(QKeySequence::Copy));
    // UnknownKey stands for having no standard key, and setting it is ignored: the entry stays on
    // Copy. Use clear() to remove a binding.
    copy.setStandardKey(QKeySequence::UnknownKey);
    EXPECT_EQ(copy.standardKey(), QKeySequence::Copy);
    EXPECT_EQ(a->shortcuts(), QKeySequence::keyBindings(QKeySequence::Copy));

    // A plain copy shares the action of its source, as the last check of this block shows.
    // Changing the keys of either one therefore reaches the same QAction; detachedCopy() is there
    // for edits that must not.
    Shortcut other(copy);
    EXPECT_TRUE(other.compareKeys(copy));
    other.setKeys(seqs({ QKeySequence(Qt::CTRL + Qt::Key_C) }));
    EXPECT_FALSE(other.compareKeys(copy));
    other.setKeys(copy);
    EXPECT_TRUE(other.compareKeys(copy));
    EXPECT_EQ(other.action(), a);

    // The flag is static, one for the whole table, and the earlier calls may have set it. Clearing
    // it here ties the result below to addShortcut() alone.
    Shortcut::dirty = false;
    copy.addShortcut(QKeySequence(Qt::CTRL + Qt::Key_Insert));
    EXPECT_TRUE(Shortcut::dirty);
    EXPECT_EQ(a->shortcuts(), seqs({ QKeySequence(Qt::CTRL + Qt::Key_C), QKeySequence(Qt::CTRL + Qt::Key_Insert) }));
}

TEST(ShortcutEntries, DetachedCopiesLeaveTheActionAndTheTableAlone)
{
    Shortcut entry(CvWidget::SCORE_TAB, STATE_NORMAL, "test-detached", "Test Detached");
    entry.setStandardKey(QKeySequence::Copy);
    QAction* a = entry.action();
    const QList<QKeySequence> standard = QKeySequence::keyBindings(QKeySequence::Copy);
    ASSERT_EQ(a->shortcuts(), standard);

    Shortcut copy = entry.detachedCopy();
    EXPECT_TRUE(copy.isDetached());
    // For a detached entry action() returns null instead of making an action, so callers have to
    // check it.
    EXPECT_EQ(copy.action(), nullptr);
    Shortcut::dirty = false;
    // adding keeps the keys shown so far, the standard key's
    copy.addShortcut(QKeySequence(Qt::Key_F8));
    EXPECT_EQ(copy.keys(), standard + seqs({ QKeySequence(Qt::Key_F8) }));
    // Adding a key turns the standard key into a plain list: its bindings are written out, F8 is
    // appended and the standard key is dropped. Otherwise the entry could not show both.
    EXPECT_EQ(copy.standardKey(), QKeySequence::UnknownKey);
    copy.reset();
    copy.clear();
    // None of the three edits, adding, resetting and clearing, marks the table as changed while
    // the entry is detached. That happens only through the entry it is copied back to.
    EXPECT_FALSE(Shortcut::dirty);
    EXPECT_EQ(a->shortcuts(), standard);
    EXPECT_EQ(entry.existingAction(), a);

    // copied back, the action answers to the keys the entry shows
    copy.addShortcut(QKeySequence(Qt::Key_F8));
    entry.setKeys(copy);
    EXPECT_EQ(a->shortcuts(), seqs({ QKeySequence(Qt::Key_F8) }));
    EXPECT_EQ(entry.keysToString(), "F8");
    Shortcut both = copy;
    XmlReader e(QByteArray("<SC><key>test-detached</key><std>9</std><seq>F6</seq></SC>"));
    ASSERT_TRUE(e.readNextStartElement());
    // The copy still holds F8, so it is cleared to leave only what the element gives: standard key
    // 9 and the list F6. Copied back, the action must get F6 and not the bindings of Copy.
    both.clear();
    both.read(e);
    entry.setKeys(both);
    EXPECT_EQ(a->shortcuts(), seqs({ QKeySequence(Qt::Key_F6) }));
    EXPECT_TRUE(entry.compareKeys(both));
    Shortcut::dirty = false;
}

TEST(ShortcutEntries, ActionsMadeOnlyWhenAsked)
{
    EXPECT_EQ(getAction("note-longa-TAB"), nullptr);
    EXPECT_EQ(getAction("no-such-command"), nullptr);

    // Counts through existingAction(), which returns null where no action was made yet. Calling
    // action() here would create the very actions being counted.
    auto made = []() {
        int n = 0;
        for (const Shortcut* s : Shortcut::shortcuts()) {
            n += s->existingAction() ? 1 : 0;
        }
        return n;
    };
    // Other tests of the same process may have made some actions, so the starting number is not
    // fixed. It only has to be below the full 438, or the later rise would prove nothing.
    const int before = made();
    ASSERT_LT(before, 438);
    // A change of language touches the actions that exist and makes no new ones.
    Shortcut::retranslate();
    EXPECT_EQ(made(), before);

    // Each icon is a plain square whose red value is its own index, so an action's icon can be
    // recognised from one pixel: icon 35 gives red 35. This works while the indexes stay within
    // 255, the largest colour value.
    for (int i = 0; i < ICONS_COUNT; ++i) {
        QPixmap p(4, 4);
        p.fill(QColor(i, 0, 0));
        icons[i] = new QIcon(p);
    }
    Shortcut::refreshIcons();
    EXPECT_EQ(made(), 438);
    // 115 entries have an icon; the 13 tablature entries among them have no action
    int withIcon = 0;
    for (const Shortcut* s : Shortcut::shortcuts()) {
        const QAction* a = s->existingAction();
        // A negative icon number means the entry has no icon.
        if (s->icon() >= 0 && a) {
            ++withIcon;
            EXPECT_EQ(a->icon().pixmap(4, 4).toImage().pixelColor(0, 0).red(), s->icon()) << s->key().constData();
        } else if (a) {
            EXPECT_TRUE(a->icon().isNull()) << s->key().constData();
        }
    }
    // 115 entries with an icon less the 13 without an action leave 102.
    EXPECT_EQ(withIcon, 102);
    // The loop variable is a reference to the pointer, so the null is stored in the global array
    // itself and no deleted icon stays reachable there. The actions keep their own QIcon, whose
    // data is shared by reference count.
    for (QIcon*& icon : icons) {
        delete icon;
        icon = nullptr;
    }
}

// Bindings loaded from a data folder of their own.
class ShortcutFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The path has to be set before load(), which looks for the user's file there. The folder
        // is new and empty, so load() falls back to the built-in set.
        dataPath = dir.path();
        Shortcut::dirty = false;
        Shortcut::load();
    }
    void TearDown() override { dataPath.clear(); }
    static QList<QKeySequence> keys(const char* name) { return Shortcut::getShortcut(name)->keys(); }

    // gtest makes a new fixture for each test, and the folder is deleted along with it, so no test
    // sees a file saved by another.
    QTemporaryDir dir;
};

TEST_F(ShortcutFiles, StandardSetWithoutUserFile)
{
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts.xml");
    EXPECT_FALSE(Shortcut::dirty);
    EXPECT_EQ(keys("pad-note-4"), seqs({ QKeySequence(Qt::Key_5) }));
    EXPECT_EQ(keys("rest-4"), seqs({ QKeySequence(Qt::SHIFT + Qt::Key_R, Qt::SHIFT + Qt::Key_R) }));
    EXPECT_EQ(keys("note-longa-TAB"),
              seqs({ QKeySequence(Qt::SHIFT + Qt::Key_9), QKeySequence(Qt::KeypadModifier + Qt::Key_9) }));
    EXPECT_EQ(keys("fret-0"), seqs({ QKeySequence(Qt::Key_0), QKeySequence(Qt::Key_A) }));
    const Shortcut* open = Shortcut::getShortcut("file-open");
    EXPECT_EQ(open->standardKey(), QKeySequence::Open);
    // keys() holds only the explicit list. The bindings of a standard key are looked up when the
    // entry is displayed or its action is set, which is why the list is empty here while the
    // action has shortcuts.
    EXPECT_TRUE(open->keys().isEmpty());
    QStringList platform;
    // The bindings of Open depend on the platform, so the expected text is put together from Qt's
    // own list.
    for (const QKeySequence& k : QKeySequence::keyBindings(QKeySequence::Open)) {
        platform.append(k.toString(QKeySequence::NativeText));
    }
    EXPECT_EQ(open->keysToString(), platform.join("; "));
    EXPECT_EQ(getAction("file-open")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Open));

    // a key of two commands: the state decides
    const QKeySequence left(Qt::Key_Left);
    EXPECT_EQ(Shortcut::getShortcutByKeySequence(left, STATE_NORMAL)->key(), "prev-chord");
    EXPECT_EQ(Shortcut::getShortcutByKeySequence(left, STATE_PLAY)->key(), "play-prev-chord");
    EXPECT_EQ(Shortcut::getShortcutByKeySequence(QKeySequence(Qt::Key_F1), STATE_TEXT_EDIT)->key(), "help");
    // The lookup takes the state into account and returns null when no command with this key is
    // valid in it, so the result must be checked before use.
    EXPECT_EQ(Shortcut::getShortcutByKeySequence(QKeySequence(Qt::Key_N), STATE_PLAY), nullptr);
}

TEST_F(ShortcutFiles, BuiltInSetsListTheSameCommands)
{
    const QList<FileEntry> standard = readEntries(":/data/shortcuts.xml");
    const QList<FileEntry> azerty = readEntries(":/data/shortcuts_AZERTY.xml");
    // The sizes must agree before the loop, which compares the two files by position.
    ASSERT_EQ(standard.size(), 256);
    ASSERT_EQ(azerty.size(), 256);
    int sequences = 0;
    int standardKeys = 0;
    int differ = 0;
    for (int i = 0; i < standard.size(); ++i) {
        EXPECT_EQ(standard[i].key, azerty[i].key);
        EXPECT_NE(Shortcut::getShortcut(standard[i].key.toLatin1().constData()), nullptr) << qPrintable(standard[i].key);
        sequences += standard[i].seqs.size();
        standardKeys += standard[i].std.isEmpty() ? 0 : 1;
        // In the standard set an entry has a standard key or sequences, never both. With 8
        // standard keys among 256 entries, the 266 sequences belong to at most 248 entries, so
        // some have more than one.
        EXPECT_FALSE(!standard[i].std.isEmpty() && !standard[i].seqs.isEmpty()) << qPrintable(standard[i].key);
        differ += standard[i].seqs == azerty[i].seqs ? 0 : 1;
    }
    EXPECT_EQ(sequences, 266);
    EXPECT_EQ(standardKeys, 8);
    EXPECT_EQ(differ, 58);

    Shortcut::loadFromNewFile(":/data/shortcuts_AZERTY.xml");
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts_AZERTY.xml");
    EXPECT_TRUE(Shortcut::dirty);
    EXPECT_EQ(keys("pad-note-4"), seqs({ QKeySequence(Qt::Key_5), QKeySequence(Qt::Key_ParenLeft) }));
    EXPECT_EQ(keys("fret-0"), seqs({ QKeySequence(Qt::Key_A), QKeySequence(Qt::Key_Agrave) }));
    EXPECT_EQ(keys("interval3"), seqs({ QKeySequence(Qt::ALT + Qt::Key_3), QKeySequence(Qt::ALT + Qt::Key_QuoteDbl) }));
    EXPECT_EQ(getAction("pad-note-4")->shortcuts(), keys("pad-note-4"));
    EXPECT_EQ(Shortcut::getShortcut("file-save")->standardKey(), QKeySequence::Save);
}

TEST_F(ShortcutFiles, SavedFileListsTheWholeTableInOrder)
{
    // unknown commands and the standard key 0 are ignored when read
    const QString import = dir.filePath("import.xml");
    ASSERT_TRUE(CvTest::writeText(import, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Shortcuts>\n"
                                          "<!-- mine -->\n<Other/>\n"
                                          "<SC><key>no-such-command</key><seq>Ctrl+J</seq></SC>\n"
                                          "<SC><key>print</key><std>0</std><seq>Ctrl+Alt+P</seq><x/></SC>\n"
                                          "</Shortcuts>\n"));
    Shortcut::loadFromNewFile(import);
    // The value 0 is QKeySequence::UnknownKey, so the entry counts as having no standard key and
    // its sequence is used. The unknown elements around and inside it do not stop the reading.
    EXPECT_EQ(keys("print"), seqs({ QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_P) }));
    EXPECT_EQ(Shortcut::getShortcut("print")->standardKey(), QKeySequence::UnknownKey);
    // A command that the imported file does not name still has a binding afterwards, so a file may
    // list just a few commands.
    EXPECT_EQ(keys("enh-both"), seqs({ QKeySequence(Qt::Key_J) }));

    const QString out = dir.filePath("out.xml");
    ASSERT_TRUE(Shortcut::saveToNewFile(out));
    const QList<FileEntry> written = readEntries(out);
    ASSERT_EQ(written.size(), 451);
    // The expected order comes from the text table: one command per line, fields separated by " |
    // ", the name first. Lines that are blank or start with # are skipped.
    QFile table(CANZO_TEST_DATA "/../../../canzo/gen/shortcuts.txt");
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    int i = 0;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine());
        if (line.startsWith('#') || line.trimmed().isEmpty()) {
            continue;
        }
        const QString key = line.section(" | ", 0, 0).trimmed();
        // commands of prerelease builds only are not in this one
        if (line.section(" | ", 3, 3).trimmed() == "PRERELEASE" && !Shortcut::getShortcut(key.toLatin1().constData())) {
            continue;
        }
        // Stops before the index runs past the list if the file has fewer entries than the table;
        // the count after the loop catches extra ones.
        ASSERT_LT(i, written.size());
        EXPECT_EQ(written[i++].key, key);
    }
    EXPECT_EQ(i, 451);
    for (const FileEntry& e : written) {
        EXPECT_NE(e.std, "0") << qPrintable(e.key);
        const Shortcut* s = Shortcut::getShortcut(e.key.toLatin1().constData());
        EXPECT_EQ(e.seqs.size(), s->keys().size()) << qPrintable(e.key);
        EXPECT_EQ(e.std.isEmpty(), s->standardKey() == QKeySequence::UnknownKey) << qPrintable(e.key);
    }
    const QByteArray text = CvTest::readBytes(out);
    // A command without any binding is still written, with its key element alone. These checks fix
    // the exact indentation as well, so a change of the writer's layout shows up here.
    EXPECT_TRUE(text.contains("<SC>\n    <key>file-save-online</key>\n    </SC>")) << text.left(400).constData();
    EXPECT_TRUE(text.contains("<key>file-open</key>\n    <std>3</std>"));
    EXPECT_TRUE(text.contains("<seq>Ctrl+Y,Ctrl+O,Ctrl+A</seq>"));
    EXPECT_TRUE(text.contains("<seq>NumPad+9</seq>"));

    // what was written reads back the same
    Shortcut::resetToDefault();
    Shortcut::loadFromNewFile(out);
    // The reset put print back to the standard binding, so Ctrl+Alt+P can only come from the file
    // just read.
    EXPECT_EQ(keys("print"), seqs({ QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_P) }));
    EXPECT_EQ(Shortcut::getShortcut("file-open")->standardKey(), QKeySequence::Open);
    EXPECT_EQ(keys("pad-note-16-TAB"),
              seqs({ QKeySequence(Qt::SHIFT + Qt::Key_3), QKeySequence(Qt::KeypadModifier + Qt::Key_3) }));
}

TEST_F(ShortcutFiles, ResetGoesBackToTheStandardSet)
{
    Shortcut* online = Shortcut::getShortcut("file-save-online");
    Shortcut* print = Shortcut::getShortcut("print");
    online->addShortcut(QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_O));
    print->setKeys(seqs({ QKeySequence(Qt::Key_F5) }));
    Shortcut::dirty = false;

    Shortcut::resetToDefault();
    EXPECT_TRUE(Shortcut::dirty);
    EXPECT_EQ(Shortcut::source, ":/data/shortcuts.xml");
    EXPECT_EQ(print->keys(), seqs({ QKeySequence(Qt::CTRL + Qt::Key_P) }));
    // Resetting the whole table changes only commands that the standard set lists. This one is not
    // among them and keeps its added key, unlike print; reset() on the single entry below does
    // remove it.
    EXPECT_EQ(online->keys(), seqs({ QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_O) }));

    // a single entry: the standard binding, or none when the set lists none
    Shortcut::dirty = false;
    online->reset();
    EXPECT_TRUE(online->keys().isEmpty());
    EXPECT_TRUE(Shortcut::dirty);
    print->setKeys(seqs({ QKeySequence(Qt::Key_F5) }));
    print->reset();
    EXPECT_EQ(print->keys(), seqs({ QKeySequence(Qt::CTRL + Qt::Key_P) }));
    Shortcut* save = Shortcut::getShortcut("file-save");
    // Cleared first, so that the standard key found afterwards must come from reset().
    save->clear();
    save->reset();
    EXPECT_EQ(save->standardKey(), QKeySequence::Save);
}

TEST_F(ShortcutFiles, ImportingAMissingFileIsReportedAndChangesNothing)
{
    const QString missing = dir.filePath("missing.xml");
    QString title;
    QString text;
    // The script must be in place before the load, because the box is answered while
    // loadFromNewFile() is still running. The texts are copied out here since the box is gone when
    // the call returns. A failed ASSERT leaves only this lambda, not the test.
    ModalScript script({ [&](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    } });
    Shortcut::loadFromNewFile(missing);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(title, "Load Shortcuts");
    // The wording of the system error differs between platforms, so it is taken from opening the
    // same missing file here.
    QFile probe(missing);
    probe.open(QIODevice::ReadOnly);
    EXPECT_EQ(text, "Can't load shortcuts file: " + probe.errorString());
    EXPECT_EQ(keys("pad-note-4"), seqs({ QKeySequence(Qt::Key_5) }));
    // The bindings stay as they were, but the source and the dirty flag already refer to the
    // requested file.
    EXPECT_EQ(Shortcut::source, missing);
    EXPECT_TRUE(Shortcut::dirty);
}

TEST_F(ShortcutFiles, UserFileIsReplacedOnlyWhenWrittenWhole)
{
    const QString user = dataPath + "/shortcuts.xml";
    Shortcut::loadFromNewFile(":/data/shortcuts_AZERTY.xml");
    ASSERT_TRUE(Shortcut::save());
    // Saving does not reset the flag.
    EXPECT_TRUE(Shortcut::dirty);
    const QByteArray written = CvTest::readBytes(user);
    EXPECT_EQ(written.count("<SC>"), 451);

    // a write cut short, as on a full disk, keeps the old file
    Shortcut::resetToDefault();
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that save() can report. This has to come before the limit
    // is set.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The SC and key
    // tags alone take 20 bytes an entry, 9020 for 451 entries, so the file cannot fit into 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool saved2 = Shortcut::save();
    // The limit holds for every file the process writes, test reports included, so it is lifted
    // before anything is checked.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);
    EXPECT_FALSE(saved2);
    EXPECT_EQ(CvTest::readBytes(user), written);
    // A failed save also leaves no temporary file behind in the folder.
    EXPECT_EQ(QDir(dataPath).entryList(QDir::Files), QStringList { "shortcuts.xml" });
    EXPECT_TRUE(Shortcut::dirty);

    Shortcut::load();
    EXPECT_EQ(Shortcut::source, user);
    // The table was reset in between, so the second key shows that load() took the bindings from
    // the user's file, which goes before the built-in set.
    EXPECT_EQ(keys("note-longa"), seqs({ QKeySequence(Qt::Key_9), QKeySequence(Qt::Key_Ccedilla) }));
}

}  // namespace tst_shortcutkeys
