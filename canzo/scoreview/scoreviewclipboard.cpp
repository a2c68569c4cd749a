// The view's clipboard: copy, cut and paste of the edited text, the swap of
// the selection with the clipboard, the drag of an element's copy and the
// lyrics as plain text.

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "model/score.h"
#include "scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "spanners/spanner.h"
#include "libcanzo/text/textbase.h"
#include "file/xmlreader.h"

namespace Cv {

void ScoreView::editCopy()
{
    if (editData.element) {
        editData.element->editCopy(editData);
    }
}

void ScoreView::editCut()
{
    score()->startCmd();
    if (editData.element) {
        editData.element->editCut(editData);
    }
    score()->endCmd(false);
}

void ScoreView::editPaste()
{
    if (state == ViewState::EDIT && editData.element && editData.element->isTextBase()) {
        static_cast<TextBase*>(editData.element)->paste(editData);
    }
}

void ScoreView::normalSwap()
{
    if (!checkCopyOrCut()) {
        return;
    }
    Selection& sel = score()->selection();
    const QString type = sel.mimeType();
    const QString staffList = "application/cantovia/stafflist";
    if (type == staffList) {
        // widen the range to what the clipboard holds, so that everything the
        // paste overwrites reaches the clipboard
        const QMimeData* md = QApplication::clipboard()->mimeData(QClipboard::Clipboard);
        const QByteArray data = md ? md->data(staffList) : QByteArray();
        XmlReader e(data);
        e.setPasteMode(true);
        if (!data.isEmpty() && e.readNextStartElement() && e.name() == "StaffList") {
            const int len = e.intAttribute("len", 0);
            if (len != -1 && Fraction::fromTicks(len) > Fraction(0, 1)) {
                // a list without a staff count still covers one staff
                const int staves = qBound(1, e.intAttribute("staves", 1), score()->nstaves());
                const Fraction t0 = sel.tickStart();
                const Fraction t1 = t0 + Fraction::fromTicks(len);
                const int lastStaff = qMin(sel.staffStart() + staves - 1, score()->nstaves() - 1);
                if (Canzo::debugMode) {
                    sel.dump();
                }
                sel.extendRangeSelection(sel.startSegment(), score()->tick2leftSegment(t1), lastStaff, t0, t1);
                sel.update();
                if (Canzo::debugMode) {
                    sel.dump();
                }
                if (!checkCopyOrCut()) {
                    return;
                }
            }
        }
    }
    const QByteArray old = sel.mimeData();
    if (normalPaste(Fraction(1, 1))) {
        auto mimeData = new QMimeData;
        mimeData->setData(type, old);
        QApplication::clipboard()->setMimeData(mimeData, QClipboard::Clipboard);
    }
}

void ScoreView::cmdCopyLyricsToClipboard()
{
    QApplication::clipboard()->setText(score()->extractLyrics(), QClipboard::Clipboard);
}

}  // namespace Cv
