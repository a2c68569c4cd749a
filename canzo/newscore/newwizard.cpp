/*
 * Sets up the dialog's pages, decides the way through them and passes on the texts typed on the
 * title page. The way forks at the template page: the blank template leads through the instruments
 * page, another template straight to the key signature, and both ways end at the time signature.
 * The answers stay in the page widgets, so they can still be read after the dialog has closed.
 */
#include "newwizard.h"

#include <QFileInfo>
#include <QLineEdit>

#include "newwizardinfopage.h"
#include "newwizardinstrumentspage.h"
#include "newwizardkeysigpage.h"
#include "newwizardtemplatepage.h"
#include "newwizardtimesigpage.h"
#include "titlewizard.h"
#include "windows/windowgeometry.h"

namespace Cv {

NewWizard::NewWizard(QWidget* parent) : QWizard(parent)
{
    setObjectName("NewWizard");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWizardStyle(QWizard::ModernStyle);
    setPixmap(QWizard::LogoPixmap, QPixmap(":/data/canzo.png"));
    setPixmap(QWizard::WatermarkPixmap, QPixmap());
    setWindowTitle(tr("New Score Wizard"));
    setOption(QWizard::NoCancelButton, false);
    // Finish is shown from the start, but QWizard enables it only on a page that is final and
    // complete, which the pages control through setFinalPage.
    setOption(QWizard::HaveFinishButtonOnEarlyPages, true);
    setOption(QWizard::HaveNextButtonOnLastPage, true);

    _infoPage = new NewWizardInfoPage;
    _instrumentsPage = new NewWizardInstrumentsPage;
    _timesigPage = new NewWizardTimesigPage;
    _templatePage = new NewWizardTemplatePage;
    _keysigPage = new NewWizardKeysigPage;
    // No start page is set, so QWizard begins with the lowest id, which is Info. The other ids
    // follow the enum, not the order of the pages.
    setPage(Info, _infoPage);
    setPage(Instruments, _instrumentsPage);
    setPage(Template, _templatePage);
    setPage(Keysig, _keysigPage);
    setPage(Timesig, _timesigPage);
    resize(840, 560);
    WindowGeometry::restore(this);
}

void NewWizard::updateValues() const
{
    _templatePage->buildTemplatesList();
}

int NewWizard::nextId() const
{
    switch (currentId()) {
    case Info:
        return Template;
    case Template:
        return emptyScore() ? Instruments : Keysig;
    case Instruments:
        return Keysig;
    case Keysig:
        return Timesig;
    default:
        // Tells QWizard that no page follows, which makes Timesig the last one.
        return -1;
    }
}

bool NewWizard::isBlankTemplate(const QString& path)
{
    return QFileInfo(path).completeBaseName() == "00-Blank";
}

bool NewWizard::emptyScore() const
{
    return isBlankTemplate(_templatePage->templatePath());
}

QString NewWizard::title() const
{
    return _infoPage->titleWizard()->title->text();
}

QString NewWizard::subtitle() const
{
    return _infoPage->titleWizard()->subtitle->text();
}

QString NewWizard::composer() const
{
    return _infoPage->titleWizard()->composer->text();
}

QString NewWizard::poet() const
{
    return _infoPage->titleWizard()->poet->text();
}

QString NewWizard::copyright() const
{
    return _infoPage->titleWizard()->copyright->text();
}

void NewWizard::hideEvent(QHideEvent* event)
{
    // Runs on every way of closing, accepted or cancelled, and the constructor restores what is
    // saved here.
    WindowGeometry::save(this);
    QWizard::hideEvent(event);
}

}  // namespace Cv
