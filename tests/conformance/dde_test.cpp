// DDEML as a client of Program Manager's service "PROGMAN": string handles,
// conversations, executes with their answers and time-outs, and Program
// Manager's command language (CreateGroup, AddItem, its quoting, its faults),
// and a server whose task ends during or after an execute.
#include "conformance.h"
#include "ending_server.h"
#include "progman_view.h"

#include <ddeml.h>
#include <direct.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using conformance::freshFolder;
using conformance::writeFile;
using progman_view::hasGroup;
using progman_view::itemTarget;
using progman_view::samePath;

HDDEDATA CALLBACK callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

// The test's programs: one in a plain folder, one in a folder whose name the
// command language would read.
struct Programs {
    std::string plain, marked, missing;
};

const Programs& programs() {
    static Programs p = [] {
        Programs made;
        std::string folder = freshFolder("dde");
        made.plain = folder + "\\PROG.EXE";
        _mkdir((folder + "\\a)b,c").c_str());
        made.marked = folder + "\\a)b,c\\PROG.EXE";
        made.missing = folder + "\\NONE.EXE";
        writeFile(made.plain, "program");
        writeFile(made.marked, "program");
        return made;
    }();
    return p;
}

// Replaces each %P, %Q and %M by the plain, the marked and the missing program.
std::string withPrograms(std::string text) {
    const std::pair<const char*, std::string> marks[] = {
        {"%P", programs().plain}, {"%Q", programs().marked}, {"%M", programs().missing}};
    for (const auto& [mark, path] : marks)
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, 2, path);
    return text;
}

struct Executed {
    bool accepted = false;
    DWORD result = 0;
    UINT error = 0;
};

class Dde : public testing::Test {
protected:
    void SetUp() override {
        progman_view::ensureRunning();
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&instance, callback, APPCMD_CLIENTONLY, 0));
        progman = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
        ASSERT_TRUE(progman);
    }
    void TearDown() override {
        if (conversation)
            DdeDisconnect(conversation);
        DdeFreeStringHandle(instance, progman);
        DdeUninitialize(instance);
    }

    HCONV connect() {
        if (conversation)
            DdeDisconnect(conversation);
        conversation = DdeConnect(instance, progman, progman, nullptr);
        return conversation;
    }

    Executed execute(const std::string& command, DWORD timeout = 1000) {
        Executed e;
        e.result = 0xBAD;
        HDDEDATA data =
            DdeClientTransaction((LPBYTE)command.c_str(), (DWORD)command.size() + 1, conversation,
                                 nullptr, CF_TEXT, XTYP_EXECUTE, timeout, &e.result);
        e.accepted = data != nullptr;
        e.error = DdeGetLastError(instance);
        return e;
    }

    DWORD instance = 0;
    HSZ progman = nullptr;
    HCONV conversation = nullptr;
};

TEST_F(Dde, AStringHandleIsOneForItsTextInAnyLetterCase) {
    HSZ lower = DdeCreateStringHandle(instance, "progman", CP_WINANSI);
    HSZ other = DdeCreateStringHandle(instance, "PROGMAN2", CP_WINANSI);
    EXPECT_EQ(progman, lower);
    EXPECT_NE(progman, other);
    EXPECT_TRUE(DdeFreeStringHandle(instance, lower));
    EXPECT_TRUE(DdeFreeStringHandle(instance, other));
}

TEST_F(Dde, NoConversationWithoutAServerForTheServiceAndTopic) {
    HSZ none = DdeCreateStringHandle(instance, "NOSUCHSERVICE", CP_WINANSI);
    EXPECT_EQ(nullptr, DdeConnect(instance, none, none, nullptr));
    EXPECT_EQ((UINT)DMLERR_NO_CONV_ESTABLISHED, DdeGetLastError(instance));
    EXPECT_EQ((UINT)DMLERR_NO_ERROR, DdeGetLastError(instance)); // reading it cleared it
    EXPECT_EQ(nullptr, DdeConnect(instance, progman, none, nullptr));
    EXPECT_EQ((UINT)DMLERR_NO_CONV_ESTABLISHED, DdeGetLastError(instance));
    DdeFreeStringHandle(instance, none);
}

