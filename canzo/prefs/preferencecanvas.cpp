// The Canvas page's colour-or-wallpaper switches, default zoom and page
// scrolling; the General page's language; the Import page's shortest note
// and character sets.

#include "preferencedialog.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCodec>
#include <QToolButton>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "colorlabel.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "online/resourcemanager.h"
#include "scoreview/scoreview.h"
#include "translations.h"

namespace Cv {

namespace {

// Entries 0 to 8 stand for Canzo::division divided by 1, 2, 4 and so on up to 256.
constexpr int prefsShortestNoteEntries = 9;

}  // namespace

void PreferenceDialog::zoomDefaultTypeChanged(int index)
{
    // Only the first type uses the level the user enters.
    zoomDefaultLevel->setEnabled(index == 0);
}

// Switches the widgets between colour and wallpaper without storing the choice; the items do that
// on Apply.
void PreferenceDialog::updateFgView(bool useColor)
{
    fgColorButton->setChecked(useColor);
    fgWallpaperButton->setChecked(!useColor);
    fgUseColorInPalettes->setChecked(preferences.getBool("ui/canvas/foreground/useColorInPalettes"));
    fgWallpaper->setEnabled(!useColor);
    fgWallpaperSelect->setEnabled(!useColor);
    fgUseColorInPalettes->setEnabled(useColor);
    if (useColor) {
        fgColorLabel->setColor(preferences.getColor("ui/canvas/foreground/color"));
        fgColorLabel->setPixmap(nullptr);
    } else {
        // The path comes from the field, not the key, so a wallpaper just picked is previewed
        // before it is stored.
        fgColorLabel->setPixmap(new QPixmap(fgWallpaper->text()));
    }
}

void PreferenceDialog::updateBgView(bool useColor)
{
    bgColorButton->setChecked(useColor);
    bgWallpaperButton->setChecked(!useColor);
    bgWallpaper->setEnabled(!useColor);
    bgWallpaperSelect->setEnabled(!useColor);
    if (useColor) {
        bgColorLabel->setColor(preferences.getColor("ui/canvas/background/color"));
        bgColorLabel->setPixmap(nullptr);
    } else {
        bgColorLabel->setPixmap(new QPixmap(bgWallpaper->text()));
    }
}

void PreferenceDialog::selectFgWallpaper()
{
    if (!canzo) {
        return;
    }
    const QString s = canzo->getWallpaper(tr("Choose Notepaper"));
    // A null string means nothing was picked, and field and view stay as they were. Otherwise the
    // text is set first, because updateFgView loads the picture from it.
    if (!s.isNull()) {
        fgWallpaper->setText(s);
        updateFgView(false);
    }
}

void PreferenceDialog::selectBgWallpaper()
{
    if (!canzo) {
        return;
    }
    const QString s = canzo->getWallpaper(tr("Choose Background Wallpaper"));
    if (!s.isNull()) {
        bgWallpaper->setText(s);
        updateBgView(false);
    }
}

void PreferenceDialog::languageUpdate()
{
    // Signals are held back so that nobody reacts to the half-filled list.
    language->blockSignals(true);
    language->clear();
    const QString stored = preferences.getString("ui/application/language");
    // A stored code that isn't in the list falls back to entry 0, which languageApply stores as
    // "system".
    int current = 0;
    if (canzo) {
        const QList<LanguageItem>& languages = canzo->languages();
        for (int j = 0; j < languages.size(); ++j) {
            language->addItem(languages[j].name, j);
            if (languages[j].code == stored) {
                current = j;
            }
        }
    }
    language->blockSignals(false);
    language->setCurrentIndex(current);
}

void PreferenceDialog::languageApply()
{
    // An empty box has no data, which converts to 0 and so also gives "system".
    const int j = language->currentData().toInt();
    QString key = "system";
    if (j > 0 && canzo && j < canzo->languages().size()) {
        key = canzo->languages()[j].code;
    }
    // An unchanged language skips reloading the locale.
    if (key == preferences.getString("ui/application/language")) {
        return;
    }
    preferences.setPreference("ui/application/language", key);
    setCanzoLocale(preferences.getString("ui/application/language"));
    if (canzo) {
        canzo->update();
    }
}

void PreferenceDialog::updateTranslationClicked()
{
    ResourceManager manager(this);
    manager.selectLanguagesTab();
    manager.exec();
}

void PreferenceDialog::updateShortestNote()
{
    const int ticks = preferences.getInt("io/midi/shortestNote");
    // Ticks that match no entry show as index 2, a quarter of the division, the same value
    // applyShortestNote falls back to. If the division were 480, a stored 120 would match at i =
    // 2, as 480 / 4 = 120.
    int index = 2;
    for (int i = 0; i < prefsShortestNoteEntries; ++i) {
        if (ticks == Canzo::division / (1 << i)) {
            index = i;
            break;
        }
    }
    shortestNote->setCurrentIndex(index);
}

void PreferenceDialog::applyShortestNote()
{
    const int i = shortestNote->currentIndex();
    // Uses the same integer division as updateShortestNote, so even a rounded value finds its
    // entry again.
    const int ticks = (i >= 0 && i < prefsShortestNoteEntries) ? Canzo::division / (1 << i) : Canzo::division / 4;
    preferences.setPreference("io/midi/shortestNote", ticks);
}

void PreferenceDialog::updateCharsetList(QComboBox* box, const QString& key)
{
    QList<QByteArray> names = QTextCodec::availableCodecs();
    std::sort(names.begin(), names.end());
    box->clear();
    for (const QByteArray& name : names) {
        box->addItem(QString::fromLatin1(name));
    }
    const int index = box->findText(preferences.getString(key), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // An unknown character set leaves the box on its first entry, which filling it has made
    // current.
    if (index != -1) {
        box->setCurrentIndex(index);
    }
}

void PreferenceDialog::updateCharsetListOve()
{
    updateCharsetList(importCharsetListOve, "import/overture/charset");
}

void PreferenceDialog::updateCharsetListGP()
{
    updateCharsetList(importCharsetListGP, "import/guitarpro/charset");
}

void PreferenceDialog::applyPageVertical()
{
    preferences.setPreference("ui/canvas/scroll/verticalOrientation", pageVertical->isChecked());
    // The running value must change before the layouts below, so that they can use the new
    // orientation. Without a main window only the setting changes.
    Canzo::_verticalOrientation = pageVertical->isChecked();
    if (!canzo) {
        return;
    }
    for (MasterScore* score : canzo->scores()) {
        score->doLayout();
        // The scores in each master score's list are laid out as well, so that they don't keep the
        // old orientation.
        for (Score* s : score->scoreList()) {
            s->doLayout();
        }
    }
    if (ScoreView* view = canzo->currentScoreView()) {
        view->pageTop();
    }
    canzo->scorePageLayoutChanged();
    canzo->update();
}

void PreferenceDialog::updateUseLocalAvsOmr()
{
}

}  // namespace Cv
