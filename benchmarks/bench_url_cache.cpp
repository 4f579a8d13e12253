// ClearUrlCacheFor over an in-memory URL cache of realistic addresses: map tiles, data requests and a
// share of movie addresses that contain the needle. Each run purges the same full cache: the deleted
// entries are put back while the timer is paused.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/platform/text.h"
#include "core/platform/url_cache.h"
#include "core/player/Main.h"

namespace {

using orlune::Text;

// Entries in insertion order; a deleted entry leaves a hole that the enumeration skips. Like the
// system's cache it hands out a fresh copy of each entry's address.
class MemoryUrlCache final : public orlune::IUrlCache {
public:
    explicit MemoryUrlCache(std::vector<Text> urls) : urls_(std::move(urls)), live_(urls_.size(), true) {
        index_.reserve(urls_.size());
        for (std::size_t i = 0; i < urls_.size(); ++i) index_.emplace(urls_[i], i);
    }

    std::unique_ptr<orlune::IUrlCacheEnumeration> Enumerate() override { return std::make_unique<Enumeration>(*this); }

    bool Delete(const Text& sourceUrl) override {
        const auto found = index_.find(sourceUrl);
        if (found == index_.end() || !live_[found->second]) return false;
        live_[found->second] = false;
        ++deleted_;
        return true;
    }

    std::size_t Deleted() const { return deleted_; }

    void Restore() {
        live_.assign(urls_.size(), true);
        deleted_ = 0;
    }

private:
    class Enumeration final : public orlune::IUrlCacheEnumeration {
    public:
        explicit Enumeration(MemoryUrlCache& cache) : cache_(cache) {}
        bool Next(Text& sourceUrl) override {
            while (next_ < cache_.urls_.size() && !cache_.live_[next_]) ++next_;
            if (next_ >= cache_.urls_.size()) return false;
            sourceUrl = Text(cache_.urls_[next_++]);
            return true;
        }

    private:
        MemoryUrlCache& cache_;
        std::size_t next_ = 0;
    };

    std::vector<Text> urls_;
    std::vector<bool> live_;
    std::unordered_map<Text, std::size_t> index_;
    std::size_t deleted_ = 0;
};

Text Ascii(const std::string& text) { return Text(text.begin(), text.end()); }

// `total` addresses, of which `matching` name the movie AppraisalView.swf (in varying letter case, on
// several servers); the rest are tiles and data requests of the map.
std::vector<Text> MakeUrls(std::int64_t total, std::int64_t matching) {
    std::vector<Text> urls;
    urls.reserve(static_cast<std::size_t>(total));
    const std::int64_t every = matching > 0 ? total / matching : 0;
    for (std::int64_t i = 0; i < total; ++i) {
        const std::string n = std::to_string(i);
        if (every > 0 && i % every == 0 && i / every < matching) {
            const char* spelling = (i % 3 == 0)   ? "AppraisalView.swf"
                                   : (i % 3 == 1) ? "appraisalview.SWF"
                                                  : "APPRAISALVIEW.swf";
            urls.push_back(Ascii("http://maps" + std::to_string(i % 5) + ".orlune.example/OrlunePro/" + spelling +
                                 "?session=" + n));
        } else if (i % 4 == 0) {
            urls.push_back(Ascii("http://maps.orlune.example/OrlunePro/data/parcel.xml?id=" + n + "&layer=7"));
        } else {
            urls.push_back(Ascii("http://tile" + std::to_string(i % 7) + ".orlune.example/tiles/" +
                                 std::to_string(i % 19) + "/" + std::to_string(i / 19) + "/" + n + ".png?v=3"));
        }
    }
    return urls;
}

void BM_ClearUrlCacheFor(benchmark::State& state) {
    const std::int64_t total = state.range(0);
    const std::int64_t matching = state.range(1);
    MemoryUrlCache cache(MakeUrls(total, matching));
    const Text needle = u"AppraisalView.swf";
    std::size_t deleted = 0;
    for (auto _ : state) {
        orlune::ClearUrlCacheFor(cache, needle);
        deleted = cache.Deleted();
        state.PauseTiming();
        cache.Restore();
        state.ResumeTiming();
    }
    if (deleted != static_cast<std::size_t>(matching)) state.SkipWithError("the purge missed entries");
    state.counters["entries"] = static_cast<double>(total);
    state.counters["deleted"] = static_cast<double>(deleted);
    state.SetItemsProcessed(state.iterations() * total);
}

BENCHMARK(BM_ClearUrlCacheFor)
    ->ArgNames({"entries", "matching"})
    ->Args({100'000, 0})
    ->Args({100'000, 1'000})
    ->Args({100'000, 100'000})
    ->Args({10'000, 100})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
