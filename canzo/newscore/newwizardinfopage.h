#ifndef CV_NEWWIZARDINFOPAGE_H
#define CV_NEWWIZARDINFOPAGE_H

#include <QWizardPage>

namespace Cv {

class TitleWizard;

// The new-score wizard's page of title texts.
class NewWizardInfoPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewWizardInfoPage(QWidget* parent = nullptr);

    // Title and subtitle start empty on every use; the credits stay.
    void initializePage() override;
    TitleWizard* titleWizard() const { return _titleWizard; }

private:
    TitleWizard* _titleWizard;
};

}  // namespace Cv

#endif
