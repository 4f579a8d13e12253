#include "frontends/win32/url_cache_win.h"

#include "frontends/win32/win_api.h"
#include <wininet.h>

#include <memory>

#include "frontends/win32/wide.h"

namespace orlune {
namespace {

// An entry's information as WinINet fills it in: a buffer of the size the first call asked for, whose
// structure-size field holds that size.
class EntryBuffer {
public:
    explicit EntryBuffer(DWORD size) : size_(size), bytes_(new unsigned char[size]()) {
        if (size >= sizeof(DWORD)) Info()->dwStructSize = size;
    }
    INTERNET_CACHE_ENTRY_INFOW* Info() { return reinterpret_cast<INTERNET_CACHE_ENTRY_INFOW*>(bytes_.get()); }
    DWORD size() const { return size_; }
    Text SourceUrl() {
        if (size_ < sizeof(INTERNET_CACHE_ENTRY_INFOW)) return {};
        return FromWide(Info()->lpszSourceUrlName);
    }

private:
    DWORD size_;
    std::unique_ptr<unsigned char[]> bytes_;
};

// A few extra rounds for an entry that grew between the size query and the fetch.
constexpr int kFetchAttempts = 4;

// Owns the enumeration handle, closed on destruction.
class WinUrlCacheEnumeration final : public IUrlCacheEnumeration {
public:
    WinUrlCacheEnumeration() = default;
    WinUrlCacheEnumeration(const WinUrlCacheEnumeration&) = delete;
    WinUrlCacheEnumeration& operator=(const WinUrlCacheEnumeration&) = delete;
    ~WinUrlCacheEnumeration() override {
        if (handle_ != nullptr) FindCloseUrlCache(handle_);
    }

    bool Next(Text& sourceUrl) override {
        if (finished_) return false;
        const bool fetched = started_ ? FetchNext(sourceUrl) : FetchFirst(sourceUrl);
        started_ = true;
        if (!fetched) finished_ = true;
        return fetched;
    }

private:
    bool FetchFirst(Text& sourceUrl) {
        DWORD size = 0;
        HANDLE probe = FindFirstUrlCacheEntryW(nullptr, nullptr, &size);
        if (probe != nullptr) {  // not expected without a buffer; keep the enumeration balanced anyway
            FindCloseUrlCache(probe);
            return false;
        }
        for (int attempt = 0; attempt < kFetchAttempts && size != 0; ++attempt) {
            EntryBuffer entry(size);
            DWORD fetched = entry.size();
            handle_ = FindFirstUrlCacheEntryW(nullptr, entry.Info(), &fetched);
            if (handle_ != nullptr) {
                sourceUrl = entry.SourceUrl();
                return true;
            }
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || fetched <= size) return false;
            size = fetched;
        }
        return false;
    }

    bool FetchNext(Text& sourceUrl) {
        if (handle_ == nullptr) return false;
        DWORD size = 0;
        if (FindNextUrlCacheEntryW(handle_, nullptr, &size)) return false;  // not expected without a buffer
        for (int attempt = 0; attempt < kFetchAttempts && size != 0; ++attempt) {
            EntryBuffer entry(size);
            DWORD fetched = entry.size();
            if (FindNextUrlCacheEntryW(handle_, entry.Info(), &fetched)) {
                sourceUrl = entry.SourceUrl();
                return true;
            }
            if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || fetched <= size) return false;
            size = fetched;
        }
        return false;
    }

    HANDLE handle_ = nullptr;
    bool started_ = false;
    bool finished_ = false;
};

}  // namespace

std::unique_ptr<IUrlCacheEnumeration> WinUrlCache::Enumerate() { return std::make_unique<WinUrlCacheEnumeration>(); }

bool WinUrlCache::Delete(const Text& sourceUrl) {
    if (!IsZeroFree(sourceUrl)) return false;
    return DeleteUrlCacheEntryW(ToWide(sourceUrl).c_str()) != FALSE;
}

}  // namespace orlune
