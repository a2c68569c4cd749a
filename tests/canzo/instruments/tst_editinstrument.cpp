// The instrument template editor on templates of the shipped list: what it
// shows, what it writes into its own template, how OK and Cancel close it,
// and an edited template written to a list file and read back.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "core/canzo.h"
#include "instruments/editinstrument.h"
#include "instruments/instrumenttemplate.h"
#include "prefs/preferences.h"
#include "core/property.h"
#include "startup.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "settingsfolder.h"

namespace tst_editinstrument {

using namespace Cv;

struct Shown {
    int minPitch;
    int maxPitch;
    int chromatic;
    int diatonic;
    int staves;
};

Shown shownBy(const EditInstrument& d)
{
    return { d.minPitch->value(), d.maxPitch->value(), d.transposeChromatic->value(), d.transposeDiatonic->value(),
             d.staves->value() };
}

Shown heldBy(const InstrumentTemplate& t)
{
    return { t.minPitchA, t.maxPitchA, t.transpose.chromatic, t.transpose.diatonic, t.staffCount };
}

std::string text(const Shown& s)
{
    return QString("%1-%2 %3/%4 x%5")
        .arg(s.minPitch)
        .arg(s.maxPitch)
        .arg(s.chromatic)
        .arg(s.diatonic)
        .arg(s.staves)
        .toStdString();
}

class EditInstrumentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Canzo::testMode = true;
        Canzo::init();
        registerPropertyTypes();
    }
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        preferences.init(false);
        initAppResources();
        clearInstrumentTemplates();
        ASSERT_TRUE(loadInstrumentTemplates(":/data/instruments.xml"));
    }
    void TearDown() override { clearInstrumentTemplates(); }

    InstrumentTemplate* shipped(const char* id)
    {
        InstrumentTemplate* t = searchTemplate(id);
        EXPECT_NE(t, nullptr) << id;
        return t;
    }
    // The dialog shown on a template, as a caller opens it.
    void show(EditInstrument& d, InstrumentTemplate* t)
    {
        d.setInstrument(t);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    }
    static void press(EditInstrument& d, QDialogButtonBox::StandardButton b)
    {
        QTest::mouseClick(d.buttonBox->button(b), Qt::LeftButton);
    }
    // Types a value into a spin box as the keyboard does.
    static void type(QSpinBox* box, int value)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    CvTest::SettingsFolder dir;
};