TEST_F(Dde, ProgramManagerAnswersInAnyLetterCase) {
    HSZ lower = DdeCreateStringHandle(instance, "progman", CP_WINANSI);
    conversation = DdeConnect(instance, lower, lower, nullptr);
    ASSERT_TRUE(conversation);
    Executed e = execute("[CreateGroup(Dde Lower)]");
    EXPECT_TRUE(e.accepted);
    EXPECT_EQ((DWORD)DDE_FACK, e.result);
    EXPECT_EQ((UINT)DMLERR_NO_ERROR, e.error);
    EXPECT_TRUE(hasGroup("Dde Lower"));
    DdeFreeStringHandle(instance, lower);
}

// An execute string, whether Program Manager accepts it, and the groups it
// makes and does not make (the commands before a fault are carried out).
struct CommandCase {
    const char* command;
    bool accepted;
    std::vector<std::string> made;
    std::vector<std::string> notMade;
};

const CommandCase commandCases[] = {
    {"[CreateGroup(Dde A)]", true, {"Dde A"}, {}},
    {"[createGROUP(Dde B)]", true, {"Dde B"}, {}},
    {"  [CreateGroup(Dde C)]  [ CreateGroup ( Dde D ) ]  ", true, {"Dde C", "Dde D"}, {}},
    {"[CreateGroup(   Dde E   )]", true, {"Dde E"}, {}},
    {"[CreateGroup(\"Dde F, (x) [y]\")]", true, {"Dde F, (x) [y]"}, {}},
    {"[CreateGroup(\"Dde G\" , extra, arguments)]", true, {"Dde G"}, {}},
    {"[CreateGroup(Dde H)][Frobnicate(x)]", false, {"Dde H"}, {}},
    {"[Frobnicate(x)][CreateGroup(Dde I)]", false, {}, {"Dde I"}},
    {"[CreateGroup(Dde J)][]", false, {"Dde J"}, {}},
    {"[CreateGroup(Dde K)", false, {}, {"Dde K"}},
    {"CreateGroup(Dde L)", false, {}, {"Dde L"}},
    {"junk[CreateGroup(Dde M)]", false, {}, {"Dde M"}},
    {"[CreateGroup(\"Dde N)]", false, {}, {"Dde N"}},
    {"[CreateGroup(\"Dde O\"x)]", false, {}, {"Dde O", "Dde Ox"}},
    {"[CreateGroup(Dde P]", false, {}, {"Dde P"}},
    {"[CreateGroup(Dde Q) junk]", false, {}, {"Dde Q"}},
    {"[CreateGroup(Dde (R)]", false, {}, {"Dde (R"}},
    {"[CreateGroup]", false, {}, {}},
    {"[CreateGroup()]", false, {}, {}},
    {"[]", false, {}, {}},
    {"", false, {}, {}},
};

TEST_F(Dde, CommandLanguage) {
    ASSERT_TRUE(connect());
    for (const auto& c : commandCases) {
        SCOPED_TRACE(c.command);
        Executed e = execute(c.command);
        EXPECT_EQ(c.accepted, e.accepted);
        EXPECT_EQ(c.accepted ? (DWORD)DDE_FACK : (DWORD)DDE_FNOTPROCESSED, e.result);
        EXPECT_EQ(c.accepted ? (UINT)DMLERR_NO_ERROR : (UINT)DMLERR_NOTPROCESSED, e.error);
        for (const auto& group : c.made)
            EXPECT_TRUE(hasGroup(group)) << group;
        for (const auto& group : c.notMade)
            EXPECT_FALSE(hasGroup(group)) << group;
    }
}

