/*
 * Runs the single simulated desktop of the process and the lives of its tasks. The constructor
 * builds it from a session: drives, then files, graphics and windows, and last the programs that
 * are already running. A module's run gets a task of its own, which is current while the entry
 * executes, and endTask then takes back what the task left behind. Loading from a file wraps the
 * same run in a load and an unload. API code reaches the desktop through current() and its caller
 * through currentTask(), so both pointers must be set before such code executes.
 */
#include "standin/desktop.h"
#include "standin/dde.h"
#include "standin/failure.h"
#include "standin/gdi.h"
#include "standin/program_manager.h"
#include "standin/window_manager.h"

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace standin {

void registerSystemClasses(Desktop& desktop); // platform/user/system_classes.cpp

Desktop* Desktop::current_desktop_ = nullptr;

std::string handleText(const void* handle) {
    char buf[32];
    // Pads to at least four hex digits: the handle 0x2a is written 0x002a.
    std::snprintf(buf, sizeof buf, "0x%04lx", (unsigned long)(uintptr_t)handle);
    return buf;
}

std::string messageText(UINT message) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04x", message);
    return buf;
}

std::string withoutMnemonic(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != '&')
            out += c;
    return out;
}

namespace {

// The module name of a simulated program: its file name without extension.
std::string moduleNameOf(const std::string& dosFile) {
    // The colon counts as a separator too, so "C:SETUP.EXE" gives SETUP just as "C:\WIN\SETUP.EXE"
    // does.
    size_t slash = dosFile.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? dosFile : dosFile.substr(slash + 1);
    size_t dot = name.find('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return upperAZ(name);
}

} // namespace

Desktop::Desktop(SessionConfig config)
    : session_(std::move(config)), dde_(std::make_unique<Dde>(journal_)) {
    if (current_desktop_)
        fail("a second simulated desktop in one process: the stand-in has one desktop per process");
    // Set before the parts are built, so that code called during construction can already use
    // current().
    current_desktop_ = this;
    try {
        for (const auto& [letter, folder] : session_.drives)
            drives_.map(letter, folder);
        auto current = drives_.fullPath(session_.currentDirectory);
        if (!current)
            fail("the session's current directory " + session_.currentDirectory +
                 " is not on a drive of the session");
        // Drives are numbered from 1 for A. A full path "C:\WORK" gives 'C' - 'A' + 1 = 3, and
        // substr(2) leaves "\WORK" as the directory. The arithmetic counts on an upper-case
        // letter.
        drives_.setCurrentDrive((*current)[0] - 'A' + 1);
        drives_.setCurrentDirectory((*current)[0], current->substr(2));
        files_ = std::make_unique<Files>(drives_, journal_);
        for (const auto& fault : session_.faults)
            files_->addFault(fault);
        pointer_.position = {session_.screenWidth / 2, session_.screenHeight / 2};
        gdi_ = std::make_unique<Gdi>(*this);
        windows_ = std::make_unique<WindowManager>(*this);
        registerSystemClasses(*this);
        if (session_.penWindows)
            penWindows_ = newHandleOf<HMODULE>();
        if (!session_.script.empty()) {
            std::ifstream in(session_.script, std::ios::binary);
            if (!in)
                fail("cannot read the script " + session_.script.string());
            std::stringstream text;
            text << in.rdbuf();
            user_.push(ScriptedUser::parse(text.str()));
        }
        user_.setScreenshot([this](const std::string& file) { screenshot(file); });
        // Programs start only now because startProgram creates a window and so needs windows_.
        if (session_.programManager != ProgramManagerMode::absent)
            startProgramManager(session_.programManager);
        for (const auto& program : session_.running)
            startProgram(program, SW_SHOWNORMAL);
    } catch (...) {
        // A constructor that throws gets no destructor call. Without this reset, current() would
        // return a dead desktop and a later one would be refused as a second.
        current_desktop_ = nullptr;
        throw;
    }
}

Desktop::~Desktop() {
    // These parts go in the reverse of the order they were made, and the pointer is cleared after
    // them, so their destructors can still call current().
    windows_.reset();
    gdi_.reset();
    files_.reset();
    current_desktop_ = nullptr;
}

Desktop& Desktop::current() {
    if (!current_desktop_)
        fail("a Windows API call without a simulated desktop: make a standin::Desktop first");
    return *current_desktop_;
}

Desktop* Desktop::currentOrNull() {
    return current_desktop_;
}

UINT_PTR Desktop::newHandle() {
    // The counter only rises here and takes no handle back, so a stale handle is not mistaken for
    // a newer object.
    if (nextHandle_ > 0xFFFF)
        fail("the desktop ran out of 16-bit handles");
    return nextHandle_++;
}

Task& Desktop::currentTask() {
    if (!current_)
        fail("a Windows API call outside any task");
    return *current_;
}

Task* Desktop::findTask(HINSTANCE instance) {
    if (!instance)
        return nullptr;
    // Ended tasks stay in tasks_, so they have to be skipped here.
    for (auto& t : tasks_)
        if (t->instance == instance && !t->ended)
            return t.get();
    return nullptr;
}

Task& Desktop::newTask(const std::string& moduleFile, std::shared_ptr<Module> module,
                       bool simulated) {
    auto task = std::make_unique<Task>(*this);
    task->instance = newHandleOf<HINSTANCE>();
    task->moduleFile = moduleFile;
    task->module = std::move(module);
    task->simulated = simulated;
    // The list holds owning pointers, so the returned reference stays valid when more tasks are
    // added.
    tasks_.push_back(std::move(task));
    return *tasks_.back();
}

Task& Desktop::adoptCaller(const std::string& moduleFile, const StandInModuleImage* image) {
    auto module = std::make_shared<Module>();
    module->name = image ? image->name : moduleNameOf(moduleFile);
    module->image = image;
    Task& t = newTask(moduleFile, std::move(module), false);
    // Unlike startProgram, this leaves the new task current, so the caller's next API calls belong
    // to it. As it is not simulated, run() refuses to start a program while it is current.
    current_ = &t;
    return t;
}

Task& Desktop::startProgram(const std::string& moduleFile, int showCommand) {
    auto module = std::make_shared<Module>();
    module->name = moduleNameOf(moduleFile);
    Task& t = newTask(moduleFile, module, true);
    Task* saved = current_;
    // The new task is current while its window is made, so currentTask() gives the program and not
    // its starter. The previous task is put back on both the normal and the failing path. No
    // program code executes: the window is all there is.
    current_ = &t;
    try {
        HWND hwnd = windows_->create(0, "StandInProgram", module->name.c_str(), WS_OVERLAPPEDWINDOW,
                                     40, 40, screenWidth() / 2, screenHeight() / 2, nullptr,
                                     nullptr, t.instance, nullptr);
        if (Window* w = windows_->find(hwnd))
            windows_->show(*w, showCommand);
    } catch (...) {
        current_ = saved;
        throw;
    }
    current_ = saved;
    return t;
}

Task& Desktop::startProgramManager(ProgramManagerMode mode) {
    if (mode == ProgramManagerMode::absent)
        fail("startProgramManager with the mode absent: an absent Program Manager is not started");
    if (programManager())
        fail("a second Program Manager: the desktop runs one");
    Task& task = startProgram(session_.inWindowsDirectory("PROGMAN.EXE"), SW_SHOWNORMAL);
    // From here on findServer can see the server, and that is how programManager() notices a
    // second start.
    dde_->addServer(task, std::make_unique<ProgramManager>(*this, mode));
    return task;
}

ProgramManager* Desktop::programManager() {
    // Null both when no live task serves the topic and when the server found is of another class.
    // Once the Program Manager's task has ended, another can be started.
    return dynamic_cast<ProgramManager*>(dde_->findServer("PROGMAN", "PROGMAN"));
}

Window* Desktop::mainWindowOf(const Task& task) {
    // Owned windows, such as a dialog with an owner, are passed over. With several candidates, the
    // first in the window manager's order wins.
    for (Window* w : windows_->topLevel())
        if (w->task == &task && !w->owner)
            return w;
    return nullptr;
}

UINT_PTR Desktop::stockHandle(const std::string& name) {
    auto it = stock_.find(name);
    if (it != stock_.end())
        return it->second;
    // The handle is drawn on first use and then kept, so a name gives the same handle each time
    // and stockName can map it back.
    UINT_PTR h = newHandle();
    stock_[name] = h;
    return h;
}

void Desktop::screenshot(const std::filesystem::path& file) {
    std::filesystem::path target = file.is_absolute() ? file : session_.folder / file;
    gdi_->screenshot(target);
    journal_.record("screenshot", target.string());
}

std::string Desktop::stockName(UINT_PTR handle) const {
    for (const auto& [name, h] : stock_)
        if (h == handle)
            return name;
    return {};
}

UINT Desktop::registerMessage(const std::string& name) {
    std::string key = upperAnsi(name); // an atom: its name without regard to ANSI case
    auto it = registeredMessages_.find(key);
    if (it != registeredMessages_.end())
        return it->second;
    // Running out gives 0, the platform's failure value for this call, instead of a Failure. Names
    // registered earlier still resolve.
    if (nextRegisteredMessage_ > 0xFFFF)
        return 0;
    UINT id = nextRegisteredMessage_++;
    registeredMessages_[key] = id;
    return id;
}

void Desktop::endTask(Task& task) {
    // DDE goes first, while the task is still whole: its conversations end and its servers are
    // destroyed. Windows are then dropped before the classes they were made from.
    dde_->endTask(task);
    windows_->dropWindowsOf(task);
    windows_->removeClassesOf(task.instance);
    // A task must remove its hooks before it ends, as the platform asks.
    if (!task.hooks.empty())
        journal_.record("leak", std::to_string(task.hooks.size()) + " hook(s) of " +
                                    task.moduleFile + " never removed");
    task.hooks.clear();
    for (const auto& [proc, count] : task.procInstances)
        if (count > 0)
            journal_.record("leak", std::to_string(count) + " procedure instance(s) of " +
                                        task.moduleFile + " never freed");
    task.procInstances.clear();
    gdi_->endTask(task);
    task.queue.clear();
    // The task is marked and not deleted, so references to it remain valid while searches for live
    // tasks skip it.
    task.ended = true;
    if (current_ == &task)
        current_ = nullptr;
}

RunResult Desktop::run(const StandInModuleImage& image, const std::string& moduleFile,
                       const std::string& commandLine, int showCommand) {
    // A simulated program may be current, since it has no code of its own executing.
    if (current_ && !current_->simulated)
        fail("a program run while another task runs: the stand-in runs one program at a time");
    if (!image.entry)
        fail(std::string("the module ") + image.name + " has no entry: it cannot be run");
    auto module = std::make_shared<Module>();
    module->name = image.name;
    module->image = &image;

    HINSTANCE previous = nullptr;
    // The search comes before newTask, or the program would find itself. The first live task with
    // the same module name, in any case of A to Z, becomes the previous instance; with none, the
    // entry gets null.
    for (auto& t : tasks_)
        if (!t->ended && t->module && upperAZ(t->module->name) == upperAZ(image.name)) {
            previous = t->instance;
            break;
        }

    Task& task = newTask(moduleFile, std::move(module), false);
    Task* saved = current_;
    current_ = &task;
    journal_.record("start", moduleFile + " \"" + commandLine + "\"");

    // The entry takes a writable, zero-terminated string, so it gets a private copy and may change
    // it.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back('\0');
    RunResult result;
    try {
        result.exitCode = image.entry(task.instance, previous, line.data(), showCommand);
        result.completed = true;
    } catch (const Failure& f) {
        result.exitCode = -1;
        result.error = f.what();
        journal_.record("failure", result.error);
    }
    // Taken before endTask, which drops the task's windows. If the picture fails, even a completed
    // run is reported as failed, with exit code -1.
    if (!session_.screenshot.empty()) {
        try {
            screenshot(session_.screenshot);
        } catch (const Failure& f) {
            result.completed = false;
            result.exitCode = -1;
            result.error = f.what();
            journal_.record("failure", result.error);
        }
    }
    endTask(task);
    // endTask has cleared current_ if it was this task, so the earlier one is restored afterwards.
    current_ = saved;
    if (result.completed)
        journal_.record("exit", moduleFile + " " + std::to_string(result.exitCode));
    return result;
}

RunResult Desktop::runModule(const std::filesystem::path& file, const std::string& dosFile,
                             const std::string& commandLine, int showCommand) {
    RunResult result;
    {
        // The inner block unloads the module before the check below.
        LoadedModule module(file);
        result = run(module.image(), dosFile, commandLine, showCommand);
    }
    // RTLD_NOLOAD loads nothing: it returns a handle only if the library is still resident. That
    // handle counts as a reference, so it is closed again before failing.
    if (void* still = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        dlclose(still);
        fail(file.string() + " stayed loaded after its run: its module-wide state would carry "
                             "into the next run");
    }
    return result;
}

LoadedModule::LoadedModule(const std::filesystem::path& file) : file_(file) {
    // RTLD_NOW makes an unresolved function fail here and not in the middle of a run. RTLD_LOCAL
    // keeps the module's symbols from resolving those of libraries loaded later.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        fail("cannot load the module " + file.string() + ": " + dlerror());
    image_ = static_cast<const StandInModuleImage*>(dlsym(handle_, "standin_module_image"));
    if (!image_) {
        // The destructor does not run when the constructor throws, so the library is released by
        // hand.
        dlclose(handle_);
        fail(file.string() + " is not a stand-in module: it has no standin_module_image");
    }
}

LoadedModule::~LoadedModule() {
    // image_ points into the library, so the image must not be used after this.
    dlclose(handle_);
}

} // namespace standin