// Each template's amateur range, transposition and staves; a new lowest
// pitch writes all five shown values into the dialog's template, the
// shown template keeping its own. Transposing instruments keep their signs.
TEST_F(EditInstrumentTest, ShowsTheTemplateAndWritesItsOwn)
{
    struct Case {
        const char* id;
        Shown shown;
    };
    const Case cases[] = {
        { "violin", { 55, 88, 0, 0, 1 } },
        { "bb-clarinet", { 50, 89, -2, -1, 1 } },
        { "bass-clarinet", { 38, 70, -14, -8, 1 } },
        { "piccolo", { 74, 105, 12, 7, 1 } },
        { "piano", { 21, 108, 0, 0, 2 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        InstrumentTemplate* t = shipped(c.id);
        ASSERT_NE(t, nullptr);
        EditInstrument d;
        show(d, t);
        EXPECT_EQ(text(shownBy(d)), text(c.shown));
        // the names and the program are not the dialog's
        EXPECT_TRUE(d.nameEdit->text().isEmpty());
        EXPECT_TRUE(d.shortNameEdit->text().isEmpty());
        EXPECT_EQ(d.midiProgram->value(), 0);

        type(d.minPitch, c.shown.minPitch + 1);
        Shown edited = c.shown;
        edited.minPitch += 1;
        EXPECT_EQ(text(heldBy(d.instrument())), text(edited));
        EXPECT_EQ(text(heldBy(*t)), text(c.shown)) << "the shown template changed";
        EXPECT_EQ(d.shownInstrument(), t);
    }
}

// OK writes every edited value and accepts; the caller's template holds the
// shown one's other fields. Names and program typed in are not read.
// Cancel rejects.
TEST_F(EditInstrumentTest, OkAcceptsWithTheEditedValuesAndCancelRejects)
{
    InstrumentTemplate* clarinet = shipped("bb-clarinet");
    ASSERT_NE(clarinet, nullptr);
    {
        EditInstrument d;
        show(d, clarinet);
        type(d.maxPitch, 84);
        type(d.transposeChromatic, -3);
        type(d.transposeDiatonic, -2);
        type(d.staves, 2);
        d.nameEdit->setFocus();
        QTest::keyClicks(d.nameEdit, "Renamed");
        type(d.midiProgram, 12);
        press(d, QDialogButtonBox::Ok);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const InstrumentTemplate& t = d.instrument();
        EXPECT_EQ(text(heldBy(t)), text({ 50, 84, -3, -2, 2 }));
        EXPECT_EQ(t.id, "bb-clarinet");
        EXPECT_EQ(t.trackName, clarinet->trackName);
        EXPECT_TRUE(t.longNames == clarinet->longNames);
        EXPECT_TRUE(t.shortNames == clarinet->shortNames);
        EXPECT_EQ(t.minPitchP, 50);
        EXPECT_EQ(t.maxPitchP, 94);
        EXPECT_EQ(t.genres, clarinet->genres);
        ASSERT_EQ(t.channel.size(), clarinet->channel.size());
        EXPECT_EQ(t.channel[0].program(), 71);
        // the shown template is untouched
        EXPECT_EQ(text(heldBy(*clarinet)), text({ 50, 89, -2, -1, 1 }));
    }
    {
        // OK at once gives the clarinet back unchanged
        EditInstrument d;
        show(d, clarinet);
        press(d, QDialogButtonBox::Ok);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(text(heldBy(d.instrument())), text({ 50, 89, -2, -1, 1 }));
    }
    {
        EditInstrument d;
        show(d, clarinet);
        type(d.maxPitch, 70);
        press(d, QDialogButtonBox::Cancel);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(text(heldBy(*clarinet)), text({ 50, 89, -2, -1, 1 }));
    }
}

// A template holds the clefs and lines of four staves: the staff box stops
// there and at one, where a count outside would build staves past them.
TEST_F(EditInstrumentTest, StaffCountStaysWithinWhatATemplateHolds)
{
    InstrumentTemplate* piano = shipped("piano");
    ASSERT_NE(piano, nullptr);
    struct Case {
        int typed;
        int held;
    };
    for (const Case& c : { Case { 4, 4 }, Case { 9, 2 }, Case { 0, 2 }, Case { 1, 1 } }) {
        SCOPED_TRACE(c.typed);
        EditInstrument d;
        show(d, piano);
        type(d.staves, c.typed);
        press(d, QDialogButtonBox::Ok);
        EXPECT_EQ(d.instrument().staffCount, c.held);
    }
}

// The clarinet narrowed to a smaller range, written as an instrument list
// file and read back: the new range, the transposition as it was.
TEST_F(EditInstrumentTest, EditedTemplateWrittenAndReadBack)
{
    InstrumentTemplate* clarinet = shipped("bb-clarinet");
    ASSERT_NE(clarinet, nullptr);
    EditInstrument d;
    show(d, clarinet);
    type(d.minPitch, 55);
    type(d.maxPitch, 82);
    press(d, QDialogButtonBox::Ok);
    ASSERT_EQ(d.result(), QDialog::Accepted);

    const QString path = dir.filePath("narrow.xml");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        XmlWriter xml(nullptr, &f);
        xml.header();
        xml.stag("cantoVia version=\"3.02\"");
        xml.stag("InstrumentGroup id=\"narrow\" name=\"Narrow\"");
        d.instrument().write(xml);
        xml.etag();
        xml.etag();
        xml.flush();
    }
    clearInstrumentTemplates();
    ASSERT_TRUE(loadInstrumentTemplates(path));
    const InstrumentTemplate* back = searchTemplate("bb-clarinet");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(text(heldBy(*back)), text({ 55, 82, -2, -1, 1 }));
    EXPECT_EQ(back->minPitchP, 50);
    EXPECT_EQ(back->maxPitchP, 94);
    EXPECT_EQ(back->trackName, QString::fromUtf8("Clarinet in B♭"));
}

}  // namespace tst_editinstrument