// An item added to the group "Dde Items": whether it is accepted, and the item
// with the program it starts (or none).
struct ItemCase {
    const char* command;
    bool accepted;
    const char* item;
    const char* target; // %P or %Q, or null: no such item
};

const ItemCase itemCases[] = {
    {"[AddItem(%P, Plain)]", true, "Plain", "%P"},
    {"[AddItem(\"%Q\", \"Marked, (x) [y]\", \"%Q\")]", true, "Marked, (x) [y]", "%Q"},
    {"[AddItem(%Q, Unquoted)]", false, "Unquoted", nullptr},
    {"[AddItem(%M, Missing)]", false, "Missing", nullptr},
    {"[AddItem(PROG.EXE, Relative)]", false, "Relative", nullptr},
    {"[AddItem(, Empty)]", false, "Empty", nullptr},
    {"[AddItem(%P, Twice)][AddItem(\"%Q\", TWICE)]", true, "Twice", "%Q"},
};

TEST_F(Dde, AddItemAddsAnExistingProgramToTheGroupLastCreated) {
    ASSERT_TRUE(connect());
    ASSERT_TRUE(execute("[CreateGroup(Dde Items)]").accepted);
    for (const auto& c : itemCases) {
        std::string command = withPrograms(c.command);
        SCOPED_TRACE(command);
        Executed e = execute(command);
        EXPECT_EQ(c.accepted, e.accepted);
        EXPECT_EQ(c.accepted ? (UINT)DMLERR_NO_ERROR : (UINT)DMLERR_NOTPROCESSED, e.error);
        std::optional<std::string> target = itemTarget("Dde Items", c.item);
        if (!c.target) {
            EXPECT_FALSE(target);
        } else {
            ASSERT_TRUE(target);
            EXPECT_TRUE(samePath(withPrograms(c.target), *target)) << *target;
        }
    }
}

TEST_F(Dde, TheGroupLastCreatedHoldsAcrossConversations) {
    // As the installer does: one conversation per command.
    ASSERT_TRUE(connect());
    ASSERT_TRUE(execute("[CreateGroup(Dde Across)]").accepted);
    ASSERT_TRUE(execute("[CreateGroup(Dde Elsewhere)]").accepted);
    ASSERT_TRUE(execute("[CreateGroup(DDE ACROSS)]").accepted); // the same group again
    ASSERT_TRUE(connect());
    EXPECT_TRUE(execute(withPrograms("[AddItem(%P, Later)]")).accepted);
    std::optional<std::string> target = itemTarget("Dde Across", "Later");
    ASSERT_TRUE(target);
    EXPECT_TRUE(samePath(programs().plain, *target));
    EXPECT_FALSE(itemTarget("Dde Elsewhere", "Later"));
}

TEST_F(Dde, ATimeOutOfZeroEndsBeforeAnyAnswer) {
    ASSERT_TRUE(connect());
    Executed e = execute("[CreateGroup(Dde Late)]", 0);
    EXPECT_FALSE(e.accepted);
    EXPECT_EQ((DWORD)0xBAD, e.result); // untouched
    EXPECT_EQ((UINT)DMLERR_EXECACKTIMEOUT, e.error);
    // Program Manager still carries the command out when it comes to it:
    // before it answers the next one.
    ASSERT_TRUE(execute("[CreateGroup(Dde After Late)]").accepted);
    EXPECT_TRUE(hasGroup("Dde Late"));
}

