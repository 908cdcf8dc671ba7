// Stand-ins for the resource reader (platform/kernel/resources.cpp), which is
// being written beside the dialog manager. They are weak: the reader's own
// definitions replace them when it is linked in, and this file then goes.
#include <windows.h>

#include "standin/desktop.h"
#include "standin/failure.h"
#include "standin/resources.h"

namespace standin {

__attribute__((weak)) const ResourceFile* resourcesOf(HINSTANCE instance) {
    Desktop& desktop = Desktop::current();
    Task* task = desktop.findTask(instance);
    // A module without resources has none to find, reader or not.
    if (!task || !task->module || !task->module->image || !task->module->image->resources)
        return nullptr;
    notImplemented("the resource reader", "for the resources of " + task->module->name);
}

__attribute__((weak)) const DialogTemplate* ResourceFile::dialog(LPCSTR) const {
    notImplemented("the resource reader", "for dialog templates");
}

} // namespace standin
