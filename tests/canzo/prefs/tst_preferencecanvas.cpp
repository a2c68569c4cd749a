// The Canvas page's paper and background switches, the default zoom and the
// page orientation applied to every open score; the General page's
// language; the Import page's shortest note and character sets.

#include <gtest/gtest.h>

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCodec>
#include <QTabWidget>
#include <QToolButton>

#include "appglobals.h"
#include "core/canzo.h"
#include "canzo/pagescores.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "colorlabel.h"
#include "file/wallpaperpreview.h"
#include "model/masterscore.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "translations.h"

namespace tst_preferencecanvas {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using PreferenceCanvas = PreferenceDialogTest;

// Follows the paper switch from colour to picture and back, then the background switch with a file
// that cannot be loaded. The wallpaper field and its chooser are enabled only in wallpaper mode,
// and the palette option only in colour mode.
TEST_F(PreferenceCanvas, PaperWallpaperShowsThePictureAndFreesItsField)
{
    // An odd size and a single colour make the picture easy to recognise in the label, and PNG
    // keeps the colour exact.
    QImage picture(24, 18, QImage::Format_RGB32);
    picture.fill(QColor("#806040"));
    ASSERT_TRUE(picture.save(path("paper.png")));
    preferences.setPreference("ui/canvas/foreground/useColor", true);
    preferences.setPreference("ui/canvas/foreground/color", QColor("#fffff0"));
    preferences.setPreference("ui/canvas/foreground/wallpaper", path("paper.png"));
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabCanvas);
    EXPECT_FALSE(d->fgWallpaper->isEnabled());
    EXPECT_FALSE(d->fgWallpaperSelect->isEnabled());
    EXPECT_TRUE(d->fgUseColorInPalettes->isEnabled());
    EXPECT_EQ(d->fgColorLabel->color(), QColor("#fffff0"));
    // With a colour shown the label has no pixmap at all, which is different from the empty pixmap
    // expected for the missing file below.
    EXPECT_EQ(d->fgColorLabel->pixmap(), nullptr);

    QTest::mouseClick(d->fgWallpaperButton, Qt::LeftButton);
    EXPECT_FALSE(d->fgColorButton->isChecked());
    EXPECT_TRUE(d->fgWallpaper->isEnabled());
    EXPECT_TRUE(d->fgWallpaperSelect->isEnabled());
    EXPECT_FALSE(d->fgUseColorInPalettes->isEnabled());
    // Fatal, because the next checks go through the pointer.
    ASSERT_NE(d->fgColorLabel->pixmap(), nullptr);
    // The label holds the picture in its own size, 24 by 18, not scaled to the label.
    EXPECT_EQ(d->fgColorLabel->pixmap()->size(), QSize(24, 18));
    EXPECT_EQ(d->fgColorLabel->pixmap()->toImage().pixelColor(3, 3), QColor("#806040"));

    // back to the colour: the stored one, not the picture
    QTest::mouseClick(d->fgColorButton, Qt::LeftButton);
    EXPECT_EQ(d->fgColorLabel->pixmap(), nullptr);
    EXPECT_FALSE(d->fgWallpaper->isEnabled());

    // an unreadable file leaves an empty picture
    d->bgWallpaper->setText(path("missing.png"));
    QTest::mouseClick(d->bgWallpaperButton, Qt::LeftButton);
    EXPECT_TRUE(d->bgWallpaper->isEnabled());
    // The pointer is set but the pixmap behind it is null: the label is in picture mode with
    // nothing to draw.
    ASSERT_NE(d->bgColorLabel->pixmap(), nullptr);
    EXPECT_TRUE(d->bgColorLabel->pixmap()->isNull());
    press(d, QDialogButtonBox::Ok);
    // A missing file does not undo the choice; Ok stores wallpaper mode and the path as typed.
    EXPECT_FALSE(preferences.getBool("ui/canvas/background/useColor"));
    EXPECT_EQ(preferences.getString("ui/canvas/background/wallpaper"), path("missing.png"));
}