TEST_F(Dde, AnEndedConversationOrInstanceTakesNoMore) {
    ASSERT_TRUE(connect());
    EXPECT_TRUE(DdeDisconnect(conversation));
    EXPECT_FALSE(DdeDisconnect(conversation));
    Executed e = execute("[CreateGroup(Dde Disconnected)]");
    EXPECT_FALSE(e.accepted);
    EXPECT_EQ((DWORD)0xBAD, e.result);
    EXPECT_FALSE(hasGroup("Dde Disconnected"));
    conversation = nullptr;

    DWORD other = 0;
    ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&other, callback, APPCMD_CLIENTONLY, 0));
    EXPECT_NE(instance, other);
    EXPECT_TRUE(DdeUninitialize(other));
    EXPECT_FALSE(DdeUninitialize(other));
    EXPECT_EQ(nullptr, DdeCreateStringHandle(other, "PROGMAN", CP_WINANSI));
    EXPECT_EQ(nullptr, DdeConnect(other, progman, progman, nullptr));
}

TEST_F(Dde, EdgesOfTheCalls) {
    DWORD other = 0;
    EXPECT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&other, nullptr, APPCMD_CLIENTONLY, 0));
    EXPECT_TRUE(DdeUninitialize(other));

    // No string handle, and no error, for an empty text or one longer than 255.
    EXPECT_EQ(nullptr, DdeCreateStringHandle(instance, "", CP_WINANSI));
    EXPECT_EQ(nullptr, DdeCreateStringHandle(instance, nullptr, CP_WINANSI));
    EXPECT_EQ(nullptr, DdeCreateStringHandle(instance, std::string(256, 'y').c_str(), CP_WINANSI));
    EXPECT_EQ((UINT)DMLERR_NO_ERROR, DdeGetLastError(instance));
    HSZ longest = DdeCreateStringHandle(instance, std::string(255, 'x').c_str(), CP_WINANSI);
    EXPECT_TRUE(longest);
    EXPECT_TRUE(DdeFreeStringHandle(instance, longest));
    EXPECT_FALSE(DdeFreeStringHandle(instance, (HSZ)0x1234)); // not a handle it holds
    EXPECT_EQ((UINT)DMLERR_NO_ERROR, DdeGetLastError(instance));

    ASSERT_TRUE(connect());
    DWORD result = 0xBAD;
    EXPECT_EQ(nullptr, DdeClientTransaction(nullptr, 0, conversation, nullptr, CF_TEXT,
                                            XTYP_EXECUTE, 1000, &result));
    EXPECT_EQ((DWORD)0xBAD, result);
    EXPECT_EQ((UINT)DMLERR_MEMORY_ERROR, DdeGetLastError(instance));
    // The command's length is the count given: no terminating zero needed.
    BYTE command[] = {'[', 'C', 'r', 'e', 'a', 't', 'e', 'G', 'r', 'o', 'u',
                      'p', '(', 'D', 'd', 'e', ' ', 'Z', ')', ']', '!'};
    EXPECT_TRUE(DdeClientTransaction(command, sizeof command - 1, conversation, nullptr, CF_TEXT,
                                     XTYP_EXECUTE, 1000, &result));
    EXPECT_TRUE(hasGroup("Dde Z"));
}

// A server whose task ends in the middle of its execute or right after its
// answer, and what a client then does with its conversation and what each
// call gives.
struct AfterTheEnd {
    enum Call { execute, disconnect };
    Call call;
    UINT error; // DdeGetLastError after it; each call gives 0 (FALSE)
};

const struct {
    const char* name;
    ending_server::When when;
    std::vector<AfterTheEnd> calls;
} serverEndsCases[] = {
    // The next execute cannot reach the server and leaves the conversation
    // not connected, which DdeDisconnect refuses and keeps.
    {"in the execute; the client executes, then disconnects",
     ending_server::When::inItsExecute,
     {{AfterTheEnd::execute, DMLERR_POSTMSG_FAILED},
      {AfterTheEnd::execute, DMLERR_NO_CONV_ESTABLISHED},
      {AfterTheEnd::disconnect, DMLERR_NO_CONV_ESTABLISHED},
      {AfterTheEnd::disconnect, DMLERR_NO_CONV_ESTABLISHED}}},
    // DdeDisconnect cannot reach the server either, and frees the
    // conversation: then there is none (0, no error).
    {"in the execute; the client disconnects, as the installer does",
     ending_server::When::inItsExecute,
     {{AfterTheEnd::disconnect, DMLERR_POSTMSG_FAILED},
      {AfterTheEnd::disconnect, DMLERR_NO_ERROR},
      {AfterTheEnd::execute, DMLERR_NO_ERROR}}},
    {"after its answer; the client executes, then disconnects",
     ending_server::When::afterItsAnswer,
     {{AfterTheEnd::execute, DMLERR_POSTMSG_FAILED},
      {AfterTheEnd::disconnect, DMLERR_NO_CONV_ESTABLISHED}}},
};

