#ifndef CV_NEWWIZARDTIMESIGPAGE_H
#define CV_NEWWIZARDTIMESIGPAGE_H

#include <QWizardPage>

namespace Cv {

class TimesigWizard;

// The new-score wizard's time signature, measures and tempo.
class NewWizardTimesigPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit NewWizardTimesigPage(QWidget* parent = nullptr);

    TimesigWizard* timesigWizard() const { return _timesigWizard; }

private:
    TimesigWizard* _timesigWizard;
};

}  // namespace Cv

#endif
