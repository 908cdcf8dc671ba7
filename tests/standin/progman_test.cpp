// The stand-in's side of DDE: Program Manager's command reader, its group
// file, the session's ways for it to answer, the ends of instances and
// servers with their tasks, and the DDEML calls it refuses loudly.
#include "session_fixture.h"

#include <ddeml.h>

#include "standin/dde.h"
#include "standin/program_manager.h"
#include "standin/progman_commands.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <optional>

namespace {

using standin::ProgramManagerMode;
using testing::HasSubstr;

// DdeInitialize is given a callback in each test, but what the tests check comes from return
// values and DdeGetLastError, so this one answers null to everything.
HDDEDATA CALLBACK callback(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

// The commands read as "Name(arg|arg)" one after the other, and the fault.
std::string readBack(const std::string& text) {
    // The bar between arguments makes empty ones visible: "A(|)" has two of them. "A()" stands
    // both for no argument and for a single empty one, so these tests do not tell those two apart.
    standin::ProgmanCommands parsed = standin::parseProgmanCommands(text);
    std::string out;
    for (const auto& c : parsed.commands) {
        out += c.name + "(";
        for (size_t i = 0; i < c.arguments.size(); ++i)
            out += (i ? "|" : "") + c.arguments[i];
        out += ")";
    }
    // Commands read before the fault are kept and shown in front of it; the command with the fault
    // in it is not among them.
    return parsed.fault.empty() ? out : out + " fault: " + parsed.fault;
}

TEST(ProgmanCommands, Reading) {
    // Blanks around an unquoted argument are dropped and those inside it kept, while a quoted one
    // keeps everything between its quotes, brackets and commas included. A double quote counts as
    // an opening one only at the start of an argument: ab"c is plain text.
    const std::pair<const char*, const char*> cases[] = {
        {"[A(x)]", "A(x)"},
        {" [ A ( x , y ) ] \t[B]", "A(x|y)B()"},
        {"[A()]", "A()"},
        {"[A(,)]", "A(|)"},
        {"[A(\"  q, (r) [s]  \" ,t)]", "A(  q, (r) [s]  |t)"},
        {"[A(in side  blanks)]", "A(in side  blanks)"},
        {"[A(ab\"c)]", "A(ab\"c)"},
        {"[A(x)]junk", "A(x) fault: text outside a command"},
        {"[A(x)];[B(y)]", "A(x) fault: text outside a command"},
        {"[A(x)][B(\"y)]", "A(x) fault: a double quote that is not closed"},
        {"[A(\"y\"z)]", " fault: text after a quoted argument"},
        {"[A(x(y)]", " fault: '(' in an unquoted argument"},
        {"[A(x]y)]", " fault: ']' in an unquoted argument"},
        {"[A(x", " fault: arguments without their closing parenthesis"},
        {"[A(x)", " fault: a command without its closing bracket"},
        {"[(x)]", " fault: a command without a name"},
        {"", " fault: no command"},
        {"  ", " fault: no command"},
    };
    for (const auto& [text, read] : cases)
        EXPECT_EQ(read, readBack(text)) << text;
}

TEST(ProgmanCommands, AnArgumentOfMoreThan255CharactersIsAFault) {
    std::string longest(255, 'x');
    EXPECT_EQ("A(" + longest + ")", readBack("[A(" + longest + ")]"));
    // The quotes do not count towards the 255 characters.
    EXPECT_EQ("A(" + longest + ")", readBack("[A(\"" + longest + "\")]"));
    // The x in front makes it 256, one too many.
    EXPECT_EQ(" fault: an argument longer than 255 characters", readBack("[A(x" + longest + ")]"));
    EXPECT_EQ(" fault: an argument longer than 255 characters",
              readBack("[A(\"x" + longest + "\")]"));
}

// Every text of up to five characters made of the language's own characters
// and a letter and a blank: read without a crash (the sanitizers watch), and
// what is read is whole: names without the characters that end them.
TEST(ProgmanCommands, EveryShortTextIsReadSafely) {
    // Eight characters, the last a blank; the expected count at the end depends on this number.
    const std::string alphabet = "[]()\",a ";
    std::string text;
    size_t texts = 0;
    // Each call checks the text as it stands and then extends it by every character in turn. It is
    // a std::function because a lambda cannot name itself with auto. It returns void because
    // ASSERT_ macros leave the function they stand in with a plain return.
    std::function<void()> each = [&] {
        ++texts;
        standin::ProgmanCommands parsed = standin::parseProgmanCommands(text);
        for (const auto& c : parsed.commands) {
            ASSERT_FALSE(c.name.empty()) << text;
            ASSERT_EQ(std::string::npos, c.name.find_first_of("[]()\", ")) << text;
        }
        if (text.size() == 5)
            return;
        for (char c : alphabet) {
            text.push_back(c);
            each();
            // Takes the character off again, so that the next one extends the same prefix.
            text.pop_back();
        }
    };
    each();
    // The terms are 1, 8, 64, 512, 4096 and 32768. An assertion that fails leaves its call before
    // the longer texts are tried, and the count then falls short.
    EXPECT_EQ(37449u, texts); // 1 + 8 + ... + 8^5
}

class ProgramManagerTest : public testing::Test {
protected:
    // Settings other than the mode, such as programManagerHangsAfter, must be put in
    // session.config before this call. The mode must be passed as the argument, because the first
    // line overwrites whatever the configuration held.
    standin::Desktop& start(ProgramManagerMode mode = ProgramManagerMode::answers) {
        session.config.programManager = mode;
        // The AddItem commands of these tests need a program that exists; one that names a missing
        // file is refused.
        session.file("C:\\APPS\\ALPHA.EXE");
        standin::Desktop& desktop = session.start();
        // The test's own code becomes a task before DdeInitialize, so that the DDE instance
        // belongs to it and ends with it.
        task = &desktop.adoptCaller("C:\\TEST\\TEST.EXE");
        // EXPECT_ and not ASSERT_, because an ASSERT_ cannot be used in a function that returns a
        // value.
        EXPECT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&instance, callback, APPCMD_CLIENTONLY, 0));
        // One handle serves as both service and topic, since Program Manager uses the same name
        // for the two.
        progman = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
        return desktop;
    }