// The server's task ends in the middle of an execute, before it answers, or
// right after its answer (on Windows its process ends, in its DDE callback or
// after it). Nothing tells the client: an execute under way gives 0 and
// DMLERR_EXECACKTIMEOUT when the client's time-out has run out, *pdwResult
// untouched; the conversation stays until a call on it tries to reach the
// server; a new conversation finds no server.
TEST(DdeServerEnds, TheClientLearnsItOnlyFromItsTimeOutAndItsNextCall) {
    const DWORD timeout = 500;
    const char command[] = "[CreateGroup(Dde Ends A)][CreateGroup(Dde Ends B)]";
    for (const auto& c : serverEndsCases) {
        SCOPED_TRACE(c.name);
        ending_server::Server server(c.when);
        ASSERT_TRUE(server.serving());
        DWORD instance = 0;
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&instance, callback, APPCMD_CLIENTONLY, 0));
        HSZ service = DdeCreateStringHandle(instance, ending_server::service, CP_WINANSI);
        HCONV conversation = DdeConnect(instance, service, service, nullptr);
        ASSERT_TRUE(conversation);

        bool inItsExecute = c.when == ending_server::When::inItsExecute;
        DWORD result = 0xBAD;
#ifdef _WIN32
        DWORD started = GetTickCount();
#endif
        EXPECT_EQ(!inItsExecute,
                  DdeClientTransaction((LPBYTE)command, sizeof command, conversation, nullptr,
                                       CF_TEXT, XTYP_EXECUTE, timeout, &result) != nullptr);
#ifdef _WIN32
        // The client really waits its time-out out (the stand-in models time).
        if (inItsExecute) {
            EXPECT_GE(GetTickCount() - started, timeout - 20);
        }
#endif
        EXPECT_EQ(inItsExecute ? (DWORD)0xBAD : (DWORD)DDE_FACK, result);
        EXPECT_EQ(inItsExecute ? (UINT)DMLERR_EXECACKTIMEOUT : (UINT)DMLERR_NO_ERROR,
                  DdeGetLastError(instance));
        EXPECT_TRUE(server.ended());

        for (const AfterTheEnd& after : c.calls) {
            bool done;
            if (after.call == AfterTheEnd::execute) {
                result = 0xBAD;
                done = DdeClientTransaction((LPBYTE)command, sizeof command, conversation, nullptr,
                                            CF_TEXT, XTYP_EXECUTE, timeout, &result);
                EXPECT_EQ((DWORD)0xBAD, result);
            } else {
                done = DdeDisconnect(conversation);
            }
            EXPECT_FALSE(done) << after.call;
            EXPECT_EQ(after.error, DdeGetLastError(instance)) << after.call;
        }

        DWORD other = 0;
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&other, callback, APPCMD_CLIENTONLY, 0));
        HSZ again = DdeCreateStringHandle(other, ending_server::service, CP_WINANSI);
        EXPECT_EQ(nullptr, DdeConnect(other, again, again, nullptr));
        EXPECT_EQ((UINT)DMLERR_NO_CONV_ESTABLISHED, DdeGetLastError(other));
        DdeUninitialize(other);
        DdeUninitialize(instance);
    }
}

} // namespace
