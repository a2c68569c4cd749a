/*
 * Brings the global templates, preferences and icons to a known state before a test and drives the
 * panel through its template tree, add button and part list. After SetUp() a test loads one pair
 * of lists, small or shipped, and then calls makeWidget(), because add(), templateRow(), partRow()
 * and partTexts() work on the widget it leaves in a shared member. scoreOf() needs loaded
 * templates but no widget. Nothing here takes score orders out of their global list, so a test
 * must not count on a fixed number of them.
 */
#ifndef CV_TEST_INSTRUMENTSFIXTURE_H
#define CV_TEST_INSTRUMENTSFIXTURE_H

// The instruments panel offscreen, with the settings in a folder of their
// own, the icons from the resources and either a small instrument list and
// score order written here or the shipped ones.

#include <memory>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QToolButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "appglobals.h"
#include "core/canzo.h"
#include "icons.h"
#include "instruments/instrumentswidget.h"
#include "instruments/instrumenttemplatelistitem.h"
#include "instruments/partlistitem.h"
#include "instruments/stafflistitem.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "core/property.h"
#include "model/scoreorder.h"
#include "startup.h"
#include "undo/undo.h"
#include "file/xmlreader.h"
#include "settingsfolder.h"

namespace CvTest {

// Winds, percussion and strings; the triangle has no short name; the bass
// has four fretted strings, the guitar six; only the drums use a drum set.
inline const char* smallInstrumentList()
{
    // The viola carries two genres, and the bass has a concert clef that differs from its
    // transposing clef. Tests elsewhere rely on the string counts, so adding or dropping a string
    // changes which tablatures a staff row offers.
    return R"(<cantoVia>
  <Genre id="common"><name>Common</name></Genre>
  <Genre id="jazz"><name>Jazz</name></Genre>
  <Genre id="early"><name>Early</name></Genre>
  <InstrumentGroup id="winds" name="Winds">
    <Instrument id="flute"><trackName>Flute</trackName><longName>Flute</longName><shortName>Fl.</shortName>
      <family>flutes</family><genre>common</genre></Instrument>
    <Instrument id="saxophone"><trackName>Saxophone</trackName><longName>Saxophone</longName><shortName>Sax.</shortName>
      <family>saxophones</family><genre>jazz</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="percussion" name="Percussion">
    <Instrument id="drums"><trackName>Drums</trackName><longName>Drums</longName><shortName>Dr.</shortName>
      <family>drums</family><clef>PERC</clef><staffType>perc5Line</staffType><drumset>1</drumset>
      <genre>jazz</genre></Instrument>
    <Instrument id="triangle"><trackName>Triangle</trackName><longName>Triangle</longName>
      <family>drums</family><genre>common</genre></Instrument>
  </InstrumentGroup>
  <InstrumentGroup id="strings" name="Strings">
    <Instrument id="violin"><trackName>Violin</trackName><longName>Violin</longName><shortName>Vln.</shortName>
      <family>violins</family><clef>G</clef><genre>common</genre></Instrument>
    <Instrument id="viola"><trackName>Viola</trackName><longName>Viola</longName><shortName>Vla.</shortName>
      <family>violas</family><clef>C3</clef><genre>common</genre><genre>early</genre></Instrument>
    <Instrument id="bass"><trackName>Bass Guitar</trackName><longName>Bass Guitar</longName><shortName>B. Gtr.</shortName>
      <family>bass-guitars</family><concertClef>F8vb</concertClef><transposingClef>F</transposingClef>
      <frets>24</frets><string>28</string><string>33</string><string>38</string><string>43</string>
      <genre>jazz</genre></Instrument>
    <Instrument id="guitar"><trackName>Guitar</trackName><longName>Guitar</longName><shortName>Gtr.</shortName>
      <family>bass-guitars</family><clef>G8vb</clef>
      <frets>19</frets><string>40</string><string>45</string><string>50</string><string>55</string>
      <string>59</string><string>64</string><genre>jazz</genre></Instrument>
  </InstrumentGroup>
</cantoVia>)";
}

// An order of the small list under a name of the caller's: winds, drums,
// soloists, strings; winds and strings bracketed.
inline QByteArray smallOrderList(const QString& id, const QString& name)
{
    // Both place markers are filled by one arg() call, so a percent sign inside the id is not
    // taken for a marker. The families named here have to match those in smallInstrumentList().
    return QString(R"(<cantoVia>
  <Order id="%1"><name>%2</name>
    <section id="winds" bracket="1" barLineSpan="1"><family>flutes</family><family>saxophones</family></section>
    <section id="percussion"><family>drums</family></section>
    <soloists/>
    <section id="strings" bracket="1" barLineSpan="1"><family>violins</family><family>violas</family>
      <family>bass-guitars</family></section>
    <unsorted/>
  </Order>
</cantoVia>)").arg(id, name).toUtf8();
}

class InstrumentsFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Set ahead of init() so that the start-up code already runs in test mode.
        Cv::Canzo::testMode = true;
        Cv::Canzo::init();
        Cv::registerPropertyTypes();
    }

    void SetUp() override
    {
        // The path and the default format come before preferences.init(), so that settings are
        // read from and written to this test's folder and not the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        // The icon path points into the resources, so they have to be registered before genIcons()
        // reads from it.
        Cv::initAppResources();
        Cv::iconPath = ":/data/icons/";
        Cv::genIcons();
        Cv::clearInstrumentTemplates();
    }

    void TearDown() override
    {
        // The widget goes first, while the templates its rows point to still exist.
        widget.reset();
        QSettings().clear();
        Cv::clearInstrumentTemplates();
    }

    // The small list and an order of it with a name no other test uses.
    void loadSmallLists()
    {
        Cv::XmlReader t { QByteArray(smallInstrumentList()) };
        // A failed ASSERT leaves only this helper, not the calling test; order then stays null.
        ASSERT_TRUE(Cv::loadInstrumentTemplates(t));
        // Counts over all tests of the process: the first call makes "small.1" and "Small Order
        // 1", the second "small.2". findById() can then not hit an order an earlier test added.
        static int serial = 0;
        ++serial;
        const QString id = QString("small.%1").arg(serial);
        orderName = QString("Small Order %1").arg(serial);
        Cv::XmlReader o { smallOrderList(id, orderName) };
        ASSERT_TRUE(Cv::loadScoreOrders(o));
        // Borrowed from the global list; the fixture does not delete it.
        order = Cv::scoreOrders.findById(id);
        ASSERT_NE(order, nullptr);
    }

    void loadShippedLists()
    {
        // Both paths lie in the resources SetUp() registers. The members order and orderName are
        // not set on this way.
        ASSERT_TRUE(Cv::loadInstrumentTemplates(":/data/instruments.xml"));
        ASSERT_TRUE(Cv::loadScoreOrders(":/data/orders.xml"));
    }

    Cv::InstrumentsWidget* makeWidget()
    {
        // The fixture keeps ownership, and a second call destroys the first widget together with
        // its rows.
        widget.reset(new Cv::InstrumentsWidget);
        widget->resize(900, 600);
        widget->show();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        widget->init();
        return widget.get();
    }

    Cv::InstrumentTemplateListItem* templateRow(const QString& id) const
    {
        // The iterator visits group rows too. They have no template, hence the null test before
        // the id is read.
        for (QTreeWidgetItemIterator i(widget->instrumentList); *i; ++i) {
            auto* item = static_cast<Cv::InstrumentTemplateListItem*>(*i);
            if (item->instrumentTemplate() && item->instrumentTemplate()->id == id) {
                return item;
            }
        }
        ADD_FAILURE() << "no template row " << id.toStdString();
        return nullptr;
    }

    // Selects the templates and presses the add button.
    void add(const QStringList& ids)
    {
        // Drops what an earlier call left selected, so the click adds only the templates named
        // now. Each id must be in the loaded list.
        widget->instrumentList->clearSelection();
        for (const QString& id : ids) {
            templateRow(id)->setSelected(true);
        }
        // A real click, so the panel's own handler runs, and a disabled button would add nothing.
        QTest::mouseClick(widget->addButton, Qt::LeftButton);
    }

    // The index counts hidden rows as well, and one past the end gives null.
    Cv::PartListItem* partRow(int i) const
    {
        return static_cast<Cv::PartListItem*>(widget->partiturList->topLevelItem(i));
    }

    // Column 0 of the part rows not hidden.
    QStringList partTexts() const
    {
        // Positions here can differ from partRow(): with rows A, B hidden and C, the result is A,
        // C, yet C is partRow(2).
        QStringList texts;
        for (int i = 0; i < widget->partiturList->topLevelItemCount(); ++i) {
            if (!partRow(i)->isHidden()) {
                texts << partRow(i)->text(0);
            }
        }
        return texts;
    }

    // A score of parts from the templates, made as the program appends parts.
    static std::unique_ptr<Cv::MasterScore> scoreOf(const QStringList& ids)
    {
        // The parts are appended inside an undo macro, which has to be open before the first
        // appendPart() and closed before the score is handed out.
        std::unique_ptr<Cv::MasterScore> s(new Cv::MasterScore);
        s->undoStack()->beginMacro(s.get());
        for (const QString& id : ids) {
            s->appendPart(Cv::searchTemplate(id));
        }
        s->undoStack()->endMacro(false);
        return s;
    }

    // Declared first and so destroyed last, after the widget.
    CvTest::SettingsFolder dir;
    std::unique_ptr<Cv::InstrumentsWidget> widget;
    Cv::ScoreOrder* order = nullptr;
    QString orderName;
};

}  // namespace CvTest

#endif
