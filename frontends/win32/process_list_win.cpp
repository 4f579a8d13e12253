/*
 * Lists the executable names of the running processes from one Tool Help snapshot, in snapshot
 * order. A failed snapshot throws with the system error.
 */
#include "frontends/win32/process_list_win.h"

#include "frontends/win32/win_api.h"
#include <tlhelp32.h>

#include "frontends/win32/unique_handle.h"
#include "frontends/win32/wide.h"
#include "frontends/win32/win_error.h"

namespace orlune {

std::vector<Text> WinProcessList::ExecutableNames() {
    KernelHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) ThrowLastError("cannot take a snapshot of the running processes");
    std::vector<Text> names;
    PROCESSENTRY32W entry{};
    // dwSize must be set before the first call; otherwise Process32FirstW fails and the loop adds
    // nothing.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry))
        names.push_back(FromWideBounded(entry.szExeFile, MAX_PATH));
    return names;
}

}  // namespace orlune
