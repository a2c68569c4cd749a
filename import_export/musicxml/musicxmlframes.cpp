/*
 * Builds the title frames of an imported score, either from its meta tags or from the credits of
 * one page. Both ways append a frame through createCreditFrame and fill it with texts. For
 * credits, the vertical position picks the half of the page, and the horizontal position gives the
 * alignment and, in the top frame of page 1, helps to choose the style.
 */
#include "musicxmlframes.h"

#include <QPointF>

#include "core/align.h"
#include "core/property.h"
#include "model/score.h"
#include "text/text.h"
#include "frames/vbox.h"

namespace Cv {

VBox* createCreditFrame(Score* score, int miny, int maxy)
{
    VBox* vbox = new VBox(score);
    // Ten tenths make one space: 0 to 75 gives 7.5 + 2.5 = 10 spaces. A range of exactly 10 gives
    // 3.5 by either branch, so the height does not jump there.
    const double height = (maxy - miny) > 10 ? double(maxy - miny) / 10.0 + 2.5 : 3.5;
    vbox->setBoxHeight(Spatium(height));
    // Read before the frame is added, so that it is the end of what precedes the frame; an empty
    // score starts at 0.
    vbox->setTick(score->last() ? score->last()->endTick() : Fraction(0, 1));
    score->measures()->add(vbox);
    return vbox;
}

void addFrameText(VBox* vbox, Score* score, const QString& text, Tid tid)
{
    if (text.isEmpty()) {
        return;
    }
    Text* t = new Text(score, tid);
    t->setXmlText(text);
    vbox->add(t);
}

VBox* createDefaultHeaderFrame(Score* score)
{
    // The second tag is used only when the first is empty; nullptr means there is no fallback.
    auto tagOr = [score](const char* first, const char* second) {
        const QString v = score->metaTag(first);
        return (v.isEmpty() && second) ? score->metaTag(second) : v;
    };
    VBox* vbox = createCreditFrame(score, 0, 75);
    // Meta tags are plain text but setXmlText takes markup, so characters such as "&" and "<" have
    // to be escaped.
    addFrameText(vbox, score, TextBase::escape(tagOr("movementTitle", "workTitle")), Tid::TITLE);
    addFrameText(vbox, score, TextBase::escape(tagOr("movementNumber", "workNumber")), Tid::SUBTITLE);
    addFrameText(vbox, score, TextBase::escape(tagOr("composer", nullptr)), Tid::COMPOSER);
    addFrameText(vbox, score, TextBase::escape(tagOr("poet", "lyricist")), Tid::POET);
    addFrameText(vbox, score, TextBase::escape(tagOr("translator", nullptr)), Tid::TRANSLATOR);
    return vbox;
}

namespace {

// The text style of a credit in the top frame of the first page.
Tid firstPageTitleStyle(const CreditWords* w, const CreditWordsList& words, int third, int twoThirds)
{
    // A known credit type wins over the position.
    if (w->type == "composer") {
        return Tid::COMPOSER;
    }
    if (w->type == "lyricist") {
        return Tid::POET;
    }
    if (w->type == "subtitle") {
        return Tid::SUBTITLE;
    }
    if (w->type == "title") {
        return Tid::TITLE;
    }
    if (w->defaultX > twoThirds) {
        return Tid::COMPOSER;
    }
    if (w->defaultX < third) {
        return Tid::POET;
    }
    // A credit in the middle third is the title unless another one there has a larger font: of
    // sizes 24 and 12, the 12 becomes the subtitle. Equal sizes both become titles.
    for (const CreditWords* other : words) {
        if (other != w && other->defaultX >= third && other->defaultX <= twoThirds && other->fontSize > w->fontSize) {
            return Tid::SUBTITLE;
        }
    }
    return Tid::TITLE;
}

}  // namespace

VBox* createCreditWordsFrame(Score* score, const CreditWordsList& credits, int pageNr, const QSize& pageSize, bool top)
{
    CreditWordsList header;
    CreditWordsList footer;
    for (CreditWords* w : credits) {
        if (w->page != pageNr) {
            continue;
        }
        // MusicXML measures default-y upwards from the bottom of the page, so larger values are
        // higher. A credit exactly at half height goes to the footer.
        if (pageSize.height() / 2 < w->defaultY) {
            header.append(w);
        } else {
            footer.append(w);
        }
    }
    // On page 1 the half with more credits serves as the top. With 1 in the header and 3 in the
    // footer, top gets the 3 and bottom gets the 1, so each credit still lands in one frame.
    const bool swap = pageNr == 1 && header.size() < footer.size();
    const CreditWordsList& words = (top != swap) ? header : footer;
    if (words.isEmpty()) {
        return nullptr;
    }
    int miny = int(words.first()->defaultY);
    int maxy = miny;
    for (const CreditWords* w : words) {
        miny = qMin(miny, int(w->defaultY));
        maxy = qMax(maxy, int(w->defaultY));
    }
    const int third = pageSize.width() / 3;
    const int twoThirds = 2 * pageSize.width() / 3;
    VBox* vbox = nullptr;
    for (const CreditWords* w : words) {
        if (w->type == "rights" || w->type == "page number") {
            continue;
        }
        Align align = Align::HCENTER;
        if (w->defaultX <= third) {
            align = Align::LEFT;
        } else if (w->defaultX >= twoThirds) {
            align = Align::RIGHT;
        }
        const Tid tid = (pageNr == 1 && top) ? firstPageTitleStyle(w, words, third, twoThirds) : Tid::DEFAULT;
        // Created at the first credit that is not skipped, so a list of only rights and page
        // numbers adds no frame to the score and returns null.
        if (!vbox) {
            vbox = createCreditFrame(score, miny, maxy);
        }
        if (!w->words.isEmpty()) {
            Text* t = new Text(score, tid);
            t->setXmlText(w->words);
            t->setAlign(align);
            t->setPropertyFlags(Pid::ALIGN, PropertyFlags::UNSTYLED);
            // The highest credit sits at 0 and the others move down from it: with maxy 1500, a
            // credit at 1450 is 50 tenths, or 5 spaces, lower.
            t->setOffset(QPointF(0.0, (maxy - w->defaultY) * score->spatium() / 10.0));
            t->setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
            vbox->add(t);
        }
    }
    return vbox;
}

}  // namespace Cv
