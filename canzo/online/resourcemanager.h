#ifndef CV_RESOURCEMANAGER_H
#define CV_RESOURCEMANAGER_H

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QPointer>
#include <QString>

class QHideEvent;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace Cv {

// The dialog of the resource repository's languages and extensions: it
// fetches both lists when it is made, shows one table per kind with what is
// installed and current, and downloads, verifies and installs a package
// from each row's button.
class ResourceManager : public QDialog
{
    Q_OBJECT

public:
    explicit ResourceManager(QWidget* parent = nullptr);

    void selectLanguagesTab();
    void selectExtensionsTab();
    QTabWidget* tabs() const { return _tabs; }
    QTableWidget* extensionsTable() const { return _extensionsTable; }
    QTableWidget* languagesTable() const { return _languagesTable; }

    // The repository's address of a path below it, encoded.
    static QString repositoryAddress(const QString& relativePath);

public slots:
    void downloadLanguage();
    void downloadExtension();
    void uninstallExtension();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void setupForm();
    QByteArray fetchList(const QString& relativePath);
    void displayExtensions();
    void displayLanguages();
    static bool verifyFile(const QString& path, const QString& hash);
    static bool verifyLanguageFile(const QString& fileName, const QString& hash);
    static bool unpackLanguage(const QString& package, const QString& folder);

    QTabWidget* _tabs = nullptr;
    QWidget* _extensions = nullptr;
    QWidget* _languages = nullptr;
    QTableWidget* _extensionsTable = nullptr;
    QTableWidget* _languagesTable = nullptr;

    QPointer<QPushButton> _currentLanguageButton;
    QMap<QPushButton*, QString> _languageButtonMap;
    QMap<QPushButton*, QString> _languageButtonHashMap;
    // the Install/Update and Uninstall buttons of each extension id; they
    // move with their rows when the table is sorted
    QHash<QString, QPair<QPointer<QPushButton>, QPointer<QPushButton>>> _extensionButtons;
};

}  // namespace Cv

#endif