    // The transaction's result and DdeGetLastError after it.
    std::pair<bool, UINT> execute(const std::string& command, DWORD timeout = 1000) {
        // Each call opens and closes a conversation of its own. A test that needs one to outlive
        // an execute calls DdeConnect itself.
        HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
        // Here the error is that of the connection, so a caller can tell a Program Manager that is
        // not there (DMLERR_NO_CONV_ESTABLISHED) from one that does not answer
        // (DMLERR_EXECACKTIMEOUT).
        if (!conversation)
            return {false, DdeGetLastError(instance)};
        DWORD result = 0;
        // The length is one more than the text's, so that the closing zero is sent with it.
        bool accepted =
            DdeClientTransaction((LPBYTE)command.c_str(), (DWORD)command.size() + 1, conversation,
                                 nullptr, CF_TEXT, XTYP_EXECUTE, timeout, &result) != nullptr;
        // Read before the disconnection, which could put an error of its own in its place.
        UINT error = DdeGetLastError(instance);
        DdeDisconnect(conversation);
        return {accepted, error};
    }

    std::string groupFile() { return session.read("C:\\WINDOWS\\PROGMAN.GRP"); }

    fixture::Session session;
    // The desktop's task for this test, set by start() and null until then.
    standin::Task* task = nullptr;
    // Zero asks DdeInitialize for a new instance, whose identifier it stores here.
    DWORD instance = 0;
    HSZ progman = nullptr;
};

