// The clean-up of the parser's raw items: markup that names no element is
// resolved by comparing its measures again with every element's track and
// position written out; the two halves of a replaced item are joined; an
// element reported twice and a property reported twice keep one item.

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "model/element.h"
#include "model/measure.h"
#include "model/score.h"
#include "file/xmlwriter.h"
#include "diff/cvcxmodediff.h"
#include "diff/elementdiff.h"
#include "diff/markupdiff.h"
#include "diff/measureinfo.h"
#include "diff/propertydiff.h"
#include "diff/scorediff.h"
#include "diff/textdiffparser.h"

namespace Cv {

namespace {

bool isMeasure(const ScoreElement* e)
{
    return e && e->type() == ElementType::MEASURE;
}

} // namespace

QString ScoreDiff::measureToText(const Measure* m, XmlWriter& xml, int staff)
{
    QString text;
    xml.setString(&text, QIODevice::WriteOnly);
    xml.setRecordElements(true);
    m->write(xml, staff, false, false);
    xml.flush();
    return text;
}

void ScoreDiff::removeDiffs(const std::vector<BaseDiff*>& items)
{
    if (items.empty()) {
        return;
    }
    // The set makes a pointer listed twice get deleted once. The pointers leave the list before
    // their items are freed.
    const std::unordered_set<BaseDiff*> gone(items.begin(), items.end());
    _diffs.erase(std::remove_if(_diffs.begin(), _diffs.end(), [&gone](BaseDiff* d) { return gone.count(d) > 0; }),
                 _diffs.end());
    for (BaseDiff* d : gone) {
        delete d;
    }
}

// First gathers the measure pairs, then compares each once. A gathered markup item goes even when
// the comparison yields nothing to replace it, while one without measures on both sides stays as
// it is.
void ScoreDiff::processMarkupDiffs()
{
    std::vector<BaseDiff*> removed;
    std::vector<MeasureInfo> pairs;
    for (BaseDiff* d : _diffs) {
        if (d->itemType() != ItemType::MARKUP) {
            continue;
        }
        const MarkupDiff* md = static_cast<const MarkupDiff*>(d);
        if ((md->name != "voice" && md->name != "location") || !isMeasure(md->ctx[0]) || !isMeasure(md->ctx[1])) {
            continue;
        }
        removed.push_back(d);
        // Several voice and location items of one staff and measure pair lead to a single
        // comparison; without a staff in info, staff 0 is taken.
        const MeasureInfo info { static_cast<const Measure*>(md->ctx[0]), static_cast<const Measure*>(md->ctx[1]),
                                 md->info.isValid() ? md->info.toInt() : 0 };
        if (std::find(pairs.begin(), pairs.end(), info) == pairs.end()) {
            pairs.push_back(info);
        }
    }

    for (const MeasureInfo& p : pairs) {
        XmlWriter xml1(p.m1->score());
        XmlWriter xml2(p.m2->score());
        // Both options must be set before writing: they put track and position into the text,
        // where the comparison can find a difference in either.
        for (XmlWriter* xml : { &xml1, &xml2 }) {
            xml->setWriteTrack(true);
            xml->setWritePosition(true);
        }
        const QString text1 = measureToText(p.m1, xml1, p.staff);
        const QString text2 = measureToText(p.m2, xml2, p.staff);
        const QList<TextDiff> textDiffs = CvcxModeDiff().cvcxModeDiff(text1, text2);
        std::vector<BaseDiff*> items;
        makeScoreDiffs(text1, text2, xml1.recordedElements(), xml2.recordedElements(), textDiffs, items);
        for (BaseDiff* d : items) {
            if (d->itemType() == ItemType::PROPERTY) {
                PropertyDiff* pd = static_cast<PropertyDiff*>(d);
                if ((pd->pid == Pid::TRACK || pd->pid == Pid::POSITION) && pd->ctx[0] && pd->ctx[1]
                    && !isMeasure(pd->ctx[0]) && !isMeasure(pd->ctx[1])) {
                    // Both texts are of the same staff, so a differing track is reported as a
                    // voice.
                    if (pd->pid == Pid::TRACK) {
                        pd->pid = Pid::VOICE;
                    }
                    // sameItem and mergeInsertDeleteDiffs both accept an item without a run.
                    pd->textDiff = nullptr;  // the pair's runs end here
                    _diffs.push_back(pd);
                    continue;
                }
            }
            delete d;
        }
    }
    // Held back until now because removing inside the first loop would invalidate its iteration.
    removeDiffs(removed);
}

// Joins only within a stretch of consecutive items having the same two contexts. The earlier half
// stays in place as the REPLACE and the later one is dropped: a removed A and an inserted B whose
// runs both start at (12, 12) become one item with A in el[0] and B in el[1].
void ScoreDiff::mergeInsertDeleteDiffs()
{
    std::vector<BaseDiff*> removed;
    std::vector<BaseDiff*> candidates;
    const BaseDiff* prev = nullptr;
    for (BaseDiff* d : _diffs) {
        if (!prev || prev->ctx[0] != d->ctx[0] || prev->ctx[1] != d->ctx[1]) {
            candidates.clear();
            candidates.push_back(d);
            prev = d;
            continue;
        }
        // prev may be an item due for removal; it is freed only after the loop, so its contexts
        // can still be read.
        prev = d;
        auto partner = std::find_if(candidates.begin(), candidates.end(), [d](const BaseDiff* c) {
            const bool opposite = (c->type == INSERT && d->type == DELETE) || (c->type == DELETE && d->type == INSERT);
            return opposite && c->sameItem(*d);
        });
        if (partner == candidates.end()) {
            candidates.push_back(d);
            continue;
        }
        BaseDiff* c = *partner;
        const int side = d->type == DELETE ? 0 : 1;
        c->type = REPLACE;
        if (c->textDiff && d->textDiff) {
            // A copy is merged, since the original run is part of the text comparison and must
            // stay a plain DELETE or INSERT there.
            TextDiff* merged = new TextDiff(*c->textDiff);
            merged->merge(*d->textDiff);
            _mergedTextDiffs.push_back(merged);
            c->textDiff = merged;
        } else if (d->textDiff) {
            c->textDiff = d->textDiff;
        }
        if (c->itemType() == ItemType::ELEMENT) {
            // sameItem has established that both are element items, and d fills the side that its
            // own type stands for.
            static_cast<ElementDiff*>(c)->el[side] = static_cast<const ElementDiff*>(d)->el[side];
        }
        removed.push_back(d);
        candidates.erase(partner);
    }
    removeDiffs(removed);
}

// A repeat must match in type and in both elements; otherwise d replaces the earlier registration
// of its elements, and later items are compared with d.
void ScoreDiff::mergeElementDiffs()
{
    std::vector<BaseDiff*> removed;
    std::unordered_map<const ScoreElement*, ElementDiff*> registered;
    for (BaseDiff* bd : _diffs) {
        if (bd->itemType() != ItemType::ELEMENT) {
            continue;
        }
        ElementDiff* d = static_cast<ElementDiff*>(bd);
        ElementDiff* p = nullptr;
        for (const ScoreElement* e : { d->el[0], d->el[1] }) {
            auto it = e ? registered.find(e) : registered.end();
            if (it != registered.end()) {
                p = it->second;
                break;
            }
        }
        if (p && p->type == d->type && p->el[0] == d->el[0] && p->el[1] == d->el[1]) {
            for (int i = 0; i < 2; ++i) {
                const ScoreElement* e = p->el[i];
                if (!e) {
                    continue;
                }
                // The kept item stands for both reports, so its context becomes a wide one: the
                // element's measure, or the score for a measure itself and for what lies in no
                // measure.
                const ScoreElement* widened = e->score();
                if (!isMeasure(e) && e->isElement()) {
                    if (const Measure* m = static_cast<const Element*>(e)->findMeasure()) {
                        widened = m;
                    }
                }
                p->ctx[i] = widened;
            }
            removed.push_back(d);
            continue;
        }
        for (const ScoreElement* e : { d->el[0], d->el[1] }) {
            if (e) {
                registered[e] = d;
            }
        }
    }
    removeDiffs(removed);
}

// The rewrite to PITCH precedes the lookup, so pitch, TPC1 and TPC2 changes of one element with
// the same type end as a single item.
void ScoreDiff::editPropertyDiffs()
{
    std::vector<BaseDiff*> removed;
    std::multimap<const ScoreElement*, const PropertyDiff*> registered;
    for (BaseDiff* bd : _diffs) {
        if (bd->itemType() != ItemType::PROPERTY) {
            continue;
        }
        PropertyDiff* d = static_cast<PropertyDiff*>(bd);
        if (d->pid == Pid::TPC1 || d->pid == Pid::TPC2) {
            d->pid = Pid::PITCH;
        }
        // Items without an element in the first score share the null key and are told apart by
        // ctx[1].
        const auto range = registered.equal_range(d->ctx[0]);
        const bool repeated = std::any_of(range.first, range.second, [d](const auto& r) {
            const PropertyDiff* p = r.second;
            return p->type == d->type && p->ctx[0] == d->ctx[0] && p->ctx[1] == d->ctx[1] && p->pid == d->pid;
        });
        if (repeated) {
            removed.push_back(d);
        } else {
            registered.emplace(d->ctx[0], d);
        }
    }
    removeDiffs(removed);
}

} // namespace Cv
