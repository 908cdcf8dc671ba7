// desktop.h - the simulated desktop: one per process.
//
// Implemented in platform/desktop/desktop.cpp.
//
// The desktop owns everything the stand-in's Windows API works on: the screen,
// the tasks with their message queues, the windows and classes, focus,
// activation and z-order, the pointer, the system input queue, the DOS drives
// with the files open on them, the scripted user and the journal. API calls find it through
// Desktop::current(); a second desktop in the same process is refused.
//
// It is deterministic and single-threaded: one task runs at a time (the program
// under test, or the test itself when it calls the API directly); other
// programs are simulated tasks with a window and a module file but no code.
#pragma once

#include "standin/drives.h"
#include "standin/files.h"
#include "standin/journal.h"
#include "standin/message_queue.h"
#include "standin/module_image.h"
#include "standin/script.h"
#include "standin/session.h"
#include "standin/text.h"
#include "standin/window.h"

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace standin {

class Gdi;          // standin/gdi.h
class ResourceFile; // standin/resources.h
struct IconImage;   // standin/resources.h
class WindowManager;
class Dde;            // standin/dde.h
class ProgramManager; // standin/program_manager.h
class Desktop;

// A program module: loaded code with its resources, or a simulated program.
struct Module {
    std::string name; // such as "BETA"
    const StandInModuleImage* image = nullptr;
    // Parsed from image->resources on first use (platform/kernel).
    mutable std::shared_ptr<const ResourceFile> resources;
    // The icons that LoadIcon made of the module's icon groups, by group name:
    // the handle and the picture chosen for the screen (platform/user).
    mutable std::map<std::string, std::pair<HICON, std::shared_ptr<const IconImage>>> icons;
};

struct HookRecord {
    HHOOK handle = nullptr;
    int type = 0;
    HOOKPROC proc = nullptr;
};

class Task {
public:
    explicit Task(Desktop& desktop) : queue(desktop, *this) {}
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    HINSTANCE instance = nullptr;
    std::string moduleFile; // full DOS path, such as C:\APPS\BETA.EXE
    std::shared_ptr<Module> module;
    bool simulated = false; // a program without code of its own
    bool ended = false;

    MessageQueue queue;

    std::vector<HookRecord> hooks; // head of each chain last
    std::map<FARPROC, int> procInstances;
};

// An input event in the system queue, routed to a window when it is taken.
struct InputEvent {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    POINT pt{};
};

struct RunResult {
    int exitCode = 0;
    bool completed = false; // the entry returned (no failure stopped it)
    std::string error;      // why the run stopped, when it did not complete
};

// A native module loaded for one run and unloaded after it, so that each run
// starts with fresh module-wide state.
class LoadedModule {
public:
    explicit LoadedModule(const std::filesystem::path& file);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;
    const StandInModuleImage& image() const { return *image_; }

private:
    std::filesystem::path file_;
    void* handle_ = nullptr;
    const StandInModuleImage* image_ = nullptr;
};

struct Pointer {
    POINT position{};
    int showCount = 0; // visible while 0 or more
    HCURSOR shape = nullptr;
};

class Desktop {
public:
    explicit Desktop(SessionConfig config);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // The desktop of this process; fails loudly when there is none.
    static Desktop& current();
    static Desktop* currentOrNull();

    const SessionConfig& session() const { return session_; }
    Journal& journal() { return journal_; }
    ScriptedUser& user() { return user_; }
    DosDrives& drives() { return drives_; }
    Files& files() { return *files_; }
    WindowManager& windows() { return *windows_; }
    Gdi& gdi() { return *gdi_; }
    Pointer& pointer() { return pointer_; }
    std::deque<InputEvent>& input() { return input_; }
    int screenWidth() const { return session_.screenWidth; }
    int screenHeight() const { return session_.screenHeight; }

    // A new handle value: small, non-zero, never reused within the run.
    UINT_PTR newHandle();
    template <class H> H newHandleOf() { return (H)newHandle(); }

    // Tasks.
    Task& currentTask(); // fails loudly when no task runs
    Task* currentTaskOrNull() { return current_; }
    Task* findTask(HINSTANCE instance);
    const std::vector<std::unique_ptr<Task>>& tasks() const { return tasks_; }
    // Runs a program's WinMain as a new task with the command line as given.
    RunResult run(const StandInModuleImage& image, const std::string& moduleFile,
                  const std::string& commandLine, int showCommand = SW_SHOWNORMAL);
    // Loads a native module file, runs it once as above, and unloads it.
    RunResult runModule(const std::filesystem::path& moduleFile, const std::string& dosFile,
                        const std::string& commandLine, int showCommand = SW_SHOWNORMAL);
    // Makes the calling code a task (for tests that call the API directly).
    Task& adoptCaller(const std::string& moduleFile, const StandInModuleImage* image = nullptr);
    // Starts a simulated program: a task with one top-level window, shown with
    // the show command. The module file is a full DOS path.
    Task& startProgram(const std::string& moduleFile, int showCommand);
    // DDE: the tasks' DDEML instances and the servers of simulated programs.
    Dde& dde() { return *dde_; }
    // Starts Program Manager (PROGMAN.EXE of the Windows directory), a
    // simulated program that serves DDE, answering as the mode says.
    Task& startProgramManager(ProgramManagerMode mode);
    // The Program Manager that serves DDE, or null when none runs.
    ProgramManager* programManager();
    // The main top-level window of a task, or null.
    Window* mainWindowOf(const Task& task);

    // The one handle of a stock object (a GDI stock object, a system cursor or
    // icon), made on first use: the same for the whole run.
    UINT_PTR stockHandle(const std::string& name);
    // The name of a stock object's handle (such as "icon:32515"), or "".
    std::string stockName(UINT_PTR handle) const;

    // Writes a screenshot of the whole screen as a PNG file (see standin/gdi.h);
    // a relative name is taken from the session's folder. Journaled.
    void screenshot(const std::filesystem::path& file);

    // Registered window messages.
    UINT registerMessage(const std::string& name);

    // Pen Windows, where the session loads it.
    HMODULE penWindowsModule() const { return penWindows_; }

    // Ends a task: its windows, classes and hooks go, without messages. What
    // the task should have given back itself - procedure instances not freed,
    // hooks not removed - is journaled as "leak".
    void endTask(Task& task);

private:
    Task& newTask(const std::string& moduleFile, std::shared_ptr<Module> module, bool simulated);

    static Desktop* current_desktop_;
    SessionConfig session_;
    Journal journal_;
    ScriptedUser user_;
    DosDrives drives_;
    std::unique_ptr<Gdi> gdi_;
    std::unique_ptr<Files> files_;
    std::unique_ptr<WindowManager> windows_;
    Pointer pointer_;
    std::deque<InputEvent> input_;
    std::vector<std::unique_ptr<Task>> tasks_;
    std::unique_ptr<Dde> dde_; // after the tasks: it goes before them
    Task* current_ = nullptr;
    UINT_PTR nextHandle_ = 0x100; // above 32, which ShellExecute reserves for errors
    std::map<std::string, UINT> registeredMessages_;
    std::map<std::string, UINT_PTR> stock_;
    UINT nextRegisteredMessage_ = 0xC000;
    HMODULE penWindows_ = nullptr;
};

// Formats a handle for the journal and for messages: 0x001c.
std::string handleText(const void* handle);
// Formats a message number for messages: 0x0180.
std::string messageText(UINT message);
// A control's text as a person reads it: without the '&' of its mnemonic.
std::string withoutMnemonic(const std::string& text);

} // namespace standin
