// dde.h - the desktop's DDE: the DDEML instances of the tasks, the string
// handles, the servers that the desktop's simulated programs offer and the
// conversations between them.
//
// Implemented in platform/desktop/dde.cpp.
//
// DDEML's string handles are atoms of one table for the whole desktop: a text
// gets the same handle in every instance and in every letter case ("PROGMAN"
// and "progman" are one handle, as on the platform, which compares the letters
// A to Z without regard to case); the handle keeps the spelling that made it
// first. Each instance counts the handles it holds.
//
// Servers are the desktop's own (a simulated program, such as Program
// Manager): each belongs to a task and serves one service with its topics as
// long as that task runs. The stand-in models time, it never waits: a server
// says how long after receiving a command it answers, and a client that waits
// less than that gets no answer (the server still carries the command out, as
// a real one does when it comes to it). A server that hangs never answers:
// every client waits out its time-out. A server whose task ends (right after
// an answer, or in the middle of an execute, before its answer) ends its
// conversations without a word to their clients, as a process's end does on
// the platform: a client waiting for its answer waits out its time-out; the
// client's handle stays a conversation until a call on it tries to reach the
// server (see Conversation::State); a new connect finds no server.
//
// The instances of a task end with it, quietly, as DDEML cleans up after a
// program that ends without DdeUninitialize.
#pragma once

#include <windows.h>
#include <ddeml.h>

#include "standin/journal.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

class Task;

// A server's answer to an execute.
struct DdeAnswer {
    static constexpr DWORD never = 0xFFFFFFFF; // a server that hangs
    bool accepted = false;
    // How long after receiving the command the answer comes: a client that
    // waits less gets none (a time-out of 0 ms gets none from any server).
    DWORD afterMs = 0;
    std::string why; // what was done, or why it was refused, for the journal
    // The server's task ends once the answer is given (or not given in time);
    // with afterMs never, it ends before it answers.
    bool serverEnds = false;
};

class DdeServer {
public:
    virtual ~DdeServer() = default;
    // Its service and whether it serves a topic, the letters A to Z without
    // regard to case.
    virtual std::string service() const = 0;
    virtual bool servesTopic(std::string_view topic) const = 0;
    // Carries out (or refuses) the command text of an execute.
    virtual DdeAnswer execute(std::string_view command) = 0;
};

class Dde {
public:
    explicit Dde(Journal& journal) : journal_(journal) {}
    Dde(const Dde&) = delete;
    Dde& operator=(const Dde&) = delete;

    struct Instance {
        DWORD id = 0;
        Task* task = nullptr;
        PFNCALLBACK callback = nullptr; // kept; a client-only instance gets no calls
        UINT lastError = DMLERR_NO_ERROR;
        std::map<HSZ, int> strings; // the string handles it holds, with their counts
    };
    struct Conversation {
        // How the client's DDEML sees the conversation. When the server's task
        // ends, nothing tells the client (as on Wine, whose client learns it
        // only when a message to the server's window cannot be posted): the
        // conversation is still connected for it until its next execute, which
        // fails and leaves it not connected, or its DdeDisconnect, which fails
        // and frees it. A conversation not connected is freed by nothing but
        // the instance's end (Wine's DdeDisconnect then fails and keeps it).
        enum class State { connected, serverEnded, notConnected };
        HCONV handle = nullptr;
        DWORD instance = 0;
        DdeServer* server = nullptr; // null once the server's task has ended
        std::string service, topic;
        State state = State::connected;
    };

    // Instances: a new one of the task; the one of an id (null when there is
    // none, or it ended); its end, with its conversations.
    Instance& initialize(Task& task, PFNCALLBACK callback);
    Instance* instance(DWORD id);
    void uninitialize(DWORD id);

    // String handles: the handle of a text, held once more by the instance;
    // one hold less (false when the instance holds none); the text of a handle.
    HSZ holdString(Instance& instance, std::string_view text);
    bool releaseString(Instance& instance, HSZ handle);
    std::optional<std::string> text(HSZ handle) const;

    // Servers, owned by the desktop's DDE, each of a task.
    void addServer(Task& task, std::unique_ptr<DdeServer> server);
    // The server of a running task that serves the service and topic, or null.
    DdeServer* findServer(std::string_view service, std::string_view topic) const;
    // The task that a server belongs to, or null.
    Task* taskOf(const DdeServer& server) const;

    // Conversations: a new one; the one of a handle (null when there is none,
    // or it was freed); its end, journaled when it was connected, which frees
    // its handle.
    Conversation& connect(Instance& instance, DdeServer& server, std::string service,
                          std::string topic, HCONV handle);
    Conversation* conversation(HCONV handle);
    void disconnect(HCONV handle);

    // The task ends: its instances and its servers go with it; the
    // conversations with its servers are left to their clients with their
    // server ended (journaled).
    void endTask(Task& task);

    Journal& journal() { return journal_; }

private:
    struct Atom {
        std::string text;
        HSZ handle = nullptr;
    };
    struct Served {
        Task* task = nullptr;
        std::unique_ptr<DdeServer> server;
    };

    Journal& journal_;
    std::map<DWORD, Instance> instances_;
    DWORD nextInstance_ = 1;
    std::map<std::string, Atom> atoms_; // by the text in upper case
    UINT_PTR nextAtom_ = 0xC000;        // string atoms, as the platform numbers them
    std::vector<Served> servers_;
    std::map<HCONV, Conversation> conversations_;
};

} // namespace standin