// Runs both choosers through one table of cases. Each must open in the shared wallpaper folder,
// and the chosen file must reach the field, the preview label and the radio button.
TEST_F(PreferenceCanvas, WallpaperChoosersStartAmongTheSharedTextures)
{
    preferences.setPreference("ui/canvas/foreground/useColor", true);
    preferences.setPreference("ui/canvas/background/useColor", true);
    PreferenceDialog* d = open();
    const QString folder = sharePath() + "wallpaper";
    const struct {
        QToolButton* button;
        QLineEdit* field;
        Rir::ColorLabel* label;
        QRadioButton* wallpaperButton;
        const char* title;
        const char* file;
    } cases[] = {
        { d->fgWallpaperSelect, d->fgWallpaper, d->fgColorLabel, d->fgWallpaperButton, "Choose Notepaper",
          "paper5.png" },
        { d->bgWallpaperSelect, d->bgWallpaper, d->bgColorLabel, d->bgWallpaperButton,
          "Choose Background Wallpaper", "background1.png" },
    };
    for (const auto& c : cases) {
        QString title;
        QString start;
        QStringList files;
        // The script has to exist before the click, since the click returns only after the file
        // dialog is closed. The values are copied into outer variables because the dialog may be
        // gone by the time they are compared.
        CvTest::ModalScript script({ [&](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
            title = dialog->windowTitle();
            start = dialog->directory().absolutePath();
            files = dialog->directory().entryList(QDir::Files);
            CvTest::typeFileNames(dialog, QDir(start).filePath(c.file));
            // accept() is protected in QFileDialog, so it is called by name through the meta
            // object.
            QMetaObject::invokeMethod(dialog, "accept");
        } });
        // The preference dialog is open as well and must not be taken for the window to be
        // answered.
        script.setIgnored([d](QWidget* w) { return w == d; });
        // In colour mode the chooser is disabled, and click() does nothing on a disabled button.
        c.button->setEnabled(true);
        c.button->click();
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(start, QDir(folder).absolutePath());
        EXPECT_TRUE(files.contains("paper5.png") && files.contains("background1.png")) << qPrintable(files.join(' '));
        // Only the file name is compared, which leaves the spelling of the folder open.
        EXPECT_EQ(QFileInfo(c.field->text()).fileName(), c.file);
        // Nobody clicked this radio button: picking a file is enough to switch from colour to
        // wallpaper.
        EXPECT_TRUE(c.wallpaperButton->isChecked());
        ASSERT_NE(c.label->pixmap(), nullptr);
        EXPECT_FALSE(c.label->pixmap()->isNull()) << "the generated texture loads";
    }
    press(d, QDialogButtonBox::Cancel);
}

// Checks the effect on an open score view, not just the stored key, by reading one pixel before
// and after the dialog.
TEST_F(PreferenceCanvas, TheChosenBackgroundIsWhatTheViewPaints)
{
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor("#123456"));
    const QString file = path("home/dark.png");
    ASSERT_TRUE(picture.save(file));
    preferences.setPreference("ui/canvas/background/useColor", true);
    ASSERT_NE(openWritten("small.cvcx", CvTest::scoreXml({ "Flute" }, false)), nullptr);
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    // the page well away from the view's corner
    view->setOffset(300.0, 300.0);
    const auto corner = [view]() {
        view->repaint();
        return view->grab().toImage().pixelColor(5, 5);
    };
    // Establishes that the corner does not have the picture's colour beforehand; otherwise the
    // last check would prove nothing.
    EXPECT_NE(corner(), QColor("#123456"));

    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabCanvas);
    bool preview = false;
    CvTest::ModalScript script({ [&](QWidget* w) {
        auto dialog = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(dialog, nullptr) << qPrintable(w->metaObject()->className());
        preview = dialog->findChild<WallpaperPreview*>() != nullptr;
        CvTest::typeFileNames(dialog, file);
        QMetaObject::invokeMethod(dialog, "accept");
    } });
    script.setIgnored([d](QWidget* w) { return w == d; });
    d->bgWallpaperSelect->setEnabled(true);
    d->bgWallpaperSelect->click();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_TRUE(preview) << "the own dialog previews the picture";
    EXPECT_TRUE(d->bgWallpaperButton->isChecked());
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(preferences.getString("ui/canvas/background/wallpaper"), file);
    // The picture is one plain colour, so it does not matter which of its pixels falls on the
    // corner.
    EXPECT_EQ(corner(), QColor("#123456"));
}

