// DDEENDS.EXE, the Windows side of ending_server.h: a DDE server that serves
// the service and topic "TSLYENDS" and ends its process without
// DdeUninitialize, as a program whose task ends: with "execute", in the middle
// of its first execute, before it answers; with "answer", once it has taken
// its first execute and answered it. Started as DDEENDS.EXE <event> <when>, it
// sets that event once it serves.
#include <windows.h>
#include <ddeml.h>

#include <cstring>

namespace {

bool endsInItsExecute = true;

HDDEDATA CALLBACK callback(UINT type, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    switch (type) {
    case XTYP_CONNECT:
        return (HDDEDATA)TRUE; // its only service and topic
    case XTYP_EXECUTE:
        if (endsInItsExecute)
            ExitProcess(0);
        PostQuitMessage(0); // the message loop ends after this answer
        return (HDDEDATA)DDE_FACK;
    default:
        return nullptr;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    endsInItsExecute = std::strcmp(argv[2], "execute") == 0;
    DWORD instance = 0;
    if (DdeInitializeA(&instance, callback,
                       APPCLASS_STANDARD | CBF_SKIP_REGISTRATIONS | CBF_SKIP_UNREGISTRATIONS,
                       0) != DMLERR_NO_ERROR)
        return 3;
    HSZ service = DdeCreateStringHandleA(instance, "TSLYENDS", CP_WINANSI);
    if (!service || !DdeNameService(instance, service, nullptr, DNS_REGISTER))
        return 4;
    HANDLE ready = OpenEventA(EVENT_MODIFY_STATE, FALSE, argv[1]);
    if (!ready || !SetEvent(ready))
        return 5;
    MSG msg;
    while (GetMessageA(&msg, nullptr, 0, 0) > 0)
        DispatchMessageA(&msg);
    return 0; // without DdeUninitialize
}
