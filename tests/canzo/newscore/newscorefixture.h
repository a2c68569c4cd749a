/*
 * Gives a test a share folder whose templates are its own, then works the new-score wizard by
 * selecting and clicking in its pages. The set-up builds the folder, points the global share path
 * at it, runs the base set-up and replaces the instrument templates, in that order; the tear-down
 * puts the share path back. The helpers that take a NewWizard act on an open dialog, so they are
 * called from the code that answers it, while the call that opened it is still running. Trouble is
 * reported as a test failure and does not stop the caller.
 */
#ifndef CV_TEST_NEWSCOREFIXTURE_H
#define CV_TEST_NEWSCOREFIXTURE_H

// The main window with a share folder and the user's template folder of
// its own in a temporary folder, a small instrument list, and the helpers
// that drive the new-score wizard through its own widgets.

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "../windowtest.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/instrumenttemplate.h"
#include "file/xmlreader.h"
#include "newscore/newwizard.h"
#include "newscore/newwizardinfopage.h"
#include "newscore/newwizardinstrumentspage.h"
#include "newscore/newwizardkeysigpage.h"
#include "newscore/newwizardtemplatepage.h"
#include "newscore/newwizardtimesigpage.h"
#include "palette/palettelistview.h"
#include "newscore/templatebrowser.h"
#include "newscore/templateitem.h"
#include "newscore/timesigwizard.h"
#include "newscore/titlewizard.h"

namespace CvTest {

// A piano on two staves, a clarinet in B flat, drums and a flute.
inline const char* newScoreInstrumentList()
{
    // The two negative transpose values put the clarinet's sound one step and two semitones below
    // its written note. The key signature tests depend on this: a score in D major needs E major
    // on that staff.
    return R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <InstrumentGroup id="keyboards" name="Keyboards">
    <Instrument id="piano"><trackName>Piano</trackName><longName>Piano</longName><shortName>Pno.</shortName>
      <family>pianos</family><staves>2</staves><clef staff="1">G</clef><clef staff="2">F</clef>
      <bracket>1</bracket><bracketSpan>2</bracketSpan><barlineSpan>2</barlineSpan><genre>common</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="winds" name="Winds">
    <Instrument id="flute"><trackName>Flute</trackName><longName>Flute</longName><shortName>Fl.</shortName>
      <family>flutes</family><genre>common</genre></Instrument>
    <Instrument id="bb-clarinet"><trackName>B♭ Clarinet</trackName><longName>B♭ Clarinet</longName>
      <shortName>B♭ Cl.</shortName><family>clarinets</family><transposeDiatonic>-1</transposeDiatonic>
      <transposeChromatic>-2</transposeChromatic><genre>common</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="percussion" name="Percussion">
    <Instrument id="drums"><trackName>Drums</trackName><longName>Drums</longName><shortName>Dr.</shortName>
      <family>drums</family><clef>PERC</clef><staffType>perc5Line</staffType><drumset>1</drumset>
      <genre>common</genre></Instrument>
  </InstrumentGroup>
</cantoVia>)";
}

class NewScoreFixture : public WindowTest
{
protected:
    void SetUp() override
    {
        savedShare = Cv::canzoGlobalShare;
        QDir(dir.path()).mkpath("share/templates");
        QDir(dir.path()).mkpath("mytemplates");
        // the rest of the shared data as the build has it
        for (const QFileInfo& fi : QDir(savedShare).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            // Links lead back to the real shared files, but the templates folder made above stays
            // a real folder of the test, so templates written there do not land among the shipped
            // ones.
            if (fi.fileName() != "templates") {
                QFile::link(fi.absoluteFilePath(), path("share/" + fi.fileName()));
            }
        }
        // Set ahead of the base set-up, so whatever that reads through the path comes from the
        // temporary folder. The closing slash is part of the value, since names are appended to it
        // directly.
        Cv::canzoGlobalShare = path("share") + "/";
        WindowTest::SetUp();
        Cv::preferences.setPreference("application/paths/myTemplates", path("mytemplates"));
        Cv::preferences.setPreference("application/paths/myExtensions", path("extensions"));
        Cv::clearInstrumentTemplates();
        Cv::XmlReader list { QByteArray(newScoreInstrumentList()) };
        // A fatal failure here keeps the test body from running with an incomplete instrument
        // list.
        ASSERT_TRUE(Cv::loadInstrumentTemplates(list));
    }
    void TearDown() override
    {
        // The base closes down first, while the temporary share path is still in force.
        WindowTest::TearDown();
        Cv::clearInstrumentTemplates();
        Cv::canzoGlobalShare = savedShare;
    }