TEST_F(ProgramManagerTest, TheSessionSaysHowItAnswers) {
    // Numbers and words are both taken, and SLOW shows that capitals do not matter.
    const std::pair<const char*, ProgramManagerMode> values[] = {
        {"0", ProgramManagerMode::absent},       {"no", ProgramManagerMode::absent},
        {"1", ProgramManagerMode::answers},      {"yes", ProgramManagerMode::answers},
        {"refuse", ProgramManagerMode::refuses}, {"SLOW", ProgramManagerMode::slow},
    };
    for (const auto& [value, mode] : values) {
        session.file("C:\\S.INI",
                     std::string("[Session]\nProgramManager=") + value + "\n[Drives]\nC=c\n");
        EXPECT_EQ(mode, standin::SessionConfig::load(session.host("C:\\S.INI")).programManager)
            << value;
    }
    session.file("C:\\S.INI", "[Session]\nProgramManager=sometimes\n[Drives]\nC=c\n");
    try {
        standin::SessionConfig::load(session.host("C:\\S.INI"));
        ADD_FAILURE() << "a bad ProgramManager was taken";
    } catch (const standin::Failure& f) {
        EXPECT_THAT(f.what(), HasSubstr("S.INI:2: ProgramManager must read 0, 1, refuse or slow"));
    }
}

TEST_F(ProgramManagerTest, ASlowAnswerComesWithinALongerTimeOut) {
    start(ProgramManagerMode::slow);
    // A time-out equal to the time of the answer is already too short; one millisecond more is
    // enough. The two calls pin the limit from both sides.
    EXPECT_EQ(std::make_pair(false, (UINT)DMLERR_EXECACKTIMEOUT),
              execute("[CreateGroup(One)]", standin::ProgramManager::slowAnswerMs));
    EXPECT_EQ(std::make_pair(true, (UINT)DMLERR_NO_ERROR),
              execute("[CreateGroup(Two)]", standin::ProgramManager::slowAnswerMs + 1));
}

// Hung after its first answer, it answers no client again, however long it
// waits, and carries nothing out.
TEST_F(ProgramManagerTest, AProgramManagerThatHangsNeverAnswersAgain) {
    // Counted in answers: the first execute is still answered, and the hang follows it.
    session.config.programManagerHangsAfter = 1;
    standin::Desktop& desktop = start();
    EXPECT_EQ(std::make_pair(true, (UINT)DMLERR_NO_ERROR), execute("[CreateGroup(One)]"));
    // A hung Program Manager still accepts the conversation, so the error is a time-out and not a
    // failed connection. 0xFFFFFFFE is the longest wait that can be asked for, since 0xFFFFFFFF is
    // TIMEOUT_ASYNC.
    for (DWORD timeout : {DWORD(0), DWORD(1000), DWORD(0xFFFFFFFE)})
        EXPECT_EQ(std::make_pair(false, (UINT)DMLERR_EXECACKTIMEOUT),
                  execute("[CreateGroup(Two)]", timeout))
            << timeout;
    // The timed-out commands were not carried out late or in silence either: the group does not
    // exist, and the journal ends with the hang.
    EXPECT_EQ(nullptr, desktop.programManager()->group("Two"));
    EXPECT_THAT(desktop.journal().texts("progman"),
                testing::ElementsAre("group \"One\" created", "Program Manager hangs"));
}

// Ended after its first answer, its task is gone and the conversation with
// it: the client's next execute on it cannot reach it (0,
// DMLERR_POSTMSG_FAILED) and leaves it not connected, and a new one cannot be
// opened.
TEST_F(ProgramManagerTest, AProgramManagerThatEndsTakesItsConversationWithIt) {
    session.config.programManagerEndsAfter = 1;
    standin::Desktop& desktop = start();
    // Opened by hand because execute() closes its conversation after each command, and this one
    // must still be open when Program Manager ends.
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    ASSERT_NE(nullptr, conversation);
    auto send = [&](const std::string& command) {
        DWORD result = 0;
        return DdeClientTransaction((LPBYTE)command.c_str(), (DWORD)command.size() + 1,
                                    conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 1000,
                                    &result) != nullptr;
    };
    EXPECT_TRUE(send("[CreateGroup(One)]"));
    // Program Manager ended after its first answer, so there is no one left to receive this
    // command.
    EXPECT_FALSE(send("[CreateGroup(Two)]"));
    EXPECT_EQ((UINT)DMLERR_POSTMSG_FAILED, DdeGetLastError(instance));
    // The failed execute already left the conversation not connected, hence a different error here
    // from the one above.
    EXPECT_FALSE(DdeDisconnect(conversation));
    EXPECT_EQ((UINT)DMLERR_NO_CONV_ESTABLISHED, DdeGetLastError(instance));
    EXPECT_EQ(nullptr, desktop.programManager());
    EXPECT_EQ(std::make_pair(false, (UINT)DMLERR_NO_CONV_ESTABLISHED),
              execute("[CreateGroup(Three)]"));
    // What was carried out before the end is in the file, so it outlives Program Manager.
    EXPECT_EQ("; Program Manager's groups: each Item belongs to the Group above it.\r\n"
              "Group \"One\"\r\n",
              groupFile());
    EXPECT_EQ(1u, desktop.journal().texts("dde-disconnect").size());
}

