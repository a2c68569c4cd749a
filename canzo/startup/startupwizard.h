#ifndef CV_STARTUPWIZARD_H
#define CV_STARTUPWIZARD_H

#include <QWizard>

namespace Cv {

class StartupWizardIntroPage;
class StartupWizardPage1;
class StartupWizardPage2;
class StartupWizardPage4;
class StartupWizardFinalPage;

// Asked on the first start: the user interface language, the computer
// keyboard layout (which picks the built-in shortcut set) and the tours.
class StartupWizard : public QWizard
{
    Q_OBJECT

public:
    explicit StartupWizard(QWidget* parent = nullptr);

    QString language() const;
    // the table name of the chosen layout
    QString keyboardLayout() const;
    bool showTours() const;

    StartupWizardPage1* languagePage() const { return _p1; }
    StartupWizardPage2* layoutPage() const { return _p2; }
    StartupWizardPage4* toursPage() const { return _p4; }

    // Loads the shortcut file of the layout; the standard one for an unknown name.
    static void autoSelectShortcuts(const QString& layout);

public slots:
    void langChanged();

private:
    StartupWizardIntroPage* _intro = nullptr;
    StartupWizardPage1* _p1 = nullptr;
    StartupWizardPage2* _p2 = nullptr;
    StartupWizardPage4* _p4 = nullptr;
    StartupWizardFinalPage* _final = nullptr;
};

}  // namespace Cv

#endif
