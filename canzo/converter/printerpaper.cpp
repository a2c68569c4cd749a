// Qt's printer support for a run without the main window, loaded beside the
// program only to ask for the paper of the default printer.

#include <QPageLayout>
#include <QPrinter>

extern "C" Q_DECL_EXPORT bool cantoviaPrinterPaper(QPageLayout* layout)
{
    QPrinter printer(QPrinter::ScreenResolution);
    *layout = printer.pageLayout();
    return printer.isValid();
}