// Dying in its second execute, it carries out every command of it but the
// last and never answers: the client waits out its time-out, whatever it is,
// its DdeDisconnect cannot reach Program Manager, and none runs any more.
TEST_F(ProgramManagerTest, AProgramManagerThatDiesInAnExecuteNeverAnswersIt) {
    // Counted in executes, from 1: the first is answered as usual, and the second is the one it
    // dies in.
    session.config.programManagerDiesIn = 2;
    standin::Desktop& desktop = start();
    EXPECT_EQ(std::make_pair(true, (UINT)DMLERR_NO_ERROR), execute("[CreateGroup(One)]"));
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    ASSERT_NE(nullptr, conversation);
    // Three commands, so that two are carried out and only the last, group Three, is lost.
    std::string command = "[CreateGroup(Two)][AddItem(C:\\APPS\\ALPHA.EXE)][CreateGroup(Three)]";
    // A marker to show that a transaction without an answer leaves the caller's result as it was.
    DWORD result = 0xBAD;
    EXPECT_EQ(nullptr,
              DdeClientTransaction((LPBYTE)command.c_str(), (DWORD)command.size() + 1, conversation,
                                   nullptr, CF_TEXT, XTYP_EXECUTE, 0xFFFFFFFE, &result));
    EXPECT_EQ((DWORD)0xBAD, result);
    EXPECT_EQ((UINT)DMLERR_EXECACKTIMEOUT, DdeGetLastError(instance));
    EXPECT_EQ(nullptr, desktop.programManager());
    // Unlike after an execute that could not be delivered, the time-out left the conversation open
    // on the client's side. The disconnection is therefore tried, and fails because Program
    // Manager cannot be reached.
    EXPECT_FALSE(DdeDisconnect(conversation));
    EXPECT_EQ((UINT)DMLERR_POSTMSG_FAILED, DdeGetLastError(instance));
    EXPECT_EQ(std::make_pair(false, (UINT)DMLERR_NO_CONV_ESTABLISHED),
              execute("[CreateGroup(Four)]"));

    // AddItem without a name takes the program's file name without its extension, ALPHA, and
    // without an icon file it takes the program itself with index 0.
    EXPECT_EQ("; Program Manager's groups: each Item belongs to the Group above it.\r\n"
              "Group \"One\"\r\n"
              "Group \"Two\"\r\n"
              "Item \"ALPHA\" \"C:\\APPS\\ALPHA.EXE\" \"C:\\APPS\\ALPHA.EXE\" 0\r\n",
              groupFile());
    EXPECT_THAT(desktop.journal().texts("progman"),
                testing::ElementsAre("group \"One\" created", "group \"Two\" created",
                                     HasSubstr("item added in group \"Two\""),
                                     "Program Manager ends before it answers this execute, its "
                                     "last command not carried out"));
    // 4294967294 is 0xFFFFFFFE in decimal, the time-out passed above. The entry lists the commands
    // that were done, which the client itself never learns.
    EXPECT_THAT(desktop.journal().texts("dde-execute").back(),
                HasSubstr("-> no answer within 4294967294 ms (CreateGroup done; AddItem done; "
                          "Program Manager ended before it answered)"));
}

