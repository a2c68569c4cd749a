#ifndef CV_STARTUPWIZARDPAGES_H
#define CV_STARTUPWIZARDPAGES_H

// The five small pages of the start-up wizard.

#include <QWizardPage>

class QComboBox;
class QRadioButton;

namespace Cv {

class StartupWizardIntroPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit StartupWizardIntroPage(QWidget* parent = nullptr);
};

// The user interface language.
class StartupWizardPage1 : public QWizardPage
{
    Q_OBJECT

public:
    explicit StartupWizardPage1(QWidget* parent = nullptr);
    // the chosen code, or "system"
    QString language() const;
    // the chosen code, with "system" resolved to the desktop's locale
    QString getCurrentLangCode() const;
    QComboBox* languages() const { return _languages; }

private:
    QComboBox* _languages = nullptr;
};

// The computer keyboard layout.
class StartupWizardPage2 : public QWizardPage
{
    Q_OBJECT

public:
    explicit StartupWizardPage2(QWidget* parent = nullptr);
    void setCurrentLayout(const QString& localeCode);
    QString keyboardLayout() const;
    QComboBox* layouts() const { return _layouts; }

    // layout name -> shortcut file, in name order
    static const QList<QPair<QString, QString>>& layoutTable();
    static QString defaultLayout(const QString& localeCode);

private:
    QComboBox* _layouts = nullptr;
};

class StartupWizardPage4 : public QWizardPage
{
    Q_OBJECT

public:
    explicit StartupWizardPage4(QWidget* parent = nullptr);
    bool showTours() const;
    QRadioButton* yes() const { return _yes; }
    QRadioButton* no() const { return _no; }

private:
    QRadioButton* _yes = nullptr;
    QRadioButton* _no = nullptr;
};

class StartupWizardFinalPage : public QWizardPage
{
    Q_OBJECT

public:
    explicit StartupWizardFinalPage(QWidget* parent = nullptr);
};

}  // namespace Cv

#endif
