/*
 * Guesses beat intervals from the gaps between events. Gaps of similar length form clusters, which
 * score by size and by the support of clusters near a whole multiple or fraction of them. The
 * largest clusters each yield an agent, its interval averaged with the related clusters and folded
 * into the range from minIBI to maxIBI.
 */
#include "beat/induction.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <vector>

#include "beat/agent.h"

namespace {

struct Cluster
{
    double mean = 0.0;
    int size = 0;
};

// (2.5 - 0.07) / 0.025 is 97.2, so at most 98 clusters.
const int maxClusters = int(std::ceil((Induction::maxIOI - Induction::minIOI) / Induction::clusterWidth));

void addInterval(std::vector<Cluster>& clusters, double ioi)
{
    for (size_t k = 0; k < clusters.size(); ++k) {
        // With means 0.50 and 0.52, a gap of 0.515 is within the width of the first, but the
        // second is nearer and takes it.
        if (std::fabs(clusters[k].mean - ioi) < Induction::clusterWidth) {
            if (k + 1 < clusters.size()
                && std::fabs(clusters[k + 1].mean - ioi) < std::fabs(clusters[k].mean - ioi)) {
                ++k;
            }
            Cluster& c = clusters[k];
            // Three gaps averaging 0.50 joined by one of 0.52 give (1.5 + 0.52) / 4 = 0.505.
            c.mean = (c.mean * c.size + ioi) / (c.size + 1);
            ++c.size;
            return;
        }
    }
    // Once the table is full, a gap that fits no cluster is dropped.
    if (int(clusters.size()) >= maxClusters) {
        return;
    }
    const auto pos = std::find_if(clusters.begin(), clusters.end(), [ioi](const Cluster& c) { return c.mean > ioi; });
    clusters.insert(pos, Cluster { ioi, 1 });
}

void mergeClusters(std::vector<Cluster>& clusters)
{
    // Means drift as gaps are added, so two clusters can end up closer than the width. After an
    // erase j stays, since the next cluster has moved into its place.
    for (size_t i = 0; i < clusters.size(); ++i) {
        for (size_t j = i + 1; j < clusters.size();) {
            if (std::fabs(clusters[i].mean - clusters[j].mean) < Induction::clusterWidth) {
                Cluster& c = clusters[i];
                c.mean = (c.mean * c.size + clusters[j].mean * clusters[j].size) / (c.size + clusters[j].size);
                c.size += clusters[j].size;
                clusters.erase(clusters.begin() + long(j));
            } else {
                ++j;
            }
        }
    }
}

// The multiple n relating two intervals, and whether they are related.
bool related(double shorterOrLonger, double other, int* n)
{
    const double r = shorterOrLonger / other;
    if (r >= 1.0) {
        *n = int(std::nearbyint(r));
        // For 1.02 and 0.5, n is 2 and the difference 0.02 is below 2 * 0.025.
        return *n >= 2 && *n <= 8 && std::fabs(shorterOrLonger - *n * other) < *n * Induction::clusterWidth;
    }
    *n = int(std::nearbyint(1.0 / r));
    return *n >= 2 && *n <= 8 && std::fabs(*n * shorterOrLonger - other) < Induction::clusterWidth;
}

}  // namespace

AgentList Induction::beatInduction(const AgentParameters& params, const EventList& events)
{
    std::vector<Cluster> clusters;
    for (auto e1 = events.begin(); e1 != events.end(); ++e1) {
        for (auto e2 = std::next(e1); e2 != events.end(); ++e2) {
            const double ioi = e2->time - e1->time;
            if (ioi < minIOI) {
                continue;
            }
            // Relies on events in time order: later ones are only further away.
            if (ioi > maxIOI) {
                break;
            }
            addInterval(clusters, ioi);
        }
    }
    mergeClusters(clusters);

    const size_t count = clusters.size();
    std::vector<int> scores(count);
    for (size_t i = 0; i < count; ++i) {
        scores[i] = 10 * clusters[i].size;
    }
    // Ranked by size alone; the support added below changes the weights, not the choice.
    std::vector<size_t> ranked(count);
    std::iota(ranked.begin(), ranked.end(), 0);
    std::stable_sort(ranked.begin(), ranked.end(), [&scores](size_t a, size_t b) { return scores[a] > scores[b]; });
    if (ranked.size() > size_t(topN)) {
        ranked.resize(size_t(topN));
    }

    for (size_t i = 0; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            int n = 0;
            if (related(clusters[i].mean, clusters[j].mean, &n)) {
                // A ratio of 2 weighs 4, a ratio of 4 weighs 2, and 5 to 8 weigh 1.
                const int w = n < 5 ? 6 - n : 1;
                scores[i] += w * clusters[j].size;
                scores[j] += w * clusters[i].size;
            }
        }
    }

    AgentList agents;
    for (size_t c : ranked) {
        double sum = clusters[c].mean * scores[c];
        double weight = scores[c];
        for (size_t l = 0; l < count; ++l) {
            if (l == c) {
                continue;
            }
            int n = 0;
            if (!related(clusters[c].mean, clusters[l].mean, &n)) {
                continue;
            }
            weight += scores[l];
            // Related clusters are scaled to this one's length: 1.02 counts as 0.51 beside 0.5.
            if (clusters[c].mean < clusters[l].mean) {
                sum += (clusters[l].mean / n) * scores[l];
            } else {
                sum += clusters[l].mean * n * scores[l];
            }
        }
        double beatInterval = sum / weight;
        // 0.2 doubles to 0.4, and 2.4 halves twice to 0.6.
        while (beatInterval < minIBI) {
            beatInterval *= 2.0;
        }
        while (beatInterval > maxIBI) {
            beatInterval /= 2.0;
        }
        if (beatInterval >= minIBI) {
            agents.add(new Agent(params, beatInterval));
        }
    }
    return agents;
}
