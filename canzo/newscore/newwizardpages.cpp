// The pages of the new-score wizard and the forms they hold.

#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QVBoxLayout>

#include "appglobals.h"
#include "cantovia.h"
#include "extension.h"
#include "icons.h"
#include "instruments/instrumentswidget.h"
#include "signatures/keysig.h"
#include "newwizard.h"
#include "newwizardinfopage.h"
#include "newwizardinstrumentspage.h"
#include "newwizardkeysigpage.h"
#include "newwizardtemplatepage.h"
#include "newwizardtimesigpage.h"
#include "palette/palettelistview.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "templatebrowser.h"
#include "timesigwizard.h"
#include "titlewizard.h"

namespace Cv {

namespace {

// A free function has no tr() of its own, so the shared title names its context explicitly. The
// subtitle arrives already translated by the page.
void setPageTexts(QWizardPage* page, const QString& subtitle)
{
    page->setTitle(QCoreApplication::translate("Cv::NewWizard", "Create New Score"));
    page->setSubTitle(subtitle);
    // Reads the title back, so it has to follow setTitle.
    page->setAccessibleName(page->title());
    page->setAccessibleDescription(subtitle);
}

// A folder's readable entries without hidden ones, folders and files
// mixed, by name.
QFileInfoList templateFolderListing(const QString& path)
{
    return QDir(path).entryInfoList(QDir::AllDirs | QDir::Files | QDir::Readable | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

}  // namespace

//---------------------------------------------------------
//   TitleWizard, TimesigWizard
//---------------------------------------------------------

TitleWizard::TitleWizard(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
}

TimesigWizard::TimesigWizard(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    connect(tsCommonTime, &QRadioButton::toggled, this, &TimesigWizard::commonTimeToggled);
    connect(tsCutTime, &QRadioButton::toggled, this, &TimesigWizard::cutTimeToggled);
    connect(tsFraction, &QRadioButton::toggled, this, &TimesigWizard::fractionToggled);
    pickupMeasure->setChecked(false);
    tempoGroup->setChecked(false);
    // The icon table may hold null for an entry; the button then simply stays without an icon.
    if (QIcon* common = icons[int(Icons::timesigCommon)]) {
        tsCommonTime->setIcon(*common);
    }
    if (QIcon* cut = icons[int(Icons::timesigAllabreve)]) {
        tsCutTime->setIcon(*cut);
    }
}

int TimesigWizard::measures() const
{
    return measureCount->value();
}

Fraction TimesigWizard::timesig() const
{
    if (tsFraction->isChecked()) {
        // The list index is the exponent of the denominator: index 3 with a numerator of 6 gives
        // 6/8.
        return Fraction(timesigZ->value(), 1 << timesigN->currentIndex());
    }
    // Cut time is what remains when neither of the other two buttons is checked. type() makes the
    // same choice in the same order, so the two must be changed together.
    return tsCommonTime->isChecked() ? Fraction(4, 4) : Fraction(2, 2);
}

TimeSigType TimesigWizard::type() const
{
    if (tsFraction->isChecked()) {
        // A 4/4 entered as a fraction stays a normal signature; only the common-time button gives
        // the C symbol.
        return TimeSigType::NORMAL;
    }
    return tsCommonTime->isChecked() ? TimeSigType::FOUR_FOUR : TimeSigType::ALLA_BREVE;
}

// Writes both values even when the pickup is switched off, so the caller must look at the result
// before using them. Neither pointer may be null.
bool TimesigWizard::pickup(int* z, int* n) const
{
    *z = pickupTimesigZ->value();
    *n = 1 << pickupTimesigN->currentIndex();
    return pickupMeasure->isChecked();
}

bool TimesigWizard::tempo(double* bpm) const
{
    *bpm = spinboxTempo->value();
    // As with pickup(), the value is written in either case and the result says whether it is
    // wanted.
    return tempoGroup->isChecked();
}

// Changing the choice toggles two buttons, one off and one on. The three handlers react to the one
// switched on, so the order of the two signals does not matter.
void TimesigWizard::commonTimeToggled(bool on)
{
    if (on) {
        timesigZ->setEnabled(false);
        timesigN->setEnabled(false);
    }
}

void TimesigWizard::cutTimeToggled(bool on)
{
    if (on) {
        timesigZ->setEnabled(false);
        timesigN->setEnabled(false);
    }
}

void TimesigWizard::fractionToggled(bool on)
{
    if (on) {
        timesigZ->setEnabled(true);
        timesigN->setEnabled(true);
    }
}

//---------------------------------------------------------
//   NewWizardInfoPage
//---------------------------------------------------------

NewWizardInfoPage::NewWizardInfoPage(QWidget* parent) : QWizardPage(parent)
{
    setPageTexts(this, tr("Enter score information:"));
    _titleWizard = new TitleWizard(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(_titleWizard, 0, 0);
}

void NewWizardInfoPage::initializePage()
{
    // QWizard calls this when the wizard starts or restarts, so a reused dialog does not offer the
    // last score's title again.
    _titleWizard->title->setText(QString());
    _titleWizard->subtitle->setText(QString());
}

//---------------------------------------------------------
//   NewWizardInstrumentsPage
//---------------------------------------------------------

NewWizardInstrumentsPage::NewWizardInstrumentsPage(QWidget* parent) : QWizardPage(parent)
{
    setFinalPage(true);
    setPageTexts(this, tr("Choose instruments on the left to add to instrument list on the right:"));
    _instrumentsWidget = new InstrumentsWidget(this);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(_instrumentsWidget, 0, 0);
    connect(_instrumentsWidget, &InstrumentsWidget::completeChanged, this, &NewWizardInstrumentsPage::setComplete);
}

void NewWizardInstrumentsPage::initializePage()
{
    // Reset before init(), so that a completeChanged signal sent during init() is not overwritten.
    _complete = false;
    _instrumentsWidget->init();
}

void NewWizardInstrumentsPage::setComplete(bool complete)
{
    // The state is stored before the signal, because QWizard answers it by calling isComplete() to
    // update its buttons.
    _complete = complete;
    emit completeChanged();
}

void NewWizardInstrumentsPage::createInstruments(Score* score)
{
    _instrumentsWidget->createInstruments(score);
    // The order is read from the same widget that has just added the parts, so that both stem from
    // one set of choices.
    score->setScoreOrder(_instrumentsWidget->getScoreOrder());
}

//---------------------------------------------------------
//   NewWizardTemplatePage
//---------------------------------------------------------

NewWizardTemplatePage::NewWizardTemplatePage(QWidget* parent) : QWizardPage(parent)
{
    setFinalPage(true);
    setPageTexts(this, tr("Choose template file:"));
    _templateBrowser = new TemplateBrowser(this);
    _templateBrowser->setStripNumbers(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(_templateBrowser);
    // Connected before the list is first filled, so a selection made while filling reaches this
    // page.
    connect(_templateBrowser, &TemplateBrowser::scoreSelected, this, &NewWizardTemplatePage::templateChanged);
    connect(_templateBrowser, &TemplateBrowser::scoreActivated, this, &NewWizardTemplatePage::fileAccepted);
    buildTemplatesList();
}

void NewWizardTemplatePage::buildTemplatesList()
{
    QFileInfoList entries = templateFolderListing(QDir::cleanPath(canzoGlobalShare + "/templates"));
    // The built-in score stands in when the shared folder yields nothing, even if the user's or an
    // extension's folder has templates.
    if (entries.isEmpty()) {
        entries.append(QFileInfo(":data/Empty_Score.cvcx"));
    }
    entries += templateFolderListing(preferences.getString("application/paths/myTemplates"));
    for (const QString& folder : Extension::getDirectoriesByType(Extension::templatesDir)) {
        entries += templateFolderListing(folder);
    }
    _templateBrowser->setScores(entries);
}

void NewWizardTemplatePage::templateChanged(const QString& path)
{
    // The blank template still needs its instruments, so Finish is held back here and the user has
    // to go on to the next page.
    setFinalPage(path.isEmpty() || !NewWizard::isBlankTemplate(path));
    _path = path;
    emit completeChanged();
}

void NewWizardTemplatePage::fileAccepted(const QString& path)
{
    // a double click on the empty preview names no template
    if (path.isEmpty()) {
        return;
    }
    // Must be set before next(), since the wizard's nextId() looks at the template path to choose
    // between the instruments and the key page.
    _path = path;
    // Moves on only while this page is the one shown, so a late activation cannot skip another
    // page.
    if (wizard() && wizard()->currentPage() == this) {
        wizard()->next();
    }
}

//---------------------------------------------------------
//   NewWizardKeysigPage
//---------------------------------------------------------

NewWizardKeysigPage::NewWizardKeysigPage(QWidget* parent) : QWizardPage(parent)
{
    setFinalPage(true);
    setPageTexts(this, tr("Choose key signature:"));
    auto* box = new QGroupBox(tr("Key Signature"), this);
    box->setAccessibleName(box->title());
    box->setAccessibleDescription(tr("Choose a key signature"));
    auto* boxLayout = new QVBoxLayout(box);
    Cantovia::makePaletteScore();
    _view = new PaletteListView(Cantovia::newKeySigPalettePanel(), box);
    _view->setObjectName("keysigList");
    boxLayout->addWidget(_view);
    // A key is selected from the start, because the user may finish on the template or instruments
    // page without seeing this one.
    _view->setCurrentIndex(_view->model()->index(14, 0, _view->rootIndex()));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addStretch(100);
    setFocusPolicy(Qt::StrongFocus);
}

KeySigEvent NewWizardKeysigPage::keysig() const
{
    // The cast is unchecked and relies on the palette holding key signatures only. With no current
    // element the result is a default key event.
    const auto* k = static_cast<const KeySig*>(_view->currentElement());
    return k ? k->keySigEvent() : KeySigEvent();
}

//---------------------------------------------------------
//   NewWizardTimesigPage
//---------------------------------------------------------

NewWizardTimesigPage::NewWizardTimesigPage(QWidget* parent) : QWizardPage(parent)
{
    setFinalPage(true);
    setPageTexts(this, tr("Choose time signature and tempo:"));
    _timesigWizard = new TimesigWizard(this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(_timesigWizard, 0, 0);
}

}  // namespace Cv
