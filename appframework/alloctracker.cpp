/*
 * Keeps a locked map from address to block, together with a running byte total, and one
 * process-wide tracker built during static initialisation. An atomic flag mirrors that tracker's
 * lifetime, and the free functions check it first, so calls made before construction or during
 * destruction do nothing. In debug builds the tracker's destructor writes a leak report when
 * tracked bytes remain.
 */
#include "appframework/alloctracker.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace AppLib {
namespace {

// The longest file name copied, leaving the array's last byte for the terminator.
constexpr size_t kMaxFileLength = sizeof(TrackedBlock::file) - 1;

// The process-wide tracker. The flag is false until the tracker has been
// constructed and again once it is being destroyed, so that calls from other
// static objects' constructors and destructors find nothing to do.
std::atomic<bool> gTrackerAlive { false };

class ProcessTracker {
public:
    ProcessTracker() { gTrackerAlive = true; }
    ~ProcessTracker()
    {
#ifndef NDEBUG
        // Only a process that leaked tracked blocks leaves a report behind.
        if (tracker.GetTrackedBytes() > 0)
            DumpMemoryLeaks();
#endif
        gTrackerAlive = false;
    }
    ProcessTracker(const ProcessTracker&) = delete;
    ProcessTracker& operator=(const ProcessTracker&) = delete;

    AllocTracker tracker;
};

ProcessTracker gProcessTracker;

// The local time in the C library's asctime form, with its line feed.
std::string LocalTimeStamp()
{
    // The reentrant forms write into local buffers, so concurrent reports do not share the C
    // library's static buffers. A failed format gives a bare line feed, so the heading still ends
    // its line.
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    char stamp[64] = {};
    if (!asctime_r(&local, stamp))
        return "\n";
    return stamp;
}

} // namespace

void AllocTracker::TrackBlock(
    uintptr_t address, int32_t size, const char* file, int32_t line, const std::string& text)
{
    AutoCrit lock(mLock);
    // operator[] makes a zero-sized entry for a new address, so the total grows by size. A
    // replaced block moves the total by the difference: 100 replaced by 40 lowers it by 60.
    TrackedBlock& block = mBlocks[address];
    mTotal += size - block.size;
    block.size = size;
    // strncpy stops at the limit without terminating, hence the explicit terminator after it.
    std::strncpy(block.file, file ? file : "", kMaxFileLength);
    block.file[kMaxFileLength] = '\0';
    block.line = line;
    block.text = text;
}

void AllocTracker::UntrackBlock(uintptr_t address)
{
    AutoCrit lock(mLock);
    const auto block = mBlocks.find(address);
    if (block == mBlocks.end())
        return;
    mTotal -= block->second.size;
    mBlocks.erase(block);
}

int64_t AllocTracker::GetTrackedBytes() const
{
    AutoCrit lock(mLock);
    return mTotal;
}

void AllocTracker::SumByText(std::map<std::string, int32_t>& sums) const
{
    AutoCrit lock(mLock);
    sums.clear();
    for (const auto& [address, block] : mBlocks)
        sums[block.text] += block.size;
}

bool AllocTracker::WriteLeakReport(const std::string& path) const
{
    AutoCrit lock(mLock);
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    std::fprintf(file, "Memory Leak Report for %s\n", LocalTimeStamp().c_str());
    int64_t total = 0;
    for (const auto& [address, block] : mBlocks) {
        // The plural "s" is added only from 2 upward, so sizes of 1, 0 or below read singular.
        std::fprintf(file, "%s(%d) : Leak %d byte%s  String='%s'\n", block.file, block.line, block.size,
            block.size >= 2 ? "s" : "", block.text.c_str());
        total += block.size;
    }
    std::fprintf(file, "-----------------------------------------------------------\n");
    // Kilobytes are the truncated quotient, so 1500 bytes shows as 1KB.
    std::fprintf(file, "Total Unfreed: %lld bytes (%lldKB)\n\n", static_cast<long long>(total),
        static_cast<long long>(total / 1024));
    // ferror catches write errors from the fprintf calls, and fclose can still fail on its final
    // flush, so both must succeed.
    const bool written = !std::ferror(file);
    return std::fclose(file) == 0 && written;
}

void DumpMemoryLeaks()
{
    if (gTrackerAlive)
        gProcessTracker.tracker.WriteLeakReport("mem_leaks.txt");
}

int64_t GetTrackedAllocBytes()
{
    return gTrackerAlive ? gProcessTracker.tracker.GetTrackedBytes() : 0;
}

void SumTrackedAllocsByText(std::map<std::string, int32_t>& sums)
{
    if (gTrackerAlive)
        gProcessTracker.tracker.SumByText(sums);
    else
        sums.clear();
}

} // namespace AppLib
