// DDEML: conversations of a client with the desktop's servers, and their
// executes.
//
// DdeConnect opens a conversation with the server of a running task that
// serves the service and topic (both named, no wildcards, no context). An
// execute (XTYP_EXECUTE, synchronous, CF_TEXT) gives the command text, up to
// its first zero byte, to the server; the client waits for its answer at most
// the time-out, in the desktop's model time (standin/dde.h): nothing sleeps.
// Accepted, the transaction gives TRUE and *pdwResult DDE_FACK; refused, 0,
// *pdwResult DDE_FNOTPROCESSED and DMLERR_NOTPROCESSED; not answered in time,
// 0 and DMLERR_EXECACKTIMEOUT, *pdwResult untouched (a server that hangs, or
// whose task ends before it answers, never answers). A server whose task ends
// leaves the conversation to the client as Wine does (standin/dde.h): the
// next execute on it gives 0 and DMLERR_POSTMSG_FAILED and leaves it not
// connected, where an execute gives 0 and DMLERR_NO_CONV_ESTABLISHED. Each
// connect, execute (with its text and answer) and disconnect is journaled.
#include <windows.h>
#include <ddeml.h>

#include "standin/dde.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <cstdio>

using standin::Dde;
using standin::Desktop;

namespace {

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

std::string hex(UINT value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04x", value);
    return text;
}

} // namespace

extern "C" {

HCONV WINAPI DdeConnect(DWORD idInst, HSZ hszService, HSZ hszTopic, PCONVCONTEXT pCC) {
    Desktop& d = Desktop::current();
    Dde& dde = d.dde();
    Dde::Instance* instance = dde.instance(idInst);
    if (!instance)
        return nullptr;
    if (pCC)
        standin::notImplemented("DdeConnect", "with a conversation context");
    if (!hszService || !hszTopic)
        standin::notImplemented("DdeConnect", "to any service or topic (a null string handle)");
    auto service = dde.text(hszService);
    auto topic = dde.text(hszTopic);
    if (!service || !topic) {
        instance->lastError = DMLERR_INVALIDPARAMETER;
        return nullptr;
    }
    std::string call = "service " + inQuotes(*service) + " topic " + inQuotes(*topic);
    standin::DdeServer* server = dde.findServer(*service, *topic);
    if (!server) {
        instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
        dde.journal().record("dde-connect", call + " -> no server answers");
        return nullptr;
    }
    HCONV handle = d.newHandleOf<HCONV>();
    dde.connect(*instance, *server, *service, *topic, handle);
    dde.journal().record("dde-connect", call + " -> conversation " + standin::handleText(handle));
    return handle;
}

BOOL WINAPI DdeDisconnect(HCONV hConv) {
    using State = Dde::Conversation::State;
    Dde& dde = Desktop::current().dde();
    Dde::Conversation* conversation = dde.conversation(hConv);
    if (!conversation)
        return FALSE;
    Dde::Instance* instance = dde.instance(conversation->instance);
    switch (conversation->state) {
    case State::connected:
        dde.disconnect(hConv);
        return TRUE;
    case State::serverEnded:
        // The end cannot be posted to the server's window: FALSE, and the
        // handle is freed, as on Wine.
        instance->lastError = DMLERR_POSTMSG_FAILED;
        dde.disconnect(hConv);
        return FALSE;
    case State::notConnected:
        // Wine's DdeDisconnect refuses a conversation that is not connected,
        // and keeps it.
        instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return FALSE;
    }
    return FALSE;
}

HDDEDATA WINAPI DdeClientTransaction(LPBYTE pData, DWORD cbData, HCONV hConv, HSZ, UINT wFmt,
                                     UINT wType, DWORD dwTimeout, LPDWORD pdwResult) {
    Dde& dde = Desktop::current().dde();
    if (wType != XTYP_EXECUTE)
        standin::notImplemented("DdeClientTransaction",
                                "of the transaction type " + hex(wType) + ": only XTYP_EXECUTE");
    if (dwTimeout == TIMEOUT_ASYNC)
        standin::notImplemented("DdeClientTransaction", "asynchronous (TIMEOUT_ASYNC)");
    if (cbData == (DWORD)-1)
        standin::notImplemented("DdeClientTransaction", "with a data handle");
    if (wFmt != CF_TEXT)
        standin::notImplemented("DdeClientTransaction", "of an execute in the format " +
                                                            std::to_string(wFmt) +
                                                            ": only CF_TEXT");
    // A conversation that is not (or no more) has no instance to take the
    // error: 0, no error, as on Wine.
    Dde::Conversation* conversation = dde.conversation(hConv);
    if (!conversation)
        return nullptr;
    Dde::Instance* instance = dde.instance(conversation->instance);
    if (conversation->state == Dde::Conversation::State::notConnected) {
        instance->lastError = DMLERR_NO_CONV_ESTABLISHED;
        return nullptr;
    }
    if (!pData || cbData == 0) {
        instance->lastError = DMLERR_MEMORY_ERROR; // Wine's answer to no command text
        return nullptr;
    }
    std::string command;
    for (DWORD i = 0; i < cbData && pData[i]; ++i)
        command += (char)pData[i];
    std::string call =
        "conversation " + standin::handleText(hConv) + " " + inQuotes(command) + " -> ";
    if (conversation->state == Dde::Conversation::State::serverEnded) {
        // The execute cannot be posted to the ended server's window; from now
        // on the client knows the conversation is not connected (Wine).
        instance->lastError = DMLERR_POSTMSG_FAILED;
        conversation->state = Dde::Conversation::State::notConnected;
        dde.journal().record("dde-execute", call + "not sent: the server's task has ended");
        return nullptr;
    }

    standin::DdeServer& server = *conversation->server;
    standin::DdeAnswer answer = server.execute(command);
    // The server's task ends after its answer went out (or did not): its
    // conversations, this one among them, end with it.
    struct EndOfServer {
        Desktop& desktop;
        standin::DdeServer& server;
        bool ends;
        ~EndOfServer() {
            if (standin::Task* task = ends ? desktop.dde().taskOf(server) : nullptr)
                desktop.endTask(*task);
        }
    } endOfServer{Desktop::current(), server, answer.serverEnds};
    // Time is modelled: an answer comes within the time-out only when it comes
    // before the time-out ends, so that a time-out of 0 ms sees none, as on Wine.
    if (answer.afterMs >= dwTimeout) {
        instance->lastError = DMLERR_EXECACKTIMEOUT;
        dde.journal().record("dde-execute", call + "no answer within " + std::to_string(dwTimeout) +
                                                " ms (" + answer.why + ")");
        return nullptr;
    }
    if (!answer.accepted) {
        if (pdwResult)
            *pdwResult = DDE_FNOTPROCESSED;
        instance->lastError = DMLERR_NOTPROCESSED;
        dde.journal().record("dde-execute", call + "refused (" + answer.why + ")");
        return nullptr;
    }
    if (pdwResult)
        *pdwResult = DDE_FACK;
    dde.journal().record("dde-execute", call + "accepted (" + answer.why + ")");
    return (HDDEDATA)TRUE;
}

} // extern "C"