// The array is indexed by zoom type, and only type 0 leaves the level editable.
TEST_F(PreferenceCanvas, OnlyPercentageEnablesTheZoomLevel)
{
    PreferenceDialog* d = open();
    const bool enabled[] = { true, false, false, false };
    // Starting at 3 makes the step to 0 a real change even if the dialog opened at 0, as a combo
    // box sends no change signal for the index it already has. The final 0 checks that the level
    // is enabled again after being disabled.
    for (int type : { 3, 0, 1, 2, 0 }) {
        d->zoomDefaultType->setCurrentIndex(type);
        EXPECT_EQ(d->zoomDefaultLevel->isEnabled(), enabled[type]) << type;
    }
    press(d, QDialogButtonBox::Cancel);
}

TEST_F(PreferenceCanvas, ShortestNoteEntriesStoreTheirTicks)
{
    // 100 lies between the entries 120 and 60 and equals none of the ticks below.
    preferences.setPreference("io/midi/shortestNote", 100);
    PreferenceDialog* d = open();
    EXPECT_EQ(d->shortestNote->currentText(), "16th") << "a value of no entry shows a 16th";
    // Each entry is half of the one before in whole numbers, so the fractions drop out from 15 on:
    // 15 / 2 = 7, 7 / 2 = 3, 3 / 2 = 1.
    const int ticks[] = { 480, 240, 120, 60, 30, 15, 7, 3, 1 };
    for (int i : { 0, 1, 2, 3, 4, 5, 6, 7, 8 }) {
        d->shortestNote->setCurrentIndex(i);
        // Apply keeps the dialog open, so all nine entries can be stored in one session.
        press(d, QDialogButtonBox::Apply);
        EXPECT_EQ(preferences.getInt("io/midi/shortestNote"), ticks[i]) << i;
    }
    press(d, QDialogButtonBox::Cancel);
    // The reverse way, from ticks to entry: 1 must select index 8 and 60 index 3.
    for (int i : { 8, 3 }) {
        preferences.setPreference("io/midi/shortestNote", ticks[i]);
        open();
        EXPECT_EQ(d->shortestNote->currentIndex(), i);
        press(d, QDialogButtonBox::Cancel);
    }
}

// The expected list is built from the codecs of the running Qt, so the test does not depend on a
// fixed set of names.
TEST_F(PreferenceCanvas, CharacterSetsAreSortedByteWise)
{
    preferences.setPreference("import/overture/charset", "Shift_JIS");
    preferences.setPreference("import/guitarpro/charset", "No Such Charset");
    PreferenceDialog* d = open();
    QList<QByteArray> codecs = QTextCodec::availableCodecs();
    std::sort(codecs.begin(), codecs.end());
    for (QComboBox* box : { d->importCharsetListOve, d->importCharsetListGP }) {
        // Fatal on a different count, before the entries are compared one by one.
        ASSERT_EQ(box->count(), codecs.size());
        QList<QByteArray> shown;
        for (int i = 0; i < box->count(); ++i) {
            shown.append(box->itemText(i).toLatin1());
        }
        EXPECT_EQ(shown, codecs) << qPrintable(box->objectName());
        // byte order puts capitals first
        EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(),
                                   [](const QByteArray& a, const QByteArray& b) { return qstrcmp(a, b) < 0; }));
    }
    EXPECT_EQ(d->importCharsetListOve->currentText(), "Shift_JIS");
    EXPECT_EQ(d->importCharsetListGP->currentIndex(), 0) << "an unknown name leaves the first";
    d->importCharsetListGP->setCurrentIndex(d->importCharsetListGP->findText("ISO-8859-1"));
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(preferences.getString("import/guitarpro/charset"), "ISO-8859-1");
    // The box that was not touched keeps its stored value through the same Ok.
    EXPECT_EQ(preferences.getString("import/overture/charset"), "Shift_JIS");
}

