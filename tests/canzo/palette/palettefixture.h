/*
 * Gives each palette test a new dummy score in the global gscore and its own settings folder, then
 * restores the globals it saved. The helpers that make elements or write XML go through that
 * global score, so call them only between SetUp and TearDown. Writing and reading work on strings
 * in memory, which lets a test compare a panel before and after a round trip.
 */
#ifndef CV_TEST_PALETTEFIXTURE_H
#define CV_TEST_PALETTEFIXTURE_H

// The palettes' own dummy score and a folder for palette files.

#include <QBuffer>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "appglobals.h"
#include "core/canzo.h"
#include "signatures/clef.h"
#include "marks/dynamic.h"
#include "model/masterscore.h"
#include "palette/palettepanel.h"
#include "prefs/preferences.h"
#include "symbols/scorefont.h"
#include "style/style.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"
#include "settingsfolder.h"

namespace CvTest {

class PaletteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Cv::Canzo::init();
        // setPath affects only QSettings objects made later and only the INI format, so it comes
        // before the preferences are set up, and INI is made the default format too.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath("config"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        Cv::preferences.init(false);
        // The earlier score is only set aside here; the fixture owns the one it creates next.
        savedGscore = Cv::gscore;
        Cv::gscore = new Cv::MasterScore;
        Cv::gscore->setPaletteScore(true);
        Cv::gscore->setStyle(Cv::Canzo::_baseStyle);
        Cv::gscore->style().set(Cv::Sid::MusicalTextFont, QString("Orvane Text"));
        Cv::gscore->setScoreFont(Cv::ScoreFont::fontFactory("Orvane"));
        Cv::Canzo::noGui = true;
        savedTestMode = Cv::Canzo::testMode;
        // text is drawn at the screen's resolution, as the window sets it
        savedPixelRatio = Cv::Canzo::pixelRatio;
        Cv::Canzo::pixelRatio = Cv::DPI / 96.0;
    }
    void TearDown() override
    {
        Cv::Canzo::noGui = false;
        Cv::Canzo::testMode = savedTestMode;
        Cv::Canzo::pixelRatio = savedPixelRatio;
        // The test's score is deleted while gscore still points to it; restoring the pointer first
        // would delete the saved score instead.
        delete Cv::gscore;
        Cv::gscore = savedGscore;
        QSettings().clear();
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static Cv::Clef* clef(Cv::ClefType t)
    {
        auto c = new Cv::Clef(Cv::gscore);
        c->setClefType(t);
        return c;
    }
    static Cv::Dynamic* dynamic(const QString& kind)
    {
        auto d = new Cv::Dynamic(Cv::gscore);
        d->setDynamicType(kind);
        return d;
    }
    // The cell's XML as the workspace stores it.
    static QString cellXml(const Cv::PaletteCell& cell)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        Cv::XmlWriter xml(Cv::gscore, &b);
        cell.write(xml);
        // Flushed so that text still held by the writer reaches the buffer before it is read.
        xml.flush();
        return QString::fromUtf8(b.data());
    }
    static QString panelXml(const Cv::PalettePanel& panel)
    {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        Cv::XmlWriter xml(Cv::gscore, &b);
        panel.write(xml);
        xml.flush();
        return QString::fromUtf8(b.data());
    }
    // A panel read from workspace XML.
    static std::unique_ptr<Cv::PalettePanel> readPanel(const QString& xml)
    {
        Cv::XmlReader e(xml);
        // The panel's read starts with the reader already on the root element's start tag.
        e.readNextStartElement();
        auto p = std::make_unique<Cv::PalettePanel>();
        p->read(e);
        return p;
    }

    CvTest::SettingsFolder dir;
    Cv::MasterScore* savedGscore = nullptr;
    bool savedTestMode = false;
    double savedPixelRatio = 1.0;
};

}  // namespace CvTest

#endif