    // A template under the share's templates folder; its path.
    QString writeTemplate(const QString& relPath, const QString& xml)
    {
        const QString p = path("share/templates/" + relPath);
        // Creates the category folder on demand, so relPath may name a new one, as
        // "02-Chamber/Duo.cvcx" does.
        QDir().mkpath(QFileInfo(p).path());
        EXPECT_TRUE(writeText(p, xml));
        return p;
    }
    // The blank template and one of a flute.
    void writeStandardTemplates()
    {
        writeTemplate("01-General/00-Blank.cvcx", scoreXml({}, false));
        writeTemplate("01-General/01-Flute.cvcx", scoreXml({ "Flute" }, false));
    }

    static Cv::TemplateItem* templateItem(Cv::NewWizard* w, const QString& baseName)
    {
        QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
        for (QTreeWidgetItemIterator i(tree); *i; ++i) {
            // The cast below is unchecked, so rows that cannot be selected have to be passed over
            // before it.
            if ((*i)->flags() & Qt::ItemIsSelectable) {
                auto* item = static_cast<Cv::TemplateItem*>(*i);
                // Only the last suffix is cut off: "00-Blank.cvcx" is found as "00-Blank".
                if (item->info().completeBaseName() == baseName) {
                    return item;
                }
            }
        }
        ADD_FAILURE() << "no template " << baseName.toStdString();
        return nullptr;
    }
    static void chooseTemplate(Cv::NewWizard* w, const QString& baseName)
    {
        QTreeWidget* tree = w->templatePage()->templateBrowser()->templateTree;
        tree->setCurrentItem(templateItem(w, baseName));
    }
    // Adds instruments on the instruments page with its own add button.
    static void addInstruments(Cv::NewWizard* w, const QStringList& ids)
    {
        Cv::InstrumentsWidget* iw = w->instrumentsPage()->instrumentsWidget();
        iw->instrumentGenreFilter->setCurrentIndex(0);
        for (const QString& id : ids) {
            // Each click must add one instrument only, so the selection of the previous id is
            // dropped. Adding them one by one also keeps the order of ids.
            iw->instrumentList->clearSelection();
            for (QTreeWidgetItemIterator i(iw->instrumentList); *i; ++i) {
                auto* item = static_cast<Cv::InstrumentTemplateListItem*>(*i);
                // Rows without an instrument template are in the same tree and have to be skipped
                // before the id is read.
                if (item->instrumentTemplate() && item->instrumentTemplate()->id == id) {
                    item->setSelected(true);
                }
            }
            QTest::mouseClick(iw->addButton, Qt::LeftButton);
        }
    }
    static bool enabled(Cv::NewWizard* w, QWizard::WizardButton b) { return w->button(b)->isEnabled(); }
    static void clickButton(Cv::NewWizard* w, QWizard::WizardButton b)
    {
        // The assertion leaves only this helper, not the caller, and prints the id of the page on
        // which the wizard was stuck.
        ASSERT_TRUE(w->button(b)->isEnabled()) << int(w->currentId());
        QTest::mouseClick(w->button(b), Qt::LeftButton);
    }
    // The key palette's cell of the key.
    static void chooseKey(Cv::NewWizard* w, int row)
    {
        Cv::PaletteListView* v = w->keysigPage()->paletteView();
        // The row counts from the view's root index, not from the top of the model.
        v->setCurrentIndex(v->model()->index(row, 0, v->rootIndex()));
    }

    QString savedShare;
};

}  // namespace CvTest

#endif