// Adds a language list and a known locale to the dialog fixture. Switching the language changes
// the default locale of the whole process, which is why it is saved and restored around each test.
class PreferenceLanguage : public PreferenceDialogTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the next line already uses the window.
        PreferenceDialogTest::SetUp();
        ASSERT_TRUE(window->readLanguages(canzoGlobalShare + "locale/languages.xml"));
        saved = QLocale();
        // The C locale is a neutral start: a later change to French, or the lack of any change,
        // can be seen whatever the machine's own language is.
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override
    {
        // Undone in the opposite order of the set-up, with the base last.
        removeTranslations();
        QLocale::setDefault(saved);
        PreferenceDialogTest::TearDown();
    }
    // Row of a language code in the window's list, which the tests also use as the row in the
    // combo box. An unknown code gives -1.
    int indexOf(const QString& code) const
    {
        const QList<LanguageItem>& list = window->languages();
        for (int i = 0; i < list.size(); ++i) {
            if (list[i].code == code) {
                return i;
            }
        }
        return -1;
    }

    // Constructed with the default locale of that moment, so TearDown has a sensible value even if
    // SetUp stops before assigning it.
    QLocale saved;
};

TEST_F(PreferenceLanguage, TheStoredLanguageIsShownAndOnlyAnotherOneSwitches)
{
    preferences.setPreference("ui/application/language", "de");
    PreferenceDialog* d = open();
    // Greater than 0 rules out both -1, a code not in the list, and 0, the entry that unknown
    // codes fall back to.
    ASSERT_GT(indexOf("de"), 0);
    EXPECT_EQ(d->language->count(), window->languages().size());
    EXPECT_EQ(d->language->currentIndex(), indexOf("de"));
    EXPECT_EQ(d->language->currentText(), "Deutsch");

    int stored = 0;
    // Counts how often the language key is set; the comparison adds 1 for that key and 0 for
    // others. The listener refers to a local variable and therefore has to be removed before the
    // test ends.
    const unsigned listener = preferences.addOnSetListener([&stored](const QString& key, const QVariant&) {
        stored += key == "ui/application/language";
    });
    // Applying the language that is already stored must neither write the key nor load
    // translations.
    d->languageApply();
    EXPECT_EQ(stored, 0);
    EXPECT_EQ(QLocale().language(), QLocale::C) << "no switch";

    d->language->setCurrentIndex(indexOf("fr"));
    press(d, QDialogButtonBox::Ok);
    preferences.removeOnSetListener(listener);
    // Exactly one write, although the dialog applies many items on Ok.
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(preferences.getString("ui/application/language"), "fr");
    EXPECT_EQ(QLocale().language(), QLocale::French);

    // a key no longer listed shows the system entry
    preferences.setPreference("ui/application/language", "xx_YY");
    open();
    EXPECT_EQ(d->language->currentIndex(), 0);
    press(d, QDialogButtonBox::Cancel);
}

