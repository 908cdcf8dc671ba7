/*
 * Keeps the state behind the DDEML calls: client instances, string atoms, conversations and the
 * servers that tasks offer. A client makes an instance, holds strings in it, finds a server by
 * service and topic, and connects under a handle that the caller supplies. A conversation names
 * its instance by id and its server by pointer, so whatever ends either of them must also settle
 * the conversation. Ending a task does both: its own instances are uninitialized, and other
 * clients' conversations with its servers are marked as ended by the server.
 */
#include "standin/dde.h"
#include "standin/desktop.h"
#include "standin/failure.h"

#include <algorithm>

namespace standin {

Dde::Instance& Dde::initialize(Task& task, PFNCALLBACK callback) {
    DWORD id = nextInstance_++;
    Instance& instance = instances_[id];
    instance.id = id;
    instance.task = &task;
    instance.callback = callback;
    return instance;
}

Dde::Instance* Dde::instance(DWORD id) {
    auto it = instances_.find(id);
    return it == instances_.end() ? nullptr : &it->second;
}

void Dde::uninitialize(DWORD id) {
    std::vector<HCONV> ended;
    // The handles are gathered first because disconnect erases from conversations_, which would
    // invalidate this loop's iterator.
    for (const auto& [handle, conversation] : conversations_)
        if (conversation.instance == id)
            ended.push_back(handle);
    for (HCONV handle : ended)
        disconnect(handle);
    instances_.erase(id);
}

HSZ Dde::holdString(Instance& instance, std::string_view text) {
    // One atom per text, whatever the case of its letters A to Z.
    std::string key = upperAZ(std::string(text));
    // The first spelling stays the atom's text: after "Progman", holding "PROGMAN" returns the
    // same handle, and text() still gives "Progman".
    auto it = atoms_.find(key);
    if (it == atoms_.end()) {
        if (nextAtom_ > 0xFFFF)
            fail("the desktop ran out of string atoms");
        it = atoms_.emplace(key, Atom{std::string(text), (HSZ)nextAtom_++}).first;
    }
    ++instance.strings[it->second.handle];
    return it->second.handle;
}

bool Dde::releaseString(Instance& instance, HSZ handle) {
    auto it = instance.strings.find(handle);
    if (it == instance.strings.end())
        return false;
    // Holds are counted per instance, so two holds of a text need two releases. The atom itself
    // stays in atoms_, and its handle still reads back through text().
    if (--it->second == 0)
        instance.strings.erase(it);
    return true;
}

std::optional<std::string> Dde::text(HSZ handle) const {
    for (const auto& [key, atom] : atoms_)
        if (atom.handle == handle)
            return atom.text;
    return std::nullopt;
}

void Dde::addServer(Task& task, std::unique_ptr<DdeServer> server) {
    servers_.push_back({&task, std::move(server)});
}

DdeServer* Dde::findServer(std::string_view service, std::string_view topic) const {
    for (const auto& served : servers_)
        if (!served.task->ended &&
            upperAZ(served.server->service()) == upperAZ(std::string(service)) &&
            served.server->servesTopic(topic))
            return served.server.get();
    return nullptr;
}

Task* Dde::taskOf(const DdeServer& server) const {
    for (const auto& served : servers_)
        if (served.server.get() == &server)
            return served.task;
    return nullptr;
}

Dde::Conversation& Dde::connect(Instance& instance, DdeServer& server, std::string service,
                                std::string topic, HCONV handle) {
    Conversation& conversation = conversations_[handle];
    conversation.handle = handle;
    conversation.instance = instance.id;
    conversation.server = &server;
    conversation.service = std::move(service);
    conversation.topic = std::move(topic);
    return conversation;
}

Dde::Conversation* Dde::conversation(HCONV handle) {
    auto it = conversations_.find(handle);
    return it == conversations_.end() ? nullptr : &it->second;
}

void Dde::disconnect(HCONV handle) {
    auto it = conversations_.find(handle);
    if (it == conversations_.end())
        return;
    // Read before the erase destroys the conversation. An end caused by the server was journaled
    // in endTask, so it is not recorded a second time here.
    bool connected = it->second.state == Conversation::State::connected;
    conversations_.erase(it);
    if (connected)
        journal_.record("dde-disconnect", "conversation " + handleText(handle));
}

void Dde::endTask(Task& task) {
    std::vector<DWORD> ended;
    for (const auto& [id, instance] : instances_)
        if (instance.task == &task)
            ended.push_back(id);
    // The task's own client conversations go first, so the loop below marks only those of other
    // tasks' clients.
    for (DWORD id : ended)
        uninitialize(id);
    // The conversations with the task's servers end with them, unknown to
    // their clients.
    for (auto& [handle, conversation] : conversations_)
        for (const auto& served : servers_)
            if (served.task == &task && served.server.get() == conversation.server) {
                conversation.server = nullptr;
                conversation.state = Conversation::State::serverEnded;
                journal_.record("dde-disconnect",
                                "conversation " + handleText(handle) + ": the server's task ended");
            }
    // This must follow the loop above, which compares conversations with the server objects
    // destroyed here.
    std::erase_if(servers_, [&](const Served& served) { return served.task == &task; });
}

} // namespace standin
