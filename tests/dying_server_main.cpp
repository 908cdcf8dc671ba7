// DDEDIES.EXE, the Windows side of dying_server.h: a DDE server that serves
// the service and topic "TSLYDIES" and ends its process in the middle of its
// first execute, before it answers, as a program whose task ends there.
// Started as DDEDIES.EXE <event>, it sets that event once it serves.
#include <windows.h>
#include <ddeml.h>

namespace {

HDDEDATA CALLBACK callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT:
        return (HDDEDATA)TRUE; // its only service and topic
    case XTYP_EXECUTE:
        ExitProcess(0);
    default:
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    DWORD instance = 0;
    if (DdeInitializeA(&instance, callback,
                       APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR)
        return 3;
    HSZ service = DdeCreateStringHandleA(instance, "TSLYDIES", CP_WINANSI);
    if (!service || !DdeNameService(instance, service, nullptr, DNS_REGISTER))
        return 4;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (!ready || !SetEvent(ready))
        return 5;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0;
}