// What the execute in which Program Manager dies leaves: the commands before
// its last, up to one refused, whatever the session's mode but refuse; a hang
// comes first, and then nothing is done and Program Manager stays.
TEST_F(ProgramManagerTest, WhatTheExecuteInWhichItDiesLeaves) {
    const struct {
        const char* name;
        ProgramManagerMode mode;
        // Left empty, the setting is not in force. Zero is a value of its own: with hangsAfter 0,
        // Program Manager hangs before its first answer.
        std::optional<unsigned> endsAfter, hangsAfter;
        const char* command;
        // The groups that must and must not be in the group file afterwards. In the case with
        // Frobnicate, B is missing although it is not the last command, because the refused one
        // before it stops the rest. In the malformed case, B counts as the last, since the text
        // after it is not a command.
        std::vector<std::string> made, notMade;
        // Whether Program Manager is gone afterwards; of these cases only the hang leaves it
        // running.
        bool ends;
    } cases[] = {
        {"one command", ProgramManagerMode::answers, {}, {}, "[CreateGroup(A)]", {}, {"A"}, true},
        {"two",
         ProgramManagerMode::answers,
         {},
         {},
         "[CreateGroup(A)][CreateGroup(B)]",
         {"A"},
         {"B"},
         true},
        {"one refused before the last",
         ProgramManagerMode::answers,
         {},
         {},
         "[CreateGroup(A)][Frobnicate(x)][CreateGroup(B)][CreateGroup(C)]",
         {"A"},
         {"B", "C"},
         true},
        {"malformed after the last",
         ProgramManagerMode::answers,
         {},
         {},
         "[CreateGroup(A)][CreateGroup(B)][x",
         {"A"},
         {"B"},
         true},
        {"slow",
         ProgramManagerMode::slow,
         {},
         {},
         "[CreateGroup(A)][CreateGroup(B)]",
         {"A"},
         {"B"},
         true},
        {"refusing",
         ProgramManagerMode::refuses,
         {},
         {},
         "[CreateGroup(A)][CreateGroup(B)]",
         {},
         {"A", "B"},
         true},
        {"and ends after it",
         ProgramManagerMode::answers,
         1u,
         {},
         "[CreateGroup(A)][CreateGroup(B)]",
         {"A"},
         {"B"},
         true},
        {"but hangs before",
         ProgramManagerMode::answers,
         {},
         0u,
         "[CreateGroup(A)][CreateGroup(B)]",
         {},
         {"A", "B"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A session for each case, since Program Manager does not survive most of them. The
        // fixture's own session is not started here, and the client below is set up by hand for
        // the same reason.
        fixture::Session fresh;
        fresh.config.programManager = c.mode;
        // The first execute is the fatal one in each case; what differs is the mode, the other two
        // settings and the command.
        fresh.config.programManagerDiesIn = 1;
        fresh.config.programManagerEndsAfter = c.endsAfter;
        fresh.config.programManagerHangsAfter = c.hangsAfter;
        standin::Desktop& desktop = fresh.start();
        desktop.adoptCaller("C:\\TEST\\TEST.EXE");
        DWORD client = 0;
        ASSERT_EQ((UINT)DMLERR_NO_ERROR, DdeInitialize(&client, callback, APPCMD_CLIENTONLY, 0));
        HSZ service = DdeCreateStringHandle(client, "PROGMAN", CP_WINANSI);
        HCONV conversation = DdeConnect(client, service, service, nullptr);
        ASSERT_TRUE(conversation);
        DWORD result = 0;
        // The client sees the same in all cases, no answer and a time-out, so what was done can
        // only be told from the group file.
        EXPECT_EQ(nullptr, DdeClientTransaction((LPBYTE)c.command,
                                                (DWORD)std::strlen(c.command) + 1, conversation,
                                                nullptr, CF_TEXT, XTYP_EXECUTE, 1000, &result));
        EXPECT_EQ((UINT)DMLERR_EXECACKTIMEOUT, DdeGetLastError(client));
        // Read from the file because the desktop has no Program Manager left to ask once it has
        // died.
        std::string groups = fresh.read("C:\\WINDOWS\\PROGMAN.GRP");
        for (const auto& group : c.made)
            EXPECT_THAT(groups, HasSubstr("Group \"" + group + "\"")) << group;
        for (const auto& group : c.notMade)
            EXPECT_THAT(groups, testing::Not(HasSubstr("Group \"" + group + "\""))) << group;
        EXPECT_EQ(c.ends, desktop.programManager() == nullptr);
    }
}

TEST_F(ProgramManagerTest, TheGroupFileIsReadAtTheStartAndKeptWhole) {
    // A group file from an earlier session, with an item whose icon index is not 0 and a comment
    // other than the one Program Manager writes.
    session.file("C:\\WINDOWS\\PROGMAN.GRP", "; earlier\r\n"
                                             "Group \"Main\"\r\n"
                                             "Item \"Clock\" \"C:\\WINDOWS\\CLOCK.EXE\" "
                                             "\"C:\\WINDOWS\\CLOCK.EXE\" 2\r\n"
                                             "Group \"Tessaly\"\r\n");
    start();
    // The group exists already, so CreateGroup adds no second one and only makes it the group that
    // AddItem adds to. The name matches without regard to case.
    EXPECT_TRUE(execute("[CreateGroup(TESSALY)][AddItem(C:\\APPS\\ALPHA.EXE)]").first);
    // Main and its item come through unchanged, and Tessaly keeps the spelling it had in the file.
    // The old comment is not kept: the file is written anew under the standard first line.
    EXPECT_EQ("; Program Manager's groups: each Item belongs to the Group above it.\r\n"
              "Group \"Main\"\r\n"
              "Item \"Clock\" \"C:\\WINDOWS\\CLOCK.EXE\" \"C:\\WINDOWS\\CLOCK.EXE\" 2\r\n"
              "Group \"Tessaly\"\r\n"
              "Item \"ALPHA\" \"C:\\APPS\\ALPHA.EXE\" \"C:\\APPS\\ALPHA.EXE\" 0\r\n",
              groupFile());
}

TEST_F(ProgramManagerTest, AMalformedGroupFileStopsTheDesktopNamingTheLine) {
    // Each text with the part of the message it must cause; the number after the file name is the
    // line at fault. 2147483648 is one more than an int holds, and the last index is too long for
    // 64 bits as well. The repeated group shows that a name differing only in case is the same
    // name.
    const std::pair<const char*, const char*> files[] = {
        {"Item \"A\" \"C:\\A.EXE\" \"C:\\A.EXE\" 0\r\n", "PROGMAN.GRP:1: an item before any group"},
        {"Group \"A\"\r\nItem \"A\" \"C:\\A.EXE\" 0\r\n", "PROGMAN.GRP:2: an item reads"},
        {"Group \"A\"\r\nItem \"A\" \"C:\\A.EXE\" \"C:\\A.EXE\" x\r\n", "PROGMAN.GRP:2: an item"},
        {"Group \"A\r\n", "PROGMAN.GRP:1: a double quote that is not closed"},
        {"Group \"A\"\r\nGroup \"a\"\r\n", "PROGMAN.GRP:2: the group a a second time"},
        {"Program \"A\"\r\n", "PROGMAN.GRP:1: a line that is neither"},
        {"Group \"A\"\r\nItem \"A\" \"C:\\A.EXE\" \"C:\\A.EXE\" 2147483648\r\n",
         "PROGMAN.GRP:2: an item's icon index 2147483648 out of the range of int"},
        {"Group \"A\"\r\nItem \"A\" \"C:\\A.EXE\" \"C:\\A.EXE\" -99999999999999999999\r\n",
         "PROGMAN.GRP:2: an item's icon index -99999999999999999999 out of the range of int"},
    };
    for (const auto& [text, message] : files) {
        // A desktop that failed to start is not used again: each text gets a fresh session.
        fixture::Session bad;
        bad.config.programManager = ProgramManagerMode::answers;
        bad.file("C:\\WINDOWS\\PROGMAN.GRP", text);
        try {
            bad.start();
            ADD_FAILURE() << "taken: " << text;
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr(message));
        }
    }
}

TEST_F(ProgramManagerTest, WhatItCannotKeepIsRefusedAndLosesNothing) {
    start();
    // Gives the group file something to lose, and leaves a current group, so that the AddItem
    // commands below are not refused merely for want of one.
    ASSERT_TRUE(execute("[CreateGroup(Kept)][AddItem(C:\\APPS\\ALPHA.EXE, Alpha)]").first);
    std::string before = groupFile();
    // In the last two commands the icon file is left empty, so the index is still the fourth
    // argument. Digits that overflow are refused even when other text follows them, as in the last
    // one.
    const char* refused[] = {
        "[CreateGroup(A\"B)]",                    // a double quote in a name
        "[AddItem(C:\\APPS\\ALPHA.EXE, A\"B)]",   // ... in an item's name
        "[AddItem(C:\\APPS\\NONE.EXE, None)]",    // no such program
        "[AddItem(C:\\APPS, Folder)]",            // a folder, not a program
        "[AddItem(Q:\\ALPHA.EXE, Drive)]",        // no such drive
        "[AddItem(C:\\APPS\\..\\..\\..\\X, Up)]", // outside its drive
        "[CreateGroup()]",
        "[DeleteGroup(Kept)]", // a command Program Manager knows but the stand-in's does not
        // an icon index out of the range of int
        "[AddItem(C:\\APPS\\ALPHA.EXE, Big, C:\\APPS\\ALPHA.EXE, 2147483648)]",
        "[AddItem(C:\\APPS\\ALPHA.EXE, Small, , -2147483649)]",
        "[AddItem(C:\\APPS\\ALPHA.EXE, Huge, , 99999999999999999999x)]",
    };
    // DMLERR_NOTPROCESSED means that Program Manager answered and said no, unlike the time-out of
    // one that does not answer.
    for (const char* command : refused)
        EXPECT_EQ(std::make_pair(false, (UINT)DMLERR_NOTPROCESSED), execute(command)) << command;
    // One comparison at the end is enough: a change by any of the commands would still be in the
    // file.
    EXPECT_EQ(before, groupFile());
}

// An AddItem's icon index reads as the C run-time's atoi reads it: the number
// its text starts with, 0 when it starts with none.
TEST_F(ProgramManagerTest, AnIconIndexReadsAsTheNumberItStartsWith) {
    // The lowest int is written as a subtraction because 2147483648 alone does not fit in an int,
    // and negating it would give a value of a wider type. It and the largest int are the two ends
    // that are still accepted.
    const std::pair<const char*, int> indexes[] = {
        {"3", 3},
        {"0", 0},
        {"-1", -1},
        {"+4", 4},
        {"7x", 7},
        {"x", 0},
        {"", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    standin::Desktop& desktop = start();
    ASSERT_TRUE(execute("[CreateGroup(Icons)]").first);
    for (const auto& [text, index] : indexes) {
        SCOPED_TRACE(text);
        // The icon file is left empty, which puts the index in the fourth place.
        ASSERT_TRUE(
            execute(std::string("[AddItem(C:\\APPS\\ALPHA.EXE, Item, , ") + text + ")]").first);
        // The item has the same name each time and takes the place of the one before, so the first
        // item is always the one just added.
        EXPECT_EQ(index, desktop.programManager()->group("Icons")->items.at(0).iconIndex);
        // The quote and blank in front and the line end behind make the match cover the whole
        // number: 7 would not be found in 17 or in 7x.
        EXPECT_THAT(groupFile(), HasSubstr("\" " + std::to_string(index) + "\r\n"));
    }
}

TEST_F(ProgramManagerTest, AGroupFileThatCannotBeWrittenRefusesTheChange) {
    standin::Desktop& desktop = start();
    ASSERT_TRUE(execute("[CreateGroup(First)]").first);
    std::string before = groupFile();
    // A folder in the group file's place: it cannot be replaced.
    std::filesystem::remove(session.host("C:\\WINDOWS\\PROGMAN.GRP"));
    // The file from the first command had to be removed before a folder could take its name.
    session.folder("C:\\WINDOWS\\PROGMAN.GRP");
    EXPECT_FALSE(execute("[CreateGroup(Second)]").first);
    EXPECT_FALSE(execute("[AddItem(C:\\APPS\\ALPHA.EXE)]").first);
    // The change is refused in memory as well as on disk, so the groups that Program Manager holds
    // do not run ahead of its file.
    EXPECT_FALSE(desktop.programManager()->group("Second"));
    EXPECT_TRUE(desktop.programManager()->group("First")->items.empty());
    // The client only learns that the command was refused; the journal gives the reason and the
    // file.
    EXPECT_THAT(desktop.journal().texts("dde-execute").back(),
                HasSubstr("the group file C:\\WINDOWS\\PROGMAN.GRP cannot be written"));
}

// No group file and no CreateGroup before it: there is no group for the item to go into.
TEST_F(ProgramManagerTest, AddItemWithoutAGroupIsRefused) {
    start();
    EXPECT_FALSE(execute("[AddItem(C:\\APPS\\ALPHA.EXE)]").first);
}

TEST_F(ProgramManagerTest, InstancesAndServersEndWithTheirTasks) {
    standin::Desktop& desktop = start();
    standin::ProgramManager* pm = desktop.programManager();
    ASSERT_TRUE(pm);
    // Left open on purpose, so that the end of Program Manager's task has a live conversation to
    // take with it.
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    ASSERT_TRUE(conversation);
    // Program Manager ends: its conversation and its service go with it.
    for (const auto& t : desktop.tasks())
        if (t->moduleFile == "C:\\WINDOWS\\PROGMAN.EXE")
            desktop.endTask(*t);
    EXPECT_FALSE(desktop.programManager());
    EXPECT_FALSE(DdeDisconnect(conversation));
    // The service went with the task, so a new connection finds no one.
    EXPECT_EQ(nullptr, DdeConnect(instance, progman, progman, nullptr));
    EXPECT_EQ((UINT)DMLERR_NO_CONV_ESTABLISHED, DdeGetLastError(instance));
    // The client ends without DdeUninitialize: its instance goes quietly.
    desktop.endTask(*task);
    // The identifier no longer belongs to an instance, which makes it a bad parameter.
    EXPECT_EQ((UINT)DMLERR_INVALIDPARAMETER, DdeGetLastError(instance));
    // An instance that ends with its task is not reported as a leak, although DdeUninitialize was
    // not called.
    EXPECT_TRUE(desktop.journal().texts("leak").empty());
}

TEST_F(ProgramManagerTest, WhatTheStandInDoesNotProvideFailsLoudly) {
    start();
    // A valid instance and conversation, so that each failure below comes from the one argument
    // that is not provided for.
    HCONV conversation = DdeConnect(instance, progman, progman, nullptr);
    BYTE text[] = "[CreateGroup(X)]";
    CONVCONTEXT context{};
    // Each call with the text its failure must contain, so that the message names the function and
    // what was asked of it.
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"DdeInitialize with the flags 0x00000000",
         [] {
             DWORD other = 0;
             DdeInitialize(&other, callback, 0, 0);
         }},
        {"DdeCreateStringHandle in the code page 1200",
         [&] { DdeCreateStringHandle(instance, "PROGMAN", 1200); }},
        {"DdeConnect with a conversation context",
         [&] { DdeConnect(instance, progman, progman, &context); }},
        {"DdeConnect to any service", [&] { DdeConnect(instance, nullptr, nullptr, nullptr); }},
        {"DdeClientTransaction of the transaction type 0x20b0",
         [&] {
             DdeClientTransaction(nullptr, 0, conversation, progman, CF_TEXT, 0x20b0, 1000,
                                  nullptr);
         }},
        {"DdeClientTransaction asynchronous",
         [&] {
             DdeClientTransaction(text, sizeof text, conversation, nullptr, CF_TEXT, XTYP_EXECUTE,
                                  TIMEOUT_ASYNC, nullptr);
         }},
    };
    // A call that simply returns is a failure of the test, even if it returned an error code: what
    // is not provided must throw.
    for (const auto& [message, call] : calls) {
        try {
            call();
            ADD_FAILURE() << "no failure: " << message;
        } catch (const standin::Failure& f) {
            EXPECT_THAT(f.what(), HasSubstr(message));
        }
    }
}

} // namespace