TEST_F(PreferenceLanguage, UpdateTranslationsOpensTheLanguagesTab)
{
    PreferenceDialog* d = open();
    QString shown;
    CvTest::ModalScript script({ [&shown](QWidget* w) {
        auto tabs = w->findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr) << qPrintable(w->metaObject()->className());
        shown = tabs->tabText(tabs->currentIndex());
        // Closes the window again so that the click, which waits for it, can return.
        qobject_cast<QDialog*>(w)->reject();
    } });
    script.setIgnored([d](QWidget* w) { return w == d; });
    d->updateTranslation->click();
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(shown, "Languages");
    press(d, QDialogButtonBox::Cancel);
}

// A main score of 48 measures on four pages, with a part of the same.
QString fourPageScore()
{
    // Breaks after measures 12, 24 and 36 divide the 48 measures into four pages of 12. The part
    // is given the same breaks, so it has four pages too.
    CvTest::PageScoreSpec spec;
    spec.measures = 48;
    spec.pageBreaksAfter = { 12, 24, 36 };
    QString xml = CvTest::pageScoreXml(spec);
    const QString part = "<Score>\n<Tracklist sTrack=\"0\" dstTrack=\"0\"/>\n<metaTag name=\"partName\">Flute</metaTag>\n"
                         + CvTest::partXml("Flute") + CvTest::pageStaffXml(spec, 48, { 12, 24, 36 }, "", false)
                         + "<name>Flute</name>\n</Score>\n";
    // The part is a score of its own nested in the main one, so it goes in before the last closing
    // tag.
    xml.insert(xml.lastIndexOf("</Score>"), part);
    return xml;
}

// The orientation is global, so changing it has to lay out all open scores again, including the
// second file and the parts that are not on display.
TEST_F(PreferenceCanvas, VerticalScrollingLaysOutEveryScoreAndPartAndScrollsToTheTop)
{
    const bool savedOrientation = Canzo::_verticalOrientation;
    // Set before the files are opened, so that they are first laid out side by side.
    Canzo::_verticalOrientation = false;
    MasterScore* first = openWritten("first.cvcx", fourPageScore());
    MasterScore* second = openWritten("second.cvcx", fourPageScore());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    std::vector<Score*> scores;
    for (MasterScore* m : { first, second }) {
        ASSERT_EQ(m->scoreList().size(), 2) << "the main score and its part";
        for (Score* s : m->scoreList()) {
            // Fatal, because the loops below index pages 0 to 3.
            ASSERT_EQ(s->pages().size(), 4);
            EXPECT_GT(s->pages()[1]->pos().x(), s->pages()[0]->pos().x()) << "side by side at first";
            scores.push_back(s);
        }
    }
    ScoreView* view = window->currentScoreView();
    ASSERT_NE(view, nullptr);
    // Moves the view far from the start; without this, the scroll to the top could not be noticed.
    view->setOffset(-400.0, -2000.0);

    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabCanvas);
    EXPECT_TRUE(d->pageHorizontal->isChecked());
    d->pageVertical->click();
    press(d, QDialogButtonBox::Ok);

    EXPECT_TRUE(Canzo::_verticalOrientation);
    EXPECT_TRUE(preferences.getBool("ui/canvas/scroll/verticalOrientation"));
    // The pages are fetched anew from each score, as the layout may have changed them. Stacked
    // pages have a growing y and share the x of page 0.
    for (Score* s : scores) {
        for (int i = 1; i < 4; ++i) {
            EXPECT_GT(s->pages()[i]->pos().y(), s->pages()[i - 1]->pos().y()) << i;
            EXPECT_EQ(s->pages()[i]->pos().x(), s->pages()[0]->pos().x()) << i;
        }
    }
    EXPECT_EQ(view->yoffset(), 10.0) << "the top of the first page";

    // and back to side by side
    d = open();
    EXPECT_TRUE(d->pageVertical->isChecked());
    d->pageHorizontal->click();
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(Canzo::_verticalOrientation);
    for (Score* s : scores) {
        EXPECT_GT(s->pages()[1]->pos().x(), s->pages()[0]->pos().x());
    }
    Canzo::_verticalOrientation = savedOrientation;
}

}  // namespace tst_preferencecanvas
